#pragma once
// The printer service on Qt Print Support: the print dialog, the page setup dialog, and the
// page painted on the chosen printer. One QPrinter lives with the window, so the choices made
// in either dialog hold for the rest of the session; it starts on A4 landscape.
#include <QPrinter>
#include <QWidget>

#include "platform/Dialogs.h"

namespace liner {

class QtPrintService : public PrintService {
 public:
  explicit QtPrintService(QWidget* parent = nullptr);
  Outcome Print(std::string_view documentName, const std::function<void(PageCanvas&)>& page,
                std::string& error) override;
  void PageSetup() override;

 private:
  QWidget* parent_;
  QPrinter printer_;
};

}  // namespace liner
