// SPDX-License-Identifier: GPL-3.0-or-later
// The window's back buffer: it covers what of the window can be on the screen, so a window far
// larger than the screen costs no more than the screen, and a window that shrinks gives the
// memory back, while what is drawn stays on screen. It holds only as much as the drawing has
// lit, and grows when the drawing reaches further, with the pixels a buffer of the whole screen
// would hold.
#include <gtest/gtest.h>
#include <QPainter>
#include <QScreen>
#include <cstdio>
#include <cstring>
#include <functional>

#include "FormFixture.h"
#include "platform/qt/PainterSurface.h"
#include "tests/support/Resident.h"

namespace liner::testing {
namespace {

long ResidentMiB() { return ResidentKiB() / 1024; }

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
  // The buffer shrinks with the window: one kept at its largest would hold 977 MiB at 640 x 640.
  EXPECT_LT(small - start, 4 * screenMiB + 64);

  // What was drawn is on screen: the graph paper's first line, y = gyb = 500 twips, which the
  // zoom keeps in place, in QBColor(1).
  const QImage shown = f.form->grab(QRect(0, 0, 640, 640)).toImage();
  EXPECT_EQ(shown.pixel(300, 33), qRgb(0, 0, 128));
}

// Where two images of one size and format differ: the first row that does, or -1.
int FirstDifferentRow(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y),
                    static_cast<std::size_t>(a.bytesPerLine())) != 0) {
      return y;
    }
  }
  return -1;
}

// The window's state drawn the plain way on a picture of the whole screen.
QImage ScreenPicture(FormFixture& f) { return f.PlainPicture(f.form->screen()->size()); }

TEST(BackBuffer, TheWindowShowsWhatABufferOfTheWholeScreenWould) {
  FormFixture f;
  f.Load({});
  // Before anything is typed only the graph paper and the axes are lit: the buffer holds the
  // plot area, not the screen.
  const QSize screen = f.form->screen()->size();
  const QSize start = f.form->BackBuffer().deviceIndependentSize().toSize();
  EXPECT_LT(start.width() * start.height(), screen.width() * screen.height() / 2);

  const auto type = [&](const char* box, const char* text) {
    QTest::keyClicks(f.Box(box), QString::fromUtf8(text));
  };
  const auto click = [&](const char* button, int n) {
    for (int i = 0; i < n; ++i) f.Button(button)->click();
  };
  // The worked example, whose arcs reach past the plot area, then zooms that take the drawing
  // past the buffer's edges step by step and back.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"graph paper", [] {}},
      {"worked example",
       [&] {
         type("txt偏芯量", "5");
         type("txt半径R", "30");
         type("txt角度", "60");
         type("txt直線部", "50");
       }},
      {"one zoom in", [&] { click("cmd拡大", 1); }},
      {"three zooms in", [&] { click("cmd拡大", 2); }},
      {"seven zooms in", [&] { click("cmd拡大", 4); }},
      {"horizontal eccentric", [&] { f.Option("opb横偏芯")->click(); }},
      {"twelve zooms in", [&] { click("cmd拡大", 5); }},
      {"back to the start", [&] { click("cmd縮小", 12); }},
      {"zoomed out", [&] { click("cmd縮小", 6); }},
  };
  for (const auto& [name, run] : steps) {
    run();
    FormFixture::Settle();
    const QRect window = f.form->rect() & QRect(QPoint(0, 0), screen);
    QImage shown(window.size(), QImage::Format_RGB32);
    f.form->render(&shown, QPoint(), QRegion(window), QWidget::DrawWindowBackground);
    const QImage expected = ScreenPicture(f).copy(window);
    EXPECT_EQ(FirstDifferentRow(shown, expected), -1) << name;
  }
}

}  // namespace
}  // namespace liner::testing
