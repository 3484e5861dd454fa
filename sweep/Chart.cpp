// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/Chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Text.h"

namespace liner {
namespace {

// Turns a sweep's steps into a picture of line charts, one panel per chosen result and a legend
// beneath them. Steps are fed one at a time to ChartData::Add, which folds them into a bounded
// number of buckets per result, so a long sweep costs no more to keep or draw than a short one.
// ChartPicture then reads the buckets: it fixes a panel's ranges first, since the mapping from
// values to pixels rests on them, then lays down axes, series and the design's marker in that
// order. An overflowing result travels as a NaN y from Add to the drawing, where it breaks the
// line and becomes a cross.
constexpr Rgb kInk{0, 0, 0};
constexpr Rgb kFrame{96, 96, 96};
constexpr Rgb kGrid{224, 224, 224};
constexpr Rgb kSeries{0, 0, 160};
constexpr Rgb kCurrent{0, 128, 0};
constexpr Rgb kOverflow{204, 0, 0};
constexpr Rgb kWarning{255, 214, 153};

// The plot area of a panel, pixels from its corner.
constexpr double kLeft = 74, kRight = 18, kTop = 34, kBottom = 50;

// Stands for the y of a result that is not a number; Series tests for it with isnan.
double NaN() { return std::numeric_limits<double>::quiet_NaN(); }

}  // namespace

// Gives at most four points, in step order. The pointers lead into the bucket itself, so they hold
// just as long as it is neither changed nor moved.
std::vector<const ChartPoint*> ChartBucket::Points() const {
  std::vector<const ChartPoint*> points;
  // A negative step marks a slot not filled yet: a bucket whose results all overflowed has a first
  // and a last but no low or high.
  for (const ChartPoint* p : {&first, &low, &high, &last})
    if (p->step >= 0) points.push_back(p);
  std::sort(points.begin(), points.end(),
            [](const ChartPoint* a, const ChartPoint* b) { return a->step < b->step; });
  // One step may fill several slots: in a bucket of a single number all four are that step, and
  // one point is left. The sort before has put equal steps side by side, as unique needs.
  points.erase(
      std::unique(points.begin(), points.end(),
                  [](const ChartPoint* a, const ChartPoint* b) { return a->step == b->step; }),
      points.end());
  return points;
}

ChartData::ChartData(const SweepPlan& plan, ChartOptions options)
    : plan_(plan), options_(std::move(options)) {
  // The default must be filled in before the buckets are sized, as there is one row of buckets per
  // result.
  if (options_.results.empty())
    for (const ResultColumn& result : kResultColumns) options_.results.push_back(&result);
  // A sweep of no more than kChartBuckets steps gets a bucket for each step. Add works out the
  // same number and must stay in line with this.
  const long buckets = std::min(plan.steps, kChartBuckets);
  buckets_.assign(options_.results.size(),
                  std::vector<ChartBucket>(static_cast<std::size_t>(buckets)));
}

// Steps are to come in rising order: first and last are simply the earliest and latest added, and
// Series takes the ends of a warning band from them.
void ChartData::Add(const SweepStep& step) {
  const long buckets = std::min(plan_.steps, kChartBuckets);
  // Scales the step's index down to a bucket, rounding down: with 10 steps over 4 buckets, step 9
  // goes to 9 * 4 / 10 = 3, the last one. An index below the number of steps thus stays within the
  // buckets. The product is taken in SweepWide, as it could exceed a long.
  const auto at = static_cast<std::size_t>(
      plan_.steps <= kChartBuckets
          ? step.index
          : static_cast<long>(static_cast<SweepWide>(step.index) * buckets / plan_.steps));
  const double x = Val(step.text);
  for (std::size_t panel = 0; panel < options_.results.size(); ++panel) {
    ChartBucket& bucket = buckets_[panel][at];
    const std::string& text = step.results.*options_.results[panel]->text;
    const bool number = IsResultNumber(text);
    ChartPoint point{step.index, x, number ? Val(text) : NaN(), step.text, text};
    bucket.overflow = bucket.overflow || !number;
    bucket.warned = bucket.warned || step.Warned();
    // Overflows stay out of low and high, so the NaN does not reach the y range. Of equal values
    // the earliest step is kept, the comparisons being strict.
    if (number) {
      if (bucket.low.step < 0 || point.y < bucket.low.y) bucket.low = point;
      if (bucket.high.step < 0 || point.y > bucket.high.y) bucket.high = point;
    }
    if (bucket.first.step < 0) bucket.first = point;
    // The move comes last because the slots above copy from the same point.
    bucket.last = std::move(point);
  }
}

// Picks the smallest step of 1, 2 or 5 times a power of ten that cuts the span into at most
// `count` parts. For 0 to 100 and a count of 6, raw is 16.7 and magnitude 10; 10 is too small, 20
// will do, and the ticks are 0, 20, ... 100.
AxisTicks TicksOf(double low, double high, int count) {
  AxisTicks ticks;
  const double span = high - low;
  // Written as a negation so that a NaN span is turned away too; the axis then has no ticks.
  if (!(span > 0) || !std::isfinite(span) || count < 1) return ticks;
  const double raw = span / count;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = magnitude;
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * magnitude;
    if (step >= raw) break;
  }
  // Decimals enough to show the step: 0.05 has a logarithm of about -1.3, floored to -2, so two
  // decimals; 20 needs none. The 1e-9 keeps a power of ten whose logarithm comes out a hair low
  // from gaining a decimal.
  ticks.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
  // Ticks are multiples of the step counted by k, not a running sum, so rounding errors do not
  // pile up. The small allowances keep a tick that falls on either end of the range.
  for (double k = std::ceil(low / step - 1e-9); k * step <= high + step * 1e-9; ++k)
    ticks.values.push_back(k * step + 0.0);  // + 0.0: no tick at -0
  return ticks;
}

std::string TickText(double value, int decimals) {
  // In fixed notation a double may have 309 digits before its point.
  char buffer[400];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, end.ptr);
  // A small negative value can round to zero and keep its sign: -0.004 at two decimals is "-0.00",
  // which becomes "0.00".
  if (text.find_first_not_of("-0.") == std::string::npos && text.starts_with('-')) text.erase(0, 1);
  return text;
}

namespace {

// A tick's label: its text, or where the axis's labels would be too wide for the panel's
// margin (a plate a million times too large), its short form with an exponent.
std::string TickLabel(double value, int decimals, bool shortForm) {
  if (!shortForm) return TickText(value, decimals);
  // The value's shortest text at four significant digits, with its exponent: "8e+12".
  char buffer[64];
  // The general format turns to an exponent from 10000 up at this precision: 2500 stays "2500",
  // 25000 becomes "2.5e+04".
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
  return std::string(buffer, end.ptr);
}

struct Panel {
  double left, right, top, bottom;  // the plot area, pixels of the picture
  double xLow, xHigh, yLow, yHigh;
  // Both mappings divide by the width of their range, which must not be zero.
  double X(double x) const { return left + (x - xLow) / (xHigh - xLow) * (right - left); }
  // Pixels count downwards, so the value is taken up from the bottom: with the plot from 34 to 234
  // and a range of 0 to 10, 10 lands at 34, 5 at 134 and 0 at 234.
  double Y(double y) const { return bottom - (y - yLow) / (yHigh - yLow) * (bottom - top); }
};

PictureItem LineItem(PicturePoint a, PicturePoint b, Rgb colour, double width = 1,
                     bool dashed = false) {
  PictureItem item;
  item.kind = PictureItem::Kind::Line;
  item.points = {a, b};
  item.colour = colour;
  item.width = width;
  item.dashed = dashed;
  return item;
}

PictureItem TextItem(PicturePoint at, std::string text, double size,
                     PictureAnchor anchor = PictureAnchor::Start, Rgb colour = kInk) {
  PictureItem item;
  item.kind = PictureItem::Kind::Text;
  item.points = {at};
  item.text = std::move(text);
  item.size = size;
  item.anchor = anchor;
  item.colour = colour;
  return item;
}

// The result starts with a blank so that it can be appended to a name as it is. Degrees are the
// one unit with a word for each language.
std::string UnitText(std::string_view unit, bool english) {
  if (unit.empty()) return {};
  if (unit == "度") return english ? " (degrees)" : " (度)";
  return " (" + std::string(unit) + ")";
}

// The range of the finite results of a panel, with room above and below.
void YRange(const std::vector<ChartBucket>& buckets, double& low, double& high) {
  // Starting from an inverted range leaves low above high when no bucket holds a number, which is
  // the case tested below.
  low = std::numeric_limits<double>::infinity();
  high = -low;
  for (const ChartBucket& bucket : buckets) {
    if (bucket.low.step >= 0) low = std::min(low, bucket.low.y);
    if (bucket.high.step >= 0) high = std::max(high, bucket.high.y);
  }
  // With no number to show, a range of 0 to 1 still lets the axes be drawn and the overflows
  // marked.
  if (!(low <= high)) {
    low = 0;
    high = 1;
    return;
  }
  // Results of 10 to 30 get a range of 9 to 31. A constant result has no spread to take 5 % of, so
  // it gets 1 % of its size or at least 0.5: 20 gives 19.5 to 20.5, 1000 gives 990 to 1010. The
  // range is thus wider than zero, as Panel::Y needs.
  const double pad = high > low ? (high - low) * 0.05 : std::max(std::fabs(low) * 0.01, 0.5);
  low -= pad;
  high += pad;
}

void Axes(const Panel& p, PictureGroup& group, const std::string& xLabel, const std::string& yLabel,
          const std::string& title) {
  const AxisTicks xs = TicksOf(p.xLow, p.xHigh, 6), ys = TicksOf(p.yLow, p.yHigh, 5);
  // Labels of more than 9 characters would not fit the margin beside the y axis, nor stand
  // apart along the x axis.
  const auto tooWide = [](const AxisTicks& ticks) {
    return std::any_of(ticks.values.begin(), ticks.values.end(),
                       [&](double v) { return TickText(v, ticks.decimals).size() > 9; });
  };
  // Decided for a whole axis, so that one long label gives its neighbours the short form too.
  const bool shortX = tooWide(xs), shortY = tooWide(ys);
  for (const double v : xs.values) {
    const double x = p.X(v);
    group.items.push_back(LineItem({x, p.top}, {x, p.bottom}, kGrid));
    PictureItem tick = LineItem({x, p.bottom}, {x, p.bottom + 5}, kFrame);
    // The data keeps the full fixed text even where the label beside the tick is shortened.
    tick.data = {{"axis", "x"}, {"value", TickText(v, xs.decimals)}};
    group.items.push_back(std::move(tick));
    group.items.push_back(
        TextItem({x, p.bottom + 18}, TickLabel(v, xs.decimals, shortX), 11, PictureAnchor::Middle));
  }
  for (const double v : ys.values) {
    const double y = p.Y(v);
    group.items.push_back(LineItem({p.left, y}, {p.right, y}, kGrid));
    PictureItem tick = LineItem({p.left - 5, y}, {p.left, y}, kFrame);
    tick.data = {{"axis", "y"}, {"value", TickText(v, ys.decimals)}};
    group.items.push_back(std::move(tick));
    group.items.push_back(
        TextItem({p.left - 8, y + 4}, TickLabel(v, ys.decimals, shortY), 11, PictureAnchor::End));
  }
  // The frame over the grid.
  group.items.push_back(LineItem({p.left, p.top}, {p.right, p.top}, kFrame));
  group.items.push_back(LineItem({p.right, p.top}, {p.right, p.bottom}, kFrame));
  group.items.push_back(LineItem({p.right, p.bottom}, {p.left, p.bottom}, kFrame));
  group.items.push_back(LineItem({p.left, p.bottom}, {p.left, p.top}, kFrame));
  PictureItem heading =
      TextItem({(p.left + p.right) / 2, p.top - 12}, title, 14, PictureAnchor::Middle);
  heading.bold = true;
  group.items.push_back(std::move(heading));
  group.items.push_back(
      TextItem({(p.left + p.right) / 2, p.bottom + 38}, xLabel, 12, PictureAnchor::Middle));
  PictureItem y =
      TextItem({p.left - 56, (p.top + p.bottom) / 2}, yLabel, 12, PictureAnchor::Middle);
  y.vertical = true;
  group.items.push_back(std::move(y));
}

PictureItem Dot(const Panel& p, const ChartPoint& point) {
  PictureItem dot;
  dot.kind = PictureItem::Kind::Dot;
  dot.points = {{p.X(point.x), p.Y(point.y)}};
  dot.colour = kSeries;
  dot.size = 2.5;
  // Carries the texts the sweep gave for the step, not the numbers parsed from them, so no digits
  // change.
  dot.data = {{"step", std::to_string(point.step)}, {"x", point.xText}, {"y", point.yText}};
  return dot;
}

// The panel's series: the polylines through its points whose results are numbers (broken
// where one overflows), its dots, its bands of warnings and its marks of overflows.
void Series(const Panel& p, const std::vector<ChartBucket>& buckets, long steps,
            PictureGroup& group) {
  // Half the distance between two steps, at least half a pixel: the band of one step.
  const double half = std::max((p.right - p.left) / (2.0 * static_cast<double>(steps - 1)), 0.5);
  for (const ChartBucket& bucket : buckets) {
    // A band spans its bucket from the first step to the last, even if just one step between them
    // warned.
    if (!bucket.warned || bucket.first.step < 0) continue;
    PictureItem band;
    band.kind = PictureItem::Kind::Rect;
    // Half a step is added on both sides and cut at the frame, so the bands of the first and last
    // steps do not run into the margins.
    band.points = {{std::max(p.left, p.X(bucket.first.x) - half), p.top},
                   {std::min(p.right, p.X(bucket.last.x) + half), p.bottom}};
    band.fill = kWarning;
    band.data = {{"kind", "warning"}, {"step", std::to_string(bucket.first.step)}};
    // Put in front of what Axes has already added, so that the grid, frame and series are drawn
    // over the band and not hidden by it.
    group.items.insert(group.items.begin(), std::move(band));
  }
  PictureItem line;
  line.kind = PictureItem::Kind::Polyline;
  line.colour = kSeries;
  line.width = 1.5;
  // Ends the current stretch of line. One point alone makes no line and shows just as a dot, if
  // the sweep is short enough for dots. The item is copied and only its points cleared, so the
  // next stretch keeps the colour and width.
  const auto flush = [&] {
    if (line.points.size() >= 2) group.items.push_back(line);
    line.points.clear();
  };
  // Held back until the lines are in the group, so that dots and crosses lie over them.
  std::vector<PictureItem> marks;
  for (const ChartBucket& bucket : buckets) {
    for (const ChartPoint* point : bucket.Points()) {
      if (std::isnan(point->y)) {
        flush();
        PictureItem cross;
        cross.kind = PictureItem::Kind::Cross;
        // An overflow has no y to be placed by, so its cross stands just under the top of the
        // plot.
        cross.points = {{p.X(point->x), p.top + 6}};
        cross.colour = kOverflow;
        cross.width = 1.5;
        cross.size = 4;
        cross.data = {
            {"kind", "overflow"}, {"step", std::to_string(point->step)}, {"x", point->xText}};
        marks.push_back(std::move(cross));
        continue;
      }
      line.points.push_back({p.X(point->x), p.Y(point->y)});
      if (steps <= kChartDots) marks.push_back(Dot(p, *point));
    }
  }
  flush();
  for (PictureItem& mark : marks) group.items.push_back(std::move(mark));
}

// A text's width, estimated for the IPA proportional Gothic font: a Latin character 0.6 of the
// size, a Japanese one the whole size.
double TextWidth(std::string_view text, double size) {
  double width = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      width += 0.6 * size;
    else if ((byte & 0xC0) == 0xC0)
      width += size;
  }
  return width;
}

// x runs along the row: a sample is drawn at it, x moves past the sample, and the label moves it
// on by its estimated width and a gap of 16. The samples' colours and strokes repeat those of the
// panels and must be changed together with them.
void Legend(double top, bool english, PictureGroup& group) {
  double x = 16;
  const double y = top + 19;
  const auto label = [&](const std::string& text) {
    group.items.push_back(TextItem({x, y}, text, 11));
    x += 16 + TextWidth(text, 11);
  };
  group.items.push_back(LineItem({x, y - 4}, {x + 18, y - 4}, kSeries, 1.5));
  x += 24;
  label(english ? "result" : "結果");
  group.items.push_back(LineItem({x, y - 10}, {x, y + 2}, kCurrent, 1.5, true));
  x += 8;
  label(english ? "the design's value" : "設計の値");
  PictureItem cross;
  cross.kind = PictureItem::Kind::Cross;
  cross.points = {{x + 4, y - 4}};
  cross.colour = kOverflow;
  cross.width = 1.5;
  cross.size = 4;
  group.items.push_back(std::move(cross));
  x += 14;
  label(english ? "overflow" : "オーバーフロー");
  PictureItem band;
  band.kind = PictureItem::Kind::Rect;
  band.points = {{x, y - 11}, {x + 14, y + 2}};
  band.fill = kWarning;
  group.items.push_back(std::move(band));
  x += 20;
  label(english ? "warning" : "警告");
}

}  // namespace

Picture ChartPicture(const ChartData& data) {
  const ChartOptions& options = data.options();
  const SweepPlan& plan = data.plan();
  const SweepVariable& v = *plan.variable;
  const std::size_t panels = options.results.size();
  // At least one column and no more than there are panels, so a single result does not leave half
  // the picture empty; two where the options name no number.
  const std::size_t columns = std::max<std::size_t>(
      1, std::min(panels, options.columns > 0 ? options.columns : std::size_t{2}));
  // Rounded up: five panels in two columns take three rows.
  const std::size_t rows = (panels + columns - 1) / columns;
  Picture picture;
  picture.width = kChartPanelWidth * static_cast<double>(columns);
  picture.height = kChartPanelHeight * static_cast<double>(rows) + kChartLegendHeight;
  // The ends of the x axis are parsed from the plan's step texts, as Add parses a step's x from
  // its text.
  const double xLow = Val(plan.Text(0)), xHigh = Val(plan.Text(plan.steps - 1));
  const std::string xLabel =
      std::string(options.english ? v.name : v.caption) + UnitText(v.unit, options.english);
  for (std::size_t i = 0; i < panels; ++i) {
    const ResultColumn& result = *options.results[i];
    const std::size_t row = i / columns, column = i % columns;  // whole panels
    const double ox = kChartPanelWidth * static_cast<double>(column);
    const double oy = kChartPanelHeight * static_cast<double>(row);
    // The y range of 0 to 1 is a placeholder that YRange overwrites; that must happen before
    // anything is placed by p.Y.
    Panel p{ox + kLeft, ox + kChartPanelWidth - kRight,
            oy + kTop,  oy + kChartPanelHeight - kBottom,
            xLow,       xHigh,
            0,          1};
    YRange(data.Buckets(i), p.yLow, p.yHigh);
    PictureGroup group;
    // The id takes the English name in both languages, so it does not change with the language of
    // the labels.
    group.id = "panel-" + std::string(result.english);
    const std::string name(options.english ? result.english : result.caption);
    Axes(p, group, xLabel, name + UnitText(result.unit, options.english), name);
    // Must follow Axes, whose items the bands are put beneath and the lines above.
    Series(p, data.Buckets(i), plan.steps, group);
    // A design value outside the swept range gets no marker, as its line would fall outside the
    // frame.
    if (options.current && *options.current >= xLow && *options.current <= xHigh) {
      const double x = p.X(*options.current);
      PictureItem marker = LineItem({x, p.top}, {x, p.bottom}, kCurrent, 1.5, true);
      marker.data = {{"current", Str(*options.current)}};
      group.items.push_back(std::move(marker));
      group.items.push_back(TextItem(
          {x + 4, p.bottom - 6}, (options.english ? "design " : "設計 ") + Str(*options.current),
          11, PictureAnchor::Start, kCurrent));
    }
    picture.groups.push_back(std::move(group));
  }
  PictureGroup legend;
  legend.id = "legend";
  Legend(kChartPanelHeight * static_cast<double>(rows), options.english, legend);
  picture.groups.push_back(std::move(legend));
  return picture;
}

}  // namespace liner
