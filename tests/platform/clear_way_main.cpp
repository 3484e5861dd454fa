// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the runs of one way of clearing: the painter surface's byte-for-byte suites and
// the cycle's once more with every waiting clear carried out one way (LINER_CLEAR_WAY: the
// buffer filled whole, or the lit area piece by piece), where the window takes the cheaper of
// the two. Every picture, and every area a repaint is given, holds either way.
#include <gtest/gtest.h>
#include <QGuiApplication>

#include "platform/qt/RasterAccelerator.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  liner::RasterAccelerator::ChooseClearWayForTests(
      liner::RasterAccelerator::ClearWay::LINER_CLEAR_WAY);
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
