// SPDX-License-Identifier: GPL-3.0-or-later
// The window runs the one shared cycle: for each type, before and after zooms, what the window
// draws equals what the cycle draws on a recording surface from the same texts and state, it
// begins with the clear, and the labels show that cycle's results.
#include <gtest/gtest.h>

#include "FormFixture.h"
#include "cycle/Cycle.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

struct WindowCycleCase {
  std::string name;
  std::vector<std::string> answers;  // the startup dialogue
  bool trueCircle;
  std::vector<const char*> zooms;  // the buttons clicked, in order
};

class WindowCycle : public ::testing::TestWithParam<WindowCycleCase> {};

// Runs one recalculation through `act` and checks it against the shared cycle.
void ExpectSameAsSharedCycle(FormFixture& f, bool trueCircle, const std::function<void()>& act,
                             const std::function<void(ViewState&)>& zoom) {
  CycleState state = f.form->State();
  zoom(state.view);
  f.drawn.clear();
  const int cyclesBefore = f.cycles;
  act();
  ASSERT_EQ(f.cycles, cyclesBefore + 1);

  RecordingSurface expected;
  const Dimensions results = 計算(expected, trueCircle, f.Texts(), state);
  ASSERT_FALSE(f.drawn.ops().empty());
  EXPECT_EQ(f.drawn.ops().front().kind, SurfaceOp::Kind::Cls);
  EXPECT_EQ(f.drawn.ops(), expected.ops());
  EXPECT_EQ(f.form->State().view, state.view);
  EXPECT_EQ(f.form->State().radii, state.radii);
  EXPECT_EQ(f.ResultTexts(),
            (std::vector<std::string>{results.幅, results.中立軸, results.底径, results.最大外径,
                                      results.本体外径, results.底丈寸法}));
}

TEST_P(WindowCycle, DrawsWhatTheSharedCycleDraws) {
  const WindowCycleCase& c = GetParam();
  FormFixture f;
  f.Load(c.answers);
  const char* option = c.trueCircle ? "opb真円" : "opb横偏芯";
  ASSERT_TRUE(f.Option(option)->Value());
  ExpectSameAsSharedCycle(
      f, c.trueCircle, [&] { f.Option(option)->SetValue(true); }, [](ViewState&) {});
  for (const char* button : c.zooms) {
    const double factor = std::string(button) == "cmd拡大" ? kZoomInFactor : kZoomOutFactor;
    ExpectSameAsSharedCycle(
        f, c.trueCircle, [&] { QTest::mouseClick(f.Button(button), Qt::LeftButton); },
        [&](ViewState& view) { Zoom(view, factor); });
  }
}

INSTANTIATE_TEST_SUITE_P(
    Types, WindowCycle,
    ::testing::Values(
        WindowCycleCase{"TrueCircle", kWorkedAnswers, true, {"cmd拡大", "cmd拡大", "cmd縮小"}},
        WindowCycleCase{
            "Eccentric", kEccentricWorkedAnswers, false, {"cmd拡大", "cmd縮小", "cmd縮小"}},
        WindowCycleCase{"DesignTexts", {""}, true, {"cmd縮小", "cmd拡大"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace liner::testing
