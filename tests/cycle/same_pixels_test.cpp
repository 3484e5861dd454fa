// SPDX-License-Identifier: GPL-3.0-or-later
// The painter surface's fast paths against its reference: a table of designs drawn at every zoom
// state from 26 zoom-outs to 48 zoom-ins, on the window's buffer (grid and axes as spans, each
// cycle clearing only what the one before lit, as the window does) and on the PNG's canvas (the
// plot area alone, from its corner), compared byte for byte with QPainter's cosmetic pen on a
// buffer cleared whole every cycle.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cycle/Cycle.h"
#include "platform/qt/PainterSurface.h"
#include "tests/support/SameBytes.h"

namespace liner {
namespace {

struct Design {
  std::string name;
  bool trueCircle;
  FieldTexts texts;
};

FieldTexts Texts(const char* e, const char* R, const char* A, const char* t, const char* L,
                 const char* P) {
  FieldTexts texts;
  texts.偏芯量 = e;
  texts.半径R = R;
  texts.角度 = A;
  texts.ライナー厚 = t;
  texts.直線部 = L;
  texts.PCD = P;
  return texts;
}

std::vector<Design> Designs() {
  // clang-format off
  return {
    {"TrueCircleWorkedExample", true, Texts("5", "30", "60", "9.0\r\n", "50", "1220.0\r\n")},
    {"EccentricWorkedExample", false, Texts("5", "30", "60", "9.0\r\n", "50", "1220.0\r\n")},
    {"TrueCircleEmpty", true, FieldTexts{}},
    {"EccentricEmpty", false, FieldTexts{}},
    {"TrueCircleZeroes", true, Texts("0", "0", "0", "0", "0", "0")},
    {"EccentricSmallAngle", false, Texts("5", "30", "0.5", "9", "50", "1220")},
    {"TrueCircleRadiusBelowEccentricity", true, Texts("40", "30", "120", "9", "0.001", "300")},
    {"EccentricNegative", false, Texts("-5", "-30", "-60", "-9", "-50", "-1220")},
    {"TrueCircleWideAngle", true, Texts("2.5", "12.75", "179.9", "3.2", "7.125", "88.8")},
    {"EccentricStraightAngle", false, Texts("1", "100", "180", "20", "300", "2000")},
    {"TrueCircleHuge", true, Texts("999999", "999999", "999999", "999999", "999999", "999999999")},
    {"EccentricHuge", false, Texts("999999", "999999", "999999", "999999", "999999", "999999999")},
  };
  // clang-format on
}

// The zoom states from 26 zoom-outs to 48 zoom-ins, walked as a person would: out from the
// default view, back, then in. Each entry is a view the zoom reached.
std::vector<ViewState> ZoomWalk() {
  std::vector<ViewState> views;
  ViewState v;
  views.push_back(v);
  for (int i = 0; i < 26; ++i) {
    if (Zoom(v, kZoomOutFactor)) views.push_back(v);
  }
  v = ViewState{};
  views.push_back(v);
  for (int i = 0; i < 48; ++i) {
    if (Zoom(v, kZoomInFactor)) views.push_back(v);
  }
  return views;
}

// One cycle drawn on `image`: the reference clears it whole and draws every line with the pen.
struct Canvas {
  QImage image;
  QPointF origin;
  bool reference = false;
  PixelArea drawn;    // what the fast canvas has lit since it was last wholly clear
  PixelArea changed;  // what the last cycle may have changed

  void Draw(const Design& d, CycleState state) {
    PainterSurface surface(image, QSizeF(image.size()), origin);
    surface.SetReferenceLines(reference);
    if (!reference) surface.SetClearArea(drawn);
    描画(surface, d.trueCircle, d.texts, state);
    drawn = surface.Drawn();
    changed = surface.Changed();
  }
};

// A window buffer drawn cycle after cycle the fast way, beside the reference.
struct WindowBuffers {
  Canvas fast{QImage(1920, 1080, QImage::Format_RGB32), {}, false, {}, {}};
  Canvas reference{QImage(1920, 1080, QImage::Format_RGB32), {}, true, {}, {}};

  WindowBuffers() {
    fast.image.fill(Qt::black);
    reference.image.fill(Qt::black);
  }
  // One cycle of `d` at `view` on both; whether they then hold the same bytes, and every pixel
  // of the fast buffer that the cycle changed lies in what the surface says it changed (what
  // the window repaints).
  testing::AssertionResult Draw(const Design& d, const ViewState& view) {
    CycleState state;
    state.view = view;
    state.角度 = AngleFromText(d.texts.角度);
    const QImage before = fast.image.copy();
    fast.Draw(d, state);
    reference.Draw(d, state);
    if (!SameBytes(fast.image, reference.image)) return testing::AssertionFailure() << "pixels";
    if (const auto pixel = ChangedOutside(before, fast.image, fast.changed.Rects())) {
      return testing::AssertionFailure()
             << "pixel (" << pixel->x() << ", " << pixel->y() << ") changed outside the area";
    }
    return testing::AssertionSuccess();
  }
};

class SamePixels : public testing::TestWithParam<Design> {};

TEST_P(SamePixels, WindowBufferAtEveryZoomState) {
  WindowBuffers buffers;
  int step = 0;
  for (const ViewState& view : ZoomWalk()) {
    ASSERT_TRUE(buffers.Draw(GetParam(), view)) << "zoom state " << step;
    ++step;
  }
}

TEST_P(SamePixels, PlotAreaImageAtEveryZoomState) {
  const Design& d = GetParam();
  int step = 0;
  for (const ViewState& view : ZoomWalk()) {
    // The PNG's canvas: the plot area from its corner, at most 1200 pixels a side here.
    const int w = std::clamp(static_cast<int>((view.gxr - view.gxl) / kTwipsPerPixel) + 1, 1, 1200);
    const int h = std::clamp(static_cast<int>((view.gyt - view.gyb) / kTwipsPerPixel) + 1, 1, 1200);
    const QPointF corner(view.gxl, view.gyb);
    Canvas fast{QImage(w, h, QImage::Format_RGB32), corner, false, {}, {}};
    Canvas reference{QImage(w, h, QImage::Format_RGB32), corner, true, {}, {}};
    fast.image.fill(Qt::black);
    reference.image.fill(Qt::black);
    CycleState state;
    state.view = view;
    state.角度 = AngleFromText(d.texts.角度);
    fast.drawn = PixelArea(QRect(0, 0, w, h));
    fast.Draw(d, state);
    reference.Draw(d, state);
    ASSERT_TRUE(SameBytes(fast.image, reference.image)) << "zoom state " << step;
    ++step;
  }
}

// Typing changes the profile and leaves the grid where it is: each cycle finds the grid's lines
// in place and fills again only their parts that the profile before had covered. Every design
// of the table in turn at each zoom state, on one window buffer.
TEST(SamePixelsWhileTyping, WindowBufferThroughEveryDesignAtEveryZoomState) {
  WindowBuffers buffers;
  int step = 0;
  for (const ViewState& view : ZoomWalk()) {
    for (const Design& d : Designs()) {
      ASSERT_TRUE(buffers.Draw(d, view)) << "step " << step << ", " << d.name;
      ++step;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Designs, SamePixels, testing::ValuesIn(Designs()),
                         [](const testing::TestParamInfo<Design>& info) {
                           return info.param.name;
                         });

// `draw` on a black `fast` image the fast way and on a black `reference` the reference way; what
// the fast surface says it lit.
template <class Draw>
PixelArea DrawBoth(QImage& fast, QImage& reference, Draw draw) {
  PixelArea drawn;
  fast.fill(Qt::black);
  reference.fill(Qt::black);
  for (QImage* image : {&fast, &reference}) {
    PainterSurface surface(*image, QSizeF(image->size()));
    surface.SetReferenceLines(image == &reference);
    draw(surface);
    if (image == &fast) drawn = surface.Drawn();
  }
  return drawn;
}

// The surface's own units from pixels.
float Twips(double pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

// The spans light the pen's very pixels wherever a row or column line ends, at every sixteenth
// of a pixel and around the 1/64 pixel the pen rounds to, also on the border and just outside.
TEST(SamePixelsOfLines, RowAndColumnLinesAtFractionalEnds) {
  QImage fast(40, 30, QImage::Format_RGB32), reference(40, 30, QImage::Format_RGB32);
  int lines = 0;
  for (double a = -2.5; a <= 42.5; a += 0.6875) {
    for (double b = -2.5; b <= 42.5; b += 1.4375) {
      for (const double at : {-1.5, -0.01, 0.0, 0.49, 0.5, 0.99, 7.0 + 1.0 / 64, 29.99, 30.5}) {
        for (const bool row : {true, false}) {
          DrawBoth(fast, reference, [&](Surface& surface) {
            if (row) {
              surface.Line(Twips(a), Twips(at), Twips(b), Twips(at), QBColor(1));
            } else {
              surface.Line(Twips(at), Twips(a), Twips(at), Twips(b), QBColor(2));
            }
          });
          ASSERT_TRUE(SameBytes(fast, reference)) << a << " " << b << " " << at << " " << row;
          ++lines;
        }
      }
    }
  }
  EXPECT_GT(lines, 0);
}

// Lines, circles and arcs of every size, anywhere on and around a small image: each lights the
// same pixels as the reference, and every pixel it lights lies in the surface's drawn area,
// which is what the window clears before its next cycle.
TEST(SamePixelsOfShapes, EveryLitPixelLiesInTheDrawnArea) {
  constexpr int kWidth = 320, kHeight = 240;
  std::mt19937 random(20261220);
  const auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  QImage fast(kWidth, kHeight, QImage::Format_RGB32),
      reference(kWidth, kHeight, QImage::Format_RGB32);
  for (int n = 0; n < 3000; ++n) {
    const int kind = n % 3;
    // Radii from under a pixel to far beyond QPainter's curves, centres within and around.
    const double radius = std::exp(uniform(std::log(0.3), std::log(40000.0)));
    const double spread = kind == 0 ? 400 : radius + 200;
    const double cx = uniform(-spread, kWidth + spread), cy = uniform(-spread, kHeight + spread);
    const double start = uniform(-7, 7), end = uniform(-7, 7);
    const double x2 = uniform(-400, kWidth + 400), y2 = uniform(-400, kHeight + 400);
    const PixelArea drawn = DrawBoth(fast, reference, [&](Surface& surface) {
      switch (kind) {
        case 0: surface.Line(Twips(cx), Twips(cy), Twips(x2), Twips(y2), QBColor(12)); break;
        case 1: surface.Circle(Twips(cx), Twips(cy), Twips(radius), QBColor(3)); break;
        default:
          surface.Arc(Twips(cx), Twips(cy), Twips(radius), QBColor(4), static_cast<float>(start),
                      static_cast<float>(end));
          break;
      }
    });
    ASSERT_TRUE(SameBytes(fast, reference)) << "shape " << n;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (fast.pixel(x, y) == qRgb(0, 0, 0)) continue;
        const auto& rects = drawn.Rects();
        ASSERT_TRUE(std::any_of(rects.begin(), rects.end(),
                                [&](const QRect& r) { return r.contains(x, y); }))
            << "shape " << n << " lights " << x << "," << y << " outside its drawn area";
      }
    }
  }
}

// The pen's slanted lines where its rounding decides: short ones, ends on quarter pixels, ends
// just outside the image, each against QPainter's own.
TEST(SamePixelsOfShapes, SlantedLinesWhereTheRoundingDecides) {
  QImage fast(40, 30, QImage::Format_RGB32), reference(40, 30, QImage::Format_RGB32);
  std::mt19937 random(7);
  const auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  for (int n = 0; n < 20000; ++n) {
    double x1 = uniform(-4, 44), y1 = uniform(-4, 34);
    double x2 = n % 2 ? x1 + uniform(-3, 3) : uniform(-4, 44);
    double y2 = n % 2 ? y1 + uniform(-3, 3) : uniform(-4, 34);
    if (n % 3 == 0) {
      for (double* v : {&x1, &y1, &x2, &y2}) *v = std::round(*v * 4) / 4;
    }
    DrawBoth(fast, reference, [&](Surface& surface) {
      surface.Line(Twips(x1), Twips(y1), Twips(x2), Twips(y2), QBColor(12));
    });
    ASSERT_TRUE(SameBytes(fast, reference)) << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

// Ends a hair apart, which QPointF holds equal (within 1e-12): the pen lights one point there,
// the nearest pixel, and so must the surface, whether the line would be a row, a column or
// slanted.
TEST(SamePixelsOfShapes, EndsAHairApartAreAPoint) {
  QImage fast(8, 6, QImage::Format_RGB32), reference(8, 6, QImage::Format_RGB32);
  // clang-format off
  const double ends[][4] = {
    {0, 0, 0, -2.4e-13}, {0, 0, 1e-13, 0}, {0, 0, 1e-13, -1e-13}, {-3e-13, 0, 0, 0},
    {0, 1e-13, 0, 0}, {2e-12, 0, 0, 0},
  };
  // clang-format on
  for (const auto& e : ends) {
    DrawBoth(fast, reference, [&](Surface& surface) {
      surface.Line(Twips(e[0]), Twips(e[1]), Twips(e[2]), Twips(e[3]), QBColor(2));
    });
    ASSERT_TRUE(SameBytes(fast, reference)) << e[0] << "," << e[1] << " " << e[2] << "," << e[3];
  }
}

}  // namespace
}  // namespace liner
