// SPDX-License-Identifier: GPL-3.0-or-later
// The input fields under the keyboard, through real key events on the offscreen window: the
// digit filter, the maximum length, Enter and the arrows moving the focus, the tab order, and
// text that arrives other than by typing.
#include <gtest/gtest.h>
#include <QClipboard>
#include <QInputMethodEvent>

#include "FormFixture.h"
#include "platform/Pi.h"

namespace liner::testing {
namespace {

TextBox* Field(Form1& f, const std::string& name) {
  return f.findChild<TextBox*>(QString::fromStdString(name));
}

// One step typed into a field: plain characters, or a named key.
struct Key {
  Qt::Key key = Qt::Key_unknown;
  std::string text;  // characters to type, when key is Key_unknown
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  QString keyText;  // the named key's text, as the platform gives it (QTest gives none)
};
// A key that gives `ch`, as a keyboard or an input method without composition delivers it.
void TypeCharacter(QChar ch) {
  QWidget* target = QApplication::focusWidget();
  if (ch.unicode() < 0x80) {
    QTest::keyClicks(target, QString(ch));
    return;
  }
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
  QApplication::sendEvent(target, &release);
}

Key Chars(std::string s) { return {Qt::Key_unknown, std::move(s), Qt::NoModifier, {}}; }
Key Press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {k, "", m, {}}; }
// Delete as a real keyboard delivers it, with the character 0x7F.
Key Delete() { return {Qt::Key_Delete, "", Qt::NoModifier, QStringLiteral("\x7f")}; }

struct KeyCase {
  std::string name;
  std::string field;      // where the focus starts
  std::string startText;  // set before typing (its cycle is not counted)
  std::vector<Key> keys;
  std::string text;  // the field's text after
  int beeps;
  int cycles;
  std::string focusAfter;  // objectName of the focused control after; "" for the same field
};

// clang-format off
std::vector<KeyCase> Cases() {
  return {
      {"MinusBeepsInEccentricity", "txt偏芯量", "", {Chars("-")}, "", 1, 0, ""},
      {"MinusSilentInPcd", "txtPCD", "1220.0\r\n", {Chars("-")}, "1220.0\r\n", 0, 0, ""},
      {"DigitsAndPointRunACycleEach", "txt半径R", "", {Chars("1.5")}, "1.5", 0, 3, ""},
      {"ManyPointsPass", "txt半径R", "", {Chars("1.2.3")}, "1.2.3", 0, 5, ""},
      {"LettersAndSignsRefused", "txt角度", "", {Chars("a+, e")}, "", 5, 0, ""},
      {"FullWidthDigitsRefused", "txt直線部", "", {Chars("１２")}, "", 2, 0, ""},
      {"FullWidthSilentInPcd", "txtPCD", "", {Chars("１A")}, "", 0, 0, ""},
      {"ControlCharacterRefused", "txt偏芯量", "5", {Press(Qt::Key_B, Qt::ControlModifier)}, "5", 1, 0, ""},
      {"EscapeRefused", "txt偏芯量", "5", {Press(Qt::Key_Escape)}, "5", 1, 0, ""},
      {"EnterInStraightMovesToPcd", "txt直線部", "50", {Press(Qt::Key_Return)}, "50", 0, 0, "txtPCD"},
      {"EnterInPcdMovesToZoomIn", "txtPCD", "1220.0\r\n", {Press(Qt::Key_Return)}, "1220.0\r\n", 0, 0, "cmd拡大"},
      {"KeypadEnterMovesOn", "txt偏芯量", "", {Press(Qt::Key_Enter)}, "", 0, 0, "txt半径R"},
      {"DownInPcdMovesToZoomIn", "txtPCD", "1220.0\r\n", {Press(Qt::Key_Down)}, "1220.0\r\n", 0, 0, "cmd拡大"},
      {"DownWithShiftMovesToo", "txt半径R", "", {Press(Qt::Key_Down, Qt::ShiftModifier)}, "", 0, 0, "txt角度"},
      {"UpInThicknessMovesToAngle", "txtライナー厚", "9.0\r\n", {Press(Qt::Key_Up)}, "9.0\r\n", 0, 0, "txt角度"},
      {"SeventhCharacterRefused", "txt偏芯量", "", {Chars("1234567")}, "123456", 0, 6, ""},
      {"TenthCharacterRefusedInPcd", "txtPCD", "", {Chars("1234567890")}, "123456789", 0, 9, ""},
      // "9.0" with its CR LF is five characters: one more may be typed.
      {"DesignTextTakesOneMore", "txtライナー厚", "9.0\r\n", {Press(Qt::Key_End, Qt::ControlModifier), Chars("12")},
       "9.0\r\n1", 0, 1, ""},
      {"BackspaceInEmptyFieldRunsNoCycle", "txt半径R", "", {Press(Qt::Key_Backspace)}, "", 0, 0, ""},
      {"BackspaceRemovesACharacter", "txt半径R", "", {Chars("12"), Press(Qt::Key_Backspace)}, "1", 0, 3, ""},
      // Delete gives the character 0x7F, which never reaches the digit filter.
      {"DeleteRemovesTheCharacterAfter", "txt半径R", "", {Chars("123"), Press(Qt::Key_Home), Delete()}, "23", 0, 4, ""},
      {"DeleteInAFullField", "txt偏芯量", "", {Chars("123456"), Press(Qt::Key_Home), Delete()}, "23456", 0, 7, ""},
      {"DeleteAtTheEndChangesNothing", "txt角度", "", {Chars("12"), Delete()}, "12", 0, 2, ""},
  };
}
// clang-format on

class FieldKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FieldKeys, BehaveAsTyped) {
  const KeyCase& c = GetParam();
  FormFixture f;
  f.Load({""});
  TextBox* field = Field(*f.form, c.field);
  ASSERT_NE(field, nullptr);
  field->SetText(QString::fromStdString(c.startText));
  field->setFocus();
  field->moveCursor(QTextCursor::End);
  FormFixture::Settle();
  f.cycles = 0;
  for (const Key& k : c.keys) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    if (k.key == Qt::Key_unknown) {
      for (QChar ch : QString::fromStdString(k.text)) TypeCharacter(ch);
    } else if (!k.keyText.isEmpty()) {
      QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.keyText);
      QApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.keyText);
      QApplication::sendEvent(target, &release);
    } else {
      QTest::keyClick(target, k.key, k.modifiers);
    }
    FormFixture::Settle();
  }
  EXPECT_EQ(field->Text().toStdString(), c.text);
  EXPECT_EQ(f.beeps, c.beeps);
  EXPECT_EQ(f.cycles, c.cycles);
  const std::string focused =
      QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "";
  EXPECT_EQ(focused, c.focusAfter.empty() ? c.field : c.focusAfter);
}

INSTANTIATE_TEST_SUITE_P(Keys, FieldKeys, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Up in the first field goes back to the profile-type options.
TEST(FieldKeys, UpInEccentricityMovesToTheOptions) {
  FormFixture f;
  f.Load({""});
  f.Box("txt偏芯量")->setFocus();
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_Up);
  FormFixture::Settle();
  QWidget* focused = QApplication::focusWidget();
  EXPECT_TRUE(focused == f.Option("opb真円") || focused == f.Option("opb横偏芯"))
      << (focused ? focused->objectName().toStdString() : "none");
}

std::string FocusName() {
  QWidget* w = QApplication::focusWidget();
  return w ? w->objectName().toStdString() : "";
}

TEST(TabOrder, RunsAroundTheWholeOrderBothWays) {
  FormFixture f;
  f.Load({""});
  f.Button("cmd終了")->setFocus();
  FormFixture::Settle();
  std::vector<std::string> forward{FocusName()};
  for (int i = 0; i < 11; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    forward.push_back(FocusName());
  }
  // Qt stops at the selected option of the pair only.
  const std::vector<std::string> expected{"cmd終了", "opb真円",       "txt偏芯量", "txt半径R",
                                          "txt角度", "txtライナー厚", "txt直線部", "txtPCD",
                                          "cmd拡大", "cmd縮小",       "cmd終了",   "opb真円"};
  EXPECT_EQ(forward, expected);
  std::vector<std::string> backward{FocusName()};
  for (int i = 0; i < 11; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    backward.push_back(FocusName());
  }
  EXPECT_EQ(backward, std::vector<std::string>(expected.rbegin(), expected.rend()));
}

// Text that does not come from a key keeps only its digits and points, up to the maximum
// length, and refusing part of it beeps as a refused key does (silently in txtPCD).
struct PasteCase {
  std::string name, field, pasted, text;
  int beeps;
};

class PastedText : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PastedText, KeepsDigitsAndPoints) {
  const PasteCase& c = GetParam();
  FormFixture f;
  f.Load({""});
  TextBox* field = Field(*f.form, c.field);
  field->SetText("");
  field->setFocus();
  QApplication::clipboard()->setText(QString::fromStdString(c.pasted));
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  FormFixture::Settle();
  EXPECT_EQ(field->Text().toStdString(), c.text);
  EXPECT_EQ(f.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Paste, PastedText,
    ::testing::Values(PasteCase{"Number", "txt半径R", "12.5", "12.5", 0},
                      PasteCase{"CopiedLineBreakDropped", "txt半径R", "12.5\r\n", "12.5", 0},
                      PasteCase{"LettersDropped", "txt半径R", "1e5", "15", 1},
                      PasteCase{"MinusDroppedSilentlyInPcd", "txtPCD", "-1220", "1220", 0},
                      PasteCase{"CutToMaximumLength", "txt偏芯量", "123456789", "123456", 0},
                      PasteCase{"PcdTakesNine", "txtPCD", "1234567890", "123456789", 0}),
    [](const auto& info) { return info.param.name; });

TEST(ComposedText, KeepsDigitsOnly) {
  FormFixture f;
  f.Load({""});
  TextBox* field = f.Box("txt角度");
  field->setFocus();
  QInputMethodEvent event(QString(), {});
  event.setCommitString(QStringLiteral("１２3"));
  QApplication::sendEvent(field, &event);
  EXPECT_EQ(field->Text(), "3");
  EXPECT_EQ(f.beeps, 1);
  EXPECT_EQ(f.form->State().角度, kPi * (3.0 / 180));
}

// Copying and selecting keep working; typing nine then zero sets the angle twice.
TEST(FieldKeys, TypingTheAngleSetsItAfterEachKey) {
  FormFixture f;
  f.Load({""});
  f.Box("txt角度")->setFocus();
  QTest::keyClicks(f.Box("txt角度"), "9");
  EXPECT_EQ(f.form->State().角度, kPi * (9.0 / 180));
  QTest::keyClicks(f.Box("txt角度"), "0");
  EXPECT_EQ(f.form->State().角度, kPi * (90.0 / 180));
  QTest::keyClick(f.Box("txt角度"), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(f.Box("txt角度"), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "90");
  EXPECT_EQ(f.beeps, 0);
}

}  // namespace
}  // namespace liner::testing
