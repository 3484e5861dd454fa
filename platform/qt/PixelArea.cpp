// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/PixelArea.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace liner {

void PixelArea::Append(QRect rect) {
  bounds_ = bounds_.isEmpty() ? rect
                              : QRect(QPoint(std::min(bounds_.left(), rect.left()),
                                             std::min(bounds_.top(), rect.top())),
                                      QPoint(std::max(bounds_.right(), rect.right()),
                                             std::max(bounds_.bottom(), rect.bottom())));
  if (rects_.size() >= kMaxRects) {
    rects_.assign(1, bounds_);
    return;
  }
  rects_.push_back(rect);
}

void PixelArea::Add(const PixelArea& other) {
  for (const QRect& rect : other.rects_) Add(rect);
}

namespace {

// `region` (within `bounds`) where its pixels and the cost of its rectangles after the first
// are fewer than the pixels of `bounds`, else `bounds`.
QRegion CheaperOf(const QRegion& region, QRect bounds) {
  long long pixels = static_cast<long long>(region.rectCount() - 1) * kRectanglePixels;
  for (const QRect& rect : region) pixels += static_cast<long long>(rect.width()) * rect.height();
  return pixels < static_cast<long long>(bounds.width()) * bounds.height() ? region
                                                                           : QRegion(bounds);
}

}  // namespace

QRegion FewRectangles(const PixelArea& area, QRect within) {
  const QRect bounds = area.Bounds() & within;
  if (bounds.isEmpty()) return {};
  const std::vector<QRect>& rects = area.Rects();
  // Joining many rectangles into a region costs more than the tiles; a few times as many as
  // may come out are worth trying.
  constexpr auto kMostToJoin = static_cast<std::size_t>(kExactRectangles) * 4;
  if (rects.size() <= kMostToJoin) {
    QRegion exact;
    for (const QRect& rect : rects) exact += rect & within;
    if (exact.rectCount() <= kExactRectangles) return CheaperOf(exact, bounds);
  }
  // The tiles met, row by row.
  const int columns = (bounds.width() + kTilePixels - 1) / kTilePixels;
  const int rows = (bounds.height() + kTilePixels - 1) / kTilePixels;
  std::vector<char> met(static_cast<std::size_t>(columns) * rows, 0);
  for (const QRect& rect : rects) {
    // The part within the bounds, in place (QRect's & is a call into Qt Core, for each of
    // thousands of rectangles).
    const int partLeft = std::max(rect.left(), bounds.left());
    const int partRight = std::min(rect.right(), bounds.right());
    const int partTop = std::max(rect.top(), bounds.top());
    const int partBottom = std::min(rect.bottom(), bounds.bottom());
    if (partLeft > partRight || partTop > partBottom) continue;
    const int left = (partLeft - bounds.left()) / kTilePixels;
    const int right = (partRight - bounds.left()) / kTilePixels;
    const int top = (partTop - bounds.top()) / kTilePixels;
    const int bottom = (partBottom - bounds.top()) / kTilePixels;
    for (int row = top; row <= bottom; ++row) {
      char* line = met.data() + static_cast<std::ptrdiff_t>(row) * columns;
      std::fill(line + left, line + right + 1, 1);
    }
  }
  // Runs of tiles (in tiles); a run with the same columns as one that reached the row above
  // grows that one down.
  std::vector<QRect> runs;
  std::vector<std::size_t> above, here;
  for (int row = 0; row < rows; ++row) {
    const char* line = met.data() + static_cast<std::ptrdiff_t>(row) * columns;
    here.clear();
    for (int column = 0; column < columns;) {
      if (!line[column]) {
        ++column;
        continue;
      }
      const int left = column;
      while (column < columns && line[column]) ++column;
      const int right = column - 1;
      const auto alike = std::find_if(above.begin(), above.end(), [&](std::size_t i) {
        return runs[i].left() == left && runs[i].right() == right;
      });
      if (alike != above.end()) {
        runs[*alike].setBottom(row);
        here.push_back(*alike);
      } else {
        // Past the most rectangles the bounding rectangle is all there is to give.
        if (runs.size() == static_cast<std::size_t>(kTileRectangles)) return bounds;
        here.push_back(runs.size());
        runs.emplace_back(QPoint(left, row), QPoint(right, row));
      }
    }
    std::swap(above, here);
  }
  QRegion region;  // in bands of rows, which may part a run where another one begins
  for (const QRect& run : runs) {
    region +=
        QRect(bounds.left() + run.left() * kTilePixels, bounds.top() + run.top() * kTilePixels,
              run.width() * kTilePixels, run.height() * kTilePixels) &
        bounds;
  }
  return region.rectCount() <= kTileRectangles ? CheaperOf(region, bounds) : QRegion(bounds);
}

}  // namespace liner
