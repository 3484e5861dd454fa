// SPDX-License-Identifier: GPL-3.0-or-later
// スイープ… as a person uses it: the dialog opened from the window's menu, its table the very
// results the window shows with each step typed into the field (K set in 曲げ条件…, the teeth
// in PCD をチェーンから…), its chart a panel for each result chosen, and a request the sweep
// refuses said in the dialog before anything runs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>

#include "FormFixture.h"
#include "app/SweepDialog.h"
#include "platform/qt/widgets/PictureView.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

// Finds the dialog afresh by its object name, so it is null until スイープ has been chosen from the
// menu.
SweepDialog* Dialog(const FormFixture& f) {
  return f.form->findChild<SweepDialog*>(QStringLiteral("SweepDialog"));
}

// Fetches one of the dialog's controls by object name. The dialog must be open already, since it
// is searched without a null check; a wrong name is reported with the name itself.
template <class T>
T* In(const FormFixture& f, const char* name) {
  auto* w = Dialog(f)->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Asks for a sweep in the dialog's fields, as typed, and runs it.
void Ask(FormFixture& f, const char* variable, const char* low, const char* high, const char* steps,
         const char* pitch = "") {
  auto* combo = In<QComboBox>(f, "sweepVariable");
  // The entry is found by its data, a key such as "radius", and not by the Japanese text shown. An
  // unknown key gives index -1, which leaves nothing selected.
  combo->setCurrentIndex(combo->findData(QString::fromLatin1(variable)));
  In<QLineEdit>(f, "sweepLow")->setText(QString::fromLatin1(low));
  In<QLineEdit>(f, "sweepHigh")->setText(QString::fromLatin1(high));
  In<QLineEdit>(f, "sweepSteps")->setText(QString::fromLatin1(steps));
  // Written even when empty, so that a pitch from an earlier request in the same dialog does not
  // carry over into the next.
  In<QLineEdit>(f, "sweepPitch")->setText(QString::fromLatin1(pitch));
  In<QPushButton>(f, "runSweep")->click();
  FormFixture::Settle();
}

// The results of row `row` of the dialog's table, by result label, in the window's order.
std::map<std::string, std::string> TableResults(const FormFixture& f, int row) {
  const SweepModel* model = Dialog(f)->Model();
  // The results are the last columns of the table, so their start is counted back from the end;
  // the columns before them need not be known here.
  const int leading = model->columnCount() - static_cast<int>(kResultColumns.size());
  std::map<std::string, std::string> results;
  for (std::size_t i = 0; i < kResultColumns.size(); ++i)
    results[std::string(kResultColumns[i].label)] =
        model->data(model->index(row, leading + static_cast<int>(i)), Qt::DisplayRole)
            .toString()
            .toStdString();
  return results;
}

// Keyed by the same labels as TableResults, so one comparison of the two maps covers each result,
// and a failure prints the label that differs.
std::map<std::string, std::string> WindowResults(const FormFixture& f) {
  std::map<std::string, std::string> results;
  for (const ResultColumn& result : kResultColumns)
    results[std::string(result.label)] =
        f.Label(std::string(result.label).c_str())->text().toStdString();
  return results;
}

TEST(SweepDialog, EachRowIsWhatTheWindowShowsWithTheStepTyped) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  FromMenu(f, "スイープ");
  ASSERT_NE(Dialog(f), nullptr);
  EXPECT_TRUE(Dialog(f)->isVisible());
  // The range suggested about the design's own radius.
  EXPECT_EQ(In<QLineEdit>(f, "sweepLow")->text(), "15");
  // 15 and 45 lie equally far from the worked example's R 30.
  EXPECT_EQ(In<QLineEdit>(f, "sweepHigh")->text(), "45");
  // The steps count both ends: 5 steps from 20 to 40 are (40 - 20) / 4 = 5 mm apart, which gives
  // the radii listed below.
  Ask(f, "radius", "20", "40", "5");
  ASSERT_EQ(Dialog(f)->Problem(), "");
  const SweepModel* model = Dialog(f)->Model();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->rowCount(), 5);
  const char* const radii[] = {"20", "25", "30", "35", "40"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(model->data(model->index(i, 1), Qt::DisplayRole).toString(), radii[i]);
    const auto table = TableResults(f, i);
    // The row is read before this line changes the design. The new text runs the window's own
    // calculation, whose results must then match the row to the last digit shown.
    f.Box("txt半径R")->SetText(QString::fromLatin1(radii[i]));
    EXPECT_EQ(table, WindowResults(f)) << radii[i];
  }
}

TEST(SweepDialog, KAndTheTeethAsTheWindowsDialogsSetThem) {
  FormFixture f;
  f.Load(kEccentricWorkedAnswers);
  FromMenu(f, "スイープ");
  Ask(f, "k_factor", "0.3", "0.5", "3");
  ASSERT_EQ(Dialog(f)->Problem(), "");
  for (int i = 0; i < 3; ++i) {
    const auto table = TableResults(f, i);
    // K has no field in the form, so it goes in through the dialog of 曲げ条件. The answer has to be
    // queued before the menu opens that dialog. The values 0.3, 0.4 and 0.5 are the three steps
    // asked for above.
    f.shopDialogs.bends.push_back(BendSetting{{0.3 + 0.1 * i, KSource::Typed, {}, 0}, nullptr});
    FromMenu(f, "曲げ条件");
    EXPECT_EQ(table, WindowResults(f)) << "step " << i;
  }
  // A default setting takes back the K of 0.5 left by the last step, so that the window and the
  // sweep of the teeth start from the same bend.
  f.shopDialogs.bends.push_back(BendSetting{});
  FromMenu(f, "曲げ条件");
  Ask(f, "teeth", "12", "40", "8", "12.7");
  ASSERT_EQ(Dialog(f)->Problem(), "");
  const SweepModel* model = Dialog(f)->Model();
  for (int i = 0; i < 8; ++i) {
    const auto table = TableResults(f, i);
    const std::string pcd =
        model->data(model->index(i, 2), Qt::DisplayRole).toString().toStdString();
    // 12 to 40 in 8 steps is (40 - 12) / 7 = 4 teeth a step; this formula has to change with the
    // range asked for.
    f.shopDialogs.chains.push_back(Chain{"12.7", 12 + 4 * i});
    FromMenu(f, "PCD をチェーンから");
    // Index 5 is txtPCD, the sixth text box of the form. The PCD is compared as text, so the table
    // must round it just as the chain dialog does when it fills the field.
    EXPECT_EQ(f.FieldTexts()[5], pcd);
    EXPECT_EQ(table, WindowResults(f)) << 12 + 4 * i << " teeth";
  }
}

// A step a design warning applies to is marked in the table, its tooltip the warnings the
// window's status line has for that design: 08B with 12 teeth is a sprocket too small.
TEST(SweepDialog, MarksTheStepsWithTheWarningsTheWindowGivesTheirDesigns) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  FromMenu(f, "スイープ");
  Ask(f, "teeth", "12", "18", "4", "12.7");
  ASSERT_EQ(Dialog(f)->Problem(), "");
  const SweepModel* model = Dialog(f)->Model();
  ASSERT_EQ(model->rowCount(), 4);
  for (int i = 0; i < 4; ++i) {
    // The tooltip is read from column 3 and the mark from column 0 of the same row. Both are taken
    // before the chain changes the window's design.
    const QString tip = model->data(model->index(i, 3), Qt::ToolTipRole).toString();
    const bool marked = model->data(model->index(i, 0), Qt::BackgroundRole).isValid();
    f.shopDialogs.chains.push_back(Chain{"12.7", 12 + 2 * i});
    FromMenu(f, "PCD をチェーンから");
    QString words;
    // Several warnings are joined by line breaks with none at the end, the form the tooltip must
    // have. A design without warnings gives an empty string, which must go with an unmarked row.
    for (const DesignWarning& warning : f.form->Warnings())
      words += (words.isEmpty() ? QString() : QStringLiteral("\n")) +
               QString::fromStdString(warning.japanese);
    EXPECT_EQ(tip, words) << 12 + 2 * i << " teeth";
    EXPECT_EQ(marked, !words.isEmpty()) << 12 + 2 * i << " teeth";
  }
  // The loop would also pass if neither side gave a warning, so one marked and one unmarked row
  // are pinned here. With 12 teeth the PCD is 12.7 / sin(180° / 12) = 49.069; the last row, 12 + 2
  // × 3 = 18 teeth, has no mark.
  EXPECT_EQ(model->data(model->index(0, 3), Qt::ToolTipRole).toString(),
            "スプロケットがこの板には小さすぎます: PCD 49.069 で底径が -18.931 mm です（0 "
            "より大きくなければなりません）");
  EXPECT_FALSE(model->data(model->index(3, 0), Qt::BackgroundRole).isValid()) << "18 teeth";
}

TEST(SweepDialog, ChartsTheResultsChosenWithTheDesignsValueMarked) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  FromMenu(f, "スイープ");
  // With these four unchecked, the width and the developed length remain, hence the two panels and
  // the legend expected below, in that order.
  for (const char* name : {"sweepResult_root_diameter", "sweepResult_body_outer_diameter",
                           "sweepResult_max_outer_diameter", "sweepResult_root_height"})
    In<QCheckBox>(f, name)->setChecked(false);
  Ask(f, "angle", "30", "90", "13");
  const Picture& chart = Dialog(f)->Chart()->picture();
  std::vector<std::string> groups;
  for (const PictureGroup& group : chart.groups) groups.push_back(group.id);
  EXPECT_EQ(groups, (std::vector<std::string>{"panel-width", "panel-developed_length", "legend"}));
  bool marked = false;
  // The design's own angle, 60, must appear in the first panel as an item whose data holds
  // "current" with that value. The name matters: 60 is also one of the swept steps, as 30 to 90 in
  // 13 steps goes by 5°.
  for (const PictureItem& item : chart.groups[0].items)
    for (const auto& [name, value] : item.data)
      marked = marked || (name == "current" && value == "60");
  EXPECT_TRUE(marked);
}

// A request as typed and the exact message expected for it. There is no member for the pitch, so
// each case runs with the empty default of Ask.
struct Refused {
  const char* name;
  const char* variable;
  const char* low;
  const char* high;
  const char* steps;
  const char* said;
};

// GoogleTest finds this by the type's namespace and prints the case's name in place of the bytes
// of the struct.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class SweepDialogRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(SweepDialogRefuses, BeforeRunningAndSaysWhy) {
  const Refused& c = GetParam();
  FormFixture f;
  f.Load(kWorkedAnswers);
  FromMenu(f, "スイープ");
  Ask(f, c.variable, c.low, c.high, c.steps);
  EXPECT_EQ(Dialog(f)->Problem().toStdString(), c.said);
  // Each case has a new form, so a table or chart found here could not be left from an earlier
  // sweep: none may be made for a refused request.
  EXPECT_EQ(Dialog(f)->Model(), nullptr);
  EXPECT_TRUE(Dialog(f)->Chart()->picture().groups.empty());
}

// The step counts 1 and 1000001 lie just outside the limits. Steps are numbered from 0 and rounded
// to three places: 1000 to 1001 in 8 steps puts step 1 at 1000 + 1/7 = 1000.143, too long for the
// field, while step 0, "1000", fits. From 1 to 2 in 2000 steps, steps 1 and 2 are 1.00050 and
// 1.00100, which both round to 1.001. The teeth case has whole steps of one tooth, so the missing
// pitch is its one fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepDialogRefuses,
    ::testing::Values(
        Refused{"LowNotBelowHigh", "radius", "40", "20", "3",
                "LO 40 は HI 20 より小さくなければなりません"},
        Refused{"OneStep", "radius", "20", "40", "1",
                "ステップ数 \"1\" は 2 から 1000000 までの整数でなければなりません"},
        Refused{"TooManySteps", "radius", "20", "40", "1000001",
                "ステップ数 \"1000001\" は 2 から 1000000 までの整数でなければなりません"},
        Refused{"NotANumber", "radius", "x", "40", "3", "LO の \"x\" は数値ではありません"},
        Refused{"ASign", "straight", "-5", "40", "3",
                "LO の \"-5\" は入力欄の文字ではありません（数字と \".\" ひとつ、\".\" の前は 9 "
                "桁、後は 18 桁まで）"},
        Refused{"TooLong", "straight", "1000", "1001", "8",
                "ステップ 1 の 直線部 \"1000.143\" は 8 文字で、入力欄の 6 文字に収まりません"},
        Refused{"TheSameStep", "radius", "1", "2", "2000",
                "ステップ 1 と 2 がどちらも 半径R 1.001 になります（ステップを減らすか、範囲を"
                "広げてください）"},
        Refused{"NoPitch", "teeth", "12", "40", "29", "ピッチ の \"\" は数値ではありません"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SweepDialog, InTheWindowsOwnFace) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  FromMenu(f, "スイープ");
  ASSERT_NE(Dialog(f), nullptr);
  // QFontInfo gives the face really used, while the size below is the one the dialog's font asks
  // for.
  EXPECT_EQ(QFontInfo(Dialog(f)->font()).family(), "IPAPGothic");
  EXPECT_EQ(Dialog(f)->font().pointSizeF(), 10.5);
}

TEST(SweepDialog, EveryControlHasAnAccessibleName) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  FromMenu(f, "スイープ");
  // A sweep is run first so that the check covers the dialog with its results filled in.
  Ask(f, "radius", "20", "40", "3");
  for (QWidget* w : Dialog(f)->findChildren<QWidget*>()) {
    // Qt's own inner widgets have no object name or one beginning with qt_, such as a scroll
    // area's viewport, and are passed over.
    if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_")) continue;
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
  }
  // Push buttons are checked again without that filter, so one lacking an object name is still
  // caught.
  for (auto* b : Dialog(f)->findChildren<QPushButton*>())
    EXPECT_FALSE(b->accessibleName().isEmpty()) << b->text().toStdString();
}

}  // namespace
}  // namespace liner::testing
