// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/PagePainter.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPen>

#include "platform/qt/QtText.h"

namespace liner {

namespace {

// Device units per surface pixel: a surface pixel is kTwipsPerPixel twips of paper.
double DotsPerPixel(double dotsPerMm) { return kTwipsPerPixel / kTwipsPerMm * dotsPerMm; }

// The page in surface pixels, the unit PainterSurface is sized in: 25.4 mm of paper is 1440 twips,
// so 96 pixels.
QSizeF PixelsOf(SizeMm page) {
  return {page.width * kTwipsPerMm / kTwipsPerPixel, page.height * kTwipsPerMm / kTwipsPerPixel};
}

}  // namespace

PainterPageCanvas::PainterPageCanvas(QPainter& painter, SizeMm page, double dotsPerMm)
    : painter_(painter), page_(page), dotsPerMm_(dotsPerMm), surface_(painter, PixelsOf(page)) {
  // Left on the painter between calls, this scale puts the surface's pixels on paper: at 1200 dots
  // per inch one pixel is 1200 / 96 = 12.5 device units.
  const double k = DotsPerPixel(dotsPerMm_);
  painter_.setTransform(QTransform::fromScale(k, k));
  SetDrawingPen(0.25);
}

void PainterPageCanvas::SetDrawingPen(double penWidthMm) {
  surface_.SetPenWidthTwips(penWidthMm * kTwipsPerMm);
}

void PainterPageCanvas::SetDrawingClip(std::optional<RectMm> clip) {
  if (!clip) {
    painter_.setClipping(false);
    return;
  }
  // The painter reads a clip rectangle through its current transform, so millimetres become
  // surface pixels here, not device units.
  const double toPixels = kTwipsPerMm / kTwipsPerPixel;
  painter_.setClipRect(QRectF(clip->left * toPixels, clip->top * toPixels, clip->Width() * toPixels,
                              clip->Height() * toPixels));
}

void PainterPageCanvas::NewPage() {
  // On a device without pages, such as an image, the cast gives null and nothing happens.
  if (auto* paged = dynamic_cast<QPagedPaintDevice*>(painter_.device())) paged->newPage();
}

void PainterPageCanvas::Line(const PageLine& line) {
  painter_.save();
  painter_.resetTransform();
  // A clip set for the drawing must not cut the page's own lines; restore() brings it back
  // together with the scale.
  painter_.setClipping(false);
  painter_.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(Qt::black);
  pen.setWidthF(line.widthMm * dotsPerMm_);
  pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
  const double k = dotsPerMm_;
  painter_.drawLine(QPointF(line.from.x * k, line.from.y * k),
                    QPointF(line.to.x * k, line.to.y * k));
  painter_.restore();
}

void PainterPageCanvas::Text(const PageText& text) {
  painter_.save();
  painter_.resetTransform();
  painter_.setClipping(false);
  QFont font(QStringLiteral("IPAPGothic"));
  // The font takes its size in points from the device's resolution, so the drawing's scale, had it
  // stayed, would enlarge the text a second time.
  font.setPointSizeF(text.points);
  font.setBold(text.bold);
  painter_.setFont(font);
  painter_.setPen(Qt::black);
  const QString s = FromUtf8(text.text);
  // Measured with the device's metrics, so the width is in the same units as x: at x = 1000 a text
  // 200 wide starts at 900 centred, at 800 right-aligned.
  const double width = QFontMetricsF(painter_.font(), painter_.device()).horizontalAdvance(s);
  double x = text.at.x * dotsPerMm_;
  if (text.align == TextAlign::Centre) x -= width / 2;
  if (text.align == TextAlign::Right) x -= width;
  painter_.drawText(QPointF(x, text.at.y * dotsPerMm_), s);
  painter_.restore();
}

bool SetCreationDate(QByteArray& pdf, std::int64_t seconds) {
  const QByteArray key = "/CreationDate (";
  const qsizetype start = pdf.indexOf(key);
  if (start < 0 || pdf.indexOf(key, start + 1) >= 0) return false;
  const qsizetype from = start + key.size(), to = pdf.indexOf(')', from);
  // Cannot match inside "startxref", where a "t" and not a line break precedes "xref". `table` is
  // that line break, so the keyword itself is at table + 1.
  const qsizetype table = pdf.lastIndexOf("\nxref\n");
  const QByteArray startKey = "\nstartxref\n";
  const qsizetype startAt = pdf.lastIndexOf(startKey);
  if (to < 0 || table < to || startAt < table) return false;
  const QByteArray date = "D:" +
                          QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
                              .toString(QStringLiteral("yyyyMMddHHmmss"))
                              .toLatin1() +
                          "Z";
  // The new date has 17 bytes; replacing one of 23, with a zone such as +01'00', gives a shift of
  // -6.
  const qsizetype shift = date.size() - (to - from);

  // The table: "xref", "0 N", then N entries of 20 bytes, "OOOOOOOOOO GGGGG n \n" (f: free).
  QByteArray moved = pdf;
  qsizetype at = table + 6;
  const qsizetype countEnd = moved.indexOf('\n', at);
  const QList<QByteArray> range = moved.mid(at, countEnd - at).trimmed().split(' ');
  bool ok = range.size() == 2 && countEnd > 0;
  const qsizetype count = ok ? range[1].toLong(&ok) : 0;
  // Keeps every entry read below inside the text before "startxref", whatever count the table
  // states.
  if (!ok || countEnd + 1 + count * 20 > startAt + 1) return false;
  for (qsizetype i = 0; i < count; ++i) {
    const qsizetype entry = countEnd + 1 + i * 20;
    // Byte 17 follows ten digits, a space, five digits and a space. A free entry holds no offset,
    // so it stays.
    if (moved[entry + 17] != 'n') continue;
    const qlonglong offset = moved.mid(entry, 10).toLongLong(&ok);
    if (!ok) return false;
    // Only objects behind the date move; the one containing it starts earlier. Padding to ten
    // digits keeps entries at 20 bytes: 5000 with shift -6 becomes 0000004994.
    if (offset > start)
      moved.replace(entry, 10, QByteArray::number(offset + shift).rightJustified(10, '0'));
  }
  const qsizetype numberAt = startAt + startKey.size();
  const qsizetype numberEnd = moved.indexOf('\n', numberAt);
  const qlonglong tableAt = moved.mid(numberAt, numberEnd - numberAt).trimmed().toLongLong(&ok);
  if (!ok || numberEnd < 0 || tableAt != table + 1) return false;
  // Replaced from the back: this number lies behind the date, so `from` and `to` still hold for
  // the next line.
  moved.replace(numberAt, numberEnd - numberAt, QByteArray::number(tableAt + shift) + ' ');
  moved.replace(from, to - from, date);
  pdf = moved;
  return true;
}

std::optional<QByteArray> PdfDocument(SizeMm page, std::string_view title, std::string_view creator,
                                      const std::function<void(PageCanvas&)>& draw,
                                      std::string& error, std::optional<std::int64_t> created) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setTitle(FromUtf8(title));
    writer.setCreator(FromUtf8(creator));
    // The page size is given upright and turned by the orientation: 297 x 210 becomes 210 x 297,
    // landscape. Zero margins put the origin at the paper's corner, as the canvas needs.
    const bool landscape = page.width > page.height;
    const QSizeF portrait =
        landscape ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height);
    writer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
      error = "the PDF could not be started";
      return std::nullopt;
    }
    PainterPageCanvas canvas(painter, page, kPdfResolution / 25.4);
    draw(canvas);
    // Ending the painter completes the document, including the cross-reference table
    // SetCreationDate searches for; the date is therefore set only after this block.
    if (!painter.end()) {
      error = "the PDF could not be finished";
      return std::nullopt;
    }
  }
  if (created && !SetCreationDate(bytes, *created)) {
    error = "the PDF's date could not be set";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace liner
