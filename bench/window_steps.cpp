// SPDX-License-Identifier: GPL-3.0-or-later
// The window's steps one at a time, for an instruction count: the real window with the worked
// example typed in, then N keys or N zoom presses, each handed to the toolkit as a user's
// (through QApplication::notify, the shortcut override first) and followed by the events it
// queues, the repaint and the copy to the screen included. Under callgrind only the steps are
// counted (the start-up and the set-up are not):
//
//   valgrind --tool=callgrind --instr-atstart=no window-steps key 40
//   window-steps key N     "1" and Backspace in txt偏芯量 at the default view, N keys in all
//   window-steps zoom N    縮小 and 拡大 in turn at the type H after 8 zoom-ins (z-1 <-> z), N
//                          presses in all; "zoom E 7" or "zoom H 6" choose another state
//
// It runs on the platform the environment names (offscreen when none), so that the count
// holds no X server's share; it prints the field's and the labels' texts at the end.
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Controls.h"
#include "app/Form1.h"
#include "platform/qt/widgets/QtDialogs.h"

namespace {

struct Cancel : liner::InputBox {
  std::string Ask(std::string_view, std::string_view, std::string_view, int, int) override {
    return {};
  }
};

template <class T>
T* Find(liner::Form1& form, const char* name) {
  return dynamic_cast<T*>(form.findChild<QWidget*>(QString::fromUtf8(name)));
}

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window-steps key|zoom N [E|H ZOOM-INS]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool zoom = std::strcmp(argv[1], "zoom") == 0;
  const int steps = std::atoi(argv[2]);
  const bool eccentric = argc > 3 ? std::strcmp(argv[3], "H") == 0 : zoom;
  const int zoomIns = argc > 4 ? std::atoi(argv[4]) : 8;

  Cancel inputBox;
  liner::QtSendKeys sendKeys;
  liner::Form1Services services;
  services.inputBox = &inputBox;
  services.sendKeys = &sendKeys;
  liner::Form1 form(services);
  form.Form_Load();
  QApplication::setActiveWindow(&form);
  (void)QTest::qWaitForWindowExposed(&form);
  auto* e = Find<liner::TextBox>(form, "txt偏芯量");
  Find<liner::TextBox>(form, "txt半径R")->SetText(QStringLiteral("30"));
  Find<liner::TextBox>(form, "txt角度")->SetText(QStringLiteral("60"));
  Find<liner::TextBox>(form, "txt直線部")->SetText(QStringLiteral("50"));
  e->SetText(QStringLiteral("5"));
  if (eccentric) Find<liner::OptionButton>(form, "opb横偏芯")->SetValue(true);
  auto* in = Find<QPushButton>(form, "cmd拡大");
  auto* out = Find<QPushButton>(form, "cmd縮小");
  if (zoom) {
    for (int i = 0; i < zoomIns; ++i) in->click();
  }
  e->setFocus();
  e->moveCursor(QTextCursor::End);
  Settle();
  // One step of each kind untimed, so that what a first one makes once is made.
  if (zoom) {
    QTest::mouseClick(out, Qt::LeftButton);
    Settle();
    QTest::mouseClick(in, Qt::LeftButton);
  } else {
    QTest::keyClick(e, Qt::Key_1);
    Settle();
    QTest::keyClick(e, Qt::Key_Backspace);
  }
  Settle();

  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < steps; ++i) {
    if (zoom) {
      QTest::mouseClick(i % 2 == 0 ? out : in, Qt::LeftButton);
    } else {
      QTest::keyClick(e, i % 2 == 0 ? Qt::Key_1 : Qt::Key_Backspace);
    }
    Settle();
  }
  CALLGRIND_STOP_INSTRUMENTATION;

  std::printf("%s:", e->Text().toUtf8().constData());
  for (const char* name :
       {"lbl幅", "lbl中立軸", "lbl底径", "lbl最大外径", "lbl本体外径", "lbl底丈寸法"})
    std::printf(" %s", Find<QLabel>(form, name)->text().toUtf8().constData());
  std::printf("\n");
  return 0;
}
