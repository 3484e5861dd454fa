// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controls.h"

#include <QGlyphRun>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QTextBlock>
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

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

namespace {

// The characters a number is shown with.
constexpr char16_t kNumberCharacters[] = u"0123456789.-";
constexpr std::size_t kNumberCharacterCount = std::size(kNumberCharacters) - 1;

}  // namespace

// The font's own glyph of each character a number is shown with, and its advance.
struct ResultLabel::NumberGlyphs {
  QFont font;
  QRawFont raw;
  std::array<quint32, kNumberCharacterCount> index{};
  std::array<qreal, kNumberCharacterCount> advance{};
  bool complete = false;  // every one of them is in the font

  explicit NumberGlyphs(const QFont& f) : font(f), raw(QRawFont::fromFont(f)) {
    if (!raw.isValid()) return;
    const QString characters = QString::fromUtf16(kNumberCharacters);
    const QList<quint32> indexes = raw.glyphIndexesForString(characters);
    if (static_cast<std::size_t>(indexes.size()) != kNumberCharacterCount) return;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
    complete = true;
    for (std::size_t i = 0; i < kNumberCharacterCount; ++i) {
      index[i] = indexes[static_cast<qsizetype>(i)];
      advance[i] = advances[static_cast<qsizetype>(i)].x();
      complete = complete && index[i] != 0;
    }
    // Only where adding the advances up lays a number out as the toolkit's shaping does: a
    // text holding every pair of the characters measures the same both ways (no kerning and no
    // ligature among them), else every text goes the QStaticText way.
    QString pairs;
    qreal sum = 0;
    for (std::size_t a = 0; a < kNumberCharacterCount; ++a) {
      for (std::size_t b = 0; b < kNumberCharacterCount; ++b) {
        pairs += QChar(kNumberCharacters[a]);
        pairs += QChar(kNumberCharacters[b]);
        sum += advance[a] + advance[b];
      }
    }
    complete = complete && sum == QFontMetricsF(font).horizontalAdvance(pairs);
  }
};

ResultLabel::~ResultLabel() = default;

bool ResultLabel::LayOutNumber(Fit& fit) const {
  if (!numbers_ || numbers_->font != fit.font) {
    // Taken once for each font, shared by the labels that show it; kept for the process (never
    // destroyed, so that no raw font outlives the toolkit's fonts at the program's end).
    static auto* const taken = new std::vector<std::shared_ptr<const NumberGlyphs>>();
    const auto found = std::find_if(taken->begin(), taken->end(),
                                    [&](const auto& glyphs) { return glyphs->font == fit.font; });
    numbers_ = found != taken->end()
                   ? *found
                   : taken->emplace_back(std::make_shared<NumberGlyphs>(fit.font));
  }
  if (!numbers_->complete) return false;
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(fit.text.size());
  positions.reserve(fit.text.size());
  qreal x = 0;
  for (const QChar c : fit.text) {
    const auto* at =
        std::char_traits<char16_t>::find(kNumberCharacters, kNumberCharacterCount, c.unicode());
    if (!at) return false;
    const auto i = static_cast<std::size_t>(at - kNumberCharacters);
    indexes.push_back(numbers_->index[i]);
    positions.push_back(QPointF(x, 0));
    x += numbers_->advance[i];
  }
  QGlyphRun run;
  run.setRawFont(numbers_->raw);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  fit.number = std::move(run);
  fit.width = x;
  return true;
}

const ResultLabel::Fit& ResultLabel::Laid() const {
  const QRect area = TextArea(font());
  if (!fit_ || fit_->text != text() || fit_->font != font() || fit_->area != area) {
    if (!fit_ || fit_->text != text() || fit_->font != font()) {
      const QFontMetricsF metrics(font());
      fit_ = Fit{text(), font(), area, {}, {}, 0, metrics.ascent(), metrics.height(), 0, false};
      if (!LayOutNumber(*fit_)) {
        QStaticText laidOut(text());
        laidOut.setTextFormat(Qt::PlainText);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setWrapMode(QTextOption::ManualWrap);
        laidOut.setTextOption(option);
        laidOut.prepare(QTransform(), font());
        fit_->width = laidOut.size().width();
        fit_->laidOut = std::move(laidOut);
      }
      // The width, rounded as QFontMetrics rounds a text's advance.
      fit_->advance = qRound(fit_->width);
    }
    fit_->area = area;
    fit_->fits = fit_->advance <= area.width();
  }
  return *fit_;
}

bool ResultLabel::FitsWhole() const { return Laid().fits; }

void ResultLabel::paintEvent(QPaintEvent* /*event*/) {
  const QString whole = text();
  if (FitsWhole()) {
    // As QLabel paints a plain text: the frame, then the text in the foreground colour, set to
    // the right of the area and its line (the font's ascent and descent) centred in the area's
    // height, from the layout made when it was shown.
    const Fit& fit = Laid();
    QPainter painter(this);
    drawFrame(&painter);
    if (whole.isEmpty()) return;
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    const QPointF at(fit.area.x() + fit.area.width() - fit.width,
                     fit.area.y() + (fit.area.height() - fit.lineHeight) / 2);
    if (fit.number) {
      painter.drawGlyphRun(at + QPointF(0, fit.ascent), *fit.number);
    } else {
      painter.drawStaticText(at, fit.laidOut);
    }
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
