// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controls.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>

namespace liner {

bool IsDigitOrPoint(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.'; }

int ShiftOf(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
         (m & Qt::AltModifier ? 4 : 0);
}

namespace {

// The document holds a line break as one paragraph break; the field's text holds CR LF.
QString ToDocument(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
QString FromDocument(QString text) { return text.replace(u'\n', QStringLiteral("\r\n")); }

// The key code of the KeyDown event; only the arrows are told apart by the handlers.
int KeyCodeOf(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyReturn;
    case Qt::Key_Backspace: return kKeyBack;
    case Qt::Key_Delete: return kKeyDelete;
    case Qt::Key_Escape: return kKeyEscape;
    default: return e.key() < 0x80 ? e.key() : 0;
  }
}

// Edit shortcuts that keep working in a field: they copy, select, or go through the same
// filter as typing (paste), or restore a text the field held before (cut, undo, redo).
bool IsEditShortcut(const QKeyEvent& e) {
  for (auto key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                   QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo}) {
    if (e.matches(key)) return true;
  }
  return false;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Digits need no input method; composed text that still arrives is filtered.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  document()->setDocumentMargin(2);
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(Qt::AlignRight);
  document()->setDefaultTextOption(option);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { DocumentChanged(); });
}

void TextBox::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  settingText_ = true;
  setPlainText(ToDocument(text));
  settingText_ = false;
  if (onChange) onChange();
}

void TextBox::DocumentChanged() {
  if (settingText_) return;
  QString now = FromDocument(toPlainText());
  if (now == text_) return;
  text_ = std::move(now);
  if (onChange) onChange();
}

int TextBox::RoomFor() const {
  if (maxLength <= 0) return INT_MAX;
  const QTextCursor cursor = textCursor();
  const int selected = cursor.selectionEnd() - cursor.selectionStart();
  return maxLength - (static_cast<int>(text_.size()) - selected);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  if (onCommandKey && onCommandKey(*event)) return;
  int keyCode = KeyCodeOf(*event);
  if (onKeyDown) onKeyDown(keyCode, ShiftOf(event->modifiers()));
  if (IsEditShortcut(*event)) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  // Delete comes with the character 0x7F, but it is an editing key like the arrows, not a
  // character typed: it goes to the editor without a KeyPress.
  const QString text = event->key() == Qt::Key_Delete ? QString() : event->text();
  if (!text.isEmpty()) {
    int keyAscii = text.at(0).unicode();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) keyAscii = kKeyReturn;
    if (onKeyPress) onKeyPress(keyAscii);
    if (keyAscii == 0) return;
    if (keyAscii != kKeyBack && RoomFor() < 1) return;  // the maximum length refuses it
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
  // Only committed text is taken, and only its digits and points.
  const QString commit = event->commitString();
  event->accept();
  if (!commit.isEmpty()) InsertFiltered(commit);
}

bool TextBox::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void TextBox::insertFromMimeData(const QMimeData* source) {
  if (source->hasText()) InsertFiltered(source->text());
}

void TextBox::InsertFiltered(const QString& text) {
  QString kept;
  bool refused = false;
  for (QChar c : text) {
    if (IsDigitOrPoint(c.unicode()))
      kept += c;
    else if (c != u'\r' && c != u'\n')
      refused = true;  // a copied line's break is no mistake
  }
  const int room = RoomFor();
  if (kept.size() > room) kept.truncate(std::max(room, 0));
  if (refused && onRefusedText) onRefusedText();
  if (kept.isEmpty()) return;
  QTextCursor cursor = textCursor();
  cursor.insertText(kept);
  setTextCursor(cursor);
}

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
  connect(this, &QRadioButton::clicked, this, [this] {
    if (onClick) onClick();
  });
}

void OptionButton::SetValue(bool value) {
  setChecked(value);
  if (value && onClick) onClick();
}

ResultLabel::ResultLabel(QWidget* parent) : QLabel(parent) {}

void ResultLabel::ShowText(const QString& text) {
  if (text == this->text() && text == accessibleName()) return;  // nothing to lay out again
  setText(text);
  setAccessibleName(text);
  UpdateToolTip();
}

QRect ResultLabel::TextArea(const QFont& font) const {
  QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // QLabel's own rule: with a frame and no indent set, half the width of an "x".
  int indentation = indent();
  if (indentation < 0 && frameWidth() > 0)
    indentation = QFontMetrics(font).horizontalAdvance(u'x') / 2;
  if (indentation > 0) {
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
    if (a & Qt::AlignLeft) area.setLeft(area.left() + indentation);
    if (a & Qt::AlignRight) area.setRight(area.right() - indentation);
    if (a & Qt::AlignTop) area.setTop(area.top() + indentation);
    if (a & Qt::AlignBottom) area.setBottom(area.bottom() - indentation);
  }
  return area;
}

bool ResultLabel::Fits(const QFont& font, const QString& text) const {
  return QFontMetrics(font).horizontalAdvance(text) <= TextArea(font).width();
}

void ResultLabel::SetNote(const QString& note) {
  if (note == note_) return;
  note_ = note;
  setAccessibleDescription(note);
  UpdateToolTip();
}

void ResultLabel::UpdateToolTip() {
  QString tip = FitsWhole() ? QString() : text();
  if (!note_.isEmpty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + note_;
  if (toolTip() != tip) setToolTip(tip);
}

void ResultLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  UpdateToolTip();
}

void ResultLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) UpdateToolTip();
}

bool ResultLabel::FitsWhole() const {
  // Measured again only when the text, the font or the area has changed.
  const QRect area = TextArea(font());
  if (!fit_ || fit_->text != text() || fit_->font != font() || fit_->area != area) {
    fit_ = Fit{text(), font(), area, Fits(font(), text())};
  }
  return fit_->fits;
}

void ResultLabel::paintEvent(QPaintEvent* event) {
  const QString whole = text();
  if (FitsWhole()) {
    QLabel::paintEvent(event);
    return;
  }
  QFont smaller = font();
  const double points = font().pointSizeF();
  for (double size = points - 0.25; size >= kMinResultPoints; size -= 0.25) {
    smaller.setPointSizeF(size);
    if (Fits(smaller, whole)) break;
  }
  const QRect area = TextArea(smaller);
  const QString shown = Fits(smaller, whole)
                            ? whole
                            : QFontMetrics(smaller).elidedText(whole, Qt::ElideLeft, area.width());
  QPainter painter(this);
  drawFrame(&painter);
  painter.setFont(smaller);
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(area, static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())),
                   shown);
}

}  // namespace liner
