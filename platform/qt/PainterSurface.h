#pragma once
// A Surface that paints with QPainter on any paint device (the window's back buffer, a QImage,
// an SVG generator) at 15 twips per logical pixel, in solid one-pixel lines.
#include <QPainter>

#include "platform/Surface.h"

namespace liner {

inline constexpr double kTwipsPerPixel = 15.0;

class PainterSurface : public Surface {
 public:
  // Paints through `painter`, which must stay active while the surface is used. `originTwips`
  // is the point of the drawing that lands on the device's top-left pixel (0, 0 for the
  // window); `visiblePixels` is the device's logical size, the area drawing is clipped to.
  PainterSurface(QPainter& painter, QSizeF visiblePixels, QPointF originTwips = {0, 0});

 protected:
  void Paint(const SurfaceOp& op) override;

 private:
  QPainter& painter_;
  QSizeF visible_;
  QPointF origin_;
};

}  // namespace liner
