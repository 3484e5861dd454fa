// SPDX-License-Identifier: GPL-3.0-or-later
// The recalculation cycle the window runs on every change, the one of cycle/: clear, graph paper,
// profile, axes and the six results, painted at 15 twips per pixel into a screen-sized buffer.
// Measured at the starting view and at the extremes: the largest inputs a person can type, and a
// view a hundred zooms in (or as far as the zoom bounds allow). Then, at the end of this file,
// the steps a user waits for, each beside the clear of the window's own back buffer.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Controls.h"
#include "app/Form1.h"
#include "bench/WindowSession.h"
#include "cycle/Cycle.h"
#include "platform/qt/PainterSurface.h"
#include "tests/support/WorkedExample.h"

namespace liner {
namespace {

FieldTexts Largest() {
  FieldTexts t;
  t.偏芯量 = "999999";
  t.半径R = "999999";
  t.角度 = "999999";
  t.ライナー厚 = "999999";
  t.直線部 = "999999";
  t.PCD = "999999999";
  return t;
}

ViewState ZoomedIn(int times) {
  ViewState v;
  for (int i = 0; i < times; ++i) Zoom(v, kZoomInFactor);
  return v;
}

// The one window-sized buffer every case draws on and the floor clears: the same memory for
// all, so that the cycle and its floor meet the same caches and pages.
QImage& Buffer() {
  static QImage image(1920, 1080, QImage::Format_RGB32);
  return image;
}

// `plain`: the surface's reference path, every line through the cosmetic pen and the whole
// buffer cleared every cycle: the figures the spans and the partial clear are measured against.
void RunCycles(benchmark::State& bench, const FieldTexts& texts, const ViewState& view,
               bool trueCircle, bool plain = false) {
  QImage& image = Buffer();
  CycleState state;
  state.view = view;
  state.角度 = AngleFromText(texts.角度);
  image.fill(Qt::black);
  PixelArea drawn(image.rect());  // as the window: each cycle clears what the one before lit
  for (auto _ : bench) {
    PainterSurface surface(image, QSizeF(image.size()));
    surface.SetReferenceLines(plain);
    if (!plain) surface.SetClearArea(drawn);
    benchmark::DoNotOptimize(計算(surface, trueCircle, texts, state));
    drawn = surface.Drawn();
  }
}

void BM_Cycle(benchmark::State& bench, const FieldTexts& texts, int zoomIns, bool trueCircle) {
  RunCycles(bench, texts, ZoomedIn(zoomIns), trueCircle);
}

#if LINER_RASTER_ACCELERATOR
// The raster accelerator's self-check, which the first cycle of a process runs once: its small
// pattern drawn with the accelerator and through QPainter alone, and compared.
void BM_RasterSelfCheck(benchmark::State& bench) {
  for (auto _ : bench) benchmark::DoNotOptimize(RasterAccelerator::SelfCheck());
}
BENCHMARK(BM_RasterSelfCheck)->Unit(benchmark::kMicrosecond);
#endif

// The floor of a cycle: clearing the same buffer with QPainter::fillRect, nothing drawn.
void BM_Clear(benchmark::State& bench) {
  QImage& image = Buffer();
  for (auto _ : bench) {
    QPainter painter(&image);
    painter.fillRect(QRectF(0, 0, 1920, 1080), Qt::black);
  }
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);

ViewState ZoomedOut(int times) {
  ViewState v;
  for (int i = 0; i < times; ++i) Zoom(v, kZoomOutFactor);
  return v;
}

void BM_CycleOut(benchmark::State& bench, const FieldTexts& texts, int zoomOuts, bool trueCircle) {
  RunCycles(bench, texts, ZoomedOut(zoomOuts), trueCircle);
}

void BM_PlainCycle(benchmark::State& bench, const FieldTexts& texts, int zooms, bool trueCircle) {
  RunCycles(bench, texts, zooms < 0 ? ZoomedOut(-zooms) : ZoomedIn(zooms), trueCircle, true);
}
BENCHMARK_CAPTURE(BM_PlainCycle, TrueCircle_Default, WorkedExampleTexts(), 0, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainCycle, TrueCircle_SevenZoomIns, WorkedExampleTexts(), 7, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainCycle, TrueCircle_TwelveZoomIns, WorkedExampleTexts(), 12, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainCycle, TrueCircle_FortyEightZoomIns, WorkedExampleTexts(), 48, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainCycle, TrueCircle_TwentySixZoomOuts, WorkedExampleTexts(), -26, true)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(BM_Cycle, TrueCircle_SevenZoomIns, WorkedExampleTexts(), 7, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Cycle, Eccentric_SevenZoomIns, WorkedExampleTexts(), 7, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Cycle, TrueCircle_FortyEightZoomIns, WorkedExampleTexts(), 48, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CycleOut, TrueCircle_OneZoomOut, WorkedExampleTexts(), 1, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CycleOut, TrueCircle_TwentySixZoomOuts, WorkedExampleTexts(), 26, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Cycle, TrueCircle_Default, WorkedExampleTexts(), 0, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Cycle, Eccentric_Default, WorkedExampleTexts(), 0, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Cycle, TrueCircle_LargestInputs, Largest(), 0, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Cycle, Eccentric_LargestInputs, Largest(), 0, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Cycle, TrueCircle_HundredZoomIns, WorkedExampleTexts(), 100, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Cycle, Eccentric_HundredZoomIns, WorkedExampleTexts(), 100, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Cycle, TrueCircle_LargestHundredZoomIns, Largest(), 100, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Cycle, TrueCircle_TwelveZoomIns, WorkedExampleTexts(), 12, true)
    ->Unit(benchmark::kMicrosecond);

// The worked example of each type at the zoom states between, where the profile fills the
// screen: the argument is the number of zoom-ins.
void BM_CycleTrueCircleAtZoom(benchmark::State& bench) {
  RunCycles(bench, WorkedExampleTexts(), ZoomedIn(static_cast<int>(bench.range(0))), true);
}
void BM_CycleEccentricAtZoom(benchmark::State& bench) {
  RunCycles(bench, WorkedExampleTexts(), ZoomedIn(static_cast<int>(bench.range(0))), false);
}
BENCHMARK(BM_CycleTrueCircleAtZoom)->DenseRange(1, 11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CycleEccentricAtZoom)->DenseRange(1, 11)->Unit(benchmark::kMicrosecond);

// The whole window cycle: the same, run by the window on its back buffer, plus the six labels
// written and the window updated. Selecting the selected option again runs one cycle.
void BM_WindowCycle(benchmark::State& bench) {
  struct NoDialog : InputBox {
    std::string Ask(std::string_view, std::string_view, std::string_view, int, int) override {
      return {};
    }
  } inputBox;
  struct NoKeys : SendKeys {
    void Send(std::string_view) override {}
  } keys;
  Form1Services services;
  services.inputBox = &inputBox;
  services.sendKeys = &keys;
  Form1 form(services);
  form.Form_Load();
  const auto field = [&](const char* name) {
    return dynamic_cast<TextBox*>(form.findChild<QWidget*>(QString::fromUtf8(name)));
  };
  field("txt偏芯量")->SetText("5");
  field("txt半径R")->SetText("30");
  field("txt角度")->SetText("60");
  field("txt直線部")->SetText("50");
  auto* option = dynamic_cast<OptionButton*>(form.findChild<QWidget*>(QStringLiteral("opb真円")));
  for (auto _ : bench) option->SetValue(true);
}
BENCHMARK(BM_WindowCycle)->Unit(benchmark::kMicrosecond);

// ---- What the user waits for, beside the clear of the window's own buffer ---------------------
//
// The window's back buffer holds only what the drawing has lit, from the window's origin (at the
// starting view some 580 x 277 pixels, at the zoomed views the screen), so the floor of a step
// is the clear of a buffer of that size, read off the real window on a screen of 1920 x 1080
// (bench/WindowSession.h) after the very steps measured. The steps:
// - KeyCycle: the cycle a key in txt偏芯量 runs at the starting view, "1" typed after the 5 and
//   erased in turn, each clearing what the one before lit;
// - ZoomPressCycle: the cycle of one press of 拡大 (in) or 縮小 (out) from the view of Z
//   zoom-ins, drawn again before each press and not timed;
// - WindowZoomPress and WindowKey: the whole step in the real window: the press or the key, the
//   cycle, the labels, the copy to the window and the repaint of the button or the field.
// The ratios to the clears are printed after the cases, from the medians of one run.

constexpr QSize kScreen(1920, 1080);  // the window's drawing area on the desktop screen

// One buffer of each size, for the cycles and the clear of that size alike.
QImage& BufferOf(QSize size) {
  static std::map<std::pair<int, int>, QImage> buffers;
  QImage& image = buffers[{size.width(), size.height()}];
  if (image.isNull()) image = QImage(size, QImage::Format_RGB32);
  return image;
}

void ClearOf(benchmark::State& bench, QSize size) {
  QImage& image = BufferOf(size);
  for (auto _ : bench) {
    QPainter painter(&image);
    painter.fillRect(QRectF(image.rect()), Qt::black);
  }
}

// A cycle as the window's draw scope runs it: on its buffer, clipped to the drawing area,
// clearing what the cycle before lit. Gives what this one lit.
PixelArea WindowCycle(QImage& image, const PixelArea& lit, bool trueCircle, const FieldTexts& texts,
                      CycleState& state) {
  PainterSurface surface(image, QSizeF(kScreen));
  surface.SetClearArea(lit);
  benchmark::DoNotOptimize(計算(surface, trueCircle, texts, state));
  return surface.Drawn();
}

struct Step {
  std::string name;  // "E/default", "H/8/in"
  bool eccentric = false;
  int zoomIns = -1;  // keys at the starting view
  bool in = true;
  QSize buffer;  // the window's back buffer after the step
  std::unique_ptr<bench::WindowSession> window;
};

void KeyCycle(benchmark::State& bench, const Step& step) {
  QImage& image = BufferOf(step.buffer);
  FieldTexts texts[2] = {WorkedExampleTexts(), WorkedExampleTexts()};
  texts[0].偏芯量 = "51";
  CycleState state;
  state.角度 = AngleFromText(texts[0].角度);
  image.fill(Qt::black);
  PixelArea lit = WindowCycle(image, PixelArea(image.rect()), !step.eccentric, texts[1], state);
  int turn = 0;
  for (auto _ : bench) {
    lit = WindowCycle(image, lit, !step.eccentric, texts[turn], state);
    turn = 1 - turn;
  }
}

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void ZoomPressCycle(benchmark::State& bench, const Step& step) {
  QImage& image = BufferOf(step.buffer);
  const FieldTexts texts = WorkedExampleTexts();
  const ViewState held = ZoomedIn(step.zoomIns);
  ViewState pressed = held;
  Zoom(pressed, step.in ? kZoomInFactor : kZoomOutFactor);
  CycleState state;
  state.角度 = AngleFromText(texts.角度);
  image.fill(Qt::black);
  PixelArea lit(image.rect());
  for (auto _ : bench) {
    state.view = held;
    lit = WindowCycle(image, lit, !step.eccentric, texts, state);
    state.view = pressed;
    const Clock::time_point start = Clock::now();
    lit = WindowCycle(image, lit, !step.eccentric, texts, state);
    bench.SetIterationTime(Since(start));
  }
}

void WindowZoomPress(benchmark::State& bench, const Step& step) {
  for (auto _ : bench) {
    step.window->Reestablish();
    const Clock::time_point start = Clock::now();
    step.window->Press(step.in);
    bench.SetIterationTime(Since(start));
  }
}

void WindowKey(benchmark::State& bench, const Step& step) {
  step.window->Activate();
  int turn = 0;
  for (auto _ : bench) {
    step.window->Key(turn == 0 ? Qt::Key_1 : Qt::Key_Backspace);
    turn = 1 - turn;
  }
}

// The steps of the goals: the keys of each type at the starting view, and the zoom presses in
// and out from E +7..+9 and H +6..+9, each in a window of its own that holds its view.
std::vector<Step> Steps() {
  std::vector<Step> steps;
  for (const bool eccentric : {false, true}) {
    Step step;
    step.eccentric = eccentric;
    step.name = eccentric ? "H/default" : "E/default";
    step.window = std::make_unique<bench::WindowSession>(eccentric);
    step.window->Key(Qt::Key_1);
    step.window->Key(Qt::Key_Backspace);
    step.buffer = step.window->BufferSize();
    steps.push_back(std::move(step));
  }
  for (const bool eccentric : {false, true}) {
    for (int zoomIns = eccentric ? 6 : 7; zoomIns <= 9; ++zoomIns) {
      for (const bool in : {true, false}) {
        Step step;
        step.eccentric = eccentric;
        step.zoomIns = zoomIns;
        step.in = in;
        step.name =
            std::string(eccentric ? "H/" : "E/") + std::to_string(zoomIns) + (in ? "/in" : "/out");
        step.window = std::make_unique<bench::WindowSession>(eccentric);
        step.window->HoldView(zoomIns);
        step.window->Reestablish();
        step.window->Press(in);
        step.window->Reestablish();
        step.buffer = step.window->BufferSize();
        steps.push_back(std::move(step));
      }
    }
  }
  return steps;
}

std::string SizeName(QSize size) {
  return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// The console's report, and after it each step's median beside the median of its clear.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Ratio {
    std::string figure, step, floor;
    double goal;
  };
  explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const double seconds =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      // A run of one repetition stands for its median.
      if (run.run_type == Run::RT_Aggregate || !medians_.count(run.run_name.function_name))
        medians_[run.run_name.function_name] = seconds;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nThe step beside the clear of the window's own back buffer (medians):\n";
    std::string figure;
    for (const Ratio& r : ratios_) {
      const auto step = medians_.find(r.step), floor = medians_.find(r.floor);
      if (step == medians_.end() || floor == medians_.end()) continue;
      if (r.figure != figure) {
        figure = r.figure;
        out << figure;
        if (r.goal > 0) out << " (goal <= " << r.goal << "x)";
        out << ":\n";
      }
      char line[200];
      std::snprintf(line, sizeof line, "  %-28s %9.1f us / %-22s %8.1f us = %5.2fx\n",
                    r.step.c_str(), step->second * 1e6, r.floor.c_str(), floor->second * 1e6,
                    step->second / floor->second);
      out << line;
    }
  }

 private:
  std::vector<Ratio> ratios_;
  std::map<std::string, double> medians_;
};

}  // namespace
}  // namespace liner

int main(int argc, char** argv) {
  liner::bench::UseDesktopScreen();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  using liner::RatioReporter;
  // Destroyed before the application, as windows must be.
  const std::vector<liner::Step> steps = liner::Steps();
  // By figure: the key cycles, the zoom-press cycles, the whole presses, the whole keys.
  std::vector<RatioReporter::Ratio> figures[4];
  std::set<std::pair<int, int>> sizes;
  for (const liner::Step& step : steps) {
    const std::string clear = "Clear/" + liner::SizeName(step.buffer);
    if (sizes.insert({step.buffer.width(), step.buffer.height()}).second) {
      benchmark::RegisterBenchmark(clear.c_str(), liner::ClearOf, step.buffer)
          ->Unit(benchmark::kMicrosecond);
    }
    if (step.zoomIns < 0) {
      const std::string cycle = "KeyCycle/" + step.name, window = "WindowKey/" + step.name;
      benchmark::RegisterBenchmark(cycle.c_str(), liner::KeyCycle, std::cref(step))
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(window.c_str(), liner::WindowKey, std::cref(step))
          ->Unit(benchmark::kMicrosecond);
      figures[0].push_back({"key cycle / clear, starting view", cycle, clear, 3});
      figures[3].push_back({"whole key in the window / clear, starting view", window, clear, 0});
    } else {
      const std::string cycle = "ZoomPressCycle/" + step.name;
      const std::string window = "WindowZoomPress/" + step.name;
      benchmark::RegisterBenchmark(cycle.c_str(), liner::ZoomPressCycle, std::cref(step))
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(window.c_str(), liner::WindowZoomPress, std::cref(step))
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
      figures[1].push_back({"zoom-press cycle / its clear", cycle, clear, 2});
      figures[2].push_back({"whole zoom press / the clear", window, clear, 3.5});
    }
  }
  std::vector<RatioReporter::Ratio> ratios;
  for (const auto& figure : figures) ratios.insert(ratios.end(), figure.begin(), figure.end());
  RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
