// SPDX-License-Identifier: GPL-3.0-or-later
// liner-calc's Compute: the zooms go to the view first (a table works the view out once for all
// its rows) and the cycle runs once at the end. The reference here is the window's way, a cycle
// after the texts are set and after every zoom the view accepts; both must leave the same
// results and the same state for any mix of steps.
#include "liner-calc/compute/Compute.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "drawing/View.h"

namespace liner::cli {
namespace {

class NoSurface final : public Surface {
 protected:
  void Paint(const SurfaceOp&) override {}
};

Outcome CycleAfterEveryStep(const Design& design, std::string_view zoom) {
  NoSurface surface;
  Outcome outcome;
  outcome.state.角度 = AngleFromText(design.texts.角度);
  outcome.results = 計算(surface, design.trueCircle, design.texts, outcome.state);
  for (const char step : zoom) {
    if (Zoom(outcome.state.view, step == '+' ? kZoomInFactor : kZoomOutFactor))
      outcome.results = 計算(surface, design.trueCircle, design.texts, outcome.state);
  }
  return outcome;
}

struct DesignRow {
  const char* name;
  Design design;
};

Design Make(bool trueCircle, const char* e, const char* r, const char* angle, const char* t,
            const char* l, const char* pcd) {
  Design d;
  d.trueCircle = trueCircle;
  d.texts = {e, r, angle, t, l, pcd};
  return d;
}

void PrintTo(const DesignRow& row, std::ostream* os) { *os << row.name; }

class ZoomOnceTest : public ::testing::TestWithParam<DesignRow> {};

// Random mixes of zoom in and out, long enough to run into both bounds of the scale (48 zooms
// in, 26 out), so that refused steps sit between accepted ones.
TEST_P(ZoomOnceTest, SameResultsAndStateAsACycleAfterEachStep) {
  std::mt19937 random(20261220);
  for (int sequence = 0; sequence < 200; ++sequence) {
    std::string zoom;
    const int length = static_cast<int>(random() % 120);
    const unsigned bias = random() % 5;  // runs of one direction reach a bound
    for (int i = 0; i < length; ++i) zoom += (random() % 5 < bias) ? '+' : '-';
    const Outcome once = Compute(GetParam().design, zoom);
    const Outcome each = CycleAfterEveryStep(GetParam().design, zoom);
    ASSERT_EQ(once.results, each.results) << zoom;
    ASSERT_EQ(once.state.view, each.state.view) << zoom;
    ASSERT_EQ(once.state.radii, each.state.radii) << zoom;
    ASSERT_EQ(once.state.角度, each.state.角度) << zoom;
    // A table's way: the view worked out once, every row computed at it.
    const Outcome row =
        Compute(GetParam().design.trueCircle, InputsOf(GetParam().design.texts), ViewAfter(zoom));
    ASSERT_EQ(row.results, each.results) << zoom;
    ASSERT_EQ(row.state.view, each.state.view) << zoom;
    ASSERT_EQ(row.state.radii, each.state.radii) << zoom;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Designs, ZoomOnceTest,
    ::testing::Values(
        DesignRow{"TrueCircleWorked", Make(true, "5", "30", "60", "9.0\r\n", "50", "1220.0\r\n")},
        DesignRow{"EccentricWorked", Make(false, "5", "30", "60", "9.0\r\n", "50", "1220.0\r\n")},
        DesignRow{"DesignTextsOnly", Design{}},
        DesignRow{"NoLegsNoRadii", Make(true, "5", "30", "0", "9", "50", "1220")},
        DesignRow{"NoStraightPart", Make(false, "5", "30", "60", "9", "", "1220")},
        DesignRow{"HugeInputs", Make(true, "999999", "999999", "179", "999999", "999999", "999999")},
        DesignRow{"NegativeAndOdd", Make(false, "-5", "1e3", "-60", "abc", "50x", "-1220")}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A table's row reads each text once, as it arrives (ReadInput), into inputs it hands to the
// cycle: for every field and text the same inputs, to the bit, as reading the design's texts,
// and the same answer as ReadAsWritten.
TEST(ReadInput, SameInputsAsTheCycleReadsFromTheTexts) {
  const auto bits = [](const ProfileInputs& in) {
    return std::array<std::uint64_t, 7>{
        std::bit_cast<std::uint64_t>(in.e), std::bit_cast<std::uint64_t>(in.R),
        std::bit_cast<std::uint64_t>(in.t), std::bit_cast<std::uint64_t>(in.L),
        std::bit_cast<std::uint64_t>(in.P), std::bit_cast<std::uint64_t>(in.Pc),
        std::bit_cast<std::uint64_t>(in.A)};
  };
  for (const InputField& field : kInputFields) {
    for (const char* text : {"5", "30", "60", "9.0\r\n", "1220.0\r\n", "", " ", "-0", "0.1", "30,5",
                             "1e3", "abc", "12.5.3", " 7 ", "-1220", "1e999",
                             "999999999999999999999999999999999999999999999999999999999999"
                             "999999999999999999999999999999999999999999999999999999999999"
                             "999999999999999999999999999999999999999999999999999999999999"
                             "999999999999999999999999999999999999999999999999999999999999"
                             "999999999999999999999999999999999999999999999999999999999999"
                             "9999999999",
                             "179.999999999999999"}) {
      FieldTexts texts;
      texts.*field.text = text;
      ProfileInputs in = InputsOf(FieldTexts{});
      EXPECT_EQ(ReadInput(field, text, in), ReadAsWritten(text)) << field.name << " " << text;
      EXPECT_EQ(bits(in), bits(InputsOf(texts))) << field.name << " " << text;
    }
  }
}

}  // namespace
}  // namespace liner::cli
