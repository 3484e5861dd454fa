// The calculator's window program.
#include <QApplication>

#include "app/Form1.h"
#include "app/Printing.h"
#include "platform/qt/QtDialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  liner::QtInputBox inputBox;
  liner::QtSendKeys sendKeys;
  liner::QtSaveFileDialog saveFileDialog;
  liner::QtMessageBox messageBox;
  liner::QtPrintService printer;
  liner::Form1Services services;
  services.saveFileDialog = &saveFileDialog;
  services.messageBox = &messageBox;
  services.printer = &printer;
  services.inputBox = &inputBox;
  services.sendKeys = &sendKeys;
  services.beep = liner::SystemBeep;
  services.end = [] { QCoreApplication::exit(0); };
  liner::Form1 form(services);
  form.Form_Load();
  return app.exec();
}
