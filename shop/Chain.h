// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PCD from the chain: a sprocket for a chain of pitch p with N teeth has the pitch circle
// diameter p / sin(180° / N). A designer knows the chain and the teeth; the PCD field takes
// the diameter, rounded to 0.001 mm. Also the list of common roller and conveyor chains the
// window offers to pick the pitch from (data/chains.csv).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shop/Problem.h"

namespace liner {

inline constexpr int kMinTeeth = 3;
// Far more than any sprocket has; a larger count is a slip of the keyboard.
inline constexpr int kMaxTeeth = 10000;
// The longest pitch text taken (a pitch is a handful of digits).
inline constexpr std::size_t kMaxPitchText = 32;

// The chain of a design: its pitch as given (mm) and the number of teeth.
struct Chain {
  std::string pitch;
  int teeth = 0;
  friend bool operator==(const Chain&, const Chain&) = default;
};

// p / sin(pi / N), mm.
double PitchCircleDiameterOf(double pitch, int teeth);
// A PCD as the field takes it: rounded to 0.001 mm, with three decimals ("65.098").
std::string PcdText(double pcd);

// A chain read from its texts: the pitch wholly a number above 0 (blanks around it are left
// out), the teeth a whole number from kMinTeeth to kMaxTeeth, and the PCD text they give, no
// longer than `maxPcd` characters (the PCD field's length). `pitchWhat` and `teethWhat` name the
// texts in the problem.
struct ChainReading {
  std::optional<Chain> chain;
  std::string pcd;
  ShopProblem problem;
};
ChainReading ReadChain(std::string_view pitch, std::string_view teeth, std::size_t maxPcd,
                       std::string_view pitchWhat = "pitch", std::string_view teethWhat = "teeth");
// The PCD text of a chain read already (a design file's), or the problem with it.
ChainReading CheckChain(const Chain& chain, std::size_t maxPcd);

// A row of the list of common chains: its designation ("08B", "40", "M80-125"), the standard
// it is of ("ISO 606 B", "ANSI B29.1", "ISO 1977 M80") and its pitch text in millimetres; and
// how the window says the standard, in Japanese ("ISO 606 A（ブシュチェーン、ANSI 25）"), from
// the list's optional column standard_ja, "" where the list has none.
struct ChainPitch {
  std::string designation, standard, pitch;
  std::string standardJapanese;
  friend bool operator==(const ChainPitch&, const ChainPitch&) = default;
};
struct ChainList {
  std::vector<ChainPitch> chains;
  std::optional<ShopProblem> problem;
};
// The list in `bytes`: a CSV table with the columns designation, standard, pitch_mm and,
// optionally, standard_ja (lines starting with "#" are comments: the list's sources), every
// pitch a number above 0.
ChainList ParseChainList(std::string_view bytes);

}  // namespace liner
