// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status line at the window's foot: what the design is and what is said about it, one
// item per row of kStatusItems, left to right: the design file and its state, K and its
// source, the chain the PCD came from, the material with the tool radius and the over-bend at
// the press brake, the set (its quantity and mass), the general tolerance classes, and the
// design's warnings in words with their reasons. Each row makes its text from the design's
// facts; an empty text hides the item. A later setting of a design is a member of StatusFacts
// and a row here.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shop/Bend.h"
#include "shop/Chain.h"
#include "shop/Job.h"
#include "shop/Process.h"
#include "shop/Tolerance.h"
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
  // The material chosen ("" for none), the shop's table it is looked up in ("" for the shipped
  // one), and the process the last cycle gave it (none without a material).
  std::string material;
  std::string materialTable;
  std::optional<ProcessOutcome> process;
  // The set's figures, where the design has a set.
  std::optional<JobFigures> job;
  // The classes the design names, and what they give (none where the table the window holds
  // does not have them).
  std::optional<ToleranceClasses> tolerance;
  std::optional<Tolerances> tolerances;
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
// "SS400　工具半径 29.65 mm　オーバーベンド 1.25°" (two bends alike: "オーバーベンド 2 か所 各
// 0.62°"), to 0.01 mm and 0.01° rounded half up as liner-calc's tables show them; a material the
// process cannot be made for says why; "" without a material.
std::string ProcessStatus(const StatusFacts& facts);
// "数量 10 + 予備 1 枚　総質量 5.355 kg　総額 3550.31": the quantity, the spares where there
// are any, the set's mass where there is a blank width (to 0.001 kg) and its cost where there are
// prices (to 0.01), rounded half up; "" without a set.
std::string SetStatus(const StatusFacts& facts);
// The classes as the title block names them, "普通公差 m (ISO 2768-1)" and "ブランク 普通公差 B
// (JIS B 0408)", two of one standard once ("普通公差 m、ブランク c (ISO 2768-1)"), then each
// dimension its class does not cover; classes the window's table (the built-in one) does not
// hold say so; "" without a class.
std::string ToleranceStatus(const StatusFacts& facts);
// "注意: " and each warning in Japanese, "／" between them; "" without warnings.
std::string WarningStatus(const StatusFacts& facts);

// The warnings come last: they take the room that is left.
inline constexpr std::array<StatusItem, 7> kStatusItems{{
    {"StatusFile", "設計", false, FileStatus},
    {"StatusBend", "曲げ", false, BendStatus},
    {"StatusChain", "チェーン", false, ChainStatus},
    {"StatusProcess", "材料と曲げ加工", false, ProcessStatus},
    {"StatusSet", "数量・質量", false, SetStatus},
    {"StatusTolerance", "普通公差", false, ToleranceStatus},
    {"StatusWarnings", "注意", true, WarningStatus},
}};

}  // namespace liner
