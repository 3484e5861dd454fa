// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the fields and the results (cycle/Fields.h) name the window's own controls: each
// input row's text box, with its design text and length, and the caption label that names the
// box; each result row's label, with the caption label on its line. liner-calc, the report and
// the copy take their captions from the same rows, so what they print is what the window shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ControlTable.h"
#include "cycle/Fields.h"

namespace liner {
namespace {

const ControlSpec* Control(std::string_view name) {
  for (const ControlSpec& control : kControls)
    if (name == control.name) return &control;
  return nullptr;
}

TEST(FieldRows, NameTheWindowsTextBoxesAndTheirCaptions) {
  for (const InputField& field : kInputFields) {
    SCOPED_TRACE(std::string(field.name));
    const ControlSpec* box = Control(field.control);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, ControlKind::TextBox);
    EXPECT_EQ(std::string_view(box->caption), field.designText);
    EXPECT_EQ(static_cast<std::size_t>(box->maxLength), field.maxLength);
    // A fresh design holds what a fresh window's field holds.
    EXPECT_EQ(FieldTexts{}.*field.text, InitialFieldText(field.designText));
    // The caption label that names the box shows the row's caption.
    const ControlSpec* label = nullptr;
    for (const ControlSpec& control : kControls)
      if (control.buddy && field.control == control.buddy) label = &control;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string_view(label->caption), field.caption);
  }
}

TEST(ResultRows, NameTheWindowsResultLabelsAndTheirCaptions) {
  for (const ResultColumn& result : kResultColumns) {
    SCOPED_TRACE(std::string(result.english));
    const ControlSpec* value = Control(result.label);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->kind, ControlKind::ResultLabel);
    // The caption label to its left on the same line (tops within a few twips).
    const ControlSpec* caption = nullptr;
    for (const ControlSpec& control : kControls) {
      if (control.kind == ControlKind::CaptionLabel && control.left < value->left &&
          std::abs(control.top - value->top) <= 15 && control.width < 1000)
        caption = &control;
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(std::string_view(caption->caption), result.caption);
  }
}

// The rows run from the top of the window down, as every output lists them.
TEST(FieldAndResultRows, InTheWindowsOrderFromTopToBottom) {
  const auto inOrder = [](const auto& rows, auto control) {
    int above = -1;
    for (const auto& row : rows) {
      const ControlSpec* placed = Control(row.*control);
      ASSERT_NE(placed, nullptr) << row.*control;
      EXPECT_GT(placed->top, above) << row.*control;
      above = placed->top;
    }
  };
  inOrder(kInputFields, &InputField::control);
  inOrder(kResultColumns, &ResultColumn::label);
}

}  // namespace
}  // namespace liner
