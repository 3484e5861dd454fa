// SPDX-License-Identifier: GPL-3.0-or-later
// The results the window shows after typing: both worked examples, the radii kept across a
// drawing that does not measure and across a change of type, and texts no person could type.
#include <gtest/gtest.h>

#include "FormFixture.h"
#include "calc/Dimensions.h"

namespace liner::testing {
namespace {

void TypeInto(TextBox* field, const char* text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}

void TypeWorkedExample(FormFixture& f) {
  TypeInto(f.Box("txt偏芯量"), "5");
  TypeInto(f.Box("txt半径R"), "30");
  TypeInto(f.Box("txt角度"), "60");
  TypeInto(f.Box("txt直線部"), "50");
}

TEST(Results, WorkedExampleTypedIntoTheWindow) {
  FormFixture f;
  f.Load({""});
  TypeWorkedExample(f);
  EXPECT_EQ(f.ResultTexts(), (std::vector<std::string>{"101.961", "172.256", "1152.000", "1290.636",
                                                       "1282.998", "65.499"}));
  QTest::mouseClick(f.Option("opb横偏芯"), Qt::LeftButton);
  EXPECT_TRUE(f.Option("opb横偏芯")->Value());
  EXPECT_EQ(f.ResultTexts(), (std::vector<std::string>{"111.961", "182.256", "1142.000", "1281.502",
                                                       "1274.003", "66.001"}));
}

// A drawing that does not measure (no straight part, or no angle) leaves the radii of the last
// drawing that did, also when that was the other type.
TEST(Results, RadiiKeptAcrossDrawingsThatDoNotMeasure) {
  FormFixture f;
  f.Load({""});
  TypeWorkedExample(f);
  const MeasuredRadii trueCircle = f.form->State().radii;
  EXPECT_EQ(trueCircle, (MeasuredRadii{12906.36373840843, 12829.98928099312}));
  TypeInto(f.Box("txt直線部"), "");
  EXPECT_EQ(f.form->State().radii, trueCircle);
  QTest::mouseClick(f.Option("opb横偏芯"), Qt::LeftButton);
  EXPECT_EQ(f.form->State().radii, trueCircle);
  EXPECT_EQ(f.Label("lbl最大外径")->text(), "1290.636");
  TypeInto(f.Box("txt直線部"), "50");
  EXPECT_EQ(f.form->State().radii, (MeasuredRadii{12815.028010722861, 12740.03610012288}));
}

// Texts that typing cannot make (the program's own or pasted ones): a thousand digits
// overflow, and the labels say so instead of showing "inf" or "nan".
TEST(Results, AThousandDigitsShowTheOverflowText) {
  FormFixture f;
  f.Load({""});
  TypeWorkedExample(f);
  f.Box("txt半径R")->SetText(QString(1000, u'9'));
  const QString overflow = QString::fromUtf8(kOverflowText);
  EXPECT_EQ(f.Label("lbl幅")->text(), overflow);
  for (const std::string& text : f.ResultTexts()) {
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
  }
  f.Box("txt半径R")->SetText("30");
  EXPECT_EQ(f.Label("lbl幅")->text(), "101.961");
}

}  // namespace
}  // namespace liner::testing
