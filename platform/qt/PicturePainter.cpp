// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/PicturePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace liner {
namespace {

// Paints a Picture with QPainter: the background first, then group by group each item in stored
// order, so later items cover earlier ones. Item positions, widths and sizes stay in picture
// units, and the painter's transform applies the scale. PictureImage sends the same painting into
// a new QImage, sized to hold the scaled picture.
QColor Colour(Rgb c) { return QColor(c.r, c.g, c.b); }

QPointF At(const PicturePoint& p) { return QPointF(p.x, p.y); }

QPen PenOf(const PictureItem& item) {
  QPen pen(Colour(item.colour));
  pen.setWidthF(item.width);
  pen.setCapStyle(Qt::FlatCap);
  // Qt counts dash lengths in pen widths, so dividing by the width keeps them at 4 on, 3 off in
  // picture units: width 2 gives {2, 1.5}. The 0.1 floor prevents division by zero.
  if (item.dashed)
    pen.setDashPattern({4 / std::max(item.width, 0.1), 3 / std::max(item.width, 0.1)});
  return pen;
}

void PaintText(QPainter& painter, const PictureItem& item) {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(item.size))));
  font.setBold(item.bold);
  painter.setFont(font);
  painter.setPen(Colour(item.colour));
  const QString text =
      QString::fromUtf8(item.text.data(), static_cast<qsizetype>(item.text.size()));
  const double width = QFontMetricsF(font).horizontalAdvance(text);
  const double shift = item.anchor == PictureAnchor::Middle ? width / 2
                       : item.anchor == PictureAnchor::End  ? width
                                                            : 0;
  painter.save();
  // Moving the origin to the item's point before rotating makes the text turn about that point,
  // and the shift then runs along its baseline: a 60-wide Middle text starts at -30, vertical or
  // not.
  painter.translate(At(item.points.front()));
  if (item.vertical) painter.rotate(-90);
  painter.drawText(QPointF(-shift, 0), text);
  painter.restore();
}

void PaintItem(QPainter& painter, const PictureItem& item) {
  if (item.points.empty()) return;
  // Drops the brush a preceding Rect or Dot left set, which would otherwise fill the area a
  // polyline encloses.
  painter.setBrush(Qt::NoBrush);
  switch (item.kind) {
    case PictureItem::Kind::Line:
      if (item.points.size() < 2) return;
      painter.setPen(PenOf(item));
      painter.drawLine(At(item.points[0]), At(item.points[1]));
      return;
    case PictureItem::Kind::Polyline: {
      QPainterPath path(At(item.points.front()));
      for (std::size_t i = 1; i < item.points.size(); ++i) path.lineTo(At(item.points[i]));
      painter.setPen(PenOf(item));
      painter.drawPath(path);
      return;
    }
    case PictureItem::Kind::Rect:
      if (item.points.size() < 2) return;
      painter.setPen(Qt::NoPen);
      painter.setBrush(Colour(item.fill));
      painter.drawRect(QRectF(At(item.points[0]), At(item.points[1])));
      return;
    case PictureItem::Kind::Dot:
      painter.setPen(Qt::NoPen);
      painter.setBrush(Colour(item.colour));
      painter.drawEllipse(At(item.points[0]), item.size, item.size);
      return;
    case PictureItem::Kind::Cross: {
      painter.setPen(PenOf(item));
      const QPointF c = At(item.points[0]);
      const double s = item.size;
      painter.drawLine(c + QPointF(-s, -s), c + QPointF(s, s));
      painter.drawLine(c + QPointF(-s, s), c + QPointF(s, -s));
      return;
    }
    case PictureItem::Kind::Text: PaintText(painter, item); return;
  }
}

}  // namespace

void PaintPicture(QPainter& painter, const Picture& picture, double scale) {
  // Items change the pen, brush and font as well as the transform; the closing restore hands the
  // caller's state back.
  painter.save();
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(QRectF(0, 0, picture.width, picture.height), Colour(picture.background));
  for (const PictureGroup& group : picture.groups)
    for (const PictureItem& item : group.items) PaintItem(painter, item);
  painter.restore();
}

QImage PictureImage(const Picture& picture, double scale) {
  const int width = std::max(1, static_cast<int>(std::ceil(picture.width * scale)));
  const int height = std::max(1, static_cast<int>(std::ceil(picture.height * scale)));
  QImage image(width, height, QImage::Format_RGB32);
  // 96 pixels per inch, as the window's screen.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  // A new QImage holds uninitialised pixels, and rounding up can leave the last column or row only
  // partly covered by PaintPicture's background: a scaled width of 100.5 makes 101 columns.
  image.fill(Colour(picture.background));
  QPainter painter(&image);
  PaintPicture(painter, picture, scale);
  return image;
}

}  // namespace liner
