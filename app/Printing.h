#pragma once
// The printer service on Qt Print Support: the print dialog, the page setup dialog, and the
// page painted on the chosen printer. One QPrinter lives with the window from the first print
// or page setup on, so the choices made in either dialog hold for the rest of the session; it
// starts on A4 landscape. It is made only when first asked for: making it loads the print
// system's plugin and asks the print server for its printers, which start-up does not need.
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
                std::string& error) override;
  void PageSetup() override;

 private:
  QPrinter& Printer();

  QWidget* parent_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace liner
