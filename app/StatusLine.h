// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status line at the window's foot: what the design is and what is said about it, one
// item per row of kStatusItems, left to right: the design file and its state, K and its
// source, the chain the PCD came from, and the design's warnings in words with their reasons.
// Each row makes its text from the design's facts; an empty text hides the item. A later
// setting of a design (a material, a press brake) is a member of StatusFacts and a row here.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shop/Bend.h"
#include "shop/Chain.h"
#include "warnings/DesignWarnings.h"

namespace liner {

// What the status line shows of the window's design.
struct StatusFacts {
  std::string fileName;           // the design file's name without its folder; "" for none
  bool modified = false;          // the design differs from its file
  bool differsFromEmpty = false;  // without a file: it is more than a new window's
  BendData bend;
  std::optional<Chain> chain;
  std::vector<DesignWarning> warnings;
};

struct StatusItem {
  const char* name;     // the item's object name
  const char* caption;  // what a screen reader says before the text
  bool stretch;         // takes the room that is left
  std::string (*text)(const StatusFacts& facts);
};

// "plate.liner（変更あり）", "plate.liner（保存済み）", "新しい設計", "新しい設計（未保存）".
std::string FileStatus(const StatusFacts& facts);
// "中立軸 K = 0.42 (曲げ表 shop.csv 3 行)".
std::string BendStatus(const StatusFacts& facts);
// "チェーン p 12.7 mm × 16 歯"; "" without a chain.
std::string ChainStatus(const StatusFacts& facts);
// "注意: " and each warning in Japanese, "／" between them; "" without warnings.
std::string WarningStatus(const StatusFacts& facts);

inline constexpr std::array<StatusItem, 4> kStatusItems{{
    {"StatusFile", "設計", false, FileStatus},
    {"StatusBend", "曲げ", false, BendStatus},
    {"StatusChain", "チェーン", false, ChainStatus},
    {"StatusWarnings", "注意", true, WarningStatus},
}};

}  // namespace liner
