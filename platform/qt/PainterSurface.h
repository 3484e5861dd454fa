// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Surface that paints with QPainter on any paint device (the window's back buffer, a QImage,
// an SVG generator) at kTwipsPerPixel (15) twips per logical pixel, in solid one-pixel lines.
//
// pixel = (twips - originTwips) / 15; a line, and a point, lights the pixel that holds it. Lines
// are cosmetic one-device-pixel pens (or of a set width, for paper) in the operation's colour,
// without antialiasing. Everything is clipped analytically (platform/Clip.h) to the visible area
// (plus a 2 px margin) before it reaches the painter, so any float value is safe and a huge arc
// costs about as much as a small one. Geometry outside the ordinary range:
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
// On a raster device at one device pixel per logical pixel the raster accelerator
// (platform/qt/RasterAccelerator.h) lights the very pixels the pen would, at a fraction of the
// cost, unless it is switched off; its pixels are the same either way. The surface also keeps the
// pixels it paints as a set of small rectangles (platform/qt/PixelArea.h), so a caller that knows
// the rest of the device is background can clear only the pixels that were lit (SetClearArea),
// and the pixels it may have changed, so it can repaint only those (Changed).
//
// Pixels written directly: the accelerator writes a 32-bit image's pixels itself only where the
// surface was made from the QImage, which takes the image's writable pixels (QImage::bits, which
// detaches a shared image as the painter would) before it begins its own painter on it. Made from
// a painter, the surface never writes pixels itself: the accelerator fills its spans through that
// painter and leaves every slanted line to its pen.
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <optional>

#include "platform/Surface.h"
#include "platform/qt/PixelArea.h"
#include "platform/qt/RasterAccelerator.h"

namespace liner {

#ifndef LINER_RASTER_ACCELERATOR
#error "LINER_RASTER_ACCELERATOR is set by the liner_platform_qt_gui target"
#endif

namespace clip {
struct Box;
}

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
  // Paints on `image` through a painter of its own, begun here (after taking the image's
  // writable pixels) and ended when the surface goes; the image must outlive the surface and not
  // be painted on otherwise meanwhile. An image no painter can begin on is left as it is.
  PainterSurface(QImage& image, QSizeF visiblePixels, QPointF originTwips = {0, 0});
  // Carries out what waits (a clear waiting for its spans) and gives the painter back without
  // the clip the accelerator may have set: the painter must still be active.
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
  // the painter left as it is, whatever the accelerator's switch says: the reference the
  // accelerator is held to, in tests and benchmarks. Set before the first operation.
  void SetReferenceLines(bool on) { referenceLines_ = on; }
  // The accelerator wherever the device allows it, without asking its switch: the check mode of
  // the accelerator's self-check (RasterSelfCheck.cpp), whose answer the switch waits for. Not
  // for drawing that is shown; set before the first operation.
  void SetCheckMode(bool on) { checkMode_ = on; }

  // Every pixel (logical pixels, within the visible area) the drawing operations have lit
  // since the last Cls, or since construction.
  const PixelArea& Drawn() const { return drawn_; }
  // Every pixel (logical pixels) that may have changed since construction, the clears included;
  // spans found in place, outside what was cleared, are not. A clear that waits is carried out
  // first, while the painter is active.
  const PixelArea& Changed() {
    if (painter_.isActive()) FinishClear();
    return changed_;
  }
  // Whether a Cls came since construction.
  bool Cleared() const { return cleared_; }
  // Whether the painter is active: made from a QImage, whether its painter could begin.
  bool Active() const { return painter_.isActive(); }

 protected:
  void Paint(const SurfaceOp& op) override;

 private:
  std::optional<QPainter> ownPainter_;  // made from a QImage: the surface's own painter
  QPainter& painter_;
  QSizeF visible_;
  QPointF origin_;
  int visibleRight_, visibleBottom_;  // the visible area's last column and row
  double penTwips_ = 0;
  QPen pen_;  // the pen of the last operation, handed to the painter when it is not its own
  bool referenceLines_ = false;
  bool checkMode_ = false;
  bool prepared_ = false;
  bool unpainted_ = false;  // made from a QImage no painter could begin on
  // Made from a QImage: its pixels, taken writable before the painter began, where it is 32-bit.
  RasterAccelerator::Pixels pixels_;
#if LINER_RASTER_ACCELERATOR
  // Chosen on the first operation, where the device and the switch allow it.
  std::optional<RasterAccelerator> raster_;
#endif
  std::optional<PixelArea> clearArea_;
  PixelArea drawn_;
  PixelArea lit_;  // an operation's own, before it is clipped into drawn_
  PixelArea changed_;
  bool cleared_ = false;

  // Chooses the accelerator or QPainter alone on the first operation, after SetReferenceLines
  // and SetCheckMode.
  void Prepare();
  // Adds `pixels`, within the visible area, to what was drawn and, unless `changes` is false (a
  // span that may be in place), to what changed.
  void AddDrawn(QRect pixels, bool changes = true);
  // Carries out a waiting clear, then the spans that came after it.
  void FinishClear();

  // The steps of Paint, inline in PainterSurface.cpp, the only place that calls them.
  inline void Clear();
  inline void SetPen(Rgb color);
  // Hands the surface's pen to the painter, with no brush and no antialiasing.
  inline void UsePen();
  // The visible area grown by the margin, in pixels.
  inline clip::Box View() const;
  inline void DrawPoint(double x, double y);
  inline void DrawSegment(const SurfaceOp& op);
  inline void DrawRing(const SurfaceOp& op);
  // Adds lit_ to what was drawn and what changed.
  inline void AddLit();

  // The accelerator's part; each is false, or does nothing, where the accelerator is not used.
  // Cls within `whole` (pixels) as a clear that waits for the spans after it.
  inline bool AcceleratedClear(const QRectF& whole);
  // Lights the pixels of the segment pa-pb (pixels, within the margin) by a span where the
  // cosmetic pen would draw one row or column; false where the pen must draw it.
  inline bool Span(QPointF pa, QPointF pb, QRgb color);
  // The segment pa-pb through the accelerator's PenLine.
  inline bool AcceleratedLine(QPointF pa, QPointF pb, QRgb color);
};

}  // namespace liner
