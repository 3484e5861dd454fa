// SPDX-License-Identifier: GPL-3.0-or-later
// Zooming the window: the two buttons, and mouse presses on the plot area with the strict
// four-sided test, as real events on the offscreen window.
#include <gtest/gtest.h>
#include <QMouseEvent>

#include "FormFixture.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

// A press on the window itself at (x, y) twips.
void PressAt(Form1& form, Qt::MouseButton button, double x, double y,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF local(x / 15.0, y / 15.0);
  QMouseEvent press(QEvent::MouseButtonPress, local, form.mapToGlobal(local), button, button,
                    modifiers);
  QApplication::sendEvent(&form, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, form.mapToGlobal(local), button,
                      Qt::NoButton, modifiers);
  QApplication::sendEvent(&form, &release);
}

struct ClickCase {
  std::string name;
  Qt::MouseButton button;
  Qt::KeyboardModifiers modifiers;
  double x, y;  // twips
  double xbAfter;
};

std::vector<ClickCase> Cases() {
  const auto none = Qt::NoModifier;
  return {
      {"LeftOnLeftEdge", Qt::LeftButton, none, 3600, 2000, 20},
      {"LeftOneTwipInsideLeftEdge", Qt::LeftButton, none, 3601, 2000, 25},
      {"LeftOnRightEdge", Qt::LeftButton, none, 8400, 2000, 20},
      {"LeftOneTwipInsideRightEdge", Qt::LeftButton, none, 8399, 2000, 25},
      {"LeftOnUpperEdge", Qt::LeftButton, none, 4000, 500, 20},
      {"LeftOneTwipInsideUpperEdge", Qt::LeftButton, none, 4000, 501, 25},
      {"LeftOnLowerEdge", Qt::LeftButton, none, 4000, 4100, 20},
      {"LeftOneTwipInsideLowerEdge", Qt::LeftButton, none, 4000, 4099, 25},
      {"RightInsideZoomsOut", Qt::RightButton, none, 6000, 3000, 15},
      {"MiddleInsideDoesNothing", Qt::MiddleButton, none, 6000, 3000, 20},
      {"BackButtonDoesNothing", Qt::BackButton, none, 6000, 3000, 20},
      {"LeftOutsideDoesNothing", Qt::LeftButton, none, 3000, 2000, 20},
      {"RightOutsideDoesNothing", Qt::RightButton, none, 9000, 2000, 20},
      {"LeftBelowDoesNothing", Qt::LeftButton, none, 6000, 5000, 20},
      {"ShiftMakesNoDifference", Qt::LeftButton, Qt::ShiftModifier, 6000, 3000, 25},
      {"CtrlMakesNoDifference", Qt::RightButton, Qt::ControlModifier, 6000, 3000, 15},
      {"AltMakesNoDifference", Qt::LeftButton, Qt::AltModifier, 6000, 3000, 25},
  };
}

class PlotAreaClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(PlotAreaClick, ZoomsOnlyInsideTheArea) {
  const ClickCase& c = GetParam();
  FormFixture f;
  f.Load({""});
  f.cycles = 0;
  PressAt(*f.form, c.button, c.x, c.y, c.modifiers);
  EXPECT_EQ(f.form->State().view.xb, c.xbAfter);
  EXPECT_EQ(f.cycles, c.xbAfter == 20 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Clicks, PlotAreaClick, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(Zoom, ButtonsZoomAndRecalculate) {
  FormFixture f;
  f.Load({""});
  f.cycles = 0;
  QTest::mouseClick(f.Button("cmd拡大"), Qt::LeftButton);
  EXPECT_EQ(f.form->State().view, (ViewState{6600, 2500, 25, 3600, 9600, 500, 5000}));
  QTest::mouseClick(f.Button("cmd縮小"), Qt::LeftButton);
  EXPECT_EQ(f.form->State().view, (ViewState{5850, 2000, 18.75, 3600, 8100, 500, 3875}));
  EXPECT_EQ(f.cycles, 2);
}

// Real presses through QTest: on the plot area they zoom, on the title label that lies over
// the plot area they do not; after a zoom in, the enlarged area takes clicks too.
TEST(Zoom, RealClicks) {
  FormFixture f;
  f.Load({""});
  QTest::mouseClick(f.form->Controls(13), Qt::LeftButton);  // Label1
  EXPECT_EQ(f.form->State().view.xb, 20);
  QTest::mouseClick(f.form, Qt::LeftButton, {}, QPoint(300, 100));
  EXPECT_EQ(f.form->State().view.xb, 25);
  QTest::mouseClick(f.form, Qt::LeftButton, {}, QPoint(600, 300));  // x 9000, y 4500 twips
  EXPECT_EQ(f.form->State().view.xb, 31.25);
  QTest::mouseClick(f.form, Qt::RightButton, {}, QPoint(600, 300));
  EXPECT_EQ(f.form->State().view.xb, 31.25 * 0.75);
}

// A hundred zooms either way keep the window sound: finite view, texts that are numbers or
// the overflow text, never "inf" or "nan".
TEST(Zoom, HundredZoomsEachWayStaySound) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  for (QPushButton* button : {f.Button("cmd拡大"), f.Button("cmd縮小")}) {
    for (int i = 0; i < 100; ++i) QTest::mouseClick(button, Qt::LeftButton);
    const ViewState& v = f.form->State().view;
    for (double d : {v.zrx, v.zry, v.xb, v.gxl, v.gxr, v.gyb, v.gyt}) EXPECT_TRUE(std::isfinite(d));
    EXPECT_GT(v.xb, 0);
    for (const std::string& text : f.ResultTexts()) {
      EXPECT_EQ(text.find("inf"), std::string::npos) << text;
      EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace liner::testing
