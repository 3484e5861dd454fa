#pragma once
// The Qt side of the dialog and keyboard services: InputBox on a positioned QInputDialog,
// ExportDialog on QFileDialog, SendKeys on the event loop, Beep on QApplication::beep.
#include <QWidget>

#include "platform/Dialogs.h"

namespace liner {

class QtInputBox : public InputBox {
 public:
  explicit QtInputBox(QWidget* parent = nullptr) : parent_(parent) {}
  std::string Ask(std::string_view prompt, std::string_view title, std::string_view defaultText,
                  int xTwips, int yTwips) override;

 private:
  QWidget* parent_;
};

// QFileDialog for the file, QMessageBox for the message, both over `parent`.
class QtExportDialog : public ExportDialog {
 public:
  explicit QtExportDialog(QWidget* parent = nullptr) : parent_(parent) {}
  std::string AskPath(std::string_view suggestedName) override;
  void ShowError(std::string_view message) override;

 private:
  QWidget* parent_;
};

// Each key is posted to the event loop and, when its turn comes, sent to the widget that has
// the focus at that moment, so a Tab moves the focus before the keys queued after it arrive.
class QtSendKeys : public SendKeys {
 public:
  void Send(std::string_view keys) override;
};

// One parsed key: a Qt key code and its modifiers.
struct KeyStroke {
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};
// Splits a key text into keystrokes: "{tab}", "+{tab}", "{left 8}" (a count repeats the key),
// "{up}", "{down}", "{right}", "{enter}", "~" (Enter), "+" before a key holds Shift; other
// characters stand for themselves. An unknown {name} or a count above 1000 is dropped.
std::vector<KeyStroke> ParseKeys(std::string_view keys);

void SystemBeep();

}  // namespace liner
