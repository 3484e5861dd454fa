// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Form1.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "app/Accessibility.h"
#include "app/BackBuffer.h"
#include "app/CompareWindow.h"
#include "app/ControlFactory.h"
#include "app/ControlTable.h"
#include "app/SweepDialog.h"
#include "cycle/Fields.h"
#include "drawing/Profiles.h"
#include "drawing/View.h"
#include "platform/Text.h"

namespace liner {

Form1::Form1(Form1Services services)
    : services_(std::move(services)),
      back_(std::make_unique<liner::BackBuffer>(*this, services_.observer)),
      variants_(services_.settings) {
  InstallFontSubstitutes();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Varkel"));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(Px(kClientWidth), Px(kClientHeight));
  setMinimumSize(MinimumClientSize());
  InstallWindowAccessibility();
  CreateControls();
  ConnectEvents();
  CreateCommands();
  // A design file dropped on the window opens it; the fields take dropped text themselves.
  setAcceptDrops(true);
}

// The comparison window and the sweep's dialog refer to the variants and the state, which go
// before the window's children do: they go first.
Form1::~Form1() {
  delete compare_.data();
  delete sweep_.data();
}

// ---- The controls' events --------------------------------------------------------------------

// Each control's events go to the window's procedure of that name: a field's from its row of
// the table below, a row for each input field of cycle/Fields.h in its order (a field without
// its row, or a row out of order, does not compile).
void Form1::ConnectEvents() {
  struct FieldEvents {
    std::string FieldTexts::*text;  // the field's row in kInputFields
    TextBox* Form1::*box;
    void (Form1::*change)();
    void (Form1::*keyDown)(int& keyCode, int shift);
    void (Form1::*keyPress)(int& keyAscii);
    // Pasted, dropped or composed text keeps its digits and points; the rest is refused as a
    // typed character is: with a beep, or silently.
    bool beepOnRefusal;
  };
  using F = Form1;
  using T = FieldTexts;
  static constexpr std::array<FieldEvents, kInputFields.size()> kFieldEvents{{
      {&T::偏芯量, &F::txt偏芯量, &F::txt偏芯量_Change, &F::txt偏芯量_KeyDown,
       &F::txt偏芯量_KeyPress, true},
      {&T::半径R, &F::txt半径R, &F::txt半径R_Change, &F::txt半径R_KeyDown, &F::txt半径R_KeyPress,
       true},
      {&T::角度, &F::txt角度, &F::txt角度_Change, &F::txt角度_KeyDown, &F::txt角度_KeyPress, true},
      {&T::ライナー厚, &F::txtライナー厚, &F::txtライナー厚_Change, &F::txtライナー厚_KeyDown,
       &F::txtライナー厚_KeyPress, true},
      {&T::直線部, &F::txt直線部, &F::txt直線部_Change, &F::txt直線部_KeyDown,
       &F::txt直線部_KeyPress, true},
      {&T::PCD, &F::txtPCD, &F::txtPCD_Change, &F::txtPCD_KeyDown, &F::txtPCD_KeyPress, false},
  }};
  static_assert(
      [] {
        for (std::size_t i = 0; i < kInputFields.size(); ++i) {
          if (kFieldEvents[i].text != kInputFields[i].text) return false;
        }
        return true;
      }(),
      "every input field of kInputFields has its row of events, in the same order");
  for (const FieldEvents& row : kFieldEvents) {
    TextBox* box = this->*row.box;
    box->onChange = [this, &row] { (this->*row.change)(); };
    box->onKeyDown = [this, &row](int& keyCode, int shift) {
      (this->*row.keyDown)(keyCode, shift);
    };
    box->onKeyPress = [this, &row](int& keyAscii) { (this->*row.keyPress)(keyAscii); };
    box->onCommandKey = [this](const QKeyEvent& e) { return CommandKey(e); };
    if (row.beepOnRefusal) {
      box->onRefusedText = [this] {
        if (services_.beep) services_.beep();
      };
    }
  }
  opb真円->onClick = [this] { opb真円_Click(); };
  opb横偏芯->onClick = [this] { opb横偏芯_Click(); };
  connect(cmd終了, &QPushButton::clicked, this, [this] { cmd終了_Click(); });
  connect(cmd拡大, &QPushButton::clicked, this, [this] { cmd拡大_Click(); });
  connect(cmd縮小, &QPushButton::clicked, this, [this] { cmd縮小_Click(); });
}

// ---- The recalculation cycle -----------------------------------------------------------------

FieldTexts Form1::Texts() const {
  FieldTexts t;
  t.偏芯量 = txt偏芯量->Text().toStdString();
  t.半径R = txt半径R->Text().toStdString();
  t.角度 = txt角度->Text().toStdString();
  t.ライナー厚 = txtライナー厚->Text().toStdString();
  t.直線部 = txt直線部->Text().toStdString();
  t.PCD = txtPCD->Text().toStdString();
  return t;
}

void Form1::計算() {
  // A design being opened sets its texts without a cycle each: one cycle follows for them all.
  if (holdCycles_) return;
  const BackBuffer::DrawScope scope(*back_, state_.view);
  const FieldTexts texts = Texts();
  // The design's K from the setting, for its thickness and radius as the cycle reads them.
  BendOutcome bend = BendFor(bendSetting_, Val(texts.ライナー厚), Val(texts.半径R));
  state_.K = bend.bend.k;
  const bool bendChanged = bend != bend_;
  bend_ = std::move(bend);
  // The results are kept (moved in, not copied) and shown: the copy, the print and the PDF read
  // them as the labels show them.
  results_ = liner::計算(scope.Target(), opb真円->Value(), texts, state_);
  ShowResults(results_);
  UpdateProcess(texts);
  if (bendChanged) UpdateTitle();
  ShowNotes();
  if (!file_.empty()) UpdateModified(texts);
  StateChanged();
  if (services_.onCycleComplete) services_.onCycleComplete();
}

void Form1::描画() {
  const BackBuffer::DrawScope scope(*back_, state_.view);
  liner::描画(scope.Target(), opb真円->Value(), Texts(), state_);
}

void Form1::ShowResults(const Dimensions& results) {
  lbl幅->ShowText(Q(results.幅));
  lbl中立軸->ShowText(Q(results.中立軸));
  lbl底径->ShowText(Q(results.底径));
  lbl最大外径->ShowText(Q(results.最大外径));
  lbl本体外径->ShowText(Q(results.本体外径));
  lbl底丈寸法->ShowText(Q(results.底丈寸法));
}

void Form1::方眼紙() {
  const BackBuffer::DrawScope scope(*back_, state_.view);
  liner::方眼紙(scope.Target(), state_.view);
}

void Form1::xy軸() {
  const BackBuffer::DrawScope scope(*back_, state_.view);
  liner::xy軸(scope.Target(), state_.view);
}

void Form1::拡大() { ZoomStep(kZoomInFactor, '+'); }
void Form1::縮小() { ZoomStep(kZoomOutFactor, '-'); }

// Each zoom the view accepts is kept as a step, so that a design file can give the very view.
// A design file keeps kMaxZoomSteps steps, and so many the view takes: one more it would accept
// is refused, with a beep and a message, as one past the bounds of the scale is refused; the
// cycle runs either way.
void Form1::ZoomStep(double factor, char step) {
  ViewState zoomed = state_.view;
  const bool accepted = Zoom(zoomed, factor);
  const bool refused = accepted && zoom_.size() >= kMaxZoomSteps;
  if (accepted && !refused) {
    state_.view = zoomed;
    zoom_ += step;
  }
  計算();
  if (!refused) return;
  if (services_.beep) services_.beep();
  if (services_.messageBox)
    services_.messageBox->Show(MessageBox::Kind::Information, step == '+' ? "拡大" : "縮小",
                               "これ以上は拡大・縮小できません: 設計ファイルに残せる拡大・縮小は " +
                                   std::to_string(kMaxZoomSteps) + " 回までです");
}

// ---- Events ----------------------------------------------------------------------------------

void Form1::txt偏芯量_Change() { 計算(); }
void Form1::txt半径R_Change() { 計算(); }
void Form1::txt角度_Change() {
  state_.角度 = AngleFromText(txt角度->Text().toStdString());
  計算();
}
void Form1::txtライナー厚_Change() { 計算(); }
void Form1::txt直線部_Change() { 計算(); }
void Form1::txtPCD_Change() {
  // A PCD other than the one the chain gave is no longer the chain's.
  if (chain_ && txtPCD->Text().toStdString() != chainPcd_) chain_.reset();
  計算();
}
void Form1::opb真円_Click() { 計算(); }
void Form1::opb横偏芯_Click() { 計算(); }
void Form1::cmd終了_Click() { MayClose(); }
void Form1::cmd拡大_Click() { 拡大(); }
void Form1::cmd縮小_Click() { 縮小(); }

void Form1::Form_MouseDown(int button, int /*shift*/, float x, float y) {
  if (button == 1 && InPlotArea(state_.view, x, y)) {
    拡大();
    return;
  }
  if (button == 2 && InPlotArea(state_.view, x, y)) 縮小();
}

void Form1::ArrowKeys(int keyCode) {
  if (keyCode == kKeyUp) services_.sendKeys->Send("{left 8}+{tab}");
  if (keyCode == kKeyDown) services_.sendKeys->Send("{left 8}{tab}");
}

void Form1::DigitFilter(int& keyAscii, bool beepOnRefusal) {
  if (keyAscii == kKeyReturn) {
    services_.sendKeys->Send("{tab}");
    keyAscii = 0;
    return;
  }
  if (keyAscii == kKeyBack || keyAscii == '.') return;
  if (keyAscii < '0' || keyAscii > '9') {
    keyAscii = 0;
    if (beepOnRefusal && services_.beep) services_.beep();
  }
}

void Form1::txt偏芯量_KeyDown(int& keyCode, int) { ArrowKeys(keyCode); }
void Form1::txt半径R_KeyDown(int& keyCode, int) { ArrowKeys(keyCode); }
void Form1::txt角度_KeyDown(int& keyCode, int) { ArrowKeys(keyCode); }
void Form1::txtライナー厚_KeyDown(int& keyCode, int) { ArrowKeys(keyCode); }
void Form1::txt直線部_KeyDown(int& keyCode, int) { ArrowKeys(keyCode); }
void Form1::txtPCD_KeyDown(int& keyCode, int) { ArrowKeys(keyCode); }
void Form1::txt偏芯量_KeyPress(int& keyAscii) { DigitFilter(keyAscii, true); }
void Form1::txt半径R_KeyPress(int& keyAscii) { DigitFilter(keyAscii, true); }
void Form1::txt角度_KeyPress(int& keyAscii) { DigitFilter(keyAscii, true); }
void Form1::txtライナー厚_KeyPress(int& keyAscii) { DigitFilter(keyAscii, true); }
void Form1::txt直線部_KeyPress(int& keyAscii) { DigitFilter(keyAscii, true); }
void Form1::txtPCD_KeyPress(int& keyAscii) { DigitFilter(keyAscii, false); }

// ---- The window's own events -----------------------------------------------------------------

const QImage& Form1::BackBuffer() const { return back_->Image(); }

void Form1::paintEvent(QPaintEvent* event) { back_->PaintWindow(event->region()); }

void Form1::resizeEvent(QResizeEvent* event) {
  back_->WindowResized(event->size());
  QWidget::resizeEvent(event);
}

void Form1::mousePressEvent(QMouseEvent* event) {
  int button = 0;
  switch (event->button()) {
    case Qt::LeftButton: button = 1; break;
    case Qt::RightButton: button = 2; break;
    case Qt::MiddleButton: button = 4; break;
    default: break;
  }
  const QPointF p = event->position();
  if (button == 2) {
    rightPressInPlotArea_ = InPlotArea(state_.view, p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel);
  }
  Form_MouseDown(button, ShiftOf(event->modifiers()), static_cast<float>(p.x() * kTwipsPerPixel),
                 static_cast<float>(p.y() * kTwipsPerPixel));
}

void Form1::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (event->reason() == QContextMenuEvent::Mouse) {
    // A right click inside the plot area zooms out and nothing more; so does one on a control
    // that lies over it and hands the menu on to the form.
    const bool pressedInside = std::exchange(rightPressInPlotArea_, false);
    const QPointF p = event->pos();
    if (pressedInside || InPlotArea(state_.view, p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel)) {
      return;
    }
  }
  ShowCommandMenu(event->globalPos());
}

bool Form1::MayClose() {
  if (!MayDiscardChanges()) return false;
  if (services_.end) services_.end();
  return true;
}

void Form1::closeEvent(QCloseEvent* event) { event->setAccepted(MayClose()); }

void Form1::StateChanged() {
  if (onStateChanged) onStateChanged();
}

}  // namespace liner
