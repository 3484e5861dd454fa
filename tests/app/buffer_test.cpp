// The window's back buffer: it covers what of the window can be on the screen, so a window far
// larger than the screen costs no more than the screen, and a window that shrinks gives the
// memory back, while what is drawn stays on screen.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QScreen>
#include <cstdio>
#include <fstream>

#include "FormFixture.h"

namespace liner::testing {
namespace {

long ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE) / (1024L * 1024L);
}

// The window's client area resized to `size` pixels, then a zoom in and out, each a full cycle
// through the back buffer.
void ResizeAndDraw(FormFixture& f, QSize size) {
  f.form->setWindowState(Qt::WindowNoState);
  f.form->resize(size);
  FormFixture::Settle();
  QTest::mouseClick(f.Button("cmd拡大"), Qt::LeftButton);
  QTest::mouseClick(f.Button("cmd縮小"), Qt::LeftButton);
  FormFixture::Settle();
}

TEST(BackBuffer, AHugeWindowCostsNoMoreThanTheScreen) {
  FormFixture f;
  f.Load({""});
  const QSize screen = f.form->screen()->size();
  const long screenMiB = screen.width() * screen.height() * 4 / (1024 * 1024);
  const long start = ResidentMiB();
  ResizeAndDraw(f, QSize(16000, 16000));
  const long huge = ResidentMiB();
  ResizeAndDraw(f, QSize(640, 640));
  const long small = ResidentMiB();
  std::printf(
      "resident memory: %ld MiB at the start, %ld MiB at 16000 x 16000, %ld MiB at "
      "640 x 640 (screen %d x %d)\n",
      start, huge, small, screen.width(), screen.height());
  // A buffer of the whole 16000 x 16000 window would be 977 MiB.
  EXPECT_LT(huge - start, 4 * screenMiB + 64);
  // Before, a buffer once grown stayed: 977 MiB still held at 640 x 640.
  EXPECT_LT(small - start, 4 * screenMiB + 64);

  // What was drawn is on screen: the graph paper's first line, y = gyb = 500 twips, which the
  // zoom keeps in place, in QBColor(1).
  const QImage shown = f.form->grab(QRect(0, 0, 640, 640)).toImage();
  EXPECT_EQ(shown.pixel(300, 33), qRgb(0, 0, 128));
}

}  // namespace
}  // namespace liner::testing
