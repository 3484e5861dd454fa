// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/output/Printing.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>

#include "app/Reasons.h"
#include "platform/AtomicFile.h"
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

bool QtPrintService::Ask(QPrinter& printer) {
  QPrintDialog dialog(&printer, parent_);
  if (parent_) dialog.setFont(parent_->font());
  return dialog.exec() == QDialog::Accepted;
}

PrintService::Outcome QtPrintService::Print(std::string_view documentName,
                                            const std::function<void(PageCanvas&)>& page,
                                            std::optional<std::int64_t> created,
                                            std::string& error) {
  QPrinter& printer = Printer();
  // Named before the dialog: printed to a file, the dialog offers the document's name with
  // ".pdf" ("plate.pdf" for plate.liner), and the PDF's title is that name.
  printer.setDocName(FromUtf8(documentName));
  if (!Ask(printer)) return Outcome::Cancelled;
  return PrintPage(printer, documentName, page, created, error);
}

PrintService::Outcome PrintPage(QPrinter& printer, std::string_view documentName,
                                const std::function<void(PageCanvas&)>& page,
                                std::optional<std::int64_t> created, std::string& error) {
  printer.setDocName(FromUtf8(documentName));
  const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
  const QString file = printer.outputFileName();
  if (printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
    // The printer's own PDF engine would truncate the file first and ignore a failed write.
    // Made by the program, as Ctrl+S's PDF says: its name and version.
    QString creator = printer.creator();
    if (creator.isEmpty())
      creator =
          (QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion())
              .trimmed();
    const auto pdf = PdfDocument({paper.width(), paper.height()}, documentName,
                                 creator.toStdString(), page, error, created);
    if (pdf &&
        WriteFileAtomically(
            QFile::encodeName(file).toStdString(),
            std::string_view(pdf->constData(), static_cast<std::size_t>(pdf->size())), error))
      return PrintService::Outcome::Printed;
    error = file.toStdString() + ": " + JapaneseReason(error);
    return PrintService::Outcome::Failed;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    error = "プリンターを使い始められませんでした";
    return PrintService::Outcome::Failed;
  }
  PainterPageCanvas canvas(painter, {paper.width(), paper.height()}, printer.resolution() / 25.4);
  page(canvas);
  painter.end();
  return PrintService::Outcome::Printed;
}

void QtPrintService::PageSetup() {
  QPageSetupDialog dialog(&Printer(), parent_);
  if (parent_) dialog.setFont(parent_->font());
  dialog.exec();
}

}  // namespace liner
