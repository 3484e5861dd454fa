// SPDX-License-Identifier: GPL-3.0-or-later
// The changed-area bookkeeping: the lit area's rectangles, its bound, and the few rectangles a
// repaint is given for what a drawing changed.
#include "platform/qt/PixelArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace liner {
namespace {

// Every pixel of `rect` lies in one of `area`'s rectangles.
bool Holds(const PixelArea& area, const QRect& rect) {
  QRegion rest(rect);
  for (const QRect& r : area.Rects()) rest -= r;
  return rest.isEmpty();
}

TEST(PixelArea, KeepsEveryPixelAddedAndItsBounds) {
  PixelArea area;
  EXPECT_TRUE(area.IsEmpty());
  const std::vector<QRect> added = {QRect(10, 10, 5, 1), QRect(11, 10, 2, 1), QRect(300, 200, 1, 7),
                                    QRect(-20, 50, 30, 3)};
  for (const QRect& r : added) area.Add(r);
  area.Add(QRect());  // an empty one adds nothing
  // The second lies within the first and is not kept again.
  EXPECT_EQ(area.Rects().size(), 3u);
  for (const QRect& r : added) EXPECT_TRUE(Holds(area, r));
  EXPECT_EQ(area.Bounds(), QRect(QPoint(-20, 10), QPoint(300, 206)));
}

// Past its most rectangles (4096) an area becomes its bounding rectangle, which still holds
// them all, and goes on from there.
TEST(PixelArea, ManyRectanglesBecomeTheirBounds) {
  PixelArea area;
  std::vector<QRect> added;
  for (int i = 0; i < 4097; ++i) added.emplace_back(3 * (i % 100), 3 * (i / 100), 2, 2);
  for (const QRect& r : added) area.Add(r);
  ASSERT_EQ(area.Rects().size(), 1u);
  EXPECT_EQ(area.Rects().front(), area.Bounds());
  added.emplace_back(1000, 1000, 2, 2);
  area.Add(added.back());
  EXPECT_EQ(area.Rects().size(), 2u);
  for (const QRect& r : added) ASSERT_TRUE(Holds(area, r));
}

// The leading spans are the area's own drawing's: adding another area keeps them, and a clear
// drops them with the rectangles.
TEST(PixelArea, LeadingSpansStayTheAreasOwn) {
  const std::vector<FilledSpan> grid = {{QRect(0, 5, 100, 1), 0xff000080},
                                        {QRect(7, 0, 1, 60), 0xff000080}};
  PixelArea area(QRect(0, 0, 100, 60));
  area.SetLeadingSpans(grid);
  PixelArea other(QRect(200, 200, 3, 3));
  other.SetLeadingSpans({{QRect(200, 201, 3, 1), 0xffff0000}});
  area.Add(other);
  EXPECT_EQ(area.LeadingSpans(), grid);
  EXPECT_TRUE(Holds(area, QRect(200, 200, 3, 3)));
  area.Clear();
  EXPECT_TRUE(area.IsEmpty());
  EXPECT_TRUE(area.Bounds().isEmpty());
  EXPECT_TRUE(area.LeadingSpans().empty());
}

// What a repaint is given for what a drawing changed: every changed pixel inside the window, no
// pixel beyond their bounding rectangle, and few rectangles however many the area holds.
TEST(FewRectangles, HoldsEveryPixelInFewRectangles) {
  const QRect window(0, 0, 1920, 1061);
  std::mt19937 random(12);
  struct Family {
    const char* name;
    int rects;
    int spread;  // how far apart they lie: their centres within spread x spread pixels
  };
  for (const Family& family : {Family{"a few", 5, 300}, Family{"along a ring", 120, 600},
                               Family{"many over the window", 2000, 4000}}) {
    for (int trial = 0; trial < 40; ++trial) {
      PixelArea area;
      std::uniform_int_distribution<int> at(-family.spread / 4, family.spread);
      std::uniform_int_distribution<int> side(1, 40);
      for (int i = 0; i < family.rects; ++i)
        area.Add(QRect(at(random), at(random), side(random), side(random)));
      const QRegion region = FewRectangles(area, window);
      const QRect bounds = area.Bounds() & window;
      SCOPED_TRACE(std::string(family.name) + ", trial " + std::to_string(trial));
      EXPECT_TRUE(region.rectCount() <= std::max(kExactRectangles, kTileRectangles));
      EXPECT_TRUE(QRegion(bounds).contains(region.boundingRect()) || region.isEmpty());
      for (const QRect& rect : area.Rects()) {
        const QRegion missed = QRegion(rect & window).subtracted(region);
        ASSERT_TRUE(missed.isEmpty())
            << "missed (" << missed.boundingRect().x() << ", " << missed.boundingRect().y() << ")";
      }
    }
  }
}

TEST(FewRectangles, KeepsAFewRectanglesAsTheyAre) {
  PixelArea area;
  area.Add(QRect(10, 10, 5, 1));
  area.Add(QRect(300, 200, 1, 7));
  area.Add(QRect(-20, 50, 30, 3));  // partly left of the window
  const QRegion region = FewRectangles(area, QRect(0, 0, 640, 480));
  EXPECT_EQ(region, QRegion(QRect(10, 10, 5, 1)) + QRect(300, 200, 1, 7) + QRect(0, 50, 10, 3));
  EXPECT_TRUE(FewRectangles(PixelArea(), QRect(0, 0, 640, 480)).isEmpty());
  EXPECT_TRUE(FewRectangles(area, QRect(1000, 1000, 10, 10)).isEmpty());
}

// Pieces along two far-apart short lines: the tiles they meet, not the whole box between them.
TEST(FewRectangles, LeavesOutTheTilesNothingMeets) {
  PixelArea area;
  for (int i = 0; i < 40; ++i) {
    area.Add(QRect(100 + 2 * i, 100 + i, 2, 1));
    area.Add(QRect(900 + 2 * i, 700 - i, 2, 1));
  }
  const QRegion region = FewRectangles(area, QRect(0, 0, 1920, 1061));
  long long pixels = 0;
  for (const QRect& rect : region) pixels += static_cast<long long>(rect.width()) * rect.height();
  EXPECT_GT(region.rectCount(), 1);
  EXPECT_LT(pixels, 20 * kTilePixels * kTilePixels);
}

// A zoomed view's change: lines across the window every 60 pixels each way, which meet every
// tile but one, where they are left out. The tiles would leave out that tile's pixels at the
// cost of three rectangles more: the bounding rectangle is given. Two lines far apart leave out
// nearly all of it, and their two rectangles are given.
TEST(FewRectangles, GivesTheBoundingRectangleWhereTheTilesLeaveOutTooLittle) {
  const QRect hole(13 * kTilePixels, 8 * kTilePixels, kTilePixels, kTilePixels);
  PixelArea grid;
  for (int x = 0; x < 1700; x += 60) {
    if (x < hole.left() || x > hole.right()) {
      grid.Add(QRect(x, 0, 1, 1000));
    } else {
      grid.Add(QRect(QPoint(x, 0), QPoint(x, hole.top() - 1)));
      grid.Add(QRect(QPoint(x, hole.bottom() + 1), QPoint(x, 999)));
    }
  }
  for (int y = 0; y < 1000; y += 60) {
    if (y < hole.top() || y > hole.bottom()) {
      grid.Add(QRect(0, y, 1700, 1));
    } else {
      grid.Add(QRect(QPoint(0, y), QPoint(hole.left() - 1, y)));
      grid.Add(QRect(QPoint(hole.right() + 1, y), QPoint(1699, y)));
    }
  }
  const QRect window(0, 0, 1920, 1061);
  EXPECT_EQ(FewRectangles(grid, window), QRegion(QRect(0, 0, 1700, 1000)));
  PixelArea two;
  two.Add(QRect(0, 0, 1700, 1));
  two.Add(QRect(0, 999, 1700, 1));
  EXPECT_EQ(FewRectangles(two, window), QRegion(QRect(0, 0, 1700, 1)) + QRect(0, 999, 1700, 1));
}

}  // namespace
}  // namespace liner
