#pragma once
// A Surface that paints with QPainter on any paint device (the window's back buffer, a QImage,
// an SVG generator) at kTwipsPerPixel (15) twips per logical pixel, in solid one-pixel lines.
//
// pixel = (twips - originTwips) / 15; a line, and a point, lights the pixel that holds it. Lines
// are cosmetic one-device-pixel pens (or of a set width, for paper) in the operation's colour,
// without antialiasing. Everything is clipped analytically to the visible area (plus a 2 px margin)
// before it reaches the painter, so any float value is safe and a huge arc costs about as much as a
// small one. Geometry outside the ordinary range:
// - NaN or infinity in any coordinate, radius or angle of an operation: nothing is drawn;
// - a zero-length segment: the one pixel at its point;
// - a negative radius: the circle or arc of radius |r|, angles unchanged;
// - radius 0, or any circle smaller than a pixel (r < 0.5 px): the one pixel at the centre;
// - arc angles are reduced into [0, 2pi) first; equal reduced angles draw the single point at
//   that angle, never a full circle (an arc from 0 to the float nearest 2pi, which lies just
//   above 2pi, is therefore a tiny arc at angle 0);
// - a circle larger than 2^40 px (|cx| + |cy| + r, where double precision can no longer place
//   its ring to a pixel) that would cross the visible area: nothing is drawn.
//
// On a raster image at one device pixel per logical pixel, a line that the cosmetic pen would
// draw along one row or one column is filled as that row or column span instead, with the
// very pixels the pen lights (its rasterizer takes each end in 1/64 pixel, truncated, and
// lights the pixels from the first end's to the last end's, the square cap included); the grid
// and the axes cost a fill each rather than a pen pixel by pixel. On a 32-bit QImage with no clip
// of its own the spans and the clear are written straight into the image's pixels, and the pen
// takes QPainter's direct path for a clipped device (the clip is the device itself, so the pen
// lights the same pixels). The surface also keeps the pixels it paints as a set of small
// rectangles, so a caller that knows the rest of the device is background can clear only the
// pixels that were lit (SetClearArea), and the pixels it may have changed, so it can repaint only
// those (Changed).
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Surface.h"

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
// of a region on its own, at about the cost of some thousands of pixels. It is the area's own
// rectangles where they make at most kExactRectangles; else the tiles of kTilePixels a side that
// they meet, a row's run of tiles one rectangle and runs alike in the rows below joined to it,
// where those are at most kTileRectangles; else the bounding rectangle.
QRegion FewRectangles(const PixelArea& area, QRect within);
inline constexpr int kExactRectangles = 16;
inline constexpr int kTilePixels = 64;
inline constexpr int kTileRectangles = 48;

class PainterSurface : public Surface {
 public:
  // Paints through `painter`, which must stay active while the surface is used; every operation
  // sets the painter's pen, brush and antialiasing hint where they are not as it needs them.
  // `originTwips` is the point of the drawing that lands on the device's top-left pixel (0, 0 for
  // the window); `visiblePixels` is the device's logical size (at most 30000 px each way), the area
  // drawing is clipped to and that Cls fills. A device smaller than that (a buffer holding only
  // what has been lit) is painted as far as it reaches, and Drawn still tells what the drawing lit
  // in the whole area.
  PainterSurface(QPainter& painter, QSizeF visiblePixels, QPointF originTwips = {0, 0});
  // Carries out what waits (see FinishClear) and gives the painter back without the clip the
  // surface may have set: the painter must still be active.
  ~PainterSurface() override;
  PainterSurface(const PainterSurface&) = delete;
  PainterSurface& operator=(const PainterSurface&) = delete;

  // Lines `twips` wide in the drawing's own units (scaled by the painter's transform), for
  // paper, where one device pixel is too thin to see. 0, the default, is the screen's cosmetic
  // pen of one device pixel.
  void SetPenWidthTwips(double twips);

  // Where Cls fills (logical pixels, within the visible area): the whole visible area unless
  // set, for a caller that knows every pixel outside `area` is background already.
  void SetClearArea(PixelArea area);
  // Every line through QPainter's cosmetic pen, spans or not, every fill through QPainter and
  // the painter left as it is: the reference the fast paths are held to, in tests and
  // benchmarks. Set before the first operation.
  void SetReferenceLines(bool on) { referenceLines_ = on; }

  // Every pixel (logical pixels, within the visible area) the drawing operations have lit
  // since the last Cls, or since construction.
  const PixelArea& Drawn() const { return drawn_; }
  // Every pixel (logical pixels) that may have changed since construction, the clears included;
  // spans found in place, outside what was cleared, are not. A clear that waits (see
  // FinishClear) is carried out first, while the painter is active.
  const PixelArea& Changed() {
    if (painter_.isActive()) FinishClear();
    return changed_;
  }
  // Whether a Cls came since construction.
  bool Cleared() const { return cleared_; }

 protected:
  void Paint(const SurfaceOp& op) override;

 private:
  QPainter& painter_;
  QSizeF visible_;
  QPointF origin_;
  int visibleRight_, visibleBottom_;  // the visible area's last column and row
  double penTwips_ = 0;
  QPen pen_;  // the pen of the last operation, handed to the painter when it is not its own
  bool spans_ = false;  // a raster device at one device pixel per logical pixel
  bool referenceLines_ = false;
  bool prepared_ = false;
  bool setClip_ = false;
  // The image's pixels where they can be written directly (a 32-bit QImage, nothing in the
  // painter's state that would change a solid fill), else null.
  std::uint32_t* pixels_ = nullptr;
  qsizetype pixelsPerLine_ = 0;
  QRect deviceRect_;
  std::optional<PixelArea> clearArea_;
  // A clear waits for the spans right after it, so that what they fill is not filled twice.
  bool clearPending_ = false;
  std::vector<QRect> pendingClear_;
  std::vector<FilledSpan> spansAfterClear_;
  PixelArea drawn_;
  PixelArea lit_;  // an operation's own, before it is clipped into drawn_
  PixelArea changed_;
  bool cleared_ = false;

  // Chooses the fast paths on the first operation, after SetReferenceLines.
  void Prepare();
  // Fills `rect` (device pixels) with one opaque colour, 0xffRRGGBB.
  void Fill(QRect rect, QRgb value);
  // Carries out a waiting clear, then the spans that came after it.
  void FinishClear();
  // Lights the pixels of the segment a-b (pixels) that QPainter's cosmetic pen would, straight
  // into the image.
  void PenLine(QPointF a, QPointF b, QColor color);
  // Lights the pixels of the segment pa-pb (pixels, within the margin) by a span where the
  // cosmetic pen would draw one row or column; false where the pen must draw it.
  bool Span(QPointF pa, QPointF pb, QColor color);
  // Adds `pixels`, within the visible area, to what was drawn and, unless `changes` is false (a
  // span that may be in place), to what changed.
  void AddDrawn(QRect pixels, bool changes = true);
};

}  // namespace liner
