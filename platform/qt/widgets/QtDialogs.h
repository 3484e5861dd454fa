// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt side of the dialog and keyboard services: InputBox on a positioned QInputDialog,
// SendKeys on the event loop, Beep on QApplication::beep.
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/Dialogs.h"

class QTextDocument;

namespace liner {

class QtInputBox : public InputBox {
 public:
  explicit QtInputBox(QWidget* parent = nullptr) : parent_(parent) {}
  std::string Ask(std::string_view prompt, std::string_view title, std::string_view defaultText,
                  int xTwips, int yTwips) override;

 private:
  QWidget* parent_;
};

// Where a window whose frame would be `frame` goes to lie wholly inside `available` (a
// screen's available area): moved left and up only as far as it must, and where it is larger
// than the area, its top-left corner at the area's, so its title bar stays reachable. A frame
// that fits keeps its place.
QPoint KeepOnScreen(const QRect& frame, const QRect& available);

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

// The save and open dialogs on QFileDialog, starting in the folder given (the working folder
// for none). The export's is always Qt's own widget dialog (a desktop's native dialog has no
// place for the fields' row), with the row added below the file type: the text field (object
// name "ExportText") and the choice ("ExportChoice"), each with its label, and beside the field
// why the dialog does not save while its text has a problem ("ExportProblem"; 保存 disabled).
// The tab order goes from the file's name to the field, the choice and 保存.
class QtSaveFileDialog : public SaveFileDialog {
 public:
  explicit QtSaveFileDialog(QWidget* parent = nullptr) : parent_(parent) {}
  // The window the dialogs open over, whose font they take; none: on their own, in the
  // toolkit's default face.
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::string AskSavePath(std::string_view title, std::string_view folder,
                          std::string_view suggestedName, std::string_view filter) override;
  std::string AskExportPath(std::string_view title, std::string_view folder,
                            std::string_view suggestedName, std::string_view filter,
                            ExportFields& fields) override;
  std::string AskOpenPath(std::string_view title, std::string_view folder,
                          std::string_view filter) override;

 private:
  QWidget* parent_;
};

// A message whose lines hold a TAB (the F1 help) is shown in a text view of its own, laid out by
// LayOutMessage; the question before changes are lost is a QMessageBox with its standard
// buttons, Save the default.
//
// The message laid out in `doc` for a view `width` pixels wide in `font`: each line holding a
// TAB a row of its two parts, the first (a key) in a column MessageKeyWidth wide and never
// broken, the second beside it; a line before such a line a heading in bold; the others across
// the width. Lines break only between phrases (platform/Phrases.h), at line separators put in
// where a line is full: the text holds no joiner, no table and nothing else a screen reader
// would read out. A phrase wider than the width stands alone on its line.
void LayOutMessage(QTextDocument& doc, const QString& text, const QFont& font, qreal width);
// The key column's width in pixels (its gap included); 0 without rows.
qreal MessageKeyWidth(const QString& text, const QFont& font);

class QtMessageBox : public MessageBox {
 public:
  explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
  // As QtSaveFileDialog's.
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Show(Kind kind, std::string_view title, std::string_view text) override;
  void ShowAbout(std::string_view title, std::string_view text) override;
  Answer AskToSave(std::string_view title, std::string_view text) override;

 private:
  QWidget* parent_;
};

}  // namespace liner
