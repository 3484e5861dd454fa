// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed page on QPainter: a PageCanvas for any paint device whose origin is the paper's
// top-left corner (a printer in full-page mode, a PDF writer without margins), and a PDF
// document of one page written into memory.
#include <QByteArray>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PageCanvas.h"
#include "platform/qt/PainterSurface.h"

namespace liner {

class PainterPageCanvas : public PageCanvas {
 public:
  // `painter` is active on the device, untransformed; `dotsPerMm` device units to the
  // millimetre of paper. Texts use the IPA proportional Gothic font at the device's resolution.
  PainterPageCanvas(QPainter& painter, SizeMm page, double dotsPerMm);

  SizeMm PageSize() const override { return page_; }
  void Line(const PageLine& line) override;
  void Text(const PageText& text) override;
  Surface& Drawing() override { return surface_; }
  void SetDrawingPen(double penWidthMm) override;
  void SetDrawingClip(std::optional<RectMm> clip) override;
  // A new page of the printer or the PDF writer the painter is on.
  void NewPage() override;

 private:
  QPainter& painter_;
  SizeMm page_;
  double dotsPerMm_;
  // The painter stays in the drawing's units (one surface pixel, 15 twips of paper) between
  // calls; Line and Text work in device units and put that state back.
  PainterSurface surface_;
};

// The resolution of the PDF, dots per inch: fine enough that a 0.1 mm line is several dots.
inline constexpr int kPdfResolution = 1200;

// Paints the pages of `page` millimetres through `draw` (one, and one more at each NewPage) into
// a PDF document titled `title`, made by `creator` (the program and its version; the document
// information's Creator), and created now, or at `created` (seconds since 1970-01-01 00:00 UTC)
// where it is given, so that the same pages give the same bytes whenever they are made. Returns
// the document, or no value with the reason in `error`.
std::optional<QByteArray> PdfDocument(SizeMm page, std::string_view title, std::string_view creator,
                                      const std::function<void(PageCanvas&)>& draw,
                                      std::string& error,
                                      std::optional<std::int64_t> created = std::nullopt);

// Dates `pdf`, a document as PdfDocument has Qt write it, at `seconds` since 1970-01-01 00:00
// UTC: Qt's one date, the information dictionary's /CreationDate by its own clock in local
// time, becomes that moment in UTC ("D:20261220073000Z"), and the cross-reference table's
// offsets after it and its own move by the difference in length. False, with `pdf` as it
// was, where the document has not one such date before one cross-reference table.
bool SetCreationDate(QByteArray& pdf, std::int64_t seconds);

}  // namespace liner
