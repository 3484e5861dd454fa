// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The painter surface's raster accelerator: on a raster device at one device pixel per logical
// pixel it lights the very pixels QPainter's cosmetic pen would, at a fraction of the cost.
// - A line along one row or one column is filled as that row or column span (the pen's
//   rasterizer takes each end in 1/64 pixel, truncated, and lights the pixels from the first
//   end's to the last end's, the square cap included): the grid and the axes cost a fill each.
// - On a 32-bit image whose pixels the surface may write (see PainterSurface's QImage
//   constructor) narrow fills are written straight into the pixels, slanted lines are lit by
//   PenLine, which takes the pen's own steps, and a clear waits for the spans that follow it,
//   so that the grid the drawing before left in place is not cleared and filled again.
// - The painter is clipped to its device, which sends the pen's pixels on a 32-bit image down
//   QPainter's direct path instead of its general span filler; the clip is the device itself, so
//   nothing else changes.
//
// Row and column spans and PenLine follow the toolkit's rasterizer, whose fixed-point steps are
// not part of its interface and may change with a new version. So the accelerator stands behind
// one switch (Enabled): a build without it (the CMake option LINER_RASTER_ACCELERATOR=OFF leaves
// this code out), LINER_RASTER_ACCELERATOR=0 in the environment or SetDefault(false) draws
// everything through QPainter alone, the same pixels. Where it is on, the first surface of a
// process that would use it (the first cycle) first draws a small fixed pattern both ways and
// compares the bytes (SelfCheck): on any difference the accelerator is off for the process and
// the logging category "liner.raster" says so (liner-calc shows it with --verbose). A toolkit
// that changes its pen then costs speed, never pixels.
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <vector>

#include "platform/qt/PixelArea.h"

namespace liner {

class RasterAccelerator {
 public:
  // --- The switch, one for the process ---

  // Whether a surface prepared now may use the accelerator: unless SetDefault(false) was called,
  // or the environment held LINER_RASTER_ACCELERATOR=0 when this was first asked, and only once
  // SelfCheck has passed. The first call that finds it switched on runs SelfCheck (about 0.2 ms
  // in a fresh process) and keeps the answer for the process. Safe to call from any thread.
  static bool Enabled();
  // The run-time default, on unless set: false draws every surface prepared from then on through
  // QPainter alone.
  static void SetDefault(bool on);
  // Draws the check pattern on two small images, with the accelerator and through QPainter alone,
  // and tells whether they hold the same bytes; it changes nothing else. The pattern: slanted
  // lines of many slopes, clipped at every edge and with ends on quarter pixels, row and column
  // spans, points (one on a span), an arc and a clipped circle, then a second cycle that clears
  // only what the first lit and finds the first one's spans in place.
  static bool SelfCheck();

  // For tests only: with `on`, PenLine also lights the pixel beside its first one (a planted
  // difference from QPainter's pen).
  static void PlantFaultForTests(bool on);
  // For tests only: how every waiting clear is carried out from now on (FinishClear): the cheaper
  // way, as unless this is called, or always by filling the buffer whole, or always piece by
  // piece. The pixels are the same either way.
  enum class ClearWay { Cheaper, Whole, Pieces };
  static void ChooseClearWayForTests(ClearWay way);
  // For tests only: forgets the answer of Enabled (and the environment it read), so that the
  // next call reads and checks again.
  static void ForgetForTests();

  // --- One surface's accelerator ---

  // The pixels of a 32-bit image the accelerator writes directly, or none.
  struct Pixels {
    std::uint32_t* bits = nullptr;
    qsizetype perLine = 0;  // pixels from one row to the next
  };
  // On `painter`, active on a raster device at one device pixel per logical pixel with no
  // transform. Where the painter holds no state that would change a solid fill (a clip, another
  // composition mode, an opacity), it clips it to the device and takes `pixels`, which must be
  // the device's own, else it fills through the painter alone.
  RasterAccelerator(QPainter& painter, Pixels pixels);
  // Gives the painter back without the clip, where it is still active.
  ~RasterAccelerator();
  RasterAccelerator(const RasterAccelerator&) = delete;
  RasterAccelerator& operator=(const RasterAccelerator&) = delete;

  // Whether the pixels are written directly: the partial clear and PenLine need it.
  bool Direct() const { return pixels_ != nullptr; }

  // What the cosmetic pen lights for the segment pa-pb (device pixels, ends not equal as QPointF
  // holds them): a row or column span (Kind::Span, in `span`), nothing at all (Kind::Nothing,
  // ends within the same 1/64 pixel along a row), or a slanted line (Kind::Slanted), which the
  // pen or PenLine must draw.
  enum class Kind { Span, Nothing, Slanted };
  static Kind SpanOf(QPointF pa, QPointF pb, QRect& span);

  // Fills `rect` (device pixels) with one opaque colour, 0xffRRGGBB.
  void Fill(QRect rect, QRgb value);
  // Lights the pixels of the segment a-b (device pixels) that QPainter's cosmetic pen with
  // square caps would; Direct only.
  void PenLine(QPointF a, QPointF b, QRgb value);

  // The clear that waits (Direct only): BeginClear queues the parts of `area`'s rectangles
  // within `visible` (device pixels), or the whole of `visible` where `area` is null; spans drawn
  // meanwhile are handed to AddSpanAfterClear instead of being filled, and FinishClear carries
  // it all out before anything else is drawn.
  void BeginClear(const PixelArea* area, QRect visible);
  bool ClearPending() const { return clearPending_; }
  void AddSpanAfterClear(const FilledSpan& span) { spansAfterClear_.push_back(span); }
  // Carries out the waiting clear, then the spans after it, adding what changed to `changed`.
  // `before` is the drawing that lit what is cleared, if known: where its leading spans are the
  // very spans that came after this clear, they are in place already outside what is cleared and
  // only their parts inside it are filled again. Where that costs more than filling the whole
  // buffer (within `visible`) and every span again, as many small rectangles on a small buffer
  // do, the buffer is filled whole instead: the same pixels, and the same change told. Returns
  // the spans, this drawing's leading ones.
  std::vector<FilledSpan> FinishClear(const PixelArea* before, PixelArea& changed);

 private:
  // Whether filling the whole buffer and every span again costs less than clearing the lit
  // area's rectangles and filling the spans again where they were cleared (`inPlace`) or whole.
  bool WholeFillIsCheaper(bool inPlace) const;
  // The two ways of carrying out the waiting clear and the spans after it (FinishClear).
  void FinishWholeClear(bool inPlace, PixelArea& changed);
  void FinishPartialClear(bool inPlace, PixelArea& changed);

  QPainter& painter_;
  QRect device_;
  std::uint32_t* pixels_ = nullptr;
  qsizetype pixelsPerLine_ = 0;
  bool setClip_ = false;
  bool clearPending_ = false;
  QRect visible_;  // of the waiting clear
  std::vector<QRect> pendingClear_;
  std::vector<FilledSpan> spansAfterClear_;
};

}  // namespace liner
