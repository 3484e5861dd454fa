// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the planted-fault run: the painter surface's byte-for-byte suites once more, with
// a difference planted in the raster accelerator's pen before anything is drawn, as a toolkit
// whose pen has changed would bring. The self-check must find it and turn the accelerator off,
// and every pixel test must still pass.
#include <gtest/gtest.h>
#include <QGuiApplication>

#include "platform/qt/RasterAccelerator.h"

namespace liner {
namespace {

TEST(RasterSelfCheck, FindsThePlantedFaultAndTurnsTheAcceleratorOff) {
  EXPECT_FALSE(RasterAccelerator::SelfCheck());
  EXPECT_FALSE(RasterAccelerator::Enabled());
}

}  // namespace
}  // namespace liner

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  liner::RasterAccelerator::PlantFaultForTests(true);
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
