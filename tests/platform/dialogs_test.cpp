// SendKeys: the key texts it understands, and that the keys arrive only after the caller has
// returned, each at the control that has the focus by then.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/qt/QtDialogs.h"

namespace liner {
namespace {

struct ParseCase {
  std::string name, keys;
  std::vector<KeyStroke> expected;
};

const KeyStroke kLeft{Qt::Key_Left, {}};
const KeyStroke kTab{Qt::Key_Tab, {}};
const KeyStroke kBacktab{Qt::Key_Backtab, Qt::ShiftModifier};

class ParseKeysTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseKeysTest, Splits) { EXPECT_EQ(ParseKeys(GetParam().keys), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Keys, ParseKeysTest,
    ::testing::Values(ParseCase{"Tab", "{tab}", {kTab}},
                      ParseCase{"ShiftTab", "+{tab}", {kBacktab}},
                      ParseCase{"LeftEight", "{left 8}", std::vector<KeyStroke>(8, kLeft)},
                      ParseCase{"LeftsThenShiftTab", "{left 8}+{tab}",
                                [] {
                                  std::vector<KeyStroke> v(8, kLeft);
                                  v.push_back(kBacktab);
                                  return v;
                                }()},
                      ParseCase{"LeftsThenTab", "{left 2}{tab}", {kLeft, kLeft, kTab}},
                      ParseCase{"UpperCaseName", "{TAB}", {kTab}},
                      ParseCase{"UnknownNameDropped", "{nothing}{tab}", {kTab}},
                      ParseCase{"HugeCountDropped", "{left 99999999999}{tab}", {kTab}},
                      ParseCase{"BadCountDropped", "{left x}", {}},
                      ParseCase{"UnclosedBraceEnds", "{tab", {}}, ParseCase{"Empty", "", {}}),
    [](const auto& info) { return info.param.name; });

TEST(QtSendKeysTest, KeysArriveAfterTheCallerAtTheFocusedControl) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  layout->addWidget(first);
  layout->addWidget(second);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  first->setText("abcdef");
  first->setFocus();
  first->setCursorPosition(6);
  second->setText("xyz");
  second->setCursorPosition(3);

  QtSendKeys keys;
  keys.Send("{left 2}{tab}{left 1}");
  EXPECT_EQ(first->cursorPosition(), 6);  // nothing yet: the keys are queued
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(first->cursorPosition(), 4);
  EXPECT_EQ(QApplication::focusWidget(), second);
  // A line edit selects its text when the focus comes by Tab; Left then collapses it.
  EXPECT_FALSE(second->hasSelectedText());

  keys.Send("+{tab}");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), first);
}

}  // namespace
}  // namespace liner
