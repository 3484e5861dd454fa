// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six input fields and the six results, each once, in the window's order from top to
// bottom. Every program that names them reads them here: the window's control table takes its
// text boxes' design texts and maximum lengths and its caption labels' texts from it; liner-calc
// its option, column and JSON names and the captions of its output; the report page and the
// copied design their captions and units.
//
// Every text in the tables is a string literal, so each view's data() ends in a null character
// (the control table keeps C strings).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "calc/Dimensions.h"
#include "cycle/Cycle.h"

namespace liner {

struct InputField {
  std::string_view control;  // the window's text box
  // As the caption label beside the box shows it (half-width katakana in ﾗｲﾅｰ厚, as there);
  // liner-calc takes it as a column name too.
  std::string_view caption;
  std::string_view name;  // in English: liner-calc's option and column, the JSON key
  std::string FieldTexts::*text;
  std::string_view unit;  // of the value typed
  // The most characters typing may bring the field's text to.
  std::size_t maxLength;
  // The design text the field is created holding (with a line break) and the startup dialogue
  // offers; "" for none.
  std::string_view designText;
};

inline constexpr std::array<InputField, 6> kInputFields{{
    {"txt偏芯量", "偏芯量", "eccentricity", &FieldTexts::偏芯量, "mm", 6, ""},
    {"txt半径R", "半径R", "radius", &FieldTexts::半径R, "mm", 6, ""},
    {"txt角度", "角度", "angle", &FieldTexts::角度, "度", 6, ""},
    {"txtライナー厚", "ﾗｲﾅｰ厚", "thickness", &FieldTexts::ライナー厚, "mm", 6, kDesignThickness},
    {"txt直線部", "直線部", "straight", &FieldTexts::直線部, "mm", 6, ""},
    {"txtPCD", "PCD", "pcd", &FieldTexts::PCD, "mm", 9, kDesignPcd},
}};

// The field's own name: its control's less the prefix "txt" (ライナー厚 in full-width katakana,
// where the caption label abbreviates). The startup dialogue asks for the field by it; the copied
// design and the report page caption the field's value with it.
constexpr std::string_view FieldName(const InputField& field) { return field.control.substr(3); }

// The six results, in the order the window shows them from top to bottom (which is not the order
// the calculation writes them in).
struct ResultColumn {
  std::string_view label;    // the window's result label
  std::string_view caption;  // as the caption label beside it shows it, and every output
  std::string_view english;  // liner-calc's JSON key and English header
  std::string Dimensions::*text;
  std::string_view unit;
};

inline constexpr std::array<ResultColumn, 6> kResultColumns{{
    {"lbl幅", "幅", "width", &Dimensions::幅, "mm"},
    {"lbl中立軸", "中立軸", "developed_length", &Dimensions::中立軸, "mm"},
    {"lbl底径", "底径", "root_diameter", &Dimensions::底径, "mm"},
    {"lbl本体外径", "本体外径", "body_outer_diameter", &Dimensions::本体外径, "mm"},
    {"lbl最大外径", "最大外径", "max_outer_diameter", &Dimensions::最大外径, "mm"},
    {"lbl底丈寸法", "底丈寸法", "root_height", &Dimensions::底丈寸法, "mm"},
}};

// The row of a field's text and of a result, by their member, found as the program compiles:
// a member without its row does not compile.
consteval const InputField& InputFieldOf(std::string FieldTexts::*text) {
  for (const InputField& field : kInputFields)
    if (field.text == text) return field;
  throw "a member of FieldTexts without its row in kInputFields";
}
consteval const ResultColumn& ResultColumnOf(std::string Dimensions::*text) {
  for (const ResultColumn& result : kResultColumns)
    if (result.text == text) return result;
  throw "a member of Dimensions without its row in kResultColumns";
}

}  // namespace liner
