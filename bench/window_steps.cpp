// SPDX-License-Identifier: GPL-3.0-or-later
// The window's steps one at a time, for an instruction count: the real window on a screen of
// 1920 x 1080 with the worked example typed in (bench/WindowSession.h), then N steps, each the
// whole of what the user waits for: the cycle, the copy of the back buffer to the window and
// the repaint of what the step touched (the field, the button, the labels). Under callgrind only
// the steps are counted (the start-up, the set-up and what re-establishes a view between two
// presses are not), so the count over N is the figure of one step:
//
//   valgrind --tool=callgrind --instr-atstart=no window-steps zoom 40 H 8 in
//
//   window-steps key N [E|H] [Z]     "1" and Backspace in txt偏芯量 in turn at the starting
//                                    view (or after Z zoom-ins), N keys in all (type E unless H)
//   window-steps zoom N [E|H] [Z] [in|out]
//                                    N presses of 拡大 (in) or 縮小 (out), each from the view of
//                                    Z zoom-ins (default H 8 in), opened again before each press
//   window-steps clear N [E|H] [Z [in|out]]
//                                    the floor: N clears (QPainter::fillRect) of an image the
//                                    size of the window's back buffer after one such press, or
//                                    without Z after the keys at the starting view
//
// It runs on the platform the environment names (the desktop-sized offscreen screen when none),
// so that the count holds no X server's share; it prints the field's and the labels' texts and
// the back buffer's size at the end.
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/WindowSession.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: window-steps key N [E|H] [ZOOM-INS]\n"
               "       window-steps zoom N [E|H] [ZOOM-INS] [in|out]\n"
               "       window-steps clear N [E|H] [ZOOM-INS [in|out]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string mode = argv[1];
  if (mode != "key" && mode != "zoom" && mode != "clear") return Usage();
  const int steps = std::atoi(argv[2]);
  // The clear's floor without a zoom state is that of the keys' buffer.
  const bool keys = mode == "key" || (mode == "clear" && argc <= 4);
  const bool eccentric = argc > 3 ? std::strcmp(argv[3], "H") == 0 : !keys;
  const int zoomIns = argc > 4 ? std::atoi(argv[4]) : keys ? 0 : 8;
  const bool in = argc > 5 ? std::strcmp(argv[5], "out") != 0 : true;
  liner::bench::UseDesktopScreen();
  QApplication app(argc, argv);

  liner::bench::WindowSession session(eccentric);
  if (!keys) session.HoldView(zoomIns);
  // One step of each kind uncounted, so that what a first one makes once is made, and the back
  // buffer has the size the steps give it.
  if (keys) {
    for (int i = 0; i < zoomIns; ++i) session.Press(true);
    session.Field().setFocus();
    session.Key(Qt::Key_1);
    session.Key(Qt::Key_Backspace);
  } else {
    session.Reestablish();
    session.Press(in);
    session.Reestablish();
  }
  const QSize buffer = session.BufferSize();
  QImage floor(buffer, QImage::Format_RGB32);

  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < steps; ++i) {
    if (mode == "clear") {
      QPainter painter(&floor);
      painter.fillRect(QRectF(floor.rect()), Qt::black);
    } else if (keys) {
      session.Key(i % 2 == 0 ? Qt::Key_1 : Qt::Key_Backspace);
    } else {
      session.Press(in);
      CALLGRIND_STOP_INSTRUMENTATION;
      session.Reestablish();
      CALLGRIND_START_INSTRUMENTATION;
    }
  }
  CALLGRIND_STOP_INSTRUMENTATION;

  liner::Form1& form = session.Window();
  std::printf("%s:", session.Field().Text().toUtf8().constData());
  for (const char* name :
       {"lbl幅", "lbl中立軸", "lbl底径", "lbl最大外径", "lbl本体外径", "lbl底丈寸法"})
    std::printf(" %s",
                form.findChild<QLabel*>(QString::fromUtf8(name))->text().toUtf8().constData());
  std::printf("\nback buffer %d x %d, window %d x %d\n", buffer.width(), buffer.height(),
              form.width(), form.height());
  return 0;
}
