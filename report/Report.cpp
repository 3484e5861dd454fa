#include "report/Report.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/Profiles.h"
#include "platform/Text.h"

namespace liner {

namespace {

constexpr const char* kTrueCircleType = "真円_E";
constexpr const char* kEccentricType = "横偏芯_H";

// The page, millimetres. The title block takes a column on the right; the graph paper, the
// flat blank and the scale bar share the rest. The graph paper's sides are whole multiples of
// 20 mm, so the drawing origin at its centre lies on a line of the 10 mm squares.
constexpr double kMargin = 10;
constexpr double kTitleWidth = 60;
constexpr double kInset = 5;          // between the frame or the title block and the drawing
constexpr double kBottomBand = 50;    // below the graph paper: the blank and the scale bar
constexpr double kAreaStep = 20;      // the graph paper's sides are multiples of this
constexpr double kBlankGap = 10;      // graph paper to the blank's strip
constexpr double kStripHeight = 10;   // the strip is drawn this high, whatever the plate's width
constexpr double kScaleBarDrop = 35;  // the strip's top to the scale bar
constexpr double kFrameLineMm = 0.35;
constexpr double kThinLineMm = 0.18;
constexpr double kScaleBarLineMm = 1.0;

// Twips of the paper for millimetres of the paper.
double Twips(double mm) { return mm * kTwipsPerMm; }

// Plate millimetres to paper millimetres at 1:N, and back.
double OnPaper(double mm, int n) { return mm / n; }

// Millimetres floored to thousandths, as the results are, with three decimals.
std::string Fixed3(double x) {
  std::string s = Format(Int(x * 1000) / 1000, "##.000");
  if (s.starts_with('.')) s.insert(0, "0");
  if (s.starts_with("-.")) s.insert(1, "0");
  return s;
}

std::string WithoutLineBreaks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '\r' && c != '\n') out += c;
  }
  return out;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The extent of what the profile drawing puts on paper, in millimetres of the plate about the
// drawing origin (x right, y down, as the surface's). The graph paper, the axes and the arcs
// about the sprocket centre span the plot area whatever its size and are left out: they are
// cut at its edges.
struct Extent {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  bool finite = true;

  void Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) finite = false;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  double HalfWidth() const { return std::max(std::fabs(left), std::fabs(right)); }
  double HalfHeight() const { return std::max(std::fabs(top), std::fabs(bottom)); }
};

double ReduceAngle(double t) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  t = std::fmod(t, kTwoPi);
  if (t < 0) t += kTwoPi;
  return t < kTwoPi ? t : 0.0;
}

class ExtentSurface final : public Surface {
 public:
  Extent extent;

 protected:
  void Paint(const SurfaceOp& op) override {
    if (op.color == QBColor(1) || op.color == QBColor(2) || op.color == QBColor(4)) return;
    switch (op.kind) {
      case SurfaceOp::Kind::Cls: break;
      case SurfaceOp::Kind::Line:
      case SurfaceOp::Kind::LineStep:
        extent.Add(op.from.x, op.from.y);
        extent.Add(op.to.x, op.to.y);
        break;
      case SurfaceOp::Kind::Circle: {
        const double r = std::fabs(double{op.radius});
        extent.Add(op.centre.x - r, op.centre.y - r);
        extent.Add(op.centre.x + r, op.centre.y + r);
        break;
      }
      case SurfaceOp::Kind::Arc: {
        const double cx = op.centre.x, cy = op.centre.y, r = std::fabs(double{op.radius});
        const auto at = [&](double t) { extent.Add(cx + r * std::cos(t), cy - r * std::sin(t)); };
        if (!std::isfinite(op.start) || !std::isfinite(op.end)) {
          extent.finite = false;
          return;
        }
        const double start = ReduceAngle(op.start), end = ReduceAngle(op.end);
        at(start);
        at(end);
        // The arc runs counter-clockwise from start to end; the quarter points it passes bound it.
        for (int k = 0; k < 4; ++k) {
          const double q = k * std::numbers::pi / 2;
          const bool passes = start <= end ? (q >= start && q <= end) : (q >= start || q <= end);
          if (passes) at(q);
        }
        break;
      }
    }
  }
};

// Hands everything on to `target` except the graph paper's lines: the page draws its own, in
// 10 mm squares of paper, whatever the scale of the profile.
class WithoutGraphPaper final : public Surface {
 public:
  explicit WithoutGraphPaper(Surface& target) : target_(target) {}

 protected:
  void Paint(const SurfaceOp& op) override {
    if (op.kind == SurfaceOp::Kind::Line && op.color == QBColor(1)) return;
    if (op.kind == SurfaceOp::Kind::Cls) return;  // the page is not cleared
    Forward(op, target_);
  }

 private:
  Surface& target_;
};

// The selected type's drawing, without clearing the surface first.
void DrawProfile(Surface& surface, const DesignRecord& design, const ViewState& view) {
  const ProfileInputs in = ProfileInputsOf(design.texts, AngleFromText(design.texts.角度));
  if (design.trueCircle)
    真円描画(surface, view, in);
  else
    偏芯描画(surface, view, in);
}

// The profile's extent in millimetres of the plate: drawn at one twip per millimetre about
// the origin (0, 0).
Extent ProfileExtent(const DesignRecord& design) {
  ViewState unit;
  unit.zrx = 0;
  unit.zry = 0;
  unit.xb = 1;
  unit.gxl = -1;
  unit.gxr = 1;
  unit.gyb = -1;
  unit.gyt = 1;
  ExtentSurface surface;
  DrawProfile(surface, design, unit);
  return surface.extent;
}

bool AnyOverflow(const DesignRecord& design) {
  return std::any_of(kResultColumns.begin(), kResultColumns.end(), [&](const ResultColumn& r) {
    return design.results.*r.text == kOverflowText;
  });
}

ViewState PaperView(const RectMm& area, double twipsPerMm) {
  ViewState v;
  v.gxl = Twips(area.left);
  v.gxr = Twips(area.right);
  v.gyb = Twips(area.top);
  v.gyt = Twips(area.bottom);
  v.zrx = Twips((area.left + area.right) / 2);
  v.zry = Twips((area.top + area.bottom) / 2);
  v.xb = twipsPerMm;
  return v;
}

}  // namespace

std::vector<DesignRow> DesignRows(const DesignRecord& design) {
  std::vector<DesignRow> rows{{"タイプ", design.trueCircle ? kTrueCircleType : kEccentricType, ""}};
  for (const InputField& field : kInputFields) {
    rows.push_back({std::string(FieldName(field)), WithoutLineBreaks(design.texts.*field.text),
                    std::string(field.unit)});
  }
  for (const ResultColumn& result : kResultColumns) {
    rows.push_back(
        {std::string(result.caption), design.results.*result.text, std::string(result.unit)});
  }
  return rows;
}

std::string DesignText(const DesignRecord& design) {
  std::string out;
  for (const DesignRow& row : DesignRows(design)) {
    out += row.caption + '\t' + row.value;
    if (!row.unit.empty()) out += '\t' + row.unit;
    out += '\n';
  }
  return out;
}

std::string DesignHtml(const DesignRecord& design) {
  std::string out = "<html><head><meta charset=\"utf-8\"></head><body><table>\n";
  for (const DesignRow& row : DesignRows(design)) {
    out += "<tr><td>" + EscapeHtml(row.caption) + "</td><td>" + EscapeHtml(row.value) +
           "</td><td>" + EscapeHtml(row.unit) + "</td></tr>\n";
  }
  out += "</table></body></html>\n";
  return out;
}

ReportLayout LayOutReport(const DesignRecord& design, SizeMm page) {
  ReportLayout layout;
  layout.page = page;
  layout.frame = {kMargin, kMargin, page.width - kMargin, page.height - kMargin};
  layout.titleBlock = {layout.frame.right - kTitleWidth, layout.frame.top, layout.frame.right,
                       layout.frame.bottom};

  const double left = layout.frame.left + kInset, top = layout.frame.top + kInset;
  const auto steps = [](double room) {
    return std::max(1.0, std::floor(room / kAreaStep)) * kAreaStep;
  };
  const double width = steps(layout.titleBlock.left - kInset - left);
  const double height = steps(layout.frame.bottom - kBottomBand - top);
  layout.drawingArea = {left, top, left + width, top + height};
  layout.gridView = PaperView(layout.drawingArea, kTwipsPerMm);

  layout.blank = FlatBlankOf(design.trueCircle,
                             ProfileInputsOf(design.texts, AngleFromText(design.texts.角度)));

  if (!AnyOverflow(design)) {
    const Extent extent = ProfileExtent(design);
    const double halfWidth = width / 2, halfHeight = height / 2;
    const bool blankFinite = std::isfinite(layout.blank.length);
    for (const int n : kReportScales) {
      if (!extent.finite || !blankFinite) break;
      if (extent.HalfWidth() <= halfWidth * n && extent.HalfHeight() <= halfHeight * n &&
          std::fabs(layout.blank.length) <= width * n) {
        layout.scale = n;
        break;
      }
    }
  }
  const int n = layout.scale.value_or(1);
  layout.view = PaperView(layout.drawingArea, kTwipsPerMm / n);

  const double stripTop = layout.drawingArea.bottom + kBlankGap;
  layout.blankStrip = {left, stripTop, left + OnPaper(std::max(layout.blank.length, 0.0), n),
                       stripTop + kStripHeight};
  const double barY = stripTop + kScaleBarDrop;
  layout.scaleBar = {{left, barY}, {left + kScaleBarMm, barY}, kScaleBarLineMm};
  return layout;
}

void DrawReport(PageCanvas& canvas, const DesignRecord& design, std::string_view dateTime) {
  const ReportLayout layout = LayOutReport(design, canvas.PageSize());
  const RectMm& frame = layout.frame;
  const auto line = [&](double x1, double y1, double x2, double y2, double w) {
    canvas.Line({{x1, y1}, {x2, y2}, w});
  };
  const auto rect = [&](const RectMm& r, double w) {
    line(r.left, r.top, r.right, r.top, w);
    line(r.right, r.top, r.right, r.bottom, w);
    line(r.right, r.bottom, r.left, r.bottom, w);
    line(r.left, r.bottom, r.left, r.top, w);
  };
  const auto text = [&](double x, double y, std::string s, double points,
                        TextAlign align = TextAlign::Left, bool bold = false) {
    canvas.Text({{x, y}, std::move(s), points, align, bold});
  };
  const std::string scaleText =
      layout.scale ? "尺度 1:" + std::to_string(*layout.scale) : std::string("尺度 —");

  // The frame and the title block.
  rect(frame, kFrameLineMm);
  line(layout.titleBlock.left, frame.top, layout.titleBlock.left, frame.bottom, kFrameLineMm);
  const double tx = layout.titleBlock.left + 3, valueRight = layout.titleBlock.right - 9;
  const double unitX = valueRight + 1.5;
  double y = frame.top + 10;
  text(tx, y, kReportHeading, 11, TextAlign::Left, true);
  y += 7;
  text(tx, y, std::string(dateTime), 9);
  const std::vector<DesignRow> rows = DesignRows(design);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A rule under the heading, under the type and between the inputs and the results.
    if (i == 0 || i == 1 || i == 7) {
      y += 2.5;
      line(layout.titleBlock.left, y, layout.titleBlock.right, y, kThinLineMm);
    }
    y += 6;
    text(tx, y, rows[i].caption, 9);
    text(valueRight, y, rows[i].value, 9, TextAlign::Right);
    if (!rows[i].unit.empty()) text(unitX, y, rows[i].unit, 9);
  }
  y += 2.5;
  line(layout.titleBlock.left, y, layout.titleBlock.right, y, kThinLineMm);
  y += 8;
  text(tx, y, scaleText, 11, TextAlign::Left, true);

  // The profile over the graph paper, cut at its edges.
  const RectMm& area = layout.drawingArea;
  if (layout.scale) {
    canvas.SetDrawingClip(area);
    canvas.SetDrawingPen(kGridPenMm);
    方眼紙(canvas.Drawing(), layout.gridView);
    canvas.SetDrawingPen(kProfilePenMm);
    WithoutGraphPaper profile(canvas.Drawing());
    DrawProfile(profile, design, layout.view);
    canvas.SetDrawingClip(std::nullopt);
  } else {
    rect(area, kThinLineMm);
    text((area.left + area.right) / 2, (area.top + area.bottom) / 2, kNoFitText, 14,
         TextAlign::Centre, true);
  }

  // The flat blank: the strip, its bend lines with their distances from the left end, and the
  // developed length.
  const RectMm& strip = layout.blankStrip;
  text(strip.left, strip.top - 3, "展開長 " + Fixed3(layout.blank.length) + " mm", 9);
  if (layout.scale && layout.blank.length > 0) {
    rect(strip, kProfilePenMm);
    const int n = *layout.scale;
    for (std::size_t i = 0; i < layout.blank.bendLines.size(); ++i) {
      const double d = layout.blank.bendLines[i];
      if (!(d >= 0 && d <= layout.blank.length)) continue;  // an angle past a half turn
      const double x = strip.left + OnPaper(d, n);
      line(x, strip.top, x, strip.bottom + 1.5, kThinLineMm);
      // Neighbouring labels alternate between two rows, so that close bend lines stay legible.
      text(x, strip.bottom + 4.5 + 3.5 * static_cast<double>(i % 2), Fixed3(d), 7,
           TextAlign::Centre);
    }
    text(strip.right + 2, (strip.top + strip.bottom) / 2 + 1, Fixed3(layout.blank.length), 7);
  }

  // The scale bar: kScaleBarMm of paper, with ticks every 10 mm and its length.
  const PageLine& bar = layout.scaleBar;
  canvas.Line(bar);
  for (int k = 0; k <= 10; ++k) {
    const double x = bar.from.x + k * kScaleBarMm / 10;
    const double tick = k % 5 == 0 ? 3.0 : 1.8;
    line(x, bar.from.y, x, bar.from.y + tick, kThinLineMm);
  }
  std::string barText = Str(kScaleBarMm) + " mm";
  if (layout.scale && *layout.scale != 1)
    barText += "（実寸 " + Str(kScaleBarMm * *layout.scale) + " mm）";
  text((bar.from.x + bar.to.x) / 2, bar.from.y + 7, barText, 9, TextAlign::Centre);
  text(bar.to.x + 8, bar.from.y + 1.5, scaleText, 11, TextAlign::Left, true);
}

}  // namespace liner
