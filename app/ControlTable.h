// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's thirty controls, in collection order: the order the window creates them, which
// is also their index in the window's control collection. Each row holds the control's place,
// size, colours, font, caption (or a field's design value), tab index and maximum typed length.
// A text box's design value and maximum length, and the caption labels' texts beside the fields
// and the results, are taken from the rows of cycle/Fields.h.
#include <array>
#include <optional>

#include "cycle/Cycle.h"
#include "platform/Surface.h"

namespace liner {

enum class ControlKind { CommandButton, TextBox, OptionButton, ResultLabel, CaptionLabel };

struct FontSpec {
  const char* family;
  double points;
  bool bold = false;
  bool italic = false;
};

// The window's fonts. Where the named font is missing the window substitutes IPAPMincho for
// "ＭＳ Ｐ明朝" and IPAPGothic for "ＭＳ Ｐゴシック".
inline constexpr const char* kMincho = "ＭＳ Ｐ明朝";
inline constexpr const char* kGothic = "ＭＳ Ｐゴシック";
inline constexpr FontSpec F1{kMincho, 9};
inline constexpr FontSpec F2{kGothic, 11.25};
inline constexpr FontSpec F3{kGothic, 10.5};
inline constexpr FontSpec F4{kGothic, 9.75};
inline constexpr FontSpec F5{kMincho, 13.5, true, true};

struct ControlSpec {
  const char* name;
  ControlKind kind;
  // A caption; for a text box its design value, which the field holds with a line break when
  // the window is created and the startup dialogue offers as its default answer ("" for none).
  const char* caption;
  int left, top, width, height;  // twips of the client area
  Rgb back;
  std::optional<Rgb> fore;  // none: the toolkit's default
  FontSpec font;
  int tabIndex;
  int maxLength = 0;            // a text box: the characters typing may bring its text to
  const char* buddy = nullptr;  // a caption label: the field it names
};

inline constexpr const char* kResultTag = "lbl";

// The designed client area, twips.
inline constexpr int kClientWidth = 9825;
inline constexpr int kClientHeight = 6735;

extern const std::array<ControlSpec, 30> kControls;

}  // namespace liner
