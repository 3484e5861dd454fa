// SPDX-License-Identifier: GPL-3.0-or-later
// The startup dialogue as the user meets it: each row scripts the answers typed into the
// dialogs and checks what was asked, what the fields hold after, which type is selected, how
// many recalculation cycles ran, the result labels and the focus.
#include <gtest/gtest.h>

#include "FormFixture.h"
#include "platform/Pi.h"

namespace liner::testing {
namespace {

const std::string kTypePrompt =
    "真円の場合_E 偏芯の場合_H どちらか選択して下さい。     "
    "対話方式でなく直接入力する場合は キャンセル キーを押して下さい。";

struct Q {
  std::string prompt, title, defaultText;
};
const Q kType{kTypePrompt, "タイプ選択", "E"};
const Q kEccTrue{"真円 縦偏芯量 を入力してください", "", ""};
const Q kEccHoriz{"センターからの横偏芯量 を入力してください", "", "3.0"};
const Q kRadius{"半径R を入力してください", "", ""};
const Q kAngle{"角度 を入力してください", "", ""};
const Q kThick{"ライナー厚 を入力してください", "", "9.0"};
const Q kStraight{"直線部 を入力してください", "", ""};
const Q kPcd{"PCD を入力してください", "", "1220.0"};

const std::vector<std::string> kDesignTexts{"", "", "", "9.0\r\n", "", "1220.0\r\n"};

struct StartupCase {
  std::string name;
  std::vector<std::string> answers;
  std::vector<Q> asked;
  std::vector<std::string> fields;  // the six texts after the dialogue
  bool trueCircle;
  int cycles;  // recalculation cycles, including the one at the end
};

// clang-format off
std::vector<StartupCase> Cases() {
  const std::string tenThousandOnes(10000, '1');
  return {
      {"CancelAtType", {""}, {kType}, kDesignTexts, true, 1},
      {"LowerE", {"e", ""}, {kType, kEccTrue}, kDesignTexts, true, 2},
      {"UpperE", {"E", ""}, {kType, kEccTrue}, kDesignTexts, true, 2},
      {"LowerH", {"h", ""}, {kType, kEccHoriz}, kDesignTexts, false, 2},
      {"UpperH", {"H", ""}, {kType, kEccHoriz}, kDesignTexts, false, 2},
      {"FullWidthEAndTwoLettersAskedAgain", {"Ｅ", "EH", " E", "e ", "E", ""},
       {kType, kType, kType, kType, kType, kEccTrue}, kDesignTexts, true, 2},
      {"WorkedExampleAllAnswered", {"E", "5", "30", "60", "9", "50", "1220"},
       {kType, kEccTrue, kRadius, kAngle, kThick, kStraight, kPcd},
       {"5.0", "30.0", "60.0", "9.0", "50.0", "1220.0"}, true, 8},
      {"AnswersReformatted", {"H", "7", "12.34", ".5", "0.5", "1220", "1234.56"},
       {kType, kEccHoriz, kRadius, kAngle, kThick, kStraight, kPcd},
       {"7.0", "12.3", ".5", ".5", "1220.0", "1234.6"}, false, 8},
      {"RefusedAnswersAskAgain", {"E", "0", "-5", "abc", "5abc", "2", ""},
       {kType, kEccTrue, kEccTrue, kEccTrue, kEccTrue, kEccTrue, kRadius},
       {"2.0", "", "", "9.0\r\n", "", "1220.0\r\n"}, true, 3},
      {"CancelOnRadius", {"H", "3.0", ""}, {kType, kEccHoriz, kRadius},
       {"3.0", "", "", "9.0\r\n", "", "1220.0\r\n"}, false, 3},
      {"CancelOnThicknessWritesNine", {"E", "1", "2", "3", "", "4", "5"},
       {kType, kEccTrue, kRadius, kAngle, kThick, kStraight, kPcd},
       {"1.0", "2.0", "3.0", "9", "4.0", "5.0"}, true, 8},
      {"RefusedThicknessWritesNine", {"E", "1", "2", "3", "-5", "4", "5"},
       {kType, kEccTrue, kRadius, kAngle, kThick, kStraight, kPcd},
       {"1.0", "2.0", "3.0", "9", "4.0", "5.0"}, true, 8},
      {"CancelOnPcdWrites1220", {"E", "1", "2", "3", "4", "5", ""},
       {kType, kEccTrue, kRadius, kAngle, kThick, kStraight, kPcd},
       {"1.0", "2.0", "3.0", "4.0", "5.0", "1220"}, true, 8},
      {"RefusedPcdWrites1220", {"E", "1", "2", "3", "4", "5", "5abc"},
       {kType, kEccTrue, kRadius, kAngle, kThick, kStraight, kPcd},
       {"1.0", "2.0", "3.0", "4.0", "5.0", "1220"}, true, 8},
      {"StrangeAnswersAskAgain",
       {"E", std::string(10000, 'x'), "\x01\x02\x7f", "😀", "\xED\xA0\x80", "1\r\n2", ""},
       {kType, kEccTrue, kEccTrue, kEccTrue, kEccTrue, kEccTrue, kEccTrue}, kDesignTexts, true, 2},
      {"TenThousandDigitsAccepted", {"E", tenThousandOnes, ""}, {kType, kEccTrue, kRadius},
       {tenThousandOnes + ".0", "", "", "9.0\r\n", "", "1220.0\r\n"}, true, 3},
  };
}
// clang-format on

class StartupDialogue : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupDialogue, RunsAsScripted) {
  const StartupCase& c = GetParam();
  FormFixture f;
  f.Load(c.answers);

  ASSERT_EQ(f.inputBox.asked.size(), c.asked.size());
  for (std::size_t i = 0; i < c.asked.size(); ++i) {
    SCOPED_TRACE("dialog " + std::to_string(i));
    const Asked& a = f.inputBox.asked[i];
    EXPECT_EQ(a.prompt, c.asked[i].prompt);
    EXPECT_EQ(a.title, c.asked[i].title);
    EXPECT_EQ(a.defaultText, c.asked[i].defaultText);
    EXPECT_EQ(a.x, 6000);
    EXPECT_EQ(a.y, 6000);
    EXPECT_TRUE(a.labelsHidden);
  }
  EXPECT_EQ(f.FieldTexts(), c.fields);
  EXPECT_EQ(f.Option("opb真円")->Value(), c.trueCircle);
  EXPECT_EQ(f.Option("opb横偏芯")->Value(), !c.trueCircle);
  EXPECT_EQ(f.cycles, c.cycles);
  for (QLabel* l : f.ResultLabels()) {
    EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
    EXPECT_FALSE(l->text().isEmpty());
    EXPECT_FALSE(l->text().contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    EXPECT_FALSE(l->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive));
  }
  EXPECT_EQ(f.form->focusWidget(), f.Box("txt偏芯量"));
  EXPECT_TRUE(f.form->window()->isMaximized()) << "the window the form stands in";
}

INSTANTIATE_TEST_SUITE_P(Answers, StartupDialogue, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// A choice of type runs a cycle at once (the option's Click), before any field question, and
// the angle text sets the angle in radians before its cycle.
TEST(StartupDialogue, CyclesRunNestedInsideTheDialogue) {
  FormFixture f;
  f.Load({"H", "5", "30", "60", ""});
  ASSERT_EQ(f.inputBox.asked.size(), 5u + 1);      // Cancel on the thickness goes on to 直線部
  EXPECT_EQ(f.inputBox.asked[1].cyclesBefore, 1);  // the option's Click
  EXPECT_EQ(f.inputBox.asked[2].cyclesBefore, 2);  // after 偏芯量
  EXPECT_EQ(f.inputBox.asked[4].cyclesBefore, 4);  // after 角度
  EXPECT_EQ(f.form->State().角度, kPi * (60.0 / 180));
}

// Cancel at the type question: one cycle with the design texts, read as e = R = A = L = 0,
// t = 9, P = 1220.
TEST(StartupDialogue, CancelShowsTheDesignResults) {
  FormFixture f;
  f.Load({""});
  EXPECT_EQ(f.ResultTexts(),
            (std::vector<std::string>{"0", "14.137", "1202.000", "0", "0", "-601"}));
  EXPECT_EQ(f.form->State().角度, 0.0);
}

}  // namespace
}  // namespace liner::testing
