// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's window program. --help and --version are answered before the toolkit starts,
// so they need no display; without one the program says so in one line and ends, rather than
// leaving the toolkit to abort.
#include <QApplication>
#include <QSettings>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/Form1.h"
#include "app/Identity.h"
#include "app/MainWindow.h"
#include "app/ShopDialogs.h"
#include "app/WindowOutput.h"
#include "platform/qt/widgets/QtDialogs.h"
#include "platform/qt/widgets/ToolkitTranslations.h"
#include "report/PageDate.h"

namespace {
void Print(std::FILE* file, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), file);
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Whether there is a display to open: an X or a Wayland one in the environment, an X display
// named by -display, or a platform plug-in chosen by QT_QPA_PLATFORM or -platform (offscreen
// and vnc need no display; one that does reports its own failure).
bool HasDisplay(const std::vector<std::string_view>& args) {
  if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) return true;
  for (const std::string_view arg : args) {
    if (arg == "-platform" || arg == "--platform" || arg == "-display" || arg == "--display")
      return true;
  }
  return false;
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
  if (!HasDisplay(args)) {
    Print(stderr,
          std::string(liner::kProgramName) +
              ": no display: set DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen\n");
    return 1;
  }

  QApplication app(argc, argv);
  liner::SetApplicationIdentity();
  const auto translations = liner::InstallToolkitTranslations();
  const auto missingTexts = liner::InstallMissingToolkitTexts();
  liner::QtInputBox inputBox;  // the startup dialogue, as it always was: no parent, no font of ours
  liner::QtSendKeys sendKeys;
  // The dialogs of the commands open over the window, in its face; they are given it once it
  // is made.
  liner::QtSaveFileDialog saveFileDialog;
  liner::QtMessageBox messageBox;
  liner::OnDemandPrintService printer;
  liner::QtShopDialogs shopDialogs(&saveFileDialog);
  // The recent design files, the dialogs' folder and the default K of new designs, under the
  // organisation and application names set above.
  QSettings settings;
  liner::Form1Services services;
  services.settings = &settings;
  services.saveFileDialog = &saveFileDialog;
  services.messageBox = &messageBox;
  services.printer = &printer;
  services.shopDialogs = &shopDialogs;
  services.inputBox = &inputBox;
  services.sendKeys = &sendKeys;
  services.beep = liner::SystemBeep;
  services.end = [] { QCoreApplication::exit(0); };
  // The report's date where SOURCE_DATE_EPOCH is set (an empty one is not); one that is no
  // whole number of seconds is said, and the page is dated now.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    services.sourceDate = liner::EpochDate(epoch);
    if (!services.sourceDate)
      Print(stderr, std::string(liner::kProgramName) +
                        ": SOURCE_DATE_EPOCH is not a whole number of seconds since 1970-01-01 "
                        "00:00 UTC: the report page is dated now\n");
  }
  liner::MainWindow window(services);
  saveFileDialog.SetParent(&window);
  messageBox.SetParent(&window);
  printer.SetParent(&window);
  shopDialogs.SetParent(&window);
  window.Form().Form_Load(command.file);
  return app.exec();
}
