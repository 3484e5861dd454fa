// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ControlTable.h"

#include <string>
#include <string_view>

#include "calc/Dimensions.h"
#include "cycle/Fields.h"

namespace liner {

namespace {
// The button rows pair this with an empty foreground, so their text keeps the toolkit's colour.
constexpr Rgb kButtonBack{255, 192, 128};
constexpr Rgb kFieldBack{128, 255, 255};
constexpr Rgb kFieldText{0, 0, 192};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kTeal{0, 128, 128};
// Does two jobs: the text of the five teal result labels and the background of lbl中立軸, whose text
// is kDarkRed. A change here shows in both.
constexpr Rgb kLightYellow{255, 255, 192};
constexpr Rgb kDarkRed{192, 0, 0};
constexpr Rgb kTitleGrey{224, 224, 224};
using K = ControlKind;

// The texts and lengths of the fields and the results come from their rows (cycle/Fields.h),
// found as the program compiles; the table keeps C strings, which the rows' literals are.
consteval const char* CString(std::string_view literal) {
  // A string_view carries no terminator of its own, so the character just past its end is read:
  // for "PCD", index 3. A view of only part of a literal finds another character there, and the
  // throw, reached during constant evaluation, stops the build.
  if (literal.data()[literal.size()] != '\0') throw "a text without its null character";
  // The table stores this pointer without copying the text, which works because a literal lives as
  // long as the program.
  return literal.data();
}
// A text box's design text and maximum length.
consteval const char* Design(std::string FieldTexts::*text) {
  return CString(InputFieldOf(text).designText);
}
consteval int MaxLength(std::string FieldTexts::*text) {
  // TextBox::RoomFor takes zero or less as no limit, so a field's row needs a positive length for
  // typing to be capped.
  return static_cast<int>(InputFieldOf(text).maxLength);
}
// The caption label's text beside a field and beside a result.
consteval const char* Caption(std::string FieldTexts::*text) {
  return CString(InputFieldOf(text).caption);
}
// The class of the member pointer picks the overload: &T:: reads an input field's row, &D:: a
// result's.
consteval const char* Caption(std::string Dimensions::*text) {
  return CString(ResultColumnOf(text).caption);
}
using T = FieldTexts;
using D = Dimensions;
}  // namespace

// A row's position sets its place in controls_, while tabIndex separately sets the focus order:
// cmd終了 (0), the two options (1, 2), the fields (20 to 25), then cmd拡大 and cmd縮小. Focusable rows
// need distinct tab indexes, since a repeated one replaces the earlier entry in CreateControls'
// map. Names must be unique and match its lookups, as must each buddy, because at() throws on a
// missing name. Option rows must have a foreground, which is read unconditionally. The 0 before a
// buddy only fills maxLength. Extents feed MinimumClientSize: Label1 reaches furthest right, 4560
// + 3372 = 7932 twips.
const std::array<ControlSpec, 30> kControls{{
    {"cmd縮小", K::CommandButton, "縮小", 1440, 5760, 852, 252, kButtonBack, {}, F1, 29},
    {"cmd拡大", K::CommandButton, "拡大", 480, 5760, 852, 252, kButtonBack, {}, F1, 28},
    {"txt偏芯量", K::TextBox, Design(&T::偏芯量), 1440, 600, 1335, 375, kFieldBack, kFieldText, F2,
     20, MaxLength(&T::偏芯量)},
    {"txt半径R", K::TextBox, Design(&T::半径R), 1440, 975, 1335, 375, kFieldBack, kFieldText, F2,
     21, MaxLength(&T::半径R)},
    {"txt角度", K::TextBox, Design(&T::角度), 1440, 1344, 1335, 375, kFieldBack, kFieldText, F2, 22,
     MaxLength(&T::角度)},
    {"txtライナー厚", K::TextBox, Design(&T::ライナー厚), 1440, 1716, 1335, 375, kFieldBack,
     kFieldText, F2, 23, MaxLength(&T::ライナー厚)},
    {"txt直線部", K::TextBox, Design(&T::直線部), 1440, 2088, 1335, 375, kFieldBack, kFieldText, F2,
     24, MaxLength(&T::直線部)},
    {"txtPCD", K::TextBox, Design(&T::PCD), 1440, 2460, 1335, 375, kFieldBack, kFieldText, F2, 25,
     MaxLength(&T::PCD)},
    {"cmd終了", K::CommandButton, "終了", 2400, 5760, 855, 255, kButtonBack, {}, F1, 0},
    {"opb真円", K::OptionButton, "真円_E", 360, 120, 972, 375, kBlack, kWhite, F3, 1},
    {"opb横偏芯", K::OptionButton, "横偏芯_H", 1560, 120, 1575, 375, kBlack, kWhite, F3, 2},
    {"lbl底丈寸法", K::ResultLabel, "", 1440, 5100, 1335, 375, kTeal, kLightYellow, F2, 27},
    {"lbl底まで", K::CaptionLabel, Caption(&D::底丈寸法), 480, 5115, 855, 375, kBlack, kWhite, F4,
     26},
    {"Label1", K::CaptionLabel, "スプロケット歯先ライナー", 4560, 120, 3372, 492, kBlack,
     kTitleGrey, F5, 19},
    {"Label4", K::CaptionLabel, Caption(&D::最大外径), 480, 4740, 855, 375, kBlack, kWhite, F4, 18},
    {"Label3", K::CaptionLabel, Caption(&D::本体外径), 480, 4365, 855, 375, kBlack, kWhite, F4, 17},
    {"lbl最大外径", K::ResultLabel, "", 1440, 4725, 1335, 375, kTeal, kLightYellow, F2, 16},
    {"lbl本体外径", K::ResultLabel, "", 1440, 4350, 1335, 375, kTeal, kLightYellow, F2, 15},
    {"lbl3", K::CaptionLabel, Caption(&D::底径), 480, 3990, 855, 375, kBlack, kWhite, F4, 14},
    {"lbl2", K::CaptionLabel, Caption(&D::中立軸), 480, 3615, 855, 375, kBlack, kWhite, F4, 13},
    {"lbl1", K::CaptionLabel, Caption(&D::幅), 480, 3240, 855, 375, kBlack, kWhite, F4, 12},
    {"lbl底径", K::ResultLabel, "", 1440, 3990, 1335, 375, kTeal, kLightYellow, F2, 11},
    {"lbl中立軸", K::ResultLabel, "", 1440, 3615, 1335, 375, kLightYellow, kDarkRed, F2, 10},
    {"lbl幅", K::ResultLabel, "", 1440, 3240, 1335, 375, kTeal, kLightYellow, F2, 9},
    {"lblPCD", K::CaptionLabel, Caption(&T::PCD), 480, 2640, 732, 252, kBlack, kWhite, F3, 8, 0,
     "txtPCD"},
    {"lblラオナー厚", K::CaptionLabel, Caption(&T::ライナー厚), 480, 1845, 735, 255, kBlack, kWhite,
     F3, 7, 0, "txtライナー厚"},
    {"lbl直線部", K::CaptionLabel, Caption(&T::直線部), 480, 2235, 735, 255, kBlack, kWhite, F3, 6,
     0, "txt直線部"},
    {"lbl半径R", K::CaptionLabel, Caption(&T::半径R), 480, 1080, 735, 255, kBlack, kWhite, F3, 5, 0,
     "txt半径R"},
    {"lbl偏芯量", K::CaptionLabel, Caption(&T::偏芯量), 480, 720, 735, 255, kBlack, kWhite, F3, 4,
     0, "txt偏芯量"},
    {"lbl角度", K::CaptionLabel, Caption(&T::角度), 480, 1470, 735, 255, kBlack, kWhite, F3, 3, 0,
     "txt角度"},
}};

}  // namespace liner
