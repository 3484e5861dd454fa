#include "app/Printing.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>

#include "platform/qt/PagePainter.h"
#include "platform/qt/QtText.h"

namespace liner {

QtPrintService::QtPrintService(QWidget* parent)
    : parent_(parent), printer_(QPrinter::HighResolution) {
  // The page is laid out from the paper's corner; the report keeps its own margins.
  printer_.setFullPage(true);
  printer_.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
}

PrintService::Outcome QtPrintService::Print(std::string_view documentName,
                                            const std::function<void(PageCanvas&)>& page,
                                            std::string& error) {
  QPrintDialog dialog(&printer_, parent_);
  if (dialog.exec() != QDialog::Accepted) return Outcome::Cancelled;
  printer_.setDocName(FromUtf8(documentName));
  QPainter painter;
  if (!painter.begin(&printer_)) {
    error = "the printer could not be started";
    return Outcome::Failed;
  }
  const QRectF paper = printer_.pageLayout().fullRect(QPageLayout::Millimeter);
  PainterPageCanvas canvas(painter, {paper.width(), paper.height()}, printer_.resolution() / 25.4);
  page(canvas);
  painter.end();
  return Outcome::Printed;
}

void QtPrintService::PageSetup() {
  QPageSetupDialog dialog(&printer_, parent_);
  dialog.exec();
}

}  // namespace liner
