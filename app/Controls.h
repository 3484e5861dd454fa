// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's kinds of control, where they differ from plain Qt widgets: a text box with the
// KeyDown / KeyPress / Change events and a maximum typed length, an option button whose
// Value, when set by the program, fires Click as a user's click does, and a result label that
// shows a result wider than itself whole.
#include <QGlyphRun>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStaticText>
#include <functional>
#include <memory>
#include <optional>

namespace liner {

// The key codes of the KeyDown event and the character codes of KeyPress that the window tells
// apart. A key that gives a character has that character's code ('.' is 46 as a KeyPress, the
// same number as the Delete key's KeyDown code).
enum KeyCode : int {
  kKeyBack = 8,
  kKeyReturn = 13,
  kKeyEscape = 27,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyDelete = 46,
};

// The Shift argument of the key and mouse events: 1 Shift, 2 Ctrl, 4 Alt, added together.
int ShiftOf(Qt::KeyboardModifiers modifiers);

// True for the characters a field accepts: the ASCII digits and the point.
bool IsDigitOrPoint(char16_t c);

class TextBox : public QPlainTextEdit {
 public:
  explicit TextBox(QWidget* parent);

  // The text as the field holds it: a line break is CR LF.
  const QString& Text() const { return text_; }
  // Stores `text` exactly; fires Change when it differs from the current text.
  void SetText(const QString& text);

  int maxLength = 0;  // characters that typing may bring the text to; 0: no limit

  std::function<void()> onChange;
  // A command key of the window (Ctrl+E): offered first, before KeyDown and the digit
  // filter; true when it was one, which then does nothing else in the field.
  std::function<bool(const QKeyEvent& event)> onCommandKey;
  // KeyDown(KeyCode, Shift) for every key, then KeyPress(KeyAscii) for a key that gives a
  // character; setting KeyAscii to 0 drops the character.
  std::function<void(int& keyCode, int shift)> onKeyDown;
  std::function<void(int& keyAscii)> onKeyPress;
  // Text arriving other than by a key (paste, drop, an input method) had characters that are
  // not digits or points; they were left out.
  std::function<void()> onRefusedText;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;

 private:
  void DocumentChanged();
  // Inserts the digits and points of `text` at the cursor, as far as the maximum length allows.
  void InsertFiltered(const QString& text);
  int RoomFor() const;

  QString text_;
  bool settingText_ = false;
};

class OptionButton : public QRadioButton {
 public:
  explicit OptionButton(QWidget* parent);
  bool Value() const { return isChecked(); }
  // True selects this option, clears the other and fires Click.
  void SetValue(bool value);
  std::function<void()> onClick;
};

// A result label keeps its size and place and shows the whole result: a text that fits is
// painted as QLabel paints it, pixel for pixel; a wider one in a smaller font, down to
// kMinResultPoints, and beyond that elided at the left with "…", so that no digit and no sign
// is lost unseen. text() is always the whole result; it is also the accessible name, and the
// tooltip while the text does not fit.
//
// A text is laid out once, when it is shown: that layout tells whether it fits, and the label
// paints a fitting text from it, where QLabel would lay the text out again (and measure it
// apart) on every paint. A number (digits, the point, the minus sign) is laid out from the
// font's own glyphs and advances, taken once for the font (QRawFont), added up; any other text
// as a QStaticText in the label's font. Both paint what QLabel paints, byte for byte.
inline constexpr double kMinResultPoints = 7.5;

class ResultLabel : public QLabel {
 public:
  explicit ResultLabel(QWidget* parent);
  ~ResultLabel() override;
  void ShowText(const QString& text);
  // A note about the result (what it was measured with, warnings): the tooltip shows it below
  // the whole text, or alone while the text fits, and it is the accessible description's end.
  // "" for none.
  void SetNote(const QString& note);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The area QLabel sets the text in with `font`: inside the frame and the margin, less the
  // indent.
  QRect TextArea(const QFont& font) const;
  bool Fits(const QFont& font, const QString& text) const;
  // Whether the whole text fits at the label's own font.
  bool FitsWhole() const;
  void UpdateToolTip();

  // The text laid out in the label's font, and where in the area it fits.
  struct Fit {
    QString text;
    QFont font;
    QRect area;
    std::optional<QGlyphRun> number;  // a number's glyphs, on the baseline from x = 0
    QStaticText laidOut;              // any other text
    qreal width;                      // the advance of the whole text
    qreal ascent, lineHeight;         // the font's ascent, and its ascent and descent
    int advance;                      // the width as QFontMetrics gives it
    bool fits;
  };
  struct NumberGlyphs;
  // The layout of the label's text and font, made again only when they or the area changed.
  const Fit& Laid() const;
  // Lays `fit`'s text out from the font's number glyphs; false for a text that is not a
  // number, or a font that lacks one of them.
  bool LayOutNumber(Fit& fit) const;
  mutable std::optional<Fit> fit_;
  mutable std::shared_ptr<const NumberGlyphs> numbers_;
  QString note_;
};

}  // namespace liner
