// The calculator's window program. --help and --version are answered before the toolkit starts,
// so they need no display.
#include <QApplication>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/Form1.h"
#include "app/Identity.h"
#include "app/Printing.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/ToolkitTranslations.h"

namespace {
void Print(std::FILE* file, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), file);
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
  const liner::WindowCommand command = liner::ParseWindowArguments(args);
  switch (command.action) {
    case liner::WindowCommand::Action::Help: Print(stdout, liner::WindowHelp()); return 0;
    case liner::WindowCommand::Action::Version:
      Print(stdout, liner::WindowVersion(liner::Version()));
      return 0;
    case liner::WindowCommand::Action::UsageError:
      Print(stderr,
            std::string(liner::kProgramName) + ": " + command.reason + "\n" + liner::WindowUsage());
      return 2;
    case liner::WindowCommand::Action::Run: break;
  }

  QApplication app(argc, argv);
  liner::SetApplicationIdentity();
  const auto translations = liner::InstallToolkitTranslations();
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
