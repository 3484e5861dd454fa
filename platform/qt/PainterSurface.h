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
// and the axes cost a fill each rather than a pen pixel by pixel. The surface also keeps the
// bounding rectangle of what it paints, so a caller that knows the rest of the device is
// background can clear only the part that was drawn (SetClearArea) and repaint only the part
// that changed (Touched).
#include <QPainter>
#include <QRect>
#include <optional>

#include "platform/Surface.h"

namespace liner {

class PainterSurface : public Surface {
 public:
  // Paints through `painter`, which must stay active while the surface is used; every operation
  // sets the painter's pen, brush and antialiasing hint. `originTwips` is the point of the
  // drawing that lands on the device's top-left pixel (0, 0 for the window); `visiblePixels` is
  // the device's logical size (at most 30000 px each way), the area drawing is clipped to and
  // that Cls fills. A device smaller than that (a buffer holding only what has been lit) is
  // painted as far as it reaches, and Drawn still tells what the drawing lit in the whole area.
  PainterSurface(QPainter& painter, QSizeF visiblePixels, QPointF originTwips = {0, 0});

  // Lines `twips` wide in the drawing's own units (scaled by the painter's transform), for
  // paper, where one device pixel is too thin to see. 0, the default, is the screen's cosmetic
  // pen of one device pixel.
  void SetPenWidthTwips(double twips);

  // Where Cls fills (logical pixels, within the visible area): the whole visible area unless
  // set, for a caller that knows every pixel outside `area` is background already.
  void SetClearArea(QRect area);
  // Every line through QPainter's cosmetic pen, spans or not: the reference the spans are held
  // to, in tests and benchmarks.
  void SetReferenceLines(bool on) { referenceLines_ = on; }

  // The bounding rectangle (logical pixels, within the visible area) of every pixel the
  // drawing operations have lit since the last Cls, or since construction.
  QRect Drawn() const { return drawn_; }
  // The bounding rectangle of every pixel written since construction, the clears included.
  QRect Touched() const { return touched_; }
  // Whether a Cls came since construction.
  bool Cleared() const { return cleared_; }

 protected:
  void Paint(const SurfaceOp& op) override;

 private:
  QPainter& painter_;
  QSizeF visible_;
  QPointF origin_;
  double penTwips_ = 0;
  bool spans_ = false;  // a raster device at one device pixel per logical pixel
  bool referenceLines_ = false;
  std::optional<QRect> clearArea_;
  QRect drawn_, touched_;
  bool cleared_ = false;

  // Lights the pixels of the segment pa-pb (pixels, within the margin) by a span where the
  // cosmetic pen would draw one row or column; false where the pen must draw it.
  bool Span(QPointF pa, QPointF pb, QColor color);
  void AddDrawn(QRect pixels);
};

}  // namespace liner
