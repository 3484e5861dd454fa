// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/render/Image.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "liner-calc/messages/Translation.h"
#include "platform/AtomicFile.h"
#include "platform/qt/PainterSurface.h"

namespace liner::cli {
namespace {

int ImageSide(double twips) {
  const double pixels = std::floor(twips / kTwipsPerPixel) + 1;
  if (!(pixels >= 1)) return 1;  // also NaN
  return static_cast<int>(std::min(pixels, static_cast<double>(kMaxImageSide)));
}

// 描画 depends only on the texts, 角度 and the view, so drawing again with the final state
// paints exactly the picture of the last cycle. It works on a copy: the radii it measures
// again are the ones already in `finalState`.
bool PaintDrawing(QImage& image, QSize size, const Design& design, CycleState state) {
  // The surface begins its own painter on the image, and finishes its drawing and ends the
  // painter when it goes.
  PainterSurface surface(image, QSizeF(size), QPointF(state.view.gxl, state.view.gyb));
  if (!surface.Active()) return false;
  描画(surface, design.trueCircle, design.texts, state);
  return true;
}

}  // namespace

QSize ImageSize(const ViewState& view) {
  return {ImageSide(view.gxr - view.gxl), ImageSide(view.gyt - view.gyb)};
}

bool PngOf(const Design& design, const CycleState& finalState, std::string& png,
           std::string& error) {
  const QSize size = ImageSize(finalState.view);
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) {
    error = Marked("no memory for the image");
    return false;
  }
  image.fill(Qt::black);
  if (!PaintDrawing(image, size, design, finalState)) {
    error = Marked("the image could not be painted");
    return false;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    error = Marked("the image could not be encoded");
    return false;
  }
  png = bytes.toStdString();
  return true;
}

}  // namespace liner::cli
