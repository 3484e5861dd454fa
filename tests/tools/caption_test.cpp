// liner-calc names the fields and the results by the captions the window shows; they are kept
// beside liner-calc (which links no widgets) and must match the window's control table.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/ControlTable.h"
#include "tools/liner-calc/Design.h"

namespace liner::cli {
namespace {

const ControlSpec* Control(std::string_view name) {
  for (const ControlSpec& control : kControls)
    if (name == control.name) return &control;
  return nullptr;
}

// The text box of each input field, in the order of kInputFields.
constexpr std::array<const char*, 6> kBoxes{"txt偏芯量",     "txt半径R",  "txt角度",
                                            "txtライナー厚", "txt直線部", "txtPCD"};

TEST(Captions, InputFieldsAsTheWindowShowsThem) {
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    const ControlSpec* box = Control(kBoxes[i]);
    ASSERT_NE(box, nullptr) << kBoxes[i];
    EXPECT_EQ(static_cast<std::size_t>(box->maxLength), kInputFields[i].maxLength) << kBoxes[i];
    const ControlSpec* label = nullptr;
    for (const ControlSpec& control : kControls)
      if (control.buddy && std::string_view(control.buddy) == kBoxes[i]) label = &control;
    ASSERT_NE(label, nullptr) << kBoxes[i];
    EXPECT_EQ(label->caption, kInputFields[i].caption) << kBoxes[i];
  }
}

TEST(Captions, ResultsAsTheWindowShowsThem) {
  // The caption label beside each result label, which shares its top edge within a few twips.
  for (const ResultColumn& result : kResultColumns) {
    const ControlSpec* value = Control("lbl" + std::string(result.caption));
    ASSERT_NE(value, nullptr) << result.caption;
    const ControlSpec* caption = nullptr;
    for (const ControlSpec& control : kControls)
      if (control.kind == ControlKind::CaptionLabel && control.left < value->left &&
          std::abs(control.top - value->top) <= 15 && control.width < 1000)
        caption = &control;
    ASSERT_NE(caption, nullptr) << result.caption;
    EXPECT_EQ(caption->caption, result.caption);
  }
}

}  // namespace
}  // namespace liner::cli
