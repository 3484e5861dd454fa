// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the painting tests and liner-calc's: a QGuiApplication on Qt's offscreen platform,
// so fonts and image plug-ins are there, and no widgets.
#include <gtest/gtest.h>
#include <QGuiApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
