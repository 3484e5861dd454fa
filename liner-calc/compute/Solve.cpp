// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/compute/Solve.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/Text.h"

namespace liner::cli {
namespace {

// A result, as the window shows it, to the thousandth; none for a text that is no number.
std::optional<long long> Thousandths(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 9e15) return std::nullopt;
  return std::llround(value * 1000);
}

// `x` with `decimals` decimals, as a field holds it: digits and at most one point.
std::string Fixed(double x, int decimals) {
  char buffer[64];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
  return std::string(buffer, end.ptr);
}

class Search {
 public:
  Search(const Design& design, std::string_view zoom, const InputField& variable,
         const ResultColumn& result, double target)
      : design_(design),
        zoom_(zoom),
        variable_(variable),
        result_(result),
        target_(*Thousandths(target)),
        targetValue_(target) {}

  struct Point {
    double x;
    std::string resultText;
    double value;  // Val of the result text, NaN when it is not numeric
    bool hits;
  };

  Point At(const std::string& text) {
    Design trial = design_;
    trial.texts.*variable_.text = text;
    const Outcome outcome = Compute(trial, zoom_);
    Point point{Val(text), outcome.results.*result_.text, std::numeric_limits<double>::quiet_NaN(),
                false};
    if (const auto value = StrictVal(point.resultText)) {
      point.value = *value;
      point.hits = Thousandths(*value) == target_;
    }
    return point;
  }
  Point At(double x) { return At(Str(x)); }

  // Below (-1), above (+1) or at (0) the target; NaN for a text that is no number.
  double Side(const Point& p) const {
    if (p.hits) return 0;
    return std::isnan(p.value) ? p.value : (p.value < targetValue_ ? -1 : 1);
  }

  // The shortest text near `x` that hits the target, trying fewer decimals first.
  std::optional<std::string> ShortestNear(double x, SolveRange range) {
    for (int decimals = 0; decimals <= kCandidateDecimals; ++decimals) {
      const double scale = std::pow(10.0, decimals);
      std::optional<std::string> best;
      double bestDistance = 0;
      for (const double c : {std::floor(x * scale) / scale, std::ceil(x * scale) / scale}) {
        if (c < range.low || c > range.high) continue;
        const std::string text = Fixed(c, decimals);
        if (!At(text).hits) continue;
        if (!best || std::fabs(c - x) < bestDistance) best = text, bestDistance = std::fabs(c - x);
      }
      if (best) return best;
    }
    return std::nullopt;
  }

  // A point that hits the target between a and b, where the result crosses it, by bisection.
  std::optional<double> Bisect(Point a, Point b) {
    for (int i = 0; i < kBisections; ++i) {
      const double middle = a.x + (b.x - a.x) / 2;
      if (!(middle > a.x && middle < b.x)) break;  // no double left between them
      const Point m = At(middle);
      if (m.hits) return m.x;
      if (std::isnan(m.value)) return std::nullopt;
      if (Side(m) == Side(a))
        a = m;
      else
        b = m;
    }
    return std::nullopt;
  }

 private:
  const Design& design_;
  std::string_view zoom_;
  const InputField& variable_;
  const ResultColumn& result_;
  long long target_;
  double targetValue_;
};

}  // namespace

SolveRange DefaultRange(const InputField& variable) {
  if (variable.text == &FieldTexts::角度) return {0, 180};
  if (variable.text == &FieldTexts::偏芯量) return {0, 100};
  if (variable.text == &FieldTexts::ライナー厚) return {0, 100};
  if (variable.text == &FieldTexts::半径R) return {0, 500};
  return {0, 1000};  // the straight part
}

bool IsSolveVariable(const InputField& field) { return field.text != &FieldTexts::PCD; }

Solution Solve(const Design& design, std::string_view zoom, const InputField& variable,
               const ResultColumn& result, double target, SolveRange range) {
  Search search(design, zoom, variable, result, target);
  Solution solution;
  std::vector<Search::Point> points;
  points.reserve(kScanSteps + 1);
  for (int i = 0; i <= kScanSteps; ++i) {
    const double x =
        i == kScanSteps ? range.high : range.low + (range.high - range.low) * i / kScanSteps;
    points.push_back(search.At(x));
  }
  double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
  bool varies = false;
  for (const Search::Point& p : points) {
    varies = varies || p.resultText != points.front().resultText;
    if (!std::isnan(p.value)) {
      if (p.value < lowest) lowest = p.value, solution.low = p.resultText;
      if (p.value > highest) highest = p.value, solution.high = p.resultText;
    }
  }
  // A result that shows one text throughout the range: no solution, unless that text is the
  // target, where the smallest value of the range is one (found below as a run of hits).
  if (!varies && !points.front().hits) {
    solution.kind = Solution::Kind::Independent;
    solution.low = solution.high = points.front().resultText;
    return solution;
  }

  // The places where the result reaches the target, lowest first: a run of samples that hit
  // it, or an interval across which it passes from one side to the other.
  bool found = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::optional<double> near;
    if (points[i].hits) {
      if (i > 0 && points[i - 1].hits) continue;  // the same run
      near = points[i].x;
    } else if (i > 0 && !points[i - 1].hits) {
      const double a = search.Side(points[i - 1]), b = search.Side(points[i]);
      if (std::isnan(a) || std::isnan(b) || a == b) continue;
      near = search.Bisect(points[i - 1], points[i]);
    }
    if (!near) continue;
    std::optional<std::string> text = search.ShortestNear(*near, range);
    if (!text) text = Str(*near);
    if (found) {
      solution.othersExist = true;
      break;
    }
    found = true;
    solution.kind = Solution::Kind::Found;
    solution.text = *text;
  }
  if (found) {
    Design solved = design;
    solved.texts.*variable.text = solution.text;
    solution.outcome = Compute(solved, zoom);
  }
  return solution;
}

}  // namespace liner::cli
