// The recalculation cycle on its own: the clear first, the drawing of the selected type, the
// radii kept where a drawing does not measure, and the results of both worked examples.
#include "cycle/Cycle.h"

#include <gtest/gtest.h>

#include "platform/RecordingSurface.h"

namespace liner {
namespace {

FieldTexts WorkedExample() {
  FieldTexts t;
  t.偏芯量 = "5";
  t.半径R = "30";
  t.角度 = "60";
  t.直線部 = "50";
  return t;
}

TEST(Cycle, DesignTextsAreTheFieldsInitialTexts) {
  const FieldTexts t;
  EXPECT_EQ(t.ライナー厚, "9.0\r\n");
  EXPECT_EQ(t.PCD, "1220.0\r\n");
  EXPECT_EQ(t.偏芯量, "");
  EXPECT_EQ(InitialFieldText(""), "");
}

TEST(Cycle, AngleIsTheQuotientTimesPi) {
  EXPECT_EQ(AngleFromText("60"), 3.14159265 * (60.0 / 180));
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
  const FieldTexts texts = WorkedExample();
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
  FieldTexts texts = WorkedExample();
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

}  // namespace
}  // namespace liner
