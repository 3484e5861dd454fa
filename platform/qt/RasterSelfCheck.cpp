// SPDX-License-Identifier: GPL-3.0-or-later
// The raster accelerator's self-check (RasterAccelerator::SelfCheck): two cycles of a small fixed
// pattern drawn on a 40 x 30 image with the accelerator, the second clearing only what the first
// lit, each held byte for byte to the same cycle drawn through QPainter alone. The pattern has a
// little of everything the accelerator does: spans along rows and columns (the grid, found in
// place by the second cycle), slanted lines of many slopes clipped at every edge, short lines
// and ends on quarter pixels where the pen's rounding decides, points (one on the grid, which the
// second cycle must give back to the grid's colour), and arcs and a clipped circle drawn by the
// pen under the accelerator's clip.
#include <QImage>
#include <QSizeF>

#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/Surface.h"
#include "platform/qt/PainterSurface.h"
#include "platform/qt/RasterAccelerator.h"

namespace liner {
namespace {

constexpr int kWidth = 40, kHeight = 30;  // pixels
constexpr QRgb kWhite = 0xffffffff;       // what the images hold before the first clear

float Twips(double pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }
double Quarter(double pixels) { return std::round(pixels * 4) / 4; }

void Segment(Surface& s, double x1, double y1, double x2, double y2, Rgb colour) {
  s.Line(Twips(x1), Twips(y1), Twips(x2), Twips(y2), colour);
}

// Rows and columns right after the clear, across the image and past its edges, and two short
// ones: the spans a next cycle finds in place.
void Grid(Surface& s) {
  for (int i = 0; i < 4; ++i) {
    Segment(s, -3, 3.25 + 7 * i, kWidth + 3, 3.25 + 7 * i, QBColor(1));
    Segment(s, 4.5 + 9 * i, -2.5, 4.5 + 9 * i, kHeight + 2.75, QBColor(1));
  }
  Segment(s, 2.25, 1.75, 17.5, 1.75, QBColor(3));
  Segment(s, 38.75, 12.25, 38.75, 5.5, QBColor(3));
}

// `rays` lines from (cx, cy) out to `reach` pixels, evenly turned from `offset` (radians), past
// the image's edges, with their far ends on quarter pixels.
void Fan(Surface& s, double cx, double cy, int rays, double reach, double offset, Rgb colour) {
  for (int i = 0; i < rays; ++i) {
    const double t = offset + i * (2 * std::numbers::pi / rays);
    Segment(s, cx, cy, Quarter(cx + reach * std::cos(t)), Quarter(cy - reach * std::sin(t)),
            colour);
  }
}

void FirstCycle(Surface& s) {
  s.Cls();
  Grid(s);
  Fan(s, 20.25, 14.75, 24, 28, 0.1, QBColor(12));
  // Short lines, steep and shallow, both ways, their ends on quarter pixels.
  for (int k = 0; k < 12; ++k) {
    const double x = 1.25 + 3.25 * k, y = 22.5 + 0.25 * (k % 4);
    const double dx = (k % 2 ? -1 : 1) * (0.75 + 0.5 * (k % 5)), dy = 0.5 + 0.75 * (k % 3);
    Segment(s, x, y, x + dx, y + (k % 4 < 2 ? dy : -dy), QBColor(2));
  }
  // Along a row to within 1/64 pixel, which the pen takes as a row, and just past it.
  Segment(s, 3.1, 26.0, 30.3, 26.01, QBColor(4));
  Segment(s, 3.1, 27.0, 30.3, 27.05, QBColor(4));
  // Points: one on a grid column, one of a circle smaller than a pixel.
  Segment(s, 13.5, 20.5, 13.5, 20.5, QBColor(12));
  Segment(s, 10.6, 5.3, 10.6, 5.3, QBColor(12));
  s.Circle(Twips(30.5), Twips(20.5), Twips(0.25), QBColor(2));
  s.Arc(Twips(20.5), Twips(14.25), Twips(9.5), QBColor(4), 0.4f, 4.1f);
  s.Circle(Twips(36.5), Twips(3.75), Twips(6.25), QBColor(3));
}

void SecondCycle(Surface& s) {
  s.Cls();
  Grid(s);
  Fan(s, 11.75, 9.5, 16, 40, 0.3, QBColor(12));
  s.Arc(Twips(24.25), Twips(16.5), Twips(7.75), QBColor(4), 5.5f, 1.2f);
}

bool SameBytes(const QImage& a, const QImage& b) {
  for (int y = 0; y < kHeight; ++y) {
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), kWidth * sizeof(QRgb)) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool RasterAccelerator::SelfCheck() {
  QImage fast(kWidth, kHeight, QImage::Format_RGB32), plain(kWidth, kHeight, QImage::Format_RGB32);
  if (fast.isNull() || plain.isNull()) return false;
  fast.fill(kWhite);
  PixelArea lit;  // what the accelerated cycle before lit, with its grid
  bool first = true;
  for (void (*cycle)(Surface&) : {&FirstCycle, &SecondCycle}) {
    {
      PainterSurface surface(fast, QSizeF(kWidth, kHeight));
      surface.SetCheckMode(true);
      if (!first) surface.SetClearArea(lit);
      cycle(surface);
      lit = surface.Drawn();
    }
    plain.fill(kWhite);
    {
      PainterSurface surface(plain, QSizeF(kWidth, kHeight));
      surface.SetReferenceLines(true);
      cycle(surface);
    }
    if (!SameBytes(fast, plain)) return false;
    first = false;
  }
  return true;
}

}  // namespace liner
