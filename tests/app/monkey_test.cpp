// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded monkey on the real window: a stream of random keys (digits, letters, control keys,
// Enter, the arrows, Tab, Backspace, Delete, edit shortcuts, paste of random text), clicks on
// the fields (right clicks open their context menus), the option buttons, the zoom buttons and
// anywhere on the window but 終了, with these invariants checked after every event:
// - every field holds only digits and points, plus at most the one CR LF its design text starts
//   with (typing, paste and Enter never add a line break; Backspace and Delete may remove it),
//   and no more characters than its maximum length, counting CR LF as two;
// - the six result labels show number texts or the overflow text;
// - the last cycle is the shared one: 計算 on a recording surface with the fields' texts, the
//   selected type and the window's view, angle and radii before that cycle gives the labels'
//   texts, the radii the window holds now and the very operations the window drew;
// - every value that reached the drawing (the observer sees each operation) is finite;
// - a click on a zoom button zooms (or is refused at the bounds of the scale, or past the steps
//   a design file keeps), a click on an option selects
//   it: no left click is lost after right clicks and menus; 終了 is never run.
// LINER_MONKEY_EVENTS and LINER_MONKEY_SEED change the count and the seed (make monkey N=...);
// the resident memory at the start and the end is printed.
#include <gtest/gtest.h>
#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>

#include "FormFixture.h"
#include "app/ControlTable.h"
#include "design-file/DesignFile.h"
#include "drawing/View.h"
#include "platform/Text.h"
#include "tests/support/Resident.h"

namespace liner {
// Views and radii in a failure message, by their fields.
void PrintTo(const ViewState& v, std::ostream* os) {
  *os << "zrx " << v.zrx << " zry " << v.zry << " xb " << v.xb << " gxl " << v.gxl << " gxr "
      << v.gxr << " gyb " << v.gyb << " gyt " << v.gyt;
}
void PrintTo(const MeasuredRadii& r, std::ostream* os) {
  *os << "rrr " << r.rrr << " rrrr " << r.rrrr;
}
}  // namespace liner

namespace liner::testing {
namespace {

long EnvNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

bool Finite(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Finite(const SurfaceOp& op) {
  return Finite(op.from) && Finite(op.to) && Finite(op.step) && Finite(op.centre) &&
         std::isfinite(op.radius) && std::isfinite(op.start) && std::isfinite(op.end);
}

// A menu a right click opened is closed as soon as its own event loop runs, as a user's Escape
// would close it.
int gMenusClosed = 0;
void CloseMenusSoon() {
  QTimer::singleShot(0, [] {
    while (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
      ++gMenusClosed;
    }
  });
}

void SendKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// A click as the window system delivers it, at `at` in the form's coordinates: Qt finds the
// control under the point, opens a field's context menu on a right press, and keeps the grab
// of a pressed button, as with a real mouse.
void ClickWindowAt(Form1& form, Qt::MouseButton button, QPoint at) {
  QTest::mouseClick(form.window()->windowHandle(), button, Qt::NoModifier,
                    form.mapTo(form.window(), at));
}

class Monkey {
 public:
  Monkey(FormFixture& f, unsigned seed) : f_(f), random_(seed) {
    fields_ = {f.Box("txt偏芯量"),     f.Box("txt半径R"),  f.Box("txt角度"),
               f.Box("txtライナー厚"), f.Box("txt直線部"), f.Box("txtPCD")};
    for (TextBox* box : fields_) {
      lineBreaks_.push_back(static_cast<int>(box->Text().count(QStringLiteral("\r\n"))));
    }
  }

  void Step() {
    expectView_.reset();
    expectOption_ = nullptr;
    const int kind = Pick(100);
    if (kind < 45)
      Key();
    else if (kind < 52)
      Paste();
    else if (kind < 60)
      ClickField(Qt::LeftButton);
    else if (kind < 67)
      ClickField(Qt::RightButton);
    else if (kind < 74)
      ClickOption();
    else if (kind < 84)
      ClickZoom();
    else
      ClickWindow();
    FormFixture::Settle();
  }

  void Check(long event) {
    SCOPED_TRACE("event " + std::to_string(event) + ": " + last_);
    ASSERT_EQ(f_.ends, 0);
    for (std::size_t i = 0; i < fields_.size(); ++i) CheckField(i);
    // Whatever keys, pastes and zooms make of the design, it can be saved as a design file.
    if (const auto problem = CheckDesign(f_.form->CurrentDesignFile()))
      FAIL() << EnglishText(*problem);
    for (QLabel* label : f_.ResultLabels()) {
      const std::string text = label->text().toStdString();
      ASSERT_TRUE(IsNumeric(text) || text == kOverflowText) << text;
    }
    // The results the window keeps for its commands are the ones its labels show.
    const Dimensions& kept = f_.form->Results();
    ASSERT_EQ(f_.ResultTexts(),
              (std::vector<std::string>{kept.幅, kept.中立軸, kept.底径, kept.最大外径,
                                        kept.本体外径, kept.底丈寸法}));
    for (const SurfaceOp& op : f_.drawn.ops()) ASSERT_TRUE(Finite(op));
    if (expectView_) {
      ASSERT_EQ(f_.form->State().view, *expectView_) << "a zoom click was lost";
    }
    if (expectOption_) {
      ASSERT_TRUE(expectOption_->Value()) << "an option click was lost";
    }
    if (f_.cycles != checkedCycles_) CheckLastCycle();
    checkedCycles_ = f_.cycles;
    f_.drawn.clear();
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // The widget keys go to; never 終了, which a space or Enter would run.
  QWidget* Focused() {
    QWidget* w = QApplication::focusWidget();
    if (w == f_.Button("cmd終了")) {
      w = fields_[static_cast<std::size_t>(Pick(6))];
      w->setFocus();
    }
    return w ? w : f_.form;
  }

  void Key() {
    static const QString kCharacters = QStringLiteral("0123456789.0123456789.abcxyzABCXYZ-+, e１");
    const int kind = Pick(20);
    QWidget* target = Focused();
    if (kind < 9) {
      const QChar c = kCharacters.at(Pick(static_cast<int>(kCharacters.size())));
      const Qt::Key key = c.isDigit() && c.unicode() < 0x80
                              ? Qt::Key(Qt::Key_0 + (c.unicode() - '0'))
                          : c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode())
                                               : Qt::Key_unknown;
      last_ = "type " + QString(c).toStdString();
      SendKey(target, key, Qt::NoModifier, QString(c));
      return;
    }
    struct Named {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* text;
      const char* name;
    };
    static const Named kKeys[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", "Return"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", "Enter"},
        {Qt::Key_Up, Qt::NoModifier, "", "Up"},
        {Qt::Key_Down, Qt::NoModifier, "", "Down"},
        {Qt::Key_Left, Qt::NoModifier, "", "Left"},
        {Qt::Key_Right, Qt::NoModifier, "", "Right"},
        {Qt::Key_Home, Qt::NoModifier, "", "Home"},
        {Qt::Key_End, Qt::NoModifier, "", "End"},
        {Qt::Key_Tab, Qt::NoModifier, "\t", "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", "Shift+Tab"},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", "Backspace"},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", "Delete"},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", "Escape"},
        {Qt::Key_B, Qt::ControlModifier, "\x02", "Ctrl+B"},
        {Qt::Key_A, Qt::ControlModifier, "\x01", "Ctrl+A"},
        {Qt::Key_X, Qt::ControlModifier, "\x18", "Ctrl+X"},
        {Qt::Key_C, Qt::ControlModifier, "\x03", "Ctrl+C"},
        {Qt::Key_Z, Qt::ControlModifier, "\x1a", "Ctrl+Z"},
        {Qt::Key_Y, Qt::ControlModifier, "\x19", "Ctrl+Y"},
        {Qt::Key_Home, Qt::ShiftModifier, "", "Shift+Home"},
    };
    const Named& k = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
    last_ = k.name;
    SendKey(target, k.key, k.modifiers, QString::fromLatin1(k.text));
  }

  void Paste() {
    static const QString kPieces = QStringLiteral("0123456789..-ab \r\n\t１２");
    QString text;
    for (int n = Pick(12); n > 0; --n) text += kPieces.at(Pick(static_cast<int>(kPieces.size())));
    QApplication::clipboard()->setText(text);
    last_ = "paste \"" + text.toStdString() + "\"";
    SendKey(Focused(), Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
  }

  void ClickField(Qt::MouseButton button) {
    TextBox* box = fields_[static_cast<std::size_t>(Pick(6))];
    const QPoint at(1 + Pick(box->width() - 2), 1 + Pick(box->height() - 2));
    last_ = std::string(button == Qt::LeftButton ? "left" : "right") + " click on " +
            box->objectName().toStdString();
    if (button == Qt::RightButton) CloseMenusSoon();
    ClickWindowAt(*f_.form, button, box->mapTo(f_.form, at));
  }

  void ClickOption() {
    OptionButton* option = f_.Option(Pick(2) ? "opb真円" : "opb横偏芯");
    last_ = "click on " + option->objectName().toStdString();
    ClickWindowAt(*f_.form, Qt::LeftButton,
                  option->mapTo(f_.form, QPoint(8, option->height() / 2)));
    expectOption_ = option;
  }

  void ClickZoom() {
    const bool in = Pick(2);
    QPushButton* button = f_.Button(in ? "cmd拡大" : "cmd縮小");
    last_ = "click on " + button->objectName().toStdString();
    // Past the steps a design file keeps, the view takes no more.
    ViewState expected = f_.form->State().view;
    if (f_.form->CurrentDesignFile().zoom.size() < kMaxZoomSteps)
      Zoom(expected, in ? kZoomInFactor : kZoomOutFactor);
    ClickWindowAt(*f_.form, Qt::LeftButton, button->geometry().center());
    expectView_ = expected;
  }

  // Anywhere on the designed client area but the exit button; mostly the plot area.
  void ClickWindow() {
    const QRect exit = f_.Button("cmd終了")->geometry();
    QPoint at;
    do {
      at = Pick(3) ? QPoint(240 + Pick(322), 33 + Pick(242))
                   : QPoint(Pick(kClientWidth / 15), Pick(kClientHeight / 15));
    } while (exit.contains(at));
    const Qt::MouseButton button = Pick(2) ? Qt::LeftButton : Qt::RightButton;
    last_ = std::string(button == Qt::LeftButton ? "left" : "right") + " click at " +
            std::to_string(at.x()) + "," + std::to_string(at.y());
    if (button == Qt::RightButton) CloseMenusSoon();
    ClickWindowAt(*f_.form, button, at);
  }

  void CheckField(std::size_t i) {
    const TextBox* box = fields_[i];
    const QString text = box->Text();
    SCOPED_TRACE(box->objectName().toStdString() + " holds \"" + text.toStdString() + "\"");
    QString rest = text;
    const int breaks = static_cast<int>(rest.count(QStringLiteral("\r\n")));
    rest.remove(QStringLiteral("\r\n"));
    ASSERT_LE(breaks, lineBreaks_[i]);
    for (QChar c : rest) ASSERT_TRUE(IsDigitOrPoint(c.unicode()));
    ASSERT_LE(text.size(), box->maxLength);
  }

  void CheckLastCycle() {
    const std::vector<SurfaceOp>& ops = f_.drawn.ops();
    std::size_t start = ops.size();
    while (start > 0 && ops[start - 1].kind != SurfaceOp::Kind::Cls) --start;
    ASSERT_GT(start, 0u) << "the last cycle begins with its clear";
    --start;
    const std::vector<SurfaceOp> windowOps(ops.begin() + static_cast<long>(start), ops.end());

    CycleState before;
    before.view = f_.form->State().view;
    before.角度 = f_.form->State().角度;
    before.radii = f_.radiiBeforeLastCycle;
    const FieldTexts texts = f_.Texts();
    RecordingSurface reference;
    const Dimensions d = 計算(reference, f_.Option("opb真円")->Value(), texts, before);
    ASSERT_EQ(AngleFromText(texts.角度), before.角度);
    ASSERT_EQ(f_.ResultTexts(), (std::vector<std::string>{d.幅, d.中立軸, d.底径, d.最大外径,
                                                          d.本体外径, d.底丈寸法}));
    ASSERT_EQ(f_.form->Results(), d);
    ASSERT_EQ(before.radii, f_.form->State().radii);
    ASSERT_EQ(reference.ops(), windowOps);
  }

  FormFixture& f_;
  std::mt19937 random_;
  std::vector<TextBox*> fields_;
  std::vector<int> lineBreaks_;
  std::optional<ViewState> expectView_;
  OptionButton* expectOption_ = nullptr;
  int checkedCycles_ = 0;
  std::string last_;
};

TEST(Monkey, RandomInputKeepsEveryInvariant) {
  const long events = EnvNumber("LINER_MONKEY_EVENTS", 10000);
  const auto seed = static_cast<unsigned>(EnvNumber("LINER_MONKEY_SEED", 20261220));
  FormFixture f;
  f.Load({""});
  f.Box("txt偏芯量")->setFocus();
  Monkey monkey(f, seed);
  monkey.Check(0);
  const long startKiB = ResidentKiB();
  long middleKiB = 0;
  for (long event = 1; event <= events; ++event) {
    monkey.Step();
    monkey.Check(event);
    if (::testing::Test::HasFatalFailure()) return;
    if (event == events / 10) middleKiB = ResidentKiB();
  }
  std::printf(
      "monkey: seed %u, %ld events, %d cycles, %d context menus; resident memory %ld KiB "
      "at the start, %ld KiB after a tenth, %ld KiB at the end\n",
      seed, events, f.cycles, gMenusClosed, startKiB, middleKiB, ResidentKiB());
  for (const std::string& text : f.FieldTexts()) std::printf("  field \"%s\"\n", text.c_str());
}

}  // namespace
}  // namespace liner::testing
