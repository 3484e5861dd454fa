// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "drawing/Profiles.h"
#include "platform/Phrases.h"
#include "platform/Quote.h"
#include "platform/Text.h"
#include "report/ProcessPage.h"

namespace liner {

namespace {

constexpr const char* kTrueCircleType = "真円_E";
constexpr const char* kEccentricType = "横偏芯_H";

// The page, millimetres. The title column takes the right; the graph paper, the flat blank
// and the scale bar share the rest. The graph paper's sides are whole multiples of 20 mm, so
// the drawing origin at its centre lies on a line of the 10 mm squares. Below the graph paper,
// from the top: the developed length's label, the blank (as high as its width at the page's
// scale), the bend lines' distances, and the scale bar kScaleBarRise above the frame.
constexpr double kMargin = 10;
constexpr double kTitleWidth = 60;
constexpr double kInset = 5;          // between the frame or the title column and the drawing
constexpr double kBottomBand = 50;    // below the graph paper at least
constexpr double kAreaStep = 20;      // the graph paper's sides are multiples of this
constexpr double kBlankGap = 10;      // graph paper to the blank's top
constexpr double kScaleBarRise = 20;  // the scale bar above the frame's foot
// From the blank's foot to the scale bar: the bend lines' ticks and leaders, their labels, room.
constexpr double kBelowBlank = 12.5;
constexpr double kBendTickMm = 1.5;   // a bend line reaches this far below the blank
constexpr double kLeaderDrop = 3.5;   // ... and its leader to this depth below it
constexpr double kBendLabelDrop = 6;  // the labels' baseline below the blank
constexpr double kBendLabelPoints = 7;
constexpr double kLabelGap = 1.5;  // at least this between neighbouring labels
constexpr double kMarkHalf = 1.5;  // a bend mark above a blank without a width
constexpr double kFrameLineMm = 0.35;
constexpr double kThinLineMm = 0.18;
constexpr double kScaleBarLineMm = 1.0;
constexpr double kPointMm = 25.4 / 72;

// The notes below the results: their size and the distance between their lines.
constexpr double kNotePoints = 7;
constexpr double kNoteLineMm = 3.6;
// The smallest size a title block's text is set in to fit its box.
constexpr double kSmallestPoints = 5;

// Twips of the paper for millimetres of the paper.
double Twips(double mm) { return mm * kTwipsPerMm; }

// Millimetres floored to thousandths, as the results are, with three decimals.
std::string Fixed3(double x) {
  std::string s = Format(Int(x * 1000) / 1000, "##.000");
  if (s.starts_with('.')) s.insert(0, "0");
  if (s.starts_with("-.")) s.insert(1, "0");
  return s;
}

// The size `text` is set in to fit `width` mm: `points`, or smaller down to kSmallestPoints.
double FittedPoints(std::string_view text, double width, double points) {
  const double needed = TextWidthMm(text, points);
  if (needed <= width) return points;
  return std::max(kSmallestPoints, points * width / needed);
}

// `text` in lines no wider than `width` mm at `points`, broken between characters, a blank at
// the start of a line left out: for a phrase wider than a line by itself.
std::vector<std::string> CharacterLines(std::string_view text, double width, double points) {
  std::vector<std::string> lines(1);
  while (!text.empty()) {
    std::size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    const std::string_view character = text.substr(0, n);
    text.remove_prefix(n);
    if (!lines.back().empty() && TextWidthMm(lines.back() + std::string(character), points) > width)
      lines.emplace_back();
    if (lines.back().empty() && character == " ") continue;
    lines.back() += character;
  }
  return lines;
}

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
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

std::string ChainNote(const Chain& chain) {
  return "チェーン p " + chain.pitch + " mm × " + std::to_string(chain.teeth) + " 歯";
}

std::vector<std::string> ReportNotes(const DesignRecord& design) {
  std::vector<std::string> notes;
  if (design.chain) notes.push_back(ChainNote(*design.chain));
  if (design.tolerances)
    for (const ToleranceWarning& warning : design.tolerances->warnings)
      notes.push_back(JapaneseText(warning));
  if (!design.material.empty())
    notes.push_back("材料 " + Escaped(design.material) + "（加工指示書は 2 ページ目）");
  return notes;
}

std::vector<TitleBlockRow> TitleBlockRows(const DesignRecord& design, const std::string& program) {
  std::vector<TitleBlockRow> rows{{"図番", kTitleBlockRows[0]},
                                  {"日付", kTitleBlockRows[1]},
                                  {"尺度", kTitleBlockRows[2]},
                                  {"作成", kTitleBlockRows[3]},
                                  {NeutralLineRule(design.bend), kTitleBlockRows[4]}};
  if (design.tolerances) {
    for (const std::string* note : {&design.tolerances->partNote, &design.tolerances->blankNote})
      if (!note->empty()) rows.push_back({*note, kToleranceRowMm});
  }
  rows.push_back({program, kTitleBlockRows[5]});
  return rows;
}

std::string ToleranceValueText(const DesignRecord& design, const std::string& caption,
                               const std::string& value) {
  if (!design.tolerances) return value;
  for (const TolerancedDimension dimension :
       {TolerancedDimension::Width, TolerancedDimension::Angle,
        TolerancedDimension::DevelopedLength}) {
    if (caption != DimensionCaption(dimension)) continue;
    const std::optional<DimensionTolerance>& t = design.tolerances->Of(dimension);
    return t ? value + " " + DeviationText(t->deviation, KindOf(dimension)) : value;
  }
  // The other results: the diameters and the root height, about the sprocket's centre.
  for (const ResultColumn& result : kResultColumns)
    if (caption == result.caption) return "(" + value + ")";
  return value;
}

std::vector<JobRow> JobRows(const JobFigures& job) {
  std::vector<JobRow> rows{
      {"数量・質量", "1 枚",
       std::to_string(job.quantity) + " + 予備 " + std::to_string(job.spares) + " 枚", ""}};
  const auto add = [&](const char* caption, const std::optional<double>& plate,
                       const std::optional<double>& set, int decimals, const char* unit) {
    if (plate)
      rows.push_back({caption, Rounded(*plate, decimals),
                      set ? Rounded(*set, decimals) : std::string(), unit});
  };
  add("展開面積", job.blankArea, std::nullopt, 3, "mm²");
  add("質量", job.mass, job.setMass, 3, "kg");
  add("切断長", job.cutLength, job.setCutLength, 3, "mm");
  rows.push_back({"曲げ", std::to_string(job.bends), "", "箇所"});
  add("費用", job.cost, job.setCost, 2, "");
  return rows;
}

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

namespace {

// The number a value cell shows, for a text that is a plain decimal: digits with at most one
// point among or after them, a leading "-" or "+" allowed (a difference, "+1.732"); with the
// count of its decimals.
struct ShownNumber {
  double value = 0;
  int decimals = 0;
};
std::optional<ShownNumber> PlainNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  std::string_view digits = text;
  if (digits.starts_with('-')) digits.remove_prefix(1);
  const std::size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
  const auto allDigits = [](std::string_view d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;
  ShownNumber n;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n.value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(n.value))
    return std::nullopt;
  n.decimals = static_cast<int>(fraction.size());
  return n;
}

// The clipboard's HTML document around a table's rows; the namespace x is Excel's, of x:num.
constexpr std::string_view kHtmlTableStart =
    "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head><meta charset=\"utf-8\">"
    "</head><body><table>\n";
constexpr std::string_view kHtmlTableEnd = "</table></body></html>\n";

}  // namespace

std::string ValueCell(const std::string& text, std::string_view background) {
  const std::optional<ShownNumber> number = PlainNumber(text);
  // LibreOffice reads HTML 4's bgcolor, other programs the style.
  const std::string styled = background.empty()
                                 ? std::string()
                                 : " bgcolor=\"" + EscapeMarkup(background) +
                                       "\" style=\"background:" + EscapeMarkup(background) + "\"";
  if (!number) return "<td" + styled + ">" + EscapeMarkup(text) + "</td>";
  char value[64];
  const auto [end, error] = std::to_chars(value, value + sizeof value, number->value);
  const std::string shortest = error == std::errc() ? std::string(value, end) : text;
  // 1033: English (US), the language of the format, so the decimals read as shown anywhere.
  std::string format = "0";
  if (number->decimals > 0)
    format += "." + std::string(static_cast<std::size_t>(number->decimals), '0');
  return "<td" + styled + " sdval=\"" + shortest + "\" sdnum=\"1033;1033;" + format +
         "\" x:num=\"" + shortest + "\">" + EscapeMarkup(text) + "</td>";
}

std::string HtmlTable(std::string_view rows) {
  return std::string(kHtmlTableStart) + std::string(rows) + std::string(kHtmlTableEnd);
}

std::string DesignHtml(const DesignRecord& design) {
  std::string rows;
  for (const DesignRow& row : DesignRows(design)) {
    rows += "<tr><td>" + EscapeMarkup(row.caption) + "</td>" + ValueCell(row.value) + "<td>" +
            EscapeMarkup(row.unit) + "</td></tr>\n";
  }
  return HtmlTable(rows);
}

std::string ValueHtml(const std::string& text) {
  return HtmlTable("<tr>" + ValueCell(text) + "</tr>\n");
}

std::string ProgramText(const ReportExtras& extras) {
  if (extras.programVersion.empty()) return extras.programName;
  if (extras.programName.empty()) return extras.programVersion;
  return extras.programName + " " + extras.programVersion;
}

std::string ReportTitle(const DesignRecord& design, const ReportExtras& extras) {
  std::string title;
  if (!extras.drawingNumber.empty()) title = extras.drawingNumber + " ";
  title += kReportHeading;
  const std::vector<DesignRow> rows = DesignRows(design);
  // The type and the six inputs, the rows before the results.
  for (std::size_t i = 0; i < rows.size() && i < 7; ++i) {
    title += i == 0 ? " " + rows[i].value : " " + rows[i].caption + " " + rows[i].value;
  }
  return title;
}

double TextWidthMm(std::string_view text, double points) {
  double ems = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    ems += byte < 0xE0 ? 0.62 : 1.0;
  }
  return ems * points * kPointMm;
}

std::string ScaleText(DrawingScale scale) {
  return std::to_string(scale.paper) + ":" + std::to_string(scale.plate);
}

// Multiplied first and divided after, so that a reduction 1:N gives mm / N to the bit.
double OnPaper(double plateMm, DrawingScale scale) { return plateMm * scale.paper / scale.plate; }

std::vector<std::string> PhraseLines(std::string_view text, double width, double points) {
  std::vector<std::string> lines;
  std::string line;
  const auto finish = [&] {
    std::string done = WithoutTrailingBlanks(std::move(line));
    line.clear();
    if (!done.empty()) lines.push_back(std::move(done));
  };
  for (const std::string_view phrase : Phrases(text)) {
    const std::string shown = WithoutTrailingBlanks(std::string(phrase));
    if (!line.empty() && TextWidthMm(line + shown, points) > width) finish();
    if (line.empty() && TextWidthMm(shown, points) > width) {
      // A phrase wider than a whole line: its characters, then the next phrase after them.
      std::vector<std::string> parts = CharacterLines(shown, width, points);
      for (std::size_t i = 0; i + 1 < parts.size(); ++i) lines.push_back(std::move(parts[i]));
      line = parts.back() + std::string(phrase.substr(shown.size()));
      continue;
    }
    line += phrase;
  }
  finish();
  return lines;
}

namespace {

// The bend lines' distances under the blank, one row of labels: each centred under its bend
// line where it can be, else moved apart from its neighbours, and all of them kept between
// `leftLimit` and `rightLimit`.
std::vector<BendLabel> PlaceBendLabels(const FlatBlank& blank, const RectMm& strip,
                                       DrawingScale scale, double leftLimit, double rightLimit) {
  std::vector<BendLabel> labels;
  for (const double d : blank.bendLines) {
    if (!(d >= 0 && d <= blank.length)) continue;  // an angle past a half turn
    BendLabel label;
    label.bendX = strip.left + OnPaper(d, scale);
    label.text = Fixed3(d);
    label.width = TextWidthMm(label.text, kBendLabelPoints);
    label.at = {label.bendX, strip.bottom + kBendLabelDrop};
    labels.push_back(label);
  }
  std::sort(labels.begin(), labels.end(),
            [](const BendLabel& a, const BendLabel& b) { return a.bendX < b.bendX; });
  const auto apart = [&](std::size_t i) {
    return (labels[i - 1].width + labels[i].width) / 2 + kLabelGap;
  };
  // Overlapping neighbours move apart by halves, a few rounds, so that a group spreads about its
  // bend lines; then each is pushed clear of the one before, right of the left limit, and the
  // group drawn back from the right limit.
  for (int round = 0; round < 8; ++round) {
    for (std::size_t i = 1; i < labels.size(); ++i) {
      const double overlap = labels[i - 1].at.x + apart(i) - labels[i].at.x;
      if (overlap > 0) labels[i - 1].at.x -= overlap / 2, labels[i].at.x += overlap / 2;
    }
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const double least = i == 0 ? leftLimit + labels[0].width / 2 : labels[i - 1].at.x + apart(i);
    labels[i].at.x = std::max(labels[i].at.x, least);
  }
  if (!labels.empty()) {
    const double over = labels.back().at.x + labels.back().width / 2 - rightLimit;
    const double room = labels.front().at.x - labels.front().width / 2 - leftLimit;
    if (over > 0)
      for (BendLabel& label : labels) label.at.x -= std::min(over, std::max(room, 0.0));
  }
  return labels;
}

// The title column's rows: the heading, then a row per value of DesignRows (rules under the
// heading, under the type and between the inputs and the results), millimetres from the top.
constexpr double kHeadingDrop = 10;
constexpr double kRowStep = 6;
constexpr double kRuleGap = 2.5;
bool RuleBefore(std::size_t row) { return row == 0 || row == 1 || row == 7; }

// Where the notes start below the last row's rule.
double NotesTop(const RectMm& frame, std::size_t rows) {
  double y = frame.top + kHeadingDrop;
  for (std::size_t i = 0; i < rows; ++i) y += (RuleBefore(i) ? kRuleGap : 0) + kRowStep;
  return y + kRuleGap;
}

// A warning's frame: its padding about the lines, its lines' distance, and the gap below it.
constexpr double kWarningPad = 1.5;
constexpr double kWarningLineMm = 4.2;
constexpr double kWarningGap = 2;

// The chain's note below the results, down to `limit`.
void LayOutNotes(ReportLayout& layout, const DesignRecord& design, double limit) {
  const RectMm& title = layout.titleBlock;
  const double tx = title.left + 3;
  double y = NotesTop(layout.frame, DesignRows(design).size());
  for (const std::string& note : ReportNotes(design)) {
    for (std::string& part : PhraseLines(note, title.right - tx - 2, kNotePoints)) {
      if (y + kNoteLineMm > limit) return;
      y += kNoteLineMm;
      layout.noteLines.push_back(std::move(part));
      layout.noteBaselines.push_back(y);
    }
  }
}

// The warnings one below the other from `top`, each framed across `left` to `right`; returns
// where the last one's gap ends (`top` without warnings).
double LayOutWarnings(ReportLayout& layout, const DesignRecord& design, double left, double right,
                      double top) {
  for (const DesignWarning& warning : design.warnings) {
    WarningBox box;
    box.lines = PhraseLines(JapaneseText(warning), right - left - 2 * kWarningPad, kWarningPoints);
    const double bottom = top + 2 * kWarningPad + box.lines.size() * kWarningLineMm;
    for (std::size_t i = 0; i < box.lines.size(); ++i)
      box.baselines.push_back(top + kWarningPad + (i + 1) * kWarningLineMm - 1.1);
    box.frame = {left, top, right, bottom};
    layout.warnings.push_back(std::move(box));
    top = bottom + kWarningGap;
  }
  return top;
}

}  // namespace

ReportLayout LayOutReport(const DesignRecord& design, SizeMm page, const ReportExtras& extras) {
  ReportLayout layout;
  layout.page = page;
  layout.frame = {kMargin, kMargin, page.width - kMargin, page.height - kMargin};
  layout.titleBlock = {layout.frame.right - kTitleWidth, layout.frame.top, layout.frame.right,
                       layout.frame.bottom};
  double rows = 0;
  for (const TitleBlockRow& row : TitleBlockRows(design, {})) rows += row.height;
  layout.signatures = {layout.titleBlock.left, layout.frame.bottom - rows, layout.titleBlock.right,
                       layout.frame.bottom};
  LayOutNotes(layout, design, layout.signatures.top - 2);

  const double left = layout.frame.left + kInset;
  const double width =
      std::max(1.0, std::floor((layout.titleBlock.left - kInset - left) / kAreaStep)) * kAreaStep;
  // The warnings stand first, across the graph paper's width, set apart above it.
  const double top = LayOutWarnings(layout, design, left, left + width, layout.frame.top + kInset);
  const double blankWidth =
      extras.blankWidth > 0 && std::isfinite(extras.blankWidth) ? extras.blankWidth : 0.0;
  // The graph paper's height at `scale`: what the band below it leaves, in whole steps; none
  // where the blank's strip leaves no step.
  const auto heightAt = [&](DrawingScale scale) -> std::optional<double> {
    const double band =
        std::max(kBottomBand, kBlankGap + OnPaper(blankWidth, scale) + kBelowBlank + kScaleBarRise);
    const double room = layout.frame.bottom - band - top;
    if (room < kAreaStep) return std::nullopt;
    return std::floor(room / kAreaStep) * kAreaStep;
  };

  layout.blank =
      FlatBlankOf(design.trueCircle,
                  ProfileInputsOf(design.texts, AngleFromText(design.texts.角度)), design.bend.k);

  if (!AnyOverflow(design)) {
    const Extent extent = ProfileExtent(design);
    const bool blankFinite = std::isfinite(layout.blank.length);
    for (const DrawingScale scale : kReportScales) {
      if (!extent.finite || !blankFinite) break;
      const std::optional<double> height = heightAt(scale);
      if (!height) continue;
      // On paper, the profile about the origin at the graph paper's centre, and the blank
      // from its left edge.
      if (OnPaper(extent.HalfWidth(), scale) <= width / 2 &&
          OnPaper(extent.HalfHeight(), scale) <= *height / 2 &&
          OnPaper(std::fabs(layout.blank.length), scale) <= width) {
        layout.scale = scale;
        break;
      }
    }
  }
  const DrawingScale scale = layout.scale.value_or(DrawingScale{});
  const double height = heightAt(scale).value_or(kAreaStep);
  layout.drawingArea = {left, top, left + width, top + height};
  layout.gridView = PaperView(layout.drawingArea, kTwipsPerMm);
  layout.view = PaperView(layout.drawingArea, OnPaper(kTwipsPerMm, scale));

  const double stripTop = layout.drawingArea.bottom + kBlankGap;
  layout.blankStrip = {left, stripTop, left + OnPaper(std::max(layout.blank.length, 0.0), scale),
                       stripTop + (layout.scale ? OnPaper(blankWidth, scale) : 0.0)};
  layout.lengthLabel = {left, stripTop - 4};
  // Bend lines left out leave their distances out too.
  if (extras.bendLines != BendLines::None)
    layout.bendLabels = PlaceBendLabels(layout.blank, layout.blankStrip, scale,
                                        layout.frame.left + 1, layout.titleBlock.left - 1);
  const double barY = layout.frame.bottom - kScaleBarRise;
  layout.scaleBar = {{left, barY}, {left + kScaleBarMm, barY}, kScaleBarLineMm};
  return layout;
}

void DrawReport(PageCanvas& canvas, const DesignRecord& design, std::string_view dateTime,
                const ReportExtras& extras) {
  const ReportLayout layout = LayOutReport(design, canvas.PageSize(), extras);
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
      layout.scale ? "尺度 " + ScaleText(*layout.scale) : std::string("尺度 —");

  // The frame and the title column: the heading, the inputs and the results.
  rect(frame, kFrameLineMm);
  const RectMm& title = layout.titleBlock;
  line(title.left, frame.top, title.left, frame.bottom, kFrameLineMm);
  const double tx = title.left + 3, valueRight = title.right - 9;
  const double unitX = valueRight + 1.5;
  double y = frame.top + kHeadingDrop;
  text(tx, y, kReportHeading, 11, TextAlign::Left, true);
  const std::vector<DesignRow> rows = DesignRows(design);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (RuleBefore(i)) {
      y += kRuleGap;
      line(title.left, y, title.right, y, kThinLineMm);
    }
    y += kRowStep;
    text(tx, y, rows[i].caption, 9);
    // An angle with its deviation in degrees and minutes takes its own marks: "60° ±0°30′".
    const bool angle = design.tolerances && design.tolerances->angle &&
                       rows[i].caption == DimensionCaption(TolerancedDimension::Angle);
    const std::string value =
        ToleranceValueText(design, rows[i].caption, angle ? rows[i].value + "°" : rows[i].value);
    text(valueRight, y, value, 9, TextAlign::Right);
    if (!rows[i].unit.empty() && !angle) text(unitX, y, rows[i].unit, 9);
  }
  y += kRuleGap;
  line(title.left, y, title.right, y, kThinLineMm);
  // The notes (the chain, the tolerances' warnings), then each of the design's warnings in a
  // frame of its own above the graph paper, its lines broken between phrases.
  for (std::size_t i = 0; i < layout.noteLines.size(); ++i)
    text(tx, layout.noteBaselines[i], layout.noteLines[i], kNotePoints);
  if (!layout.noteBaselines.empty()) y = layout.noteBaselines.back();
  for (const WarningBox& box : layout.warnings) {
    rect(box.frame, kFrameLineMm);
    for (std::size_t i = 0; i < box.lines.size(); ++i)
      text(box.frame.left + kWarningPad, box.baselines[i], box.lines[i], kWarningPoints,
           TextAlign::Left, true);
  }
  // The set: a row a figure, for one plate and for the set, as far as the column has room.
  if (design.job) {
    const double plateRight = title.left + 31;
    y += 1;
    bool heading = true;
    for (const JobRow& row : JobRows(*design.job)) {
      y += kNoteLineMm;
      if (y > layout.signatures.top - 2) break;
      text(tx, y, row.caption, kNotePoints, TextAlign::Left, heading);
      text(plateRight, y, row.plate, kNotePoints, TextAlign::Right);
      text(valueRight, y, row.set, kNotePoints, TextAlign::Right);
      if (!row.unit.empty()) text(unitX, y, row.unit, kNotePoints);
      heading = false;
    }
  }

  // The title block at the column's foot: a label at each box's upper left, its value beside or
  // below it; the boxes of 作成 and 検図 are left empty to sign.
  const RectMm& block = layout.signatures;
  const std::vector<TitleBlockRow> blockRows = TitleBlockRows(design, ProgramText(extras));
  const double labelWidth = 12, middle = (block.left + block.right) / 2;
  line(block.left, block.top, block.right, block.top, kFrameLineMm);
  double rowTop = block.top;
  for (std::size_t i = 0; i < blockRows.size(); ++i) {
    const double top = rowTop, bottom = top + blockRows[i].height;
    rowTop = bottom;
    if (i + 1 < blockRows.size()) line(block.left, bottom, block.right, bottom, kThinLineMm);
    const std::string& label = blockRows[i].text;
    if (i < 3) {
      const double baseline = bottom - (bottom - top - 3) / 2;
      text(block.left + 1.5, baseline, label, 8);
      line(block.left + labelWidth, top, block.left + labelWidth, bottom, kThinLineMm);
      std::string value = i == 0         ? extras.drawingNumber
                          : i == 1       ? std::string(dateTime)
                          : layout.scale ? ScaleText(*layout.scale)
                                         : std::string("—");
      text(block.left + labelWidth + 2, baseline, std::move(value), 9);
    } else if (i == 3) {
      line(middle, top, middle, bottom, kThinLineMm);
      text(block.left + 1.5, top + 3.5, "作成", 8);
      text(middle + 1.5, top + 3.5, "検図", 8);
    } else if (i + 1 < blockRows.size()) {
      // The neutral-line rule and the tolerance notes, set small enough to fit.
      text(block.left + 1.5, bottom - 1.8, label,
           FittedPoints(label, block.right - block.left - 3, 8));
    } else {
      text(block.left + 1.5, bottom - 1.8, label, 8);
    }
  }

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

  // The flat blank: its developed length (the window's text, named as the result is), its
  // width when given, the strip or its line, and each bend line as chosen (across the strip,
  // ticks at its edges, or none) with its distance from the left end, led out to its label
  // where the labels had to move apart.
  const RectMm& strip = layout.blankStrip;
  std::string length =
      "中立軸 " + ToleranceValueText(design, "中立軸", design.results.中立軸) + " mm（展開長）";
  if (extras.blankWidth > 0 && std::isfinite(extras.blankWidth)) {
    length += "  板幅 " + Str(extras.blankWidth);
    if (design.tolerances && design.tolerances->blankWidth)
      length +=
          " " + DeviationText(design.tolerances->blankWidth->deviation, ToleranceKind::Linear);
    length += " mm";
  }
  text(layout.lengthLabel.x, layout.lengthLabel.y, length, 9);
  if (layout.scale && layout.blank.length > 0) {
    const bool hasWidth = strip.Height() > 0;
    if (hasWidth)
      rect(strip, kProfilePenMm);
    else
      line(strip.left, strip.top, strip.right, strip.top, kProfilePenMm);
    // As the CAD drawing's: at most a third of the width.
    const double tick = std::min(OnPaper(kBendTickOnPlateMm, *layout.scale), strip.Height() / 3);
    for (const BendLabel& label : layout.bendLabels) {
      const double x = label.bendX, below = strip.bottom + kBendTickMm;
      if (!hasWidth) {
        line(x, strip.top - kMarkHalf, x, below, kThinLineMm);  // a mark across the line
      } else if (extras.bendLines == BendLines::Ticks) {
        line(x, strip.top, x, strip.top + tick, kThinLineMm);
        line(x, strip.bottom - tick, x, below, kThinLineMm);
      } else {
        line(x, strip.top, x, below, kThinLineMm);
      }
      line(x, below, label.at.x, strip.bottom + kLeaderDrop, kThinLineMm);
      text(label.at.x, label.at.y, label.text, kBendLabelPoints, TextAlign::Centre);
    }
  }

  // The scale bar: kScaleBarMm of paper at every scale, with ticks every 10 mm, its ends marked
  // by ticks that cross it, and 0, 50 and 100 mm under their ticks; beside it the scale and,
  // at any other than 1:1, what length of the plate the bar stands for.
  const PageLine& bar = layout.scaleBar;
  canvas.Line(bar);
  for (int k = 0; k <= 10; ++k) {
    const double x = bar.from.x + k * kScaleBarMm / 10;
    const bool end = k == 0 || k == 10;
    const double tick = k % 5 == 0 ? 3.0 : 1.8;
    line(x, end ? bar.from.y - 2.5 : bar.from.y, x, bar.from.y + tick, kThinLineMm);
  }
  for (const int mm : kScaleBarLabels) {
    const std::string label = mm == kScaleBarMm ? std::to_string(mm) + " mm" : std::to_string(mm);
    text(bar.from.x + mm, bar.from.y + 7, label, 9, TextAlign::Centre);
  }
  text(bar.to.x + 8, bar.from.y + 1.5, scaleText, 11, TextAlign::Left, true);
  if (layout.scale && *layout.scale != DrawingScale{})
    text(bar.to.x + 8, bar.from.y + 7,
         "= 実寸 " + Str(kScaleBarMm * layout.scale->plate / layout.scale->paper) + " mm", 9);

  if (!design.material.empty()) {
    canvas.NewPage();
    DrawProcessPage(canvas, design, dateTime, extras);
  }
}

}  // namespace liner
