// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A printed page to draw on (and the pages after it), in millimetres of the paper: origin at the
// paper's top-left corner, x to the right, y downward. Beside plain lines and texts it offers a
// drawing Surface in twips of the same paper (kTwipsPerMm to the millimetre, origin at the same
// corner), so that the window's own drawing code draws on paper, true to size. Printer, PDF and a
// recording canvas for tests implement it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Surface.h"

namespace liner {

// 1440 twips to the inch, 25.4 mm to the inch.
inline constexpr double kTwipsPerMm = 1440.0 / 25.4;

struct PointMm {
  double x = 0, y = 0;
  friend bool operator==(const PointMm&, const PointMm&) = default;
};

struct RectMm {
  double left = 0, top = 0, right = 0, bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  friend bool operator==(const RectMm&, const RectMm&) = default;
};

struct SizeMm {
  double width = 0, height = 0;
  friend bool operator==(const SizeMm&, const SizeMm&) = default;
};

// A4 landscape, the page the report is laid out for unless a printer gives another.
inline constexpr SizeMm kA4Landscape{297, 210};

enum class TextAlign { Left, Centre, Right };

struct PageText {
  PointMm at;  // the baseline's left end, centre or right end, by `align`
  std::string text;
  double points = 9;  // font size
  TextAlign align = TextAlign::Left;
  bool bold = false;
  friend bool operator==(const PageText&, const PageText&) = default;
};

struct PageLine {
  PointMm from, to;
  double widthMm = 0.25;  // drawn with flat ends: the line is exactly from..to long
  friend bool operator==(const PageLine&, const PageLine&) = default;
};

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;

  virtual SizeMm PageSize() const = 0;
  // A black line.
  virtual void Line(const PageLine& line) = 0;
  // A black text in the IPA proportional Gothic font.
  virtual void Text(const PageText& text) = 0;

  // The surface in twips of the paper. Its lines are `penWidthMm` wide, in the colours the
  // drawing gives, and whatever falls outside `clip` is cut away.
  virtual Surface& Drawing() = 0;
  virtual void SetDrawingPen(double penWidthMm) = 0;
  virtual void SetDrawingClip(std::optional<RectMm> clip) = 0;

  // Ends the page: what is drawn next goes on a new page of the same size.
  virtual void NewPage() = 0;
};

}  // namespace liner
