// The calculator's window program.
#include <QApplication>

#include "app/Form1.h"
#include "platform/qt/QtDialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  liner::QtInputBox inputBox;
  liner::QtSendKeys sendKeys;
  liner::QtExportDialog exportDialog;
  liner::Form1Services services;
  services.inputBox = &inputBox;
  services.sendKeys = &sendKeys;
  services.exportDialog = &exportDialog;
  services.beep = liner::SystemBeep;
  services.end = [] { QCoreApplication::exit(0); };
  liner::Form1 form(services);
  form.Form_Load();
  return app.exec();
}
