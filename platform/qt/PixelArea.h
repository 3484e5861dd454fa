// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a drawing on the painter surface lit and may have changed, in logical pixels: the lit area
// the window keeps between cycles, so that the next clear fills only those pixels, and the few
// rectangles a repaint of what changed is given. The window includes this alone; the surface
// itself is platform/qt/PainterSurface.h.
#include <QColor>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace liner {

// A row or column of pixels filled with one colour.
struct FilledSpan {
  QRect rect;
  QRgb color;  // opaque, 0xffRRGGBB
  friend bool operator==(const FilledSpan&, const FilledSpan&) = default;
};

// Rectangles (logical pixels) that together hold every pixel of a drawing; they may overlap. A
// ring is held by small rectangles along it, so that its inside stays out. The area also keeps
// the spans the drawing filled right after its clear, in order (the grid): a next drawing that
// begins with the very same spans finds them in place, outside what it clears.
class PixelArea {
 public:
  PixelArea() = default;
  explicit PixelArea(QRect rect) { Add(rect); }

  void Add(QRect rect) {
    if (rect.isEmpty()) return;
    if (!rects_.empty()) {
      const QRect& last = rects_.back();
      if (last.left() <= rect.left() && last.top() <= rect.top() && last.right() >= rect.right() &&
          last.bottom() >= rect.bottom()) {
        return;  // within the last one, as along a short line
      }
    }
    Append(rect);
  }
  // Adds the other's rectangles; the spans stay this area's own.
  void Add(const PixelArea& other);
  const std::vector<QRect>& Rects() const { return rects_; }
  QRect Bounds() const { return bounds_; }
  bool IsEmpty() const { return rects_.empty(); }

  // Room for `rects` rectangles.
  void Reserve(std::size_t rects) { rects_.reserve(std::min(rects, kMaxRects)); }
  // Empties the area, keeping its room.
  void Clear() {
    rects_.clear();
    bounds_ = {};
    spans_.clear();
  }

  const std::vector<FilledSpan>& LeadingSpans() const { return spans_; }
  void SetLeadingSpans(std::vector<FilledSpan> spans) { spans_ = std::move(spans); }

 private:
  // Beyond this many rectangles the area becomes its bounding rectangle.
  static constexpr std::size_t kMaxRects = 4096;
  void Append(QRect rect);
  std::vector<QRect> rects_;
  QRect bounds_;
  std::vector<FilledSpan> spans_;
};

// A region of few rectangles that holds every pixel of `area` within `within` (and none
// outside its bounding rectangle there), for a repaint: a toolkit copies and sends each rectangle
// of a region on its own, at about the cost of kRectanglePixels pixels more. It is the area's own
// rectangles where they make at most kExactRectangles; else the tiles of kTilePixels a side that
// they meet, a row's run of tiles one rectangle and runs alike in the rows below joined to it,
// where those are at most kTileRectangles; else the bounding rectangle. Either region is given
// only where it leaves out of the bounding rectangle more pixels than its further rectangles
// cost: at a zoomed view, where the grid's lines meet every tile, the changed area is the
// bounding rectangle less a few tiles, and its sixteen rectangles cost a third more to copy
// than the one.
QRegion FewRectangles(const PixelArea& area, QRect within);
inline constexpr int kExactRectangles = 16;
inline constexpr int kTilePixels = 64;
inline constexpr int kTileRectangles = 48;
inline constexpr int kRectanglePixels = 4096;

}  // namespace liner
