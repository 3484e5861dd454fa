// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/widgets/QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "platform/Phrases.h"
#include "platform/Surface.h"
#include "platform/qt/QtText.h"

namespace liner {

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
  const QScreen* screen = QGuiApplication::screenAt(wanted);
  if (!screen && parent_) screen = parent_->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  // A prompt wider than the whole screen is wrapped, so that the dialog fits across it; on a
  // screen wide enough the dialog is laid out as ever.
  if (available.isValid() && dialog.sizeHint().width() > available.width()) {
    if (auto* label = dialog.findChild<QLabel*>()) label->setWordWrap(true);
    const int width = std::min(dialog.sizeHint().width(), available.width());
    dialog.resize(width, std::max(dialog.sizeHint().height(), dialog.heightForWidth(width)));
  }
  const QSize size = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
  dialog.move(available.isValid() ? KeepOnScreen(QRect(wanted, size), available) : wanted);
  QTimer::singleShot(0, &dialog, [&dialog, available] {
    // Shown: the frame the window manager added is known now.
    if (available.isValid()) {
      QRect frame = dialog.frameGeometry();
      if (frame.width() > available.width()) {
        dialog.resize(available.width() - (frame.width() - dialog.width()), dialog.height());
        frame = dialog.frameGeometry();
      }
      if (const QPoint kept = KeepOnScreen(frame, available); kept != frame.topLeft())
        dialog.move(kept);
    }
    // The default answer is selected, so that typing replaces it.
    if (auto* edit = dialog.findChild<QLineEdit*>()) edit->selectAll();
  });
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdString();
}

QPoint KeepOnScreen(const QRect& frame, const QRect& available) {
  int x = frame.left();
  int y = frame.top();
  if (frame.right() > available.right()) x -= frame.right() - available.right();
  if (frame.bottom() > available.bottom()) y -= frame.bottom() - available.bottom();
  return {std::max(x, available.left()), std::max(y, available.top())};
}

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
      if (close == std::string_view::npos) break;
      std::string_view body = keys.substr(i + 1, close - i - 1);
      i = close;
      if (const auto blank = body.find(' '); blank != std::string_view::npos) {
        const auto digits = body.substr(blank + 1);
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        if (ec != std::errc() || ptr != digits.data() + digits.size() || count < 0 || count > 1000)
          count = 0;
        body = body.substr(0, blank);
      }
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
      key = QChar::fromLatin1(c).toUpper().unicode();
    }
    if (key != 0) {
      // Qt delivers Shift+Tab as Backtab.
      const int k =
          (key == Qt::Key_Tab && (pending & Qt::ShiftModifier)) ? int(Qt::Key_Backtab) : key;
      for (int n = 0; n < count; ++n) out.push_back({k, pending});
    }
    pending = {};
  }
  return out;
}

void QtSendKeys::Send(std::string_view keys) {
  for (const KeyStroke& stroke : ParseKeys(keys)) {
    QTimer::singleShot(0, qApp, [stroke] {
      QWidget* target = QApplication::focusWidget();
      if (!target) return;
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

QString FolderName(std::string_view folder) {
  return QFile::decodeName(QByteArray(folder.data(), static_cast<qsizetype>(folder.size())));
}

}  // namespace

namespace {

// The dialogs take the face of the window they open over.
void TakeFont(QWidget& dialog, const QWidget* parent) {
  if (parent) dialog.setFont(parent->font());
}

// A message box's icon, named for a screen reader by what it says.
void NameIcon(QMessageBox& box, const char* name) {
  if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
    icon->setAccessibleName(FromUtf8(name));
}

// The export's dialog: it does not accept a name while the fields' row has a problem, whatever
// the file dialog does with its own button.
class ExportDialog : public QFileDialog {
 public:
  ExportDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {}
  bool refused = false;

 protected:
  void accept() override {
    if (!refused) QFileDialog::accept();
  }
};

}  // namespace

std::string QtSaveFileDialog::AskSavePath(std::string_view title, std::string_view folder,
                                          std::string_view suggestedName, std::string_view filter) {
  const QString name = FromUtf8(suggestedName);
  const QString start = folder.empty() ? name : QDir(FolderName(folder)).filePath(name);
  QFileDialog dialog(parent_, FromUtf8(title), start, FromUtf8(filter));
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  TakeFont(dialog, parent_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

std::string QtSaveFileDialog::AskExportPath(std::string_view title, std::string_view folder,
                                            std::string_view suggestedName, std::string_view filter,
                                            ExportFields& fields) {
  // Qt's own dialog, whatever the desktop: only its layout can take the row.
  ExportDialog dialog(parent_, FromUtf8(title));
  dialog.setObjectName(QStringLiteral("ExportDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(FromUtf8(filter));
  if (!folder.empty()) dialog.setDirectory(FolderName(folder));
  dialog.selectFile(FromUtf8(suggestedName));
  TakeFont(dialog, parent_);

  // The labels as a screen reader says them: without their colons.
  const auto spoken = [](const std::string& label) {
    QString text = FromUtf8(label);
    while (text.endsWith(u':') || text.endsWith(u'：')) text.chop(1);
    return text.trimmed();
  };
  auto* textLabel = new QLabel(FromUtf8(fields.textLabel), &dialog);
  auto* text = new QLineEdit(FromUtf8(fields.text), &dialog);
  text->setObjectName(QStringLiteral("ExportText"));
  text->setAccessibleName(spoken(fields.textLabel));
  text->setMaxLength(static_cast<int>(fields.maxLength));
  // Digits and at most one point: anything else typed or pasted is refused.
  text->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), text));
  // As wide as its longest text, whatever else the row shows.
  text->setMaximumWidth(text->fontMetrics().horizontalAdvance(u'0') *
                        static_cast<int>(fields.maxLength + 4));
  text->setMinimumWidth(text->maximumWidth());
  textLabel->setBuddy(text);
  auto* choiceLabel = new QLabel(FromUtf8(fields.choiceLabel), &dialog);
  auto* choice = new QComboBox(&dialog);
  choice->setObjectName(QStringLiteral("ExportChoice"));
  choice->setAccessibleName(spoken(fields.choiceLabel));
  for (const std::string& caption : fields.choices) choice->addItem(FromUtf8(caption));
  if (fields.choice < fields.choices.size())
    choice->setCurrentIndex(static_cast<int>(fields.choice));
  choiceLabel->setBuddy(choice);
  // Beside a field, why the dialog does not save what it holds.
  const auto problemLabel = [&dialog](const char* name) {
    auto* label = new QLabel(&dialog);
    label->setObjectName(QString::fromLatin1(name));
    QPalette warning = label->palette();
    warning.setColor(QPalette::WindowText, QColor(176, 0, 0));
    label->setPalette(warning);
    return label;
  };
  QLabel* problem = problemLabel("ExportProblem");
  QLabel* dateProblem = nullptr;

  auto* row = new QWidget(&dialog);
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->addWidget(text);
  rowLayout->addWidget(problem);
  rowLayout->addSpacing(text->fontMetrics().horizontalAdvance(u'0') * 2);
  rowLayout->addWidget(choiceLabel);
  rowLayout->addWidget(choice);
  // The day, where the caller asks for one: digits and "-", ten of them at most.
  QLineEdit* date = nullptr;
  if (!fields.dateLabel.empty()) {
    auto* dateLabel = new QLabel(FromUtf8(fields.dateLabel), &dialog);
    date = new QLineEdit(FromUtf8(fields.date), &dialog);
    date->setObjectName(QStringLiteral("ExportDate"));
    date->setAccessibleName(spoken(fields.dateLabel));
    date->setMaxLength(10);
    date->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    date->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), date));
    date->setMaximumWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) +
                          date->fontMetrics().horizontalAdvance(u'0') * 4);
    date->setMinimumWidth(date->maximumWidth());
    dateLabel->setBuddy(date);
    rowLayout->addSpacing(text->fontMetrics().horizontalAdvance(u'0') * 2);
    rowLayout->addWidget(dateLabel);
    rowLayout->addWidget(date);
    dateProblem = problemLabel("ExportDateProblem");
    rowLayout->addWidget(dateProblem);
  }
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

  // 保存: the dialog's accept button, disabled while a field has a problem, whenever the
  // dialog itself enables it again (as the name changes).
  auto* box = dialog.findChild<QDialogButtonBox*>();
  QPushButton* save = box ? box->button(QDialogButtonBox::Save) : nullptr;
  if (box && !save) save = box->button(QDialogButtonBox::Open);
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  const auto say = [](QLabel* label, const std::function<std::string(const std::string&)>& why,
                      const QLineEdit* field) {
    const QString reason = why ? FromUtf8(why(field->text().toStdString())) : QString();
    label->setText(reason);
    label->setVisible(!reason.isEmpty());
    return !reason.isEmpty();
  };
  const auto check = [&] {
    bool refused = say(problem, fields.textProblem, text);
    if (date) refused = say(dateProblem, fields.dateProblem, date) || refused;
    const bool was = dialog.refused;
    dialog.refused = refused;
    if (!save) return;
    if (dialog.refused)
      save->setEnabled(false);
    else if (was)  // as the dialog has it for a name to save under
      save->setEnabled(!name || !name->text().trimmed().isEmpty());
  };
  class KeepDisabled : public QObject {
   public:
    explicit KeepDisabled(const ExportDialog& dialog, QObject* parent)
        : QObject(parent), dialog_(dialog) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      auto* button = static_cast<QPushButton*>(watched);
      if (event->type() == QEvent::EnabledChange && dialog_.refused && button->isEnabled())
        QTimer::singleShot(0, button, [button, this] {
          if (dialog_.refused) button->setEnabled(false);
        });
      return false;
    }

   private:
    const ExportDialog& dialog_;
  };
  if (save) save->installEventFilter(new KeepDisabled(dialog, save));
  QObject::connect(text, &QLineEdit::textChanged, &dialog, check);
  if (date) QObject::connect(date, &QLineEdit::textChanged, &dialog, check);
  check();
  // From the name on to the row and then to 保存, before the dialog's other controls.
  if (name) {
    QWidget::setTabOrder(name, text);
    QWidget::setTabOrder(text, choice);
    QWidget* last = choice;
    if (date) QWidget::setTabOrder(choice, last = date);
    if (save) QWidget::setTabOrder(last, save);
  }

  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return {};
  fields.text = text->text().toStdString();
  if (choice->currentIndex() >= 0) fields.choice = static_cast<std::size_t>(choice->currentIndex());
  if (date) fields.date = date->text().toStdString();
  return QFile::encodeName(chosen.front()).toStdString();
}

std::string QtSaveFileDialog::AskOpenPath(std::string_view title, std::string_view folder,
                                          std::string_view filter) {
  QFileDialog dialog(parent_, FromUtf8(title), FolderName(folder), FromUtf8(filter));
  dialog.setObjectName(QStringLiteral("OpenDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  TakeFont(dialog, parent_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

namespace {

// The phrases of `text` (platform/Phrases.h), as QStrings.
QStringList PhrasesOf(const QString& text) {
  const std::string utf8 = text.toStdString();
  QStringList phrases;
  for (const std::string_view phrase : Phrases(utf8)) phrases << FromUtf8(phrase);
  return phrases;
}

// `text` broken into lines no wider than `width` in `metrics`, only between phrases; a phrase
// wider than a line stands alone. The lines are joined by line separators.
QString PhraseLinesOf(const QString& text, const QFontMetricsF& metrics, qreal width) {
  QString laid, line;
  for (const QString& phrase : PhrasesOf(text)) {
    if (!line.isEmpty() && metrics.horizontalAdvance((line + phrase).trimmed()) > width) {
      laid += line.trimmed() + QChar(QChar::LineSeparator);
      line.clear();
    }
    line += phrase;
  }
  return laid + line.trimmed();
}

// The widest phrase of `text` in `metrics`.
qreal WidestPhrase(const QString& text, const QFontMetricsF& metrics) {
  qreal widest = 0;
  for (const QString& phrase : PhrasesOf(text))
    widest = std::max(widest, metrics.horizontalAdvance(phrase.trimmed()));
  return widest;
}

bool IsHeading(const QStringList& lines, qsizetype i) {
  return !lines[i].contains(u'\t') && i + 1 < lines.size() && lines[i + 1].contains(u'\t');
}

QStringList MessageLines(const QString& text) {
  QStringList lines = text.split(u'\n');
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

qreal MessageKeyWidth(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  qreal keys = 0;
  for (const QString& line : MessageLines(text)) {
    const qsizetype tab = line.indexOf(u'\t');
    if (tab >= 0) keys = std::max(keys, metrics.horizontalAdvance(line.left(tab).trimmed()));
  }
  return keys > 0 ? std::ceil(keys) + 12 : 0;
}

void LayOutMessage(QTextDocument& doc, const QString& text, const QFont& font, qreal width) {
  doc.clear();
  doc.setDefaultFont(font);
  QTextOption option = doc.defaultTextOption();
  option.setWrapMode(QTextOption::NoWrap);  // the lines break where LayOutMessage breaks them
  doc.setDefaultTextOption(option);
  QFont bold = font;
  bold.setBold(true);
  const QFontMetricsF metrics(font), boldMetrics(bold);
  const qreal keyWidth = MessageKeyWidth(text, font);
  const QStringList lines = MessageLines(text);
  QTextCursor cursor(&doc);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    const QString& line = lines[i];
    const qsizetype tab = line.indexOf(u'\t');
    QTextBlockFormat block;
    QTextCharFormat chars;
    chars.setFont(font);
    if (tab >= 0) {
      // The key at the left, the text from the key column's edge, its later lines there too.
      block.setLeftMargin(keyWidth);
      block.setTextIndent(-keyWidth);
      block.setTabPositions({QTextOption::Tab(keyWidth, QTextOption::LeftTab)});
      cursor.setBlockFormat(block);
      cursor.insertText(line.left(tab).trimmed() + u'\t' +
                            PhraseLinesOf(line.mid(tab + 1), metrics, width - keyWidth),
                        chars);
      continue;
    }
    cursor.setBlockFormat(block);
    if (IsHeading(lines, i)) {
      chars.setFont(bold);
      cursor.insertText(PhraseLinesOf(line, boldMetrics, width), chars);
    } else {
      cursor.insertText(PhraseLinesOf(line, metrics, width), chars);
    }
  }
}

namespace {

// A message of rows: its text in a read-only view, laid out by LayOutMessage, as wide as its
// rows want (within the screen, never narrower than its widest phrase), laid out again at the
// view's width whenever it changes, with an OK button.
class MessageView : public QTextBrowser {
 public:
  MessageView(const QString& message, QWidget* parent) : QTextBrowser(parent), message_(message) {
    setLineWrapMode(QTextEdit::NoWrap);
  }

 protected:
  // Laid out as wide as the view is without a scroll bar where the text then fits its height,
  // else beside one (which then shows), and shown from its start.
  void resizeEvent(QResizeEvent* event) override {
    QTextBrowser::resizeEvent(event);
    const QRect room = contentsRect();
    const qreal whole = room.width() - 2 * document()->documentMargin();
    if (whole == laidAt_) return;
    laidAt_ = whole;
    LayOutMessage(*document(), message_, font(), whole);
    const bool fits = document()->size().height() <= room.height();
    if (!fits)
      LayOutMessage(*document(), message_, font(), whole - verticalScrollBar()->sizeHint().width());
    setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    moveCursor(QTextCursor::Start);
  }

 private:
  QString message_;
  qreal laidAt_ = -1;
};

void ShowTable(const QString& title, const QString& message, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("MessageBox"));
  dialog.setWindowTitle(title);
  TakeFont(dialog, parent);
  auto* layout = new QVBoxLayout(&dialog);
  auto* view = new MessageView(message, &dialog);
  view->setObjectName(QStringLiteral("MessageText"));
  view->setAccessibleName(title);
  view->setFrameShape(QFrame::NoFrame);
  view->viewport()->setAutoFillBackground(false);
  layout->addWidget(view);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);

  // As wide as the text wants, within the screen; where that is too wide the lines break at
  // their phrases, and a phrase wider than the rest widens the view.
  view->ensurePolished();
  QTextDocument* doc = view->document();
  const QFont font = view->font();
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const QFontMetricsF metrics(font);
  QFont bold = font;
  bold.setBold(true);
  const QFontMetricsF boldMetrics(bold);
  const qreal keyWidth = MessageKeyWidth(message, font);
  qreal rows = 0, phrase = 0;  // the widest line whole, and the widest phrase
  const QStringList lines = MessageLines(message);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const qsizetype tab = lines[i].indexOf(u'\t');
    const QString text = tab >= 0 ? lines[i].mid(tab + 1) : lines[i];
    const QFontMetricsF& m = IsHeading(lines, i) ? boldMetrics : metrics;
    const qreal indent = tab >= 0 ? keyWidth : 0;
    rows = std::max(rows, indent + m.horizontalAdvance(text));
    phrase = std::max(phrase, indent + WidestPhrase(text, m));
  }
  const qreal width =
      std::max(std::min(rows, available.width() * 0.8 - 40), phrase) + 2 * doc->documentMargin();
  LayOutMessage(*doc, message, font, width - 2 * doc->documentMargin());
  const int frame = view->frameWidth() * 2;
  const qreal wanted = doc->size().height() + frame;
  const int height = std::min(qCeil(wanted), available.height() * 4 / 5 - 80);
  const int bar = height < wanted ? view->verticalScrollBar()->sizeHint().width() : 0;
  view->setMinimumSize(qCeil(width) + frame + bar, height);
  buttons->button(QDialogButtonBox::Ok)->setFocus();
  dialog.exec();
}

}  // namespace

void QtMessageBox::Show(Kind kind, std::string_view title, std::string_view text) {
  const QString message = FromUtf8(text);
  const auto icon = kind == Kind::Warning ? QMessageBox::Warning : QMessageBox::Information;
  if (message.contains(u'\t')) {
    ShowTable(FromUtf8(title), message, parent_);
    return;
  }
  QMessageBox box(icon, FromUtf8(title), message, QMessageBox::Ok, parent_);
  TakeFont(box, parent_);
  NameIcon(box, kind == Kind::Warning ? "警告" : "情報");
  box.setTextFormat(Qt::PlainText);
  box.setObjectName(QStringLiteral("MessageBox"));
  box.exec();
}

void QtMessageBox::ShowAbout(std::string_view title, std::string_view text) {
  // As QMessageBox::about: the application's icon beside the text, and OK.
  QMessageBox box(parent_);
  TakeFont(box, parent_);
  box.setWindowTitle(FromUtf8(title));
  box.setTextFormat(Qt::RichText);
  box.setText(FromUtf8(text));
  const QIcon icon = QApplication::windowIcon();
  if (!icon.isNull()) box.setIconPixmap(icon.pixmap(64, 64));
  box.setStandardButtons(QMessageBox::Ok);
  NameIcon(box, "Varkel");
  box.setObjectName(QStringLiteral("About"));
  box.exec();
}

MessageBox::Answer QtMessageBox::AskToSave(std::string_view title, std::string_view text) {
  QMessageBox box(QMessageBox::Warning, FromUtf8(title), FromUtf8(text),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
  TakeFont(box, parent_);
  NameIcon(box, "確認");
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  box.setObjectName(QStringLiteral("SaveQuestion"));
  switch (box.exec()) {
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default: return Answer::Cancel;
  }
}

}  // namespace liner
