// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <charconv>

#include "platform/Surface.h"
#include "platform/qt/QtText.h"

namespace liner {

// Puts the program's questions, messages and file choices to the user through modal Qt dialogs,
// and turns key texts into Qt key events. Texts enter Qt through FromUtf8, while file paths go
// through QFile's own name encoding in both directions. Each dialog method blocks until the user
// answers, and a cancelled input or file dialog comes back as an empty string. Keys work the other
// way: Send parses the whole text at once, queues the strokes and returns before the first one is
// delivered.
std::string QtInputBox::Ask(std::string_view prompt, std::string_view title,
                            std::string_view defaultText, int xTwips, int yTwips) {
  QInputDialog dialog(parent_);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(title.empty() ? QStringLiteral("Varkel") : FromUtf8(title));
  dialog.setLabelText(FromUtf8(prompt));
  dialog.setTextValue(FromUtf8(defaultText));
  dialog.setObjectName(QStringLiteral("InputBox"));
  // Screen twips to logical pixels; the dialog's frame has its top-left corner there, unless
  // that would put part of it off the screen it opens on (a small or scaled screen).
  const QPoint wanted(static_cast<int>(xTwips / kTwipsPerPixel),
                      static_cast<int>(yTwips / kTwipsPerPixel));
  // screenAt gives null for a point on no screen, so the parent's screen and then the primary one
  // stand in. With no screen at all the rectangle stays invalid and the position is used as asked.
  const QScreen* screen = QGuiApplication::screenAt(wanted);
  if (!screen && parent_) screen = parent_->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  // A prompt wider than the whole screen is wrapped, so that the dialog fits across it; on a
  // screen wide enough the dialog is laid out as ever.
  if (available.isValid() && dialog.sizeHint().width() > available.width()) {
    if (auto* label = dialog.findChild<QLabel*>()) label->setWordWrap(true);
    const int width = std::min(dialog.sizeHint().width(), available.width());
    // Once the label wraps, the height depends on the width. heightForWidth answers -1 where the
    // layout has no such dependence, and the maximum then keeps the hint's height.
    dialog.resize(width, std::max(dialog.sizeHint().height(), dialog.heightForWidth(width)));
  }
  // Only an explicit resize sets WA_Resized. Without one the dialog has not been laid out yet, so
  // its size hint is the better forecast.
  const QSize size = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
  dialog.move(available.isValid() ? KeepOnScreen(QRect(wanted, size), available) : wanted);
  // The zero timer fires inside exec's event loop, while the dialog is still alive on this stack.
  // Having the dialog as context also cancels the call if it is destroyed first.
  QTimer::singleShot(0, &dialog, [&dialog, available] {
    // Shown: the frame the window manager added is known now.
    if (available.isValid()) {
      QRect frame = dialog.frameGeometry();
      if (frame.width() > available.width()) {
        // resize takes the size without the frame, so the frame's share is subtracted: with 800
        // available, a frame of 820 and a dialog of 804, the borders take 16 and the dialog
        // becomes 784 wide.
        dialog.resize(available.width() - (frame.width() - dialog.width()), dialog.height());
        frame = dialog.frameGeometry();
      }
      if (const QPoint kept = KeepOnScreen(frame, available); kept != frame.topLeft())
        dialog.move(kept);
    }
    // The default answer is selected, so that typing replaces it.
    if (auto* edit = dialog.findChild<QLineEdit*>()) edit->selectAll();
  });
  // An accepted but empty answer returns the same empty string as Cancel, so callers cannot tell
  // the two apart.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdString();
}

// With an area of x 0 to 799, a frame 200 wide at 700 ends at 899 and moves left by 100 to 600.
// One 900 wide at 0 would move to -100, and the final maximum brings it back to 0, so the left and
// top edges win.
QPoint KeepOnScreen(const QRect& frame, const QRect& available) {
  int x = frame.left();
  int y = frame.top();
  if (frame.right() > available.right()) x -= frame.right() - available.right();
  if (frame.bottom() > available.bottom()) y -= frame.bottom() - available.bottom();
  return {std::max(x, available.left()), std::max(y, available.top())};
}

// Modifiers gather in `pending` until a key uses them up. "+{tab}{left 2}" gives Backtab with
// Shift, then Left twice without it.
std::vector<KeyStroke> ParseKeys(std::string_view keys) {
  std::vector<KeyStroke> out;
  Qt::KeyboardModifiers pending;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const char c = keys[i];
    if (c == '+') {
      pending |= Qt::ShiftModifier;
      continue;
    }
    int key = 0;
    int count = 1;
    if (c == '{') {
      const auto close = keys.find('}', i + 1);
      // An unclosed brace ends the parsing; the strokes found before it are still returned.
      if (close == std::string_view::npos) break;
      std::string_view body = keys.substr(i + 1, close - i - 1);
      i = close;
      if (const auto blank = body.find(' '); blank != std::string_view::npos) {
        const auto digits = body.substr(blank + 1);
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        // from_chars leaves `count` at 1 when it fails, so it has to be zeroed here for the key to
        // be dropped. The pointer test also refuses trailing characters, as in "{left 8x}"; 1000
        // is still accepted.
        if (ec != std::errc() || ptr != digits.data() + digits.size() || count < 0 || count > 1000)
          count = 0;
        body = body.substr(0, blank);
      }
      // Names match in any letter case. One that is not listed leaves `key` at 0 and adds nothing.
      const QString name = FromUtf8(body).toLower();
      if (name == u"tab")
        key = Qt::Key_Tab;
      else if (name == u"left")
        key = Qt::Key_Left;
      else if (name == u"right")
        key = Qt::Key_Right;
      else if (name == u"up")
        key = Qt::Key_Up;
      else if (name == u"down")
        key = Qt::Key_Down;
      else if (name == u"enter")
        key = Qt::Key_Return;
    } else if (c == '~') {
      key = Qt::Key_Return;
    } else {
      // Qt's letter key codes are those of the capitals, so "a" and "A" both give 65; Shift comes
      // only from a "+".
      key = QChar::fromLatin1(c).toUpper().unicode();
    }
    if (key != 0) {
      // Qt delivers Shift+Tab as Backtab.
      const int k =
          (key == Qt::Key_Tab && (pending & Qt::ShiftModifier)) ? int(Qt::Key_Backtab) : key;
      for (int n = 0; n < count; ++n) out.push_back({k, pending});
    }
    // Cleared even after a dropped key, so an unknown name uses up the "+" before it.
    pending = {};
  }
  return out;
}

void QtSendKeys::Send(std::string_view keys) {
  for (const KeyStroke& stroke : ParseKeys(keys)) {
    // The stroke is captured by value because the parsed vector is gone by the time the timer
    // fires.
    QTimer::singleShot(0, qApp, [stroke] {
      QWidget* target = QApplication::focusWidget();
      if (!target) return;
      // Handling the press may delete the widget, for instance by closing its dialog; the guard
      // then turns null and no release is sent.
      QPointer<QWidget> guard(target);
      QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers);
      QApplication::sendEvent(target, &press);
      if (!guard) return;
      QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers);
      QApplication::sendEvent(target, &release);
    });
  }
}

void SystemBeep() { QApplication::beep(); }

namespace {

// The inverse of QFile::encodeName used on the returned paths: folder bytes are read in the file
// system's encoding, not through FromUtf8.
QString FolderName(std::string_view folder) {
  return QFile::decodeName(QByteArray(folder.data(), static_cast<qsizetype>(folder.size())));
}

}  // namespace

std::string QtSaveFileDialog::AskSavePath(std::string_view title, std::string_view folder,
                                          std::string_view suggestedName, std::string_view filter) {
  const QString name = FromUtf8(suggestedName);
  const QString start = folder.empty() ? name : QDir(FolderName(folder)).filePath(name);
  const QString path =
      QFileDialog::getSaveFileName(parent_, FromUtf8(title), start, FromUtf8(filter));
  // Cancelling yields a null QString, which encodes to an empty string.
  return QFile::encodeName(path).toStdString();
}

std::string QtSaveFileDialog::AskExportPath(std::string_view title, std::string_view folder,
                                            std::string_view suggestedName, std::string_view filter,
                                            ExportFields& fields) {
  // Qt's own dialog, whatever the desktop: only its layout can take the row.
  QFileDialog dialog(parent_, FromUtf8(title));
  dialog.setObjectName(QStringLiteral("ExportDialog"));
  // Set before the other properties, since it decides which kind of dialog they apply to and
  // whether there is a widget layout to extend.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(FromUtf8(filter));
  if (!folder.empty()) dialog.setDirectory(FolderName(folder));
  dialog.selectFile(FromUtf8(suggestedName));

  auto* textLabel = new QLabel(FromUtf8(fields.textLabel), &dialog);
  auto* text = new QLineEdit(FromUtf8(fields.text), &dialog);
  text->setObjectName(QStringLiteral("ExportText"));
  // This also cuts an initial text that is longer than the limit, and a decimal point counts
  // towards it.
  text->setMaxLength(static_cast<int>(fields.maxLength));
  // Digits and at most one point: anything else typed or pasted is refused.
  text->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), text));
  // Measured in zeros of the field's font with four to spare: a limit of 6 gives room for ten.
  text->setMaximumWidth(text->fontMetrics().horizontalAdvance(u'0') *
                        static_cast<int>(fields.maxLength + 4));
  textLabel->setBuddy(text);
  auto* choiceLabel = new QLabel(FromUtf8(fields.choiceLabel), &dialog);
  auto* choice = new QComboBox(&dialog);
  choice->setObjectName(QStringLiteral("ExportChoice"));
  for (const std::string& caption : fields.choices) choice->addItem(FromUtf8(caption));
  // An index out of range is ignored, which leaves the first caption selected.
  if (fields.choice < fields.choices.size())
    choice->setCurrentIndex(static_cast<int>(fields.choice));
  choiceLabel->setBuddy(choice);

  // The dialog owns the row and the fields through Qt's parent links, so nothing here is deleted
  // by hand.
  auto* row = new QWidget(&dialog);
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->addWidget(text);
  rowLayout->addSpacing(text->fontMetrics().horizontalAdvance(u'0') * 2);
  rowLayout->addWidget(choiceLabel);
  rowLayout->addWidget(choice);
  rowLayout->addStretch();
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    // Below the file name and the file type, the label in their labels' column.
    const int at = grid->rowCount();
    grid->addWidget(textLabel, at, 0);
    grid->addWidget(row, at, 1);
  } else if (dialog.layout()) {
    rowLayout->insertWidget(0, textLabel);
    dialog.layout()->addWidget(row);
  }

  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return {};
  // The fields are written back only after acceptance, so cancelling leaves them untouched. The
  // validator's pattern also matches an empty text and a lone point, so the caller can receive
  // either.
  fields.text = text->text().toStdString();
  // With no choices the index is -1, which must not be cast to an unsigned value.
  if (choice->currentIndex() >= 0) fields.choice = static_cast<std::size_t>(choice->currentIndex());
  return QFile::encodeName(chosen.front()).toStdString();
}

std::string QtSaveFileDialog::AskOpenPath(std::string_view title, std::string_view folder,
                                          std::string_view filter) {
  const QString path =
      QFileDialog::getOpenFileName(parent_, FromUtf8(title), FolderName(folder), FromUtf8(filter));
  return QFile::encodeName(path).toStdString();
}

namespace {

// The text as rich text: each run of lines holding a TAB becomes a table of two columns, so
// that keys and their meanings line up in a proportional font; other lines stay lines.
QString AsRichText(const QString& text) {
  QString html;
  bool inTable = false;
  for (const QString& line : text.split(u'\n')) {
    const qsizetype tab = line.indexOf(u'\t');
    // A table opens at the first line with a TAB and closes at the next line without one: "Keys:",
    // "F1 TAB Help", "F2 TAB Save" give one plain line and one table of two rows.
    if (tab >= 0 && !inTable) html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    if (tab < 0 && inTable) html += QStringLiteral("</table>");
    inTable = tab >= 0;
    if (inTable) {
      // Only the first TAB splits the line. Escaping shows "<" and "&" as typed, and passing both
      // cells to a single arg call keeps a "%2" inside the first from being replaced.
      html += QStringLiteral("<tr><td style=\"padding-right:12px\">%1</td><td>%2</td></tr>")
                  .arg(line.left(tab).trimmed().toHtmlEscaped(), line.mid(tab + 1).toHtmlEscaped());
    } else {
      html += line.toHtmlEscaped() + QStringLiteral("<br>");
    }
  }
  // Closes the table of a text whose last line holds a TAB.
  if (inTable) html += QStringLiteral("</table>");
  return html;
}

}  // namespace

void QtMessageBox::Show(Kind kind, std::string_view title, std::string_view text) {
  const QString message = FromUtf8(text);
  QMessageBox box(kind == Kind::Warning ? QMessageBox::Warning : QMessageBox::Information,
                  FromUtf8(title), message, QMessageBox::Ok, parent_);
  if (message.contains(u'\t')) {
    box.setTextFormat(Qt::RichText);
    box.setText(AsRichText(message));
  } else {
    // Without this, Qt would guess the format and could render a message that resembles markup as
    // rich text.
    box.setTextFormat(Qt::PlainText);
  }
  box.setObjectName(QStringLiteral("MessageBox"));
  box.exec();
}

MessageBox::Answer QtMessageBox::AskToSave(std::string_view title, std::string_view text) {
  QMessageBox box(QMessageBox::Warning, FromUtf8(title), FromUtf8(text),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  box.setObjectName(QStringLiteral("SaveQuestion"));
  switch (box.exec()) {
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    // Escape and closing the window arrive here as Cancel, so only an explicit Discard gives up
    // the changes.
    default: return Answer::Cancel;
  }
}

}  // namespace liner
