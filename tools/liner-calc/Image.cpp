#include "tools/liner-calc/Image.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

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
bool PaintDrawing(QPaintDevice& device, QSize size, const Design& design, CycleState state) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // The SVG writer records the painter's font with every group. With no application object the
  // default font has no size, which it would write as the invalid font-size="-1"; the drawing
  // has no text, so any valid size will do.
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  PainterSurface surface(painter, QSizeF(size), QPointF(state.view.gxl, state.view.gyb));
  描画(surface, design.trueCircle, design.texts, state);
  return painter.end();
}

}  // namespace

QSize ImageSize(const ViewState& view) {
  return {ImageSide(view.gxr - view.gxl), ImageSide(view.gyt - view.gyb)};
}

bool WriteImage(ImageFormat format, const std::string& path, const Design& design,
                const CycleState& finalState, std::string& error) {
  // The whole file is made in memory first, so that nothing touches the disk unless it is
  // complete; AtomicFile then replaces the target in one step or leaves it as it was.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QSize size = ImageSize(finalState.view);

  if (format == ImageFormat::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);  // 1440 twips per inch at 15 twips per pixel: true to size
    svg.setTitle(QStringLiteral("liner-calc"));
    if (!PaintDrawing(svg, size, design, finalState)) {
      error = "the SVG could not be painted";
      return false;
    }
  } else {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
      error = "no memory for the image";
      return false;
    }
    image.fill(Qt::black);
    if (!PaintDrawing(image, size, design, finalState)) {
      error = "the image could not be painted";
      return false;
    }
    if (!image.save(&buffer, "PNG")) {
      error = "the PNG could not be encoded";
      return false;
    }
  }
  buffer.close();
  return WriteFileAtomically(path, std::string_view(bytes.constData(), bytes.size()), error);
}

}  // namespace liner::cli
