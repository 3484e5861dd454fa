// SPDX-License-Identifier: GPL-3.0-or-later
// The recalculation cycle the window runs on every change, the one of cycle/: clear, graph paper,
// profile, axes and the six results, painted at 15 twips per pixel into a window-sized buffer.
// Measured at the starting view and at the extremes: the largest inputs a person can type, and a
// view a hundred zooms in (or as far as the zoom bounds allow).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/Controls.h"
#include "app/Form1.h"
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

// The cycle after a zoom press, as the window runs it: the view alternates between `zoomIns` and
// one fewer (z <-> z-1), so that nothing of the last picture is in place, and each cycle clears
// what the one before lit. Beside it the floor, BM_Clear. The counters: the pixels the clear
// fills (the lit area kept from the cycle before, overlaps counted once per rectangle) and the
// pixels the drawing leaves lit, per cycle.
void BM_ZoomPressCycle(benchmark::State& bench, bool trueCircle) {
  const int zoomIns = static_cast<int>(bench.range(0));
  QImage& image = Buffer();
  const FieldTexts texts = WorkedExampleTexts();
  const ViewState views[2] = {ZoomedIn(zoomIns), ZoomedIn(zoomIns - 1)};
  CycleState state;
  state.角度 = AngleFromText(texts.角度);
  image.fill(Qt::black);
  PixelArea drawn(image.rect());
  int turn = 0;
  double cleared = 0;
  for (auto _ : bench) {
    state.view = views[turn];
    turn = 1 - turn;
    for (const QRect& r : drawn.Rects()) cleared += static_cast<double>(r.width()) * r.height();
    PainterSurface surface(image, QSizeF(image.size()));
    surface.SetClearArea(drawn);
    benchmark::DoNotOptimize(計算(surface, trueCircle, texts, state));
    drawn = surface.Drawn();
  }
  long lit = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) lit += (row[x] & 0xffffff) != 0;
  }
  bench.counters["cleared_px"] = benchmark::Counter(cleared, benchmark::Counter::kAvgIterations);
  bench.counters["lit_px"] = static_cast<double>(lit);
  bench.counters["rects"] = static_cast<double>(drawn.Rects().size());
}
void BM_ZoomPressCycleTrueCircle(benchmark::State& bench) { BM_ZoomPressCycle(bench, true); }
void BM_ZoomPressCycleEccentric(benchmark::State& bench) { BM_ZoomPressCycle(bench, false); }
BENCHMARK(BM_ZoomPressCycleEccentric)->DenseRange(6, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoomPressCycleTrueCircle)->DenseRange(7, 9)->Unit(benchmark::kMicrosecond);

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

}  // namespace
}  // namespace liner

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
