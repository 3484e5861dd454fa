#include "tools/liner-calc/Image.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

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

// QFile takes a name that starts with ":" for one of Qt's built-in resources; "./" keeps
// every name a plain path relative to the working directory.
QString PlainFilePath(const std::string& path) {
  QString name = QFile::decodeName(QByteArray::fromStdString(path));
  if (name.startsWith(u':')) name.prepend(u"./");
  return name;
}

bool Failed(QFile& file, std::string& error) {
  error = file.errorString().toStdString();
  return false;
}

}  // namespace

QSize ImageSize(const ViewState& view) {
  return {ImageSide(view.gxr - view.gxl), ImageSide(view.gyt - view.gyb)};
}

bool WriteImage(ImageFormat format, const std::string& path, const Design& design,
                const CycleState& finalState, std::string& error) {
  QFile file(PlainFilePath(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Failed(file, error);
  const QSize size = ImageSize(finalState.view);

  if (format == ImageFormat::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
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
    if (!image.save(&file, "PNG")) return Failed(file, error);
  }
  if (!file.flush() || file.error() != QFileDevice::NoError) return Failed(file, error);
  file.close();
  return true;
}

}  // namespace liner::cli
