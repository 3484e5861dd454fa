// SPDX-License-Identifier: GPL-3.0-or-later
// Each profile drawn through the QPainter surface on an image: a leg's far corner and a point of
// the pitch-circle arc are lit in their colours, a grid square away from the drawing stays black.
#include <QImage>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "drawing/Profiles.h"
#include "platform/Pi.h"
#include "platform/qt/PainterSurface.h"

namespace liner {
namespace {

struct PixelCase {
  std::string name;
  bool trueCircle;
  double q2x, q2y;  // far end of the left leg's outer face, twips
};

class ProfilePixels : public testing::TestWithParam<PixelCase> {};

// True when a pixel within one pixel of (x, y) (pixels) has the colour `colour`.
bool LitNear(const QImage& image, double x, double y, Rgb colour) {
  const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
  for (int py = cy - 1; py <= cy + 1; ++py) {
    for (int px = cx - 1; px <= cx + 1; ++px) {
      if (image.pixelColor(px, py) == QColor(colour.r, colour.g, colour.b)) return true;
    }
  }
  return false;
}

TEST_P(ProfilePixels, CornerAndPitchArcAreLit) {
  const PixelCase& c = GetParam();
  // The default view's plot area ends at 8400 by 4100 twips: 560 by 274 pixels.
  QImage image(600, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    PainterSurface surface(image, QSizeF(image.size()));
    surface.Cls();
    ProfileInputs in;  // the worked example
    in.e = 5;
    in.R = 30;
    in.A = kPi * (60.0 / 180);
    in.t = 9;
    in.L = 50;
    in.P = in.Pc = 1220;
    const ViewState view;
    const auto radii = c.trueCircle ? 真円描画(surface, view, in) : 偏芯描画(surface, view, in);
    ASSERT_TRUE(radii);
  }

  EXPECT_TRUE(LitNear(image, c.q2x / kTwipsPerPixel, c.q2y / kTwipsPerPixel, QBColor(12)));

  // The pitch-circle arc about the sprocket centre (6000, 14300), radius 12200 twips, between
  // the vertical axis and the left end of its span (alpha is about 0.194), below the
  // horizontal axis.
  const double theta = kPi / 2 + 0.15;
  const double arcX = (6000 + 12200 * std::cos(theta)) / kTwipsPerPixel;
  const double arcY = (14300 - 12200 * std::sin(theta)) / kTwipsPerPixel;
  EXPECT_TRUE(LitNear(image, arcX, arcY, QBColor(4)));

  // The middle of the grid square at the plot area's upper left corner.
  EXPECT_EQ(image.pixelColor(246, 40), QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(Types, ProfilePixels,
                         testing::Values(PixelCase{"TrueCircle", true, 4824.5002, 1523.9746},
                                         PixelCase{"Eccentric", false, 4724.5002, 1623.9746}),
                         [](const testing::TestParamInfo<PixelCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace liner
