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
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <charconv>
#include <memory>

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

std::string QtSaveFileDialog::AskSavePath(std::string_view title, std::string_view folder,
                                          std::string_view suggestedName, std::string_view filter) {
  const QString name = FromUtf8(suggestedName);
  const QString start = folder.empty() ? name : QDir(FolderName(folder)).filePath(name);
  const QString path =
      QFileDialog::getSaveFileName(parent_, FromUtf8(title), start, FromUtf8(filter));
  return QFile::encodeName(path).toStdString();
}

std::string QtSaveFileDialog::AskExportPath(std::string_view title, std::string_view folder,
                                            std::string_view suggestedName, std::string_view filter,
                                            ExportFields& fields) {
  // Qt's own dialog, whatever the desktop: only its layout can take the row.
  QFileDialog dialog(parent_, FromUtf8(title));
  dialog.setObjectName(QStringLiteral("ExportDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(FromUtf8(filter));
  if (!folder.empty()) dialog.setDirectory(FolderName(folder));
  dialog.selectFile(FromUtf8(suggestedName));

  auto* textLabel = new QLabel(FromUtf8(fields.textLabel), &dialog);
  auto* text = new QLineEdit(FromUtf8(fields.text), &dialog);
  text->setObjectName(QStringLiteral("ExportText"));
  text->setMaxLength(static_cast<int>(fields.maxLength));
  // Digits and at most one point: anything else typed or pasted is refused.
  text->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), text));
  text->setMaximumWidth(text->fontMetrics().horizontalAdvance(u'0') *
                        static_cast<int>(fields.maxLength + 4));
  textLabel->setBuddy(text);
  auto* choiceLabel = new QLabel(FromUtf8(fields.choiceLabel), &dialog);
  auto* choice = new QComboBox(&dialog);
  choice->setObjectName(QStringLiteral("ExportChoice"));
  for (const std::string& caption : fields.choices) choice->addItem(FromUtf8(caption));
  if (fields.choice < fields.choices.size())
    choice->setCurrentIndex(static_cast<int>(fields.choice));
  choiceLabel->setBuddy(choice);

  auto* row = new QWidget(&dialog);
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->addWidget(text);
  rowLayout->addSpacing(text->fontMetrics().horizontalAdvance(u'0') * 2);
  rowLayout->addWidget(choiceLabel);
  rowLayout->addWidget(choice);
  // The day, where the caller asks for one: digits and "-", ten of them at most.
  QLineEdit* date = nullptr;
  if (!fields.dateLabel.empty()) {
    auto* dateLabel = new QLabel(FromUtf8(fields.dateLabel), &dialog);
    date = new QLineEdit(FromUtf8(fields.date), &dialog);
    date->setObjectName(QStringLiteral("ExportDate"));
    date->setMaxLength(10);
    date->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    date->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), date));
    date->setMaximumWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) +
                          date->fontMetrics().horizontalAdvance(u'0') * 4);
    dateLabel->setBuddy(date);
    rowLayout->addSpacing(text->fontMetrics().horizontalAdvance(u'0') * 2);
    rowLayout->addWidget(dateLabel);
    rowLayout->addWidget(date);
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
  const QString path =
      QFileDialog::getOpenFileName(parent_, FromUtf8(title), FolderName(folder), FromUtf8(filter));
  return QFile::encodeName(path).toStdString();
}

namespace {

// Japanese has no blanks between words: a line may break between any two characters, and
// "保存します" would end a line as "保存しま". Breaks are allowed only at a blank, after 、。）」
// and before （「; elsewhere a WORD JOINER (U+2060) keeps the characters of a phrase together.
bool BreakAllowed(QChar before, QChar after) {
  return before.isSpace() || after.isSpace() || QStringView(u"、。）」").contains(before) ||
         QStringView(u"（「").contains(after);
}

QString Joined(const QString& text, bool breaks) {
  constexpr QChar kWordJoiner(0x2060);
  QString joined;
  joined.reserve(text.size() * 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The toolkit breaks at a blank whatever joins it: a blank that must hold is a no-break one.
    joined += !breaks && text[i] == u' ' ? QChar(0x00A0) : text[i];
    if (i + 1 < text.size() && !text[i].isHighSurrogate() &&
        !(breaks && BreakAllowed(text[i], text[i + 1])))
      joined += kWordJoiner;
  }
  return joined.toHtmlEscaped();
}

}  // namespace

// One table of two columns for the whole text, so that the headings line up with the keys:
// a line holding a TAB gives a row of its two parts (the first never broken), a line that
// comes before such a line is a heading (bold) across both columns, and any other line, a
// row across both columns too; an empty line, a row's height of space.
QString MessageRichText(const QString& text, int keyWidth) {
  QStringList lines = text.split(u'\n');
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">");
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    const qsizetype tab = line.indexOf(u'\t');
    if (tab >= 0) {
      // The toolkit sizes columns as if the joined phrases could break: the keys' is given.
      html += QStringLiteral(
                  "<tr><td style=\"padding-right:12px\"%1>%2</td>"
                  "<td width=\"100%\">%3</td></tr>")
                  .arg(keyWidth > 0 ? QStringLiteral(" width=\"%1\"").arg(keyWidth) : QString(),
                       Joined(line.left(tab).trimmed(), false), Joined(line.mid(tab + 1), true));
      continue;
    }
    const bool heading = i + 1 < lines.size() && lines[i + 1].contains(u'\t');
    html += QStringLiteral("<tr><td colspan=\"2\">%1</td></tr>")
                .arg(line.isEmpty() ? QStringLiteral("&nbsp;")
                     : heading      ? QStringLiteral("<b>%1</b>").arg(Joined(line, true))
                                    : Joined(line, true));
  }
  html += QStringLiteral("</table>");
  return html;
}

namespace {

// A message of rows: its table in a read-only text view as wide as its rows want (within the
// screen, never narrower than its longest phrase), with an OK button.
void ShowTable(const QString& title, const QString& message, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("MessageBox"));
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* view = new QTextBrowser(&dialog);
  view->setObjectName(QStringLiteral("MessageText"));
  view->setFrameShape(QFrame::NoFrame);
  view->setWordWrapMode(QTextOption::WordWrap);  // at the phrases' breaks, never inside one
  view->viewport()->setAutoFillBackground(false);
  layout->addWidget(view);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);

  // As wide as the text wants, within the screen; where that is too wide the cells wrap at
  // their phrases, and a phrase wider than the rest widens the view.
  view->ensurePolished();
  QTextDocument* doc = view->document();
  doc->setDefaultFont(view->font());
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const QFontMetricsF metrics(view->font());
  qreal keys = 0, texts = 0, phrase = 0;  // the widest key, row text and phrase
  for (const QString& line : message.split(u'\n')) {
    const qsizetype tab = line.indexOf(u'\t');
    const QString text = tab >= 0 ? line.mid(tab + 1) : line;
    if (tab >= 0) keys = std::max(keys, metrics.horizontalAdvance(line.left(tab).trimmed()));
    texts = std::max(texts, metrics.horizontalAdvance(text));
    qsizetype start = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) {
      if (i < text.size() && !BreakAllowed(text[i - 1], text[i])) continue;
      phrase = std::max(phrase, metrics.horizontalAdvance(text.mid(start, i - start)));
      start = i;
    }
  }
  const int keyWidth = qCeil(keys) + 12 + 2;  // with its padding
  view->setHtml(MessageRichText(message, keyWidth));
  const qreal cells = keyWidth + 4;  // both cells' padding
  const qreal width =
      std::max(std::min(cells + texts, available.width() * 0.8 - 40), cells + phrase) +
      2 * doc->documentMargin();
  // The height at that width, from a copy: the view lays its own document out at its own width.
  const std::unique_ptr<QTextDocument> copy(doc->clone());
  copy->setDefaultFont(view->font());
  copy->setTextWidth(width);
  const int frame = view->frameWidth() * 2;
  const qreal wanted = copy->size().height() + frame;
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
  box.setTextFormat(Qt::PlainText);
  box.setObjectName(QStringLiteral("MessageBox"));
  box.exec();
}

void QtMessageBox::ShowAbout(std::string_view title, std::string_view text) {
  // As QMessageBox::about: the application's icon beside the text, and OK.
  QMessageBox box(parent_);
  box.setWindowTitle(FromUtf8(title));
  box.setTextFormat(Qt::RichText);
  box.setText(FromUtf8(text));
  const QIcon icon = QApplication::windowIcon();
  if (!icon.isNull()) box.setIconPixmap(icon.pixmap(64, 64));
  box.setStandardButtons(QMessageBox::Ok);
  box.setObjectName(QStringLiteral("About"));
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
    default: return Answer::Cancel;
  }
}

}  // namespace liner
