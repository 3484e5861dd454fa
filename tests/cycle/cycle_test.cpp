// SPDX-License-Identifier: GPL-3.0-or-later
// The recalculation cycle on its own: the clear first, the drawing of the selected type, the
// radii kept where a drawing does not measure, and the results of both worked examples.
#include "cycle/Cycle.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "platform/Pi.h"
#include "platform/RecordingSurface.h"
#include "tests/support/WorkedExample.h"

namespace liner {
namespace {

TEST(Cycle, DesignTextsAreTheFieldsInitialTexts) {
  const FieldTexts t;
  EXPECT_EQ(t.ライナー厚, "9.0\r\n");
  EXPECT_EQ(t.PCD, "1220.0\r\n");
  EXPECT_EQ(t.偏芯量, "");
  EXPECT_EQ(InitialFieldText(""), "");
}

TEST(Cycle, AngleIsTheQuotientTimesPi) {
  EXPECT_EQ(AngleFromText("60"), kPi * (60.0 / 180));
  EXPECT_EQ(AngleFromText("abc"), 0);
}

struct TypeCase {
  std::string name;
  bool trueCircle;
  Dimensions want;
};

class CycleOfType : public ::testing::TestWithParam<TypeCase> {};

// The cycle clears first, then draws exactly what the drawing of its type draws, and computes
// from the radii that drawing has just measured.
TEST_P(CycleOfType, ClearsDrawsThenCalculates) {
  const TypeCase& c = GetParam();
  const FieldTexts texts = WorkedExampleTexts();
  CycleState state;
  state.角度 = AngleFromText(texts.角度);
  RecordingSurface surface;
  EXPECT_EQ(計算(surface, c.trueCircle, texts, state), c.want);

  RecordingSurface drawing;
  const ProfileInputs in = ProfileInputsOf(texts, state.角度);
  const auto radii =
      c.trueCircle ? 真円描画(drawing, ViewState{}, in) : 偏芯描画(drawing, ViewState{}, in);
  ASSERT_TRUE(radii.has_value());
  EXPECT_EQ(state.radii, *radii);
  ASSERT_EQ(surface.ops().size(), drawing.ops().size() + 1);
  EXPECT_EQ(surface.ops().front().kind, SurfaceOp::Kind::Cls);
  EXPECT_TRUE(std::equal(drawing.ops().begin(), drawing.ops().end(), surface.ops().begin() + 1));
}

// Without an angle the drawing measures nothing, and the radii of the last cycle that did stay.
TEST_P(CycleOfType, KeepsTheRadiiWhereTheDrawingDoesNotMeasure) {
  const TypeCase& c = GetParam();
  FieldTexts texts = WorkedExampleTexts();
  CycleState state;
  state.角度 = AngleFromText(texts.角度);
  RecordingSurface surface;
  計算(surface, c.trueCircle, texts, state);
  const MeasuredRadii measured = state.radii;
  texts.角度 = "";
  state.角度 = 0;
  描画(surface, c.trueCircle, texts, state);
  EXPECT_EQ(state.radii, measured);
}

INSTANTIATE_TEST_SUITE_P(Types, CycleOfType,
                         ::testing::Values(TypeCase{"TrueCircle",
                                                    true,
                                                    {"101.961", "172.256", "1152.000", "1290.636",
                                                     "1282.998", "65.499"}},
                                           TypeCase{"Eccentric",
                                                    false,
                                                    {"111.961", "182.256", "1142.000", "1281.502",
                                                     "1274.003", "66.001"}}),
                         [](const auto& info) { return info.param.name; });

// The cycle without a picture against the cycle that draws: over a sweep of inputs, angles and
// zoom states, the same radii to the bit (NaN included) and the same six texts.
TEST(CycleWithoutPicture, SameRadiiAndResultsAsTheDrawingCycle) {
  // clang-format off
  const char* lengths[] = {"", "0", "0.005", "0.01", "1", "5", "9.0\r\n", "12.75", "30", "-7.5",
                           "250", "999999", "1e308", "abc"};
  const char* angles[] = {"", "0", "0.5", "0.573", "0.58", "45", "60", "90", "179.9", "180", "-60",
                          "360", "999999"};
  // clang-format on
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  int compared = 0;
  for (const int zoom : {-26, -3, 0, 7, 48}) {
    ViewState view;
    for (int i = 0; i < std::abs(zoom); ++i) Zoom(view, zoom < 0 ? kZoomOutFactor : kZoomInFactor);
    for (const bool trueCircle : {true, false}) {
      for (const char* angle : angles) {
        for (std::size_t i = 0; i < std::size(lengths); ++i) {
          FieldTexts texts;
          texts.角度 = angle;
          texts.偏芯量 = lengths[i];
          texts.半径R = lengths[(i + 3) % std::size(lengths)];
          texts.ライナー厚 = lengths[(i + 5) % std::size(lengths)];
          texts.直線部 = lengths[(i + 7) % std::size(lengths)];
          texts.PCD = lengths[(i + 11) % std::size(lengths)];
          CycleState drawn, measured;
          drawn.view = measured.view = view;
          drawn.角度 = measured.角度 = AngleFromText(angle);
          drawn.radii = measured.radii = {1.5, 2.5};  // as left by an earlier cycle
          RecordingSurface surface;
          const Dimensions a = 計算(surface, trueCircle, texts, drawn);
          const Dimensions b = 計算(trueCircle, texts, measured);
          EXPECT_EQ(a.幅, b.幅);
          EXPECT_EQ(bits(drawn.radii.rrr), bits(measured.radii.rrr)) << angle << " " << i;
          EXPECT_EQ(bits(drawn.radii.rrrr), bits(measured.radii.rrrr)) << angle << " " << i;
          EXPECT_EQ(a.中立軸, b.中立軸);
          EXPECT_EQ(a.底径, b.底径);
          EXPECT_EQ(a.最大外径, b.最大外径);
          EXPECT_EQ(a.本体外径, b.本体外径);
          EXPECT_EQ(a.底丈寸法, b.底丈寸法);
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace liner
