// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the recalculation cycle on arbitrary texts, view states and zoom sequences, painted
// through the QPainter surface onto a paint device whose engine checks every value it receives.
// The window's way is followed: a cycle after the texts are set, then one after each zoom the
// view accepts. Invariants: no crash, no sanitizer report; every coordinate that reaches the
// painter is finite and inside the +-32767 its rasterizer takes; each of the six result texts
// is a number text or the overflow text; and, on the views the program can have, the same
// cycles on a small raster buffer, cleared in part as the window clears it, equal the plain
// drawing byte for byte.
//
// The views: the window and liner-calc start every design on the default view (ViewState's
// initial values) and change it only by zooming (Zoom, which refuses a scale outside
// [kMinScale, kMaxScale] or an edge that is not finite). So the views the program can have are
// the default view after any sequence of accepted zooms: a plot area of positive width and
// height, its corner fixed at (3600, 500), a scale 20 * 1.25^i * 0.75^o. The fuzzer reaches
// every such view of up to 63 zooms, which covers the whole scale range (26 zoom-outs reach
// the lower bound, 48 zoom-ins the upper). A raw view (seven doubles: a zero-width or
// upside-down plot area, NaN, huge values) is no view the program can have; it still goes
// through the surface, which must keep every value the painter gets finite and in range for
// any view, but not through the buffer cleared in part, which keeps what the window's own
// views have lit.
//
// Input: a flag byte (bit 0: the eccentric type; bit 1: a view state of seven raw doubles
// follows, else the window's default view), a zoom byte (bits 0-5: the number of steps; the
// steps then come as bits of the following bytes, 1 zooming in), then the six texts separated
// by NUL bytes, in the window's order from 偏芯量 to PCD; missing texts keep the design texts.
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "cycle/Cycle.h"
#include "fuzz/Invariant.h"
#include "platform/Text.h"
#include "platform/qt/PainterSurface.h"
#include "tests/support/SameBytes.h"

namespace {

using liner::fuzz::Check;

constexpr double kRasterLimit = 32767;

void CheckValue(qreal v) {
  Check(std::isfinite(v), "a finite value reaches the painter");
  Check(std::fabs(v) <= kRasterLimit, "a value inside the rasterizer's range reaches the painter");
}
void CheckPoint(const QPointF& p) { CheckValue(p.x()), CheckValue(p.y()); }
void CheckRect(const QRectF& r) { CheckPoint(r.topLeft()), CheckPoint(r.bottomRight()); }

// A paint engine that draws nothing and checks every coordinate it is handed.
class CheckingEngine final : public QPaintEngine {
 public:
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) CheckRect(rects[i]);
  }
  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) CheckPoint(lines[i].p1()), CheckPoint(lines[i].p2());
  }
  void drawEllipse(const QRectF& r) override { CheckRect(r); }
  void drawPath(const QPainterPath& path) override {
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      CheckValue(e.x), CheckValue(e.y);
    }
  }
  void drawPoints(const QPointF* points, int count) override {
    for (int i = 0; i < count; ++i) CheckPoint(points[i]);
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
    for (int i = 0; i < count; ++i) CheckPoint(points[i]);
  }
  void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { CheckRect(r); }
};

class CheckingDevice final : public QPaintDevice {
 public:
  static constexpr int kWidth = 640, kHeight = 480;
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return kWidth;
      case PdmHeight: return kHeight;
      case PdmWidthMM: return kWidth * 254 / 960;
      case PdmHeightMM: return kHeight * 254 / 960;
      case PdmNumColors: return 0x7fffffff;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  mutable CheckingEngine engine_;
};

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  bool Take(void* out, std::size_t n) {
    if (size < n) return false;
    std::memcpy(out, data, n);
    data += n, size -= n;
    return true;
  }
};

// The window's way on a small raster buffer: each cycle clears only what the one before lit and
// finds the grid in place, with the surface's direct pixel writes. After each cycle its bytes
// must equal a buffer cleared whole and drawn through QPainter's pen alone, every pixel lit must
// lie in the area the surface reports, and every pixel the cycle changed in the area it says it
// changed (what the window repaints).
class RasterBuffers {
 public:
  RasterBuffers() {
    fast_.fill(Qt::black);
    reference_.fill(Qt::black);
    black_.fill(Qt::black);
  }
  void Cycle(bool trueCircle, const liner::FieldTexts& texts, liner::CycleState state) {
    liner::CycleState referenceState = state;
    const QImage before = fast_.copy();
    liner::PixelArea changed;
    {
      liner::PainterSurface surface(fast_, QSizeF(fast_.size()));
      surface.SetClearArea(drawn_);
      liner::描画(surface, trueCircle, texts, state);
      drawn_ = surface.Drawn();
      changed = surface.Changed();
    }
    {
      reference_.fill(Qt::black);
      liner::PainterSurface surface(reference_, QSizeF(reference_.size()));
      surface.SetReferenceLines(true);
      liner::描画(surface, trueCircle, texts, referenceState);
    }
    Check(fast_ == reference_, "the buffer cleared in part equals the plain drawing");
    Check(!liner::ChangedOutside(before, fast_, changed.Rects()),
          "every pixel the cycle changed lies in the changed area");
    // Every lit pixel lies in the drawn area: with that area painted black, the buffer is black.
    // (Painted by QPainter and compared by rows, rather than pixel by pixel here, where each
    // comparison would be traced for coverage: the fuzzer runs several times faster.)
    QImage outside = fast_.copy();
    {
      QPainter painter(&outside);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      for (const QRect& r : drawn_.Rects()) painter.fillRect(r, Qt::black);
    }
    Check(liner::SameBytes(outside, black_), "every lit pixel lies in the drawn area");
  }

 private:
  QImage fast_{160, 120, QImage::Format_RGB32};
  QImage reference_{160, 120, QImage::Format_RGB32};
  QImage black_{160, 120, QImage::Format_RGB32};
  liner::PixelArea drawn_{QRect(0, 0, 160, 120)};
};

void CheckResults(const liner::Dimensions& d) {
  for (const std::string* text : {&d.幅, &d.中立軸, &d.底径, &d.最大外径, &d.本体外径, &d.底丈寸法})
    Check(liner::IsNumeric(*text) || *text == liner::kOverflowText,
          "a result is a number text or the overflow text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in{data, size};
  std::uint8_t flags = 0, zoomByte = 0;
  in.Take(&flags, 1);
  liner::CycleState state;
  const bool rawView = (flags & 2) != 0;
  if (rawView) {
    double v[7] = {};
    in.Take(v, sizeof v);
    state.view = {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
  }
  in.Take(&zoomByte, 1);
  const int steps = zoomByte & 63;
  std::uint8_t bits[8] = {};
  in.Take(bits, static_cast<std::size_t>((steps + 7) / 8));

  liner::FieldTexts texts;
  std::string* fields[] = {&texts.偏芯量,     &texts.半径R,  &texts.角度,
                           &texts.ライナー厚, &texts.直線部, &texts.PCD};
  std::string_view rest(reinterpret_cast<const char*>(in.data), in.size);
  for (std::string* field : fields) {
    if (rest.empty()) break;
    const std::size_t nul = rest.find('\0');
    *field = std::string(rest.substr(0, nul));
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  }
  const bool trueCircle = !(flags & 1);

  CheckingDevice device;
  QPainter painter(&device);
  liner::PainterSurface surface(painter, QSizeF(CheckingDevice::kWidth, CheckingDevice::kHeight));
  RasterBuffers buffers;
  state.角度 = liner::AngleFromText(texts.角度);
  CheckResults(liner::計算(surface, trueCircle, texts, state));
  if (!rawView) buffers.Cycle(trueCircle, texts, state);
  for (int i = 0; i < steps; ++i) {
    const bool in = bits[i / 8] >> (i % 8) & 1;
    if (liner::Zoom(state.view, in ? liner::kZoomInFactor : liner::kZoomOutFactor)) {
      CheckResults(liner::計算(surface, trueCircle, texts, state));
      if (!rawView) buffers.Cycle(trueCircle, texts, state);
    }
  }
  return 0;
}
