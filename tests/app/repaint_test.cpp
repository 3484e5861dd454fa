// SPDX-License-Identifier: GPL-3.0-or-later
// The window's back buffer after every step of a session (typing, both types, zooming out to the
// bound and in to the bound, erasing), byte for byte against the picture of the same state drawn
// the plain way: the buffer cleared whole, every line through QPainter's cosmetic pen. Each
// cycle clears only what the one before lit, and the window shows any part of the buffer as
// it is.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <utility>

#include "FormFixture.h"
#include "platform/qt/PainterSurface.h"
#include "tests/support/SameBytes.h"

namespace liner::testing {
namespace {

// The picture of the window's state drawn the plain way, on an image the size of its buffer.
QImage Reference(FormFixture& f) { return f.PlainPicture(f.form->BackBuffer().size()); }

// The pixels where the window as the screen has it (its backing store, which the offscreen
// platform hands back as the window's grab) differs from the buffer, outside the controls: where
// a cycle changed the buffer but the window repainted less.
int PixelsShownOtherwise(FormFixture& f) {
  const QImage screen =
      f.form->screen()->grabWindow(f.form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage& buffer = f.form->BackBuffer();
  int differing = 0;
  for (int y = 0; y < std::min(buffer.height(), screen.height()); ++y) {
    for (int x = 0; x < std::min(buffer.width(), screen.width()); ++x) {
      if (!f.form->childAt(x, y) && screen.pixel(x, y) != buffer.pixel(x, y)) ++differing;
    }
  }
  return differing;
}

TEST(RepaintTest, BufferMatchesThePlainDrawingAfterEveryStep) {
  FormFixture f;
  f.Load({});
  ASSERT_EQ(f.form->BackBuffer().devicePixelRatio(), 1.0);
  const auto type = [&](const char* box, const char* text) {
    QTest::keyClicks(f.Box(box), QString::fromUtf8(text));
  };
  const auto erase = [&](const char* box, int n) {
    for (int i = 0; i < n; ++i) QTest::keyClick(f.Box(box), Qt::Key_Backspace);
  };
  const auto click = [&](const char* button, int n) {
    for (int i = 0; i < n; ++i) f.Button(button)->click();
  };
  const std::vector<std::function<void()>> steps = {
      [&] { type("txt偏芯量", "5"); },
      [&] { type("txt半径R", "30"); },
      [&] { type("txt角度", "60"); },
      [&] { type("txt直線部", "50"); },
      [&] { click("cmd拡大", 1); },
      [&] { click("cmd拡大", 6); },
      [&] { f.Option("opb横偏芯")->click(); },
      [&] { click("cmd縮小", 3); },
      [&] { type("txt半径R", "0"); },
      [&] { erase("txt半径R", 1); },
      [&] { click("cmd縮小", 40); },
      [&] { f.Option("opb真円")->click(); },
      [&] { click("cmd拡大", 60); },
      [&] { erase("txt角度", 2); },
      [&] { click("cmd縮小", 45); },
      [&] { erase("txt偏芯量", 1); },
  };
  int step = 0;
  for (const auto& run : steps) {
    run();
    FormFixture::Settle();
    ASSERT_TRUE(SameBytes(f.form->BackBuffer(), Reference(f))) << "step " << step;
    // The window shows any part of the buffer pixel for pixel, and has shown what changed.
    const QRect part(150, 20, 400, 250);
    QImage shown(part.size(), QImage::Format_RGB32);
    f.form->render(&shown, QPoint(), QRegion(part), QWidget::DrawWindowBackground);
    ASSERT_TRUE(SameBytes(shown, f.form->BackBuffer().copy(part))) << "step " << step;
    EXPECT_EQ(PixelsShownOtherwise(f), 0) << "step " << step;
    ++step;
  }
}

// The window as the screen has it after a step, the cycles' repaints of what they changed
// alone, against the same window painted whole from the back buffer: every pixel, the controls
// with the graph paper they stand on included.
::testing::AssertionResult ShownAsAFullCopy(FormFixture& f) {
  FormFixture::Settle();
  // The form's part of the screen's picture of the window it stands in.
  QWidget* top = f.form->window();
  const QRect at(f.form->mapTo(top, QPoint(0, 0)), f.form->size());
  const QImage shown = top->screen()
                           ->grabWindow(top->winId())
                           .toImage()
                           .copy(at)
                           .convertToFormat(QImage::Format_RGB32);
  const QImage whole = f.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != whole.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) != whole.pixel(x, y)) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is #" << std::hex << shown.pixel(x, y)
               << ", a full copy #" << whole.pixel(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Keys and zoom presses as a user makes them, at the starting view and the zoomed ones the
// benchmarks measure (E +7..+9, H +6..+9), both ways: after every one the window shows what a
// copy of the whole back buffer shows.
TEST(RepaintTest, TheWindowAfterEveryStepIsAFullCopy) {
  QApplication::setCursorFlashTime(0);  // the fields' caret steady, as a picture compares it
  FormFixture f;
  f.Load({});
  int step = 0;
  const auto check = [&] { ASSERT_TRUE(ShownAsAFullCopy(f)) << "step " << step++; };
  for (const auto& [box, text] : {std::pair{"txt偏芯量", "5"}, std::pair{"txt半径R", "30"},
                                  std::pair{"txt角度", "60"}, std::pair{"txt直線部", "50"}}) {
    for (const QChar c : QString::fromUtf8(text)) {
      QTest::keyClick(f.Box(box), c.toLatin1());
      check();
    }
  }
  const auto key = [&](Qt::Key k) {
    QTest::keyClick(f.Box("txt偏芯量"), k);
    check();
  };
  const auto press = [&](const char* button) {
    QTest::mouseClick(f.Button(button), Qt::LeftButton);
    check();
  };
  for (const char* option : {"opb真円", "opb横偏芯"}) {
    QTest::mouseClick(f.Option(option), Qt::LeftButton);
    check();
    key(Qt::Key_1);
    key(Qt::Key_Backspace);
    for (int i = 0; i < 9; ++i) {
      press("cmd拡大");
      if (i >= 5) {
        key(Qt::Key_1);
        key(Qt::Key_Backspace);
        press("cmd縮小");
        press("cmd拡大");
      }
    }
    for (int i = 0; i < 12; ++i) press("cmd縮小");
    for (int i = 0; i < 3; ++i) press("cmd拡大");
  }
}

}  // namespace
}  // namespace liner::testing
