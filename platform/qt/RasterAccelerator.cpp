// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/RasterAccelerator.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLoggingCategory>
#include <QPaintDevice>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <tuple>
#include <utility>

namespace liner {
namespace {

Q_LOGGING_CATEGORY(lcRaster, "liner.raster")

// The process's answer to Enabled.
enum State : int { kUnknown, kOn, kOff };
std::atomic<int> state{kUnknown};
std::atomic<bool> defaultOn{true};
std::atomic<bool> plantedFault{false};
std::atomic<int> clearWay{0};  // a RasterAccelerator::ClearWay
std::mutex deciding;

// The answer, taken once: the environment's word, else the self-check's.
State Decide() {
  if (qgetenv("LINER_RASTER_ACCELERATOR") == "0") {
    qCDebug(lcRaster, "raster accelerator off: LINER_RASTER_ACCELERATOR=0");
    return kOff;
  }
  if (!RasterAccelerator::SelfCheck()) {
    qCInfo(lcRaster,
           "raster accelerator off: its self-check lit other pixels than QPainter's own drawing; "
           "everything is drawn through QPainter alone");
    return kOff;
  }
  return kOn;
}

constexpr QRgb kBlack = 0xff000000;

// Rows at least this wide (pixels) are filled through wmemset.
constexpr int kWideFill = 16;

// Rectangle arithmetic on the hot paths, inline (QRect's own operators are calls into Qt Core).
bool Meets(const QRect& a, const QRect& b) {
  return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
         b.top() <= a.bottom();
}
bool Holds(const QRect& outer, const QRect& inner) {
  return outer.left() <= inner.left() && outer.top() <= inner.top() &&
         outer.right() >= inner.right() && outer.bottom() >= inner.bottom();
}
QRect Common(const QRect& a, const QRect& b) {  // of two rectangles that meet
  return QRect(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
               QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}
// An order of rectangles, to find one among many.
bool Before(const QRect& a, const QRect& b) {
  return std::tuple(a.top(), a.left(), a.bottom(), a.right()) <
         std::tuple(b.top(), b.left(), b.bottom(), b.right());
}

// The cosmetic pen's coordinate: the pixel coordinate in 1/64 pixel, truncated towards zero.
int Fixed26Dot6(double v) { return static_cast<int>(v * 64.); }
// The pixel that holds a coordinate in 1/64 pixel (an arithmetic shift rounds down).
int PixelOf26Dot6(int v) { return v >> 6; }

// 16.16 fixed point of x / y, both 26.6: the cosmetic pen's slope.
int FixedDivide(int x, int y) {
  if (std::abs(x) > 0x7fff) return static_cast<int>((static_cast<long long>(x) * 65536) / y);
  return (x * 65536) / y;
}

// The spans of a drawing by column and by row, to find those that meet a rectangle.
class SpanIndex {
 public:
  explicit SpanIndex(const std::vector<FilledSpan>& spans) {
    for (int i = 0; i < static_cast<int>(spans.size()); ++i) {
      const QRect& r = spans[i].rect;
      if (r.width() == 1) {
        columns_.push_back({r.left(), i});
      } else {
        rows_.push_back({r.top(), i});
      }
    }
    std::sort(columns_.begin(), columns_.end());
    std::sort(rows_.begin(), rows_.end());
  }

  // The indices of the spans that meet `area`, into `hits`; in drawing order where `inOrder`.
  void Meeting(const std::vector<FilledSpan>& spans, const QRect& area, std::vector<int>& hits,
               bool inOrder = true) const {
    hits.clear();
    const auto meets = [&](int i) { return Meets(spans[i].rect, area); };
    const auto scan = [&](const std::vector<Key>& keys, int from, int to) {
      auto it = std::lower_bound(keys.begin(), keys.end(), Key{from, -1});
      for (; it != keys.end() && it->at <= to; ++it) {
        if (meets(it->index)) hits.push_back(it->index);
      }
    };
    scan(columns_, area.left(), area.right());
    scan(rows_, area.top(), area.bottom());
    if (inOrder && hits.size() > 1) std::sort(hits.begin(), hits.end());
  }

 private:
  struct Key {
    int at, index;
    friend bool operator<(const Key& a, const Key& b) {
      return a.at != b.at ? a.at < b.at : a.index < b.index;
    }
  };
  std::vector<Key> columns_, rows_;
};

}  // namespace

bool RasterAccelerator::Enabled() {
  if (!defaultOn.load(std::memory_order_relaxed)) return false;
  const int known = state.load(std::memory_order_acquire);
  if (known != kUnknown) return known == kOn;
  const std::lock_guard lock(deciding);
  if (state.load(std::memory_order_relaxed) == kUnknown) {
    state.store(Decide(), std::memory_order_release);
  }
  return state.load(std::memory_order_relaxed) == kOn;
}

void RasterAccelerator::SetDefault(bool on) { defaultOn.store(on, std::memory_order_relaxed); }

void RasterAccelerator::PlantFaultForTests(bool on) {
  plantedFault.store(on, std::memory_order_relaxed);
}

void RasterAccelerator::ChooseClearWayForTests(ClearWay way) {
  clearWay.store(static_cast<int>(way), std::memory_order_relaxed);
}

void RasterAccelerator::ForgetForTests() {
  const std::lock_guard lock(deciding);
  state.store(kUnknown, std::memory_order_release);
}

RasterAccelerator::RasterAccelerator(QPainter& painter, Pixels pixels) : painter_(painter) {
  QPaintDevice* device = painter_.device();
  device_ = QRect(0, 0, device->width(), device->height());
  if (painter_.hasClipping() ||
      painter_.compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter_.opacity() != 1.0) {
    return;
  }
  // With a clip, QPainter's pen writes the pixels of a 32-bit image itself instead of handing
  // each one to the general span filler; the clip is the device, so nothing else changes.
  painter_.setClipRect(device_);
  setClip_ = true;
  if (!pixels.bits || device->devType() != QInternal::Image) return;
  const auto* image = static_cast<const QImage*>(device);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied) {
    return;
  }
  // The pixels were taken writable before the painter began; they are the ones it paints on
  // (reading the address through constBits changes nothing).
  if (static_cast<const void*>(image->constBits()) != pixels.bits ||
      image->bytesPerLine() != pixels.perLine * 4) {
    return;
  }
  pixels_ = pixels.bits;
  pixelsPerLine_ = pixels.perLine;
}

RasterAccelerator::~RasterAccelerator() {
  if (setClip_ && painter_.isActive()) painter_.setClipping(false);
}

RasterAccelerator::Kind RasterAccelerator::SpanOf(QPointF pa, QPointF pb, QRect& span) {
  const int ax = Fixed26Dot6(pa.x()), ay = Fixed26Dot6(pa.y());
  const int bx = Fixed26Dot6(pb.x()), by = Fixed26Dot6(pb.y());
  if (ay == by) {  // along a row; no pixel at all where the ends share their 1/64 pixel
    if (ax == bx) return Kind::Nothing;
    span = QRect(QPoint(PixelOf26Dot6(std::min(ax, bx)), PixelOf26Dot6(ay)),
                 QPoint(PixelOf26Dot6(std::max(ax, bx)), PixelOf26Dot6(ay)));
    return Kind::Span;
  }
  if (ax == bx) {  // along a column
    span = QRect(QPoint(PixelOf26Dot6(ax), PixelOf26Dot6(std::min(ay, by))),
                 QPoint(PixelOf26Dot6(ax), PixelOf26Dot6(std::max(ay, by))));
    return Kind::Span;
  }
  return Kind::Slanted;
}

void RasterAccelerator::Fill(QRect rect, QRgb value) {
  const int left = std::max(rect.left(), 0), top = std::max(rect.top(), 0);
  const int right = std::min(rect.right(), device_.right());
  const int bottom = std::min(rect.bottom(), device_.bottom());
  if (left > right || top > bottom) return;
  const int width = right - left + 1;
  // Through the painter where the pixels are not the accelerator's to write.
  if (!pixels_) {
    painter_.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), QColor::fromRgba(value));
    return;
  }
  std::uint32_t* row = pixels_ + top * pixelsPerLine_ + left;
  if (width == 1) {
    // A column (the grid's and the axes' upright lines): a store a row, four rows a step.
    const std::ptrdiff_t line = pixelsPerLine_;
    int rows = bottom - top + 1;
    for (; rows >= 4; rows -= 4, row += 4 * line) {
      row[0] = value;
      row[line] = value;
      row[2 * line] = value;
      row[3 * line] = value;
    }
    for (; rows > 0; --rows, row += line) *row = value;
    return;
  }
  if (width < 4) {
    for (int y = top; y <= bottom; ++y, row += pixelsPerLine_) {
      for (int x = 0; x < width; ++x) row[x] = value;
    }
    return;
  }
  if (width < kWideFill) {
    // Four pixels a store (eight a step), the row's last store ending at its last pixel, over
    // the one before where the width is not a multiple of four.
    const std::uint32_t quad[4] = {value, value, value, value};
    for (int y = top; y <= bottom; ++y, row += pixelsPerLine_) {
      int x = 0;
      for (; x + 8 <= width; x += 8) {
        std::memcpy(row + x, quad, sizeof quad);
        std::memcpy(row + x + 4, quad, sizeof quad);
      }
      if (x + 4 <= width) {
        std::memcpy(row + x, quad, sizeof quad);
        x += 4;
      }
      if (x < width) std::memcpy(row + width - 4, quad, sizeof quad);
    }
    return;
  }
  // Wider rows through the C library's fill of 32-bit words, which takes the widest stores
  // the processor has (chosen when the program starts): the clear of a lit area is mostly rows
  // of some forty pixels, and a wide rectangle costs QPainter a call of its own.
  static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
  wchar_t word;
  std::memcpy(&word, &value, sizeof word);
  // Whole rows that follow one another in memory (a buffer filled whole) are one fill.
  if (width == pixelsPerLine_) {
    std::wmemset(reinterpret_cast<wchar_t*>(row), word,
                 static_cast<std::size_t>(width) * static_cast<std::size_t>(bottom - top + 1));
    return;
  }
  for (int y = top; y <= bottom; ++y, row += pixelsPerLine_)
    std::wmemset(reinterpret_cast<wchar_t*>(row), word, static_cast<std::size_t>(width));
}

// The cosmetic pen's own steps for one segment with square caps, as it takes them on a clipped
// 32-bit image: the ends clipped in floating point to the device grown by a pixel (two on the
// far sides), taken in 1/64 pixel (truncated), the caps half a pixel out along the major axis,
// then a pixel a row or column along it with the minor coordinate stepped in 16.16.
void RasterAccelerator::PenLine(QPointF a, QPointF b, QRgb value) {
  const QRect& device = device_;
  const auto light = [&](int x, int y) {
    if (x < device.left() || x > device.right() || y < device.top() || y > device.bottom()) return;
    pixels_[y * pixelsPerLine_ + x] = value;
  };
  if (a == b) {  // equal as QPointF holds them (within 1e-12): a point, at the nearest pixel
    light(qRound(a.x()), qRound(a.y()));
    return;
  }
  double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
  // Each end clipped along one axis (u, the other v), then along the other; false where
  // nothing is left.
  const auto clip = [](double& u1, double& v1, double& u2, double& v2, double lo, double hi) {
    if (u1 < lo) {
      if (u2 <= lo) return false;
      v1 += (v2 - v1) / (u2 - u1) * (lo - u1);
      u1 = lo;
    } else if (u1 > hi) {
      if (u2 >= hi) return false;
      v1 += (v2 - v1) / (u2 - u1) * (hi - u1);
      u1 = hi;
    }
    if (u2 < lo) {
      v2 += (v2 - v1) / (u2 - u1) * (lo - u2);
      u2 = lo;
    } else if (u2 > hi) {
      v2 += (v2 - v1) / (u2 - u1) * (hi - u2);
      u2 = hi;
    }
    return true;
  };
  if (!clip(x1, y1, x2, y2, device.left() - 1, device.right() + 2) ||
      !clip(y1, x1, y2, x2, device.top() - 1, device.bottom() + 2)) {
    return;
  }
  int u1 = Fixed26Dot6(x1), v1 = Fixed26Dot6(y1), u2 = Fixed26Dot6(x2), v2 = Fixed26Dot6(y2);
  const bool alongY = std::abs(u2 - u1) < std::abs(v2 - v1);
  if (!alongY && u1 == u2) return;
  // Along the major axis m, the minor n: m1 <= m2 after the swap.
  if (alongY) {
    std::swap(u1, v1);
    std::swap(u2, v2);
  }
  if (u1 > u2) {
    std::swap(u1, u2);
    std::swap(v1, v2);
  }
  const int step = FixedDivide(v2 - v1, u2 - u1);
  int minor = v1 * 1024;  // 26.6 to 16.16
  u1 -= 32;               // the caps
  minor -= step >> 1;
  u2 += 32;
  int m = (u1 + 32) >> 6;
  const int end = (u2 + 32) >> 6;
  if (m == end) return;
  const int round = step > 0 ? 32 : 0;
  minor += (((m << 6) + round - u1) * step) >> 6;
  const int firstMajor = m, firstMinor = minor >> 16;
  do {
    if (alongY) {
      light(minor >> 16, m);
    } else {
      light(m, minor >> 16);
    }
    minor += step;
  } while (++m < end);
  if (plantedFault.load(std::memory_order_relaxed)) {
    if (alongY) {
      light(firstMinor + 1, firstMajor);
    } else {
      light(firstMajor, firstMinor + 1);
    }
  }
}

void RasterAccelerator::BeginClear(const PixelArea* area, QRect visible) {
  clearPending_ = true;
  visible_ = visible;
  if (visible.isEmpty()) return;
  if (!area) {
    pendingClear_.push_back(visible);
    return;
  }
  pendingClear_.reserve(area->Rects().size());
  for (const QRect& rect : area->Rects()) {  // never empty
    if (Meets(rect, visible)) pendingClear_.push_back(Common(rect, visible));
  }
}

namespace {

// What clearing costs, in about the processor's instructions as callgrind counts them for this
// code: a column a store a row; a row of kWideFill pixels or more a call of the C library's fill
// (its set-up, then a store and its step for every 8 pixels); a narrower row a few stores in
// place; each rectangle cleared its keeping, and one that a span may hold or whose spans are
// filled again a look-up of the spans that meet it. These choose between clearing the lit area
// piece by piece and filling the buffer whole.
constexpr double kColumnRowCost = 1.5, kWideRowCost = 20, kNarrowRowCost = 6;
constexpr double kPieceCost = 40, kLookUpCost = 600;
double FillCost(const QRect& rect) {
  const double width = rect.width(), rows = rect.height();
  if (width <= 1) return rows * kColumnRowCost;
  return rows * ((width >= kWideFill ? kWideRowCost : kNarrowRowCost) + width / 4);
}
bool Thin(const QRect& rect) { return rect.width() == 1 || rect.height() == 1; }

}  // namespace

bool RasterAccelerator::WholeFillIsCheaper(bool inPlace) const {
  switch (static_cast<ClearWay>(clearWay.load(std::memory_order_relaxed))) {
    case ClearWay::Whole: return true;
    case ClearWay::Pieces: return false;
    case ClearWay::Cheaper: break;
  }
  if (pendingClear_.size() <= 1 || !Meets(visible_, device_)) return false;
  double whole = FillCost(Common(visible_, device_)), pieces = 0;
  for (const FilledSpan& span : spansAfterClear_) {
    whole += FillCost(span.rect);
    if (!inPlace) pieces += FillCost(span.rect);
  }
  for (const QRect& rect : pendingClear_) {
    whole += kPieceCost;
    pieces += kPieceCost + FillCost(rect);
    // A thin one may be a span's; where the spans are in place, any other has them filled again.
    if (Thin(rect) || inPlace) pieces += kLookUpCost;
    if (pieces > whole) return true;
  }
  return false;
}

std::vector<FilledSpan> RasterAccelerator::FinishClear(const PixelArea* before,
                                                       PixelArea& changed) {
  clearPending_ = false;
  // The spans that the last drawing filled right after its clear, the same ones in the same
  // order, are in place already wherever nothing was drawn over them, that is, outside the
  // area being cleared: only their parts inside it are filled again.
  const bool inPlace =
      before && !spansAfterClear_.empty() && before->LeadingSpans() == spansAfterClear_;
  if (WholeFillIsCheaper(inPlace)) {
    FinishWholeClear(inPlace, changed);
  } else {
    FinishPartialClear(inPlace, changed);
  }
  pendingClear_.clear();
  std::vector<FilledSpan> spans = std::move(spansAfterClear_);
  spansAfterClear_.clear();
  return spans;
}

// The buffer filled whole, then every span: the same pixels as the lit area cleared piece by
// piece (everything else is background already), and the same change. Where the spans are in
// place, a rectangle that is itself one of them changes nothing.
void RasterAccelerator::FinishWholeClear(bool inPlace, PixelArea& changed) {
  Fill(visible_, kBlack);
  std::vector<QRect> spanRects;
  if (inPlace) {
    spanRects.reserve(spansAfterClear_.size());
    for (const FilledSpan& span : spansAfterClear_) spanRects.push_back(span.rect);
    std::sort(spanRects.begin(), spanRects.end(), Before);
  }
  for (const QRect& area : pendingClear_) {
    if (inPlace && Thin(area) &&
        std::binary_search(spanRects.begin(), spanRects.end(), area, Before)) {
      continue;
    }
    changed.Add(area);
  }
  for (const FilledSpan& span : spansAfterClear_) {
    Fill(span.rect, span.color);
    if (!inPlace) changed.Add(span.rect);
  }
}

// The lit area's rectangles cleared one by one, then the spans: where they are in place, only
// their parts in what was cleared.
void RasterAccelerator::FinishPartialClear(bool inPlace, PixelArea& changed) {
  const SpanIndex index(spansAfterClear_);
  std::vector<int> hits;
  // A rectangle that a span of this drawing fills wholly needs no clear first. Where the spans
  // are in place, one that is itself a span's needs nothing at all; any other (a point drawn on
  // a grid line) takes the spans' colours again.
  std::vector<QRect> cleared;
  for (const QRect& area : pendingClear_) {
    bool covered = false, itself = false;
    if (Thin(area)) {
      index.Meeting(spansAfterClear_, area, hits, false);
      for (const int i : hits) {
        covered = covered || Holds(spansAfterClear_[i].rect, area);
        itself = itself || spansAfterClear_[i].rect == area;
      }
    }
    if (!covered) Fill(area, kBlack);
    if (inPlace && itself) continue;
    changed.Add(area);
    if (inPlace) cleared.push_back(area);
  }
  if (inPlace) {
    for (const QRect& area : cleared) {
      index.Meeting(spansAfterClear_, area, hits);
      for (const int i : hits)
        Fill(Common(spansAfterClear_[i].rect, area), spansAfterClear_[i].color);
    }
  } else {
    for (const FilledSpan& span : spansAfterClear_) {
      Fill(span.rect, span.color);
      changed.Add(span.rect);
    }
  }
}

}  // namespace liner
