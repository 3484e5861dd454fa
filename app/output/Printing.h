// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer service on Qt Print Support: the print dialog, the page setup dialog, and the
// page painted on the chosen printer. One QPrinter lives with the window from the first print
// or page setup on, so the choices made in either dialog hold for the rest of the session; it
// starts on A4 landscape. It is made only when first asked for: making it loads the print
// system's plugin and asks the print server for its printers, which start-up does not need.
//
// Printed to a PDF file (the dialog's "Print to File"), the page is made in memory and written
// as every file of the program is (AtomicFile: a file whole or not at all, a device in place,
// what cannot be written refused with the reason), so a full disk leaves the old file as it
// was and the window says why.
#include <QPrinter>
#include <QWidget>
#include <memory>

#include "platform/Dialogs.h"

namespace liner {

class QtPrintService : public PrintService {
 public:
  explicit QtPrintService(QWidget* parent = nullptr);
  ~QtPrintService() override;
  QtPrintService(const QtPrintService&) = delete;
  QtPrintService& operator=(const QtPrintService&) = delete;

  Outcome Print(std::string_view documentName, const std::function<void(PageCanvas&)>& page,
                std::optional<std::int64_t> created, std::string& error) override;
  void PageSetup() override;

 protected:
  // The print dialog on `printer`; true when the user accepts it. Tests answer it.
  virtual bool Ask(QPrinter& printer);

 private:
  QPrinter& Printer();

  QWidget* parent_;
  std::unique_ptr<QPrinter> printer_;
};

// One page drawn by `page` as `printer` is set up: into its PDF file when it prints to one
// (created at `created` where given, see PdfDocument), else on the printer. Failed comes with
// the reason in `error` ("NAME: REASON" for a file).
PrintService::Outcome PrintPage(QPrinter& printer, std::string_view documentName,
                                const std::function<void(PageCanvas&)>& page,
                                std::optional<std::int64_t> created, std::string& error);

}  // namespace liner
