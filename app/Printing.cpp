/*
 * Runs Qt's print and page setup dialogs over one shared QPrinter and paints a single page through
 * a callback. Print and PageSetup both reach the printer through Printer(), so whichever is called
 * first makes it. Print asks the user first, then starts the painter, and writes error just when
 * that start fails.
 */
#include "app/Printing.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>

#include "platform/qt/PagePainter.h"
#include "platform/qt/QtText.h"

namespace liner {

QtPrintService::QtPrintService(QWidget* parent) : parent_(parent) {}

QtPrintService::~QtPrintService() = default;

QPrinter& QtPrintService::Printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The page is laid out from the paper's corner; the report keeps its own margins.
    printer_->setFullPage(true);
    printer_->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  }
  return *printer_;
}

PrintService::Outcome QtPrintService::Print(std::string_view documentName,
                                            const std::function<void(PageCanvas&)>& page,
                                            std::string& error) {
  QPrinter& printer = Printer();
  QPrintDialog dialog(&printer, parent_);
  if (dialog.exec() != QDialog::Accepted) return Outcome::Cancelled;
  printer.setDocName(FromUtf8(documentName));
  QPainter painter;
  if (!painter.begin(&printer)) {
    error = "the printer could not be started";
    return Outcome::Failed;
  }
  // Read after the dialog, which may have changed the paper or the resolution. The canvas gets the
  // whole sheet in mm and the dots per mm: 600 dpi / 25.4 is about 23.6.
  const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
  PainterPageCanvas canvas(painter, {paper.width(), paper.height()}, printer.resolution() / 25.4);
  page(canvas);
  painter.end();
  return Outcome::Printed;
}

void QtPrintService::PageSetup() {
  QPageSetupDialog dialog(&Printer(), parent_);
  dialog.exec();
}

}  // namespace liner
