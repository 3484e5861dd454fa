#include "app/Form1.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "app/Accessibility.h"
#include "app/CommandLine.h"
#include "app/ControlTable.h"
#include "app/Identity.h"
#include "cad/CadDrawing.h"
#include "cad/Svg.h"
#include "cad/dxf/Dxf.h"
#include "drawing/Profiles.h"
#include "drawing/View.h"
#include "platform/AtomicFile.h"
#include "platform/Text.h"
#include "platform/qt/PagePainter.h"
#include "platform/qt/PainterSurface.h"
#include "platform/qt/QtText.h"

namespace liner {

namespace {

constexpr const char* kTypePrompt =
    "真円の場合_E 偏芯の場合_H どちらか選択して下さい。     "
    "対話方式でなく直接入力する場合は キャンセル キーを押して下さい。";
constexpr const char* kTypeTitle = "タイプ選択";
constexpr int kDialogX = 6000;  // twips on the screen
constexpr int kDialogY = 6000;

QString Q(std::string_view s) { return FromUtf8(s); }
QColor ColorOf(Rgb c) { return QColor(c.r, c.g, c.b); }
int Px(int twips) { return qRound(twips / kTwipsPerPixel); }

// The smallest client area that shows all thirty controls and the unzoomed plot area whole.
QSize MinimumClientSize() {
  const ViewState view;
  int right = static_cast<int>(view.gxr) + 1, bottom = static_cast<int>(view.gyt) + 1;
  for (const ControlSpec& row : kControls) {
    right = std::max(right, row.left + row.width);
    bottom = std::max(bottom, row.top + row.height);
  }
  const auto ceilPx = [](int twips) { return static_cast<int>(std::ceil(twips / kTwipsPerPixel)); };
  return {ceilPx(right), ceilPx(bottom)};
}

// The window's fonts are Windows fonts; where they are missing, the IPA proportional fonts
// (Debian's fonts-ipafont) stand in, with the same metrics class.
void InstallFontSubstitutes() {
  QFont::insertSubstitution(Q(kGothic), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(Q(kMincho), QStringLiteral("IPAPMincho"));
}

// Whether `family`, or a font that stands in for it, is installed.
bool Installed(const QString& family) {
  if (QFontDatabase::hasFamily(family)) return true;
  const QStringList substitutes = QFont::substitutes(family);
  return std::any_of(substitutes.begin(), substitutes.end(),
                     [](const QString& s) { return QFontDatabase::hasFamily(s); });
}

// The controls' fonts, each made once for its face and shared by every control that shows it.
//
// Every character the controls show (their captions, digits and the point, the results,
// "オーバーフロー") is in the named fonts and in their IPA stand-ins, so where one of them is
// installed a control's font is that one face alone: the toolkit then asks fontconfig for no list
// of fallback fonts (a match sorted over every installed font, for each script of each text of
// each font). Without either, the fallback stays, so the captions still find a font that has them.
class ControlFonts {
 public:
  const QFont& Of(const FontSpec& face) {
    const QString family = Q(face.family);
    const auto key = std::make_tuple(family, face.points, face.bold, face.italic);
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    QFont font(family);
    font.setPointSizeF(face.points);
    font.setBold(face.bold);
    font.setItalic(face.italic);
    auto installed = installed_.find(family);
    if (installed == installed_.end())
      installed = installed_.emplace(family, Installed(family)).first;
    if (installed->second) font.setStyleStrategy(QFont::NoFontMerging);
    return fonts_.emplace(key, font).first->second;
  }

 private:
  std::map<std::tuple<QString, double, bool, bool>, QFont> fonts_;
  std::map<QString, bool> installed_;
};

void SetColours(QWidget* w, Rgb back, std::optional<Rgb> fore, QPalette::ColorRole backRole,
                QPalette::ColorRole foreRole) {
  QPalette palette = w->palette();
  palette.setColor(backRole, ColorOf(back));
  if (fore) palette.setColor(foreRole, ColorOf(*fore));
  w->setPalette(palette);
}

// Hands `ops`, as a surface received them, to `target` through the same public calls.
void Replay(const std::vector<SurfaceOp>& ops, Surface& target) {
  for (const SurfaceOp& op : ops) Forward(op, target);
}

}  // namespace

// The back buffer is painted only while a scope is open. Each scope's drawing begins with the
// clear or with a Line, never with a LineStep, so the painter surface, new in every scope, works
// out the same current point as the observer that sees every operation.
//
// The buffer holds only the part of the drawing area that the drawing has lit, from the window's
// origin: at the default view a few hundred pixels each way, where the whole screen would be
// 8 MiB. The painter surface clips to the whole drawing area, as it would on a buffer of that
// size, and reports what it lit there; where that passes the buffer's edge, the buffer grows to
// hold it and the scope's operations are painted again on the grown buffer. Painting them again
// lights the same pixels in the same colours, so the buffer ends as if it had always been large.
class Form1::DrawScope {
 public:
  static constexpr std::size_t kBufferTarget = 1;  // the observer is target 0
  static constexpr std::size_t kRecordTarget = 2;

  explicit DrawScope(Form1& form) : form_(form) {
    if (form_.surface_.targets[kBufferTarget]) return;  // an enclosing scope paints already
    area_ = form_.DrawingArea(form_.size());
    if (form_.buffer_.isNull()) {
      // The plot area, with room for the pen around its edges, to begin with.
      const ViewState& v = form_.state_.view;
      form_.ResizeBuffer(QSize(static_cast<int>(std::ceil(v.gxr / kTwipsPerPixel)) + 3,
                               static_cast<int>(std::ceil(v.gyt / kTwipsPerPixel)) + 3)
                             .boundedTo(area_));
    } else {
      form_.ResizeBuffer(form_.buffer_.deviceIndependentSize().toSize().boundedTo(area_));
    }
    // Only what the drawing lit since the buffer was last wholly clear needs clearing; a buffer
    // made anew at another pixel ratio holds its old drawing scaled, so it is cleared whole.
    if (form_.drawnRatio_ != form_.buffer_.devicePixelRatio()) {
      form_.drawnRatio_ = form_.buffer_.devicePixelRatio();
      form_.drawn_ = PixelArea(QRect(QPoint(0, 0), form_.buffer_.deviceIndependentSize().toSize()));
    }
    clearArea_ = form_.drawn_;
    Open();
    form_.scopeOps_.clear();
    form_.surface_.targets[kBufferTarget] = &*surface_;
    form_.surface_.targets[kRecordTarget] = &form_.scopeOps_;
  }
  ~DrawScope() {
    if (!painter_) return;
    form_.surface_.targets[kBufferTarget] = nullptr;
    form_.surface_.targets[kRecordTarget] = nullptr;
    PixelArea changed = surface_->Changed();
    const QRect lit = surface_->Drawn().Bounds();
    const QRect held(QPoint(0, 0), form_.buffer_.deviceIndependentSize().toSize());
    if (!lit.isEmpty() && !held.contains(lit)) {
      Close();
      const QSize grown = held.united(QRect(QPoint(0, 0), lit.bottomRight())).size();
      form_.ResizeBuffer(grown);
      // The grown part holds nothing of the drawing before, not even its grid: the buffer is
      // cleared whole and drawn again.
      clearArea_ = PixelArea(QRect(QPoint(0, 0), grown));
      Open();
      Replay(form_.scopeOps_.ops(), *surface_);
      changed.Add(surface_->Changed());
    }
    form_.scopeOps_.clear();
    if (surface_->Cleared()) {
      form_.drawn_ = surface_->Drawn();
    } else {
      form_.drawn_.Add(surface_->Drawn());
    }
    Close();
    // The buffer is drawn at the window's origin: its logical pixels are the window's. Only
    // what changed is repainted (the grid found in place is not), in a few rectangles.
    if (!changed.IsEmpty()) form_.update(FewRectangles(changed, form_.rect()));
  }
  DrawScope(const DrawScope&) = delete;
  DrawScope& operator=(const DrawScope&) = delete;

 private:
  void Open() {
    painter_.emplace(&form_.buffer_);
    surface_.emplace(*painter_, QSizeF(area_));
    surface_->SetClearArea(clearArea_);
  }
  void Close() {
    surface_.reset();
    painter_->end();
  }

  Form1& form_;
  QSize area_;
  PixelArea clearArea_;
  std::optional<QPainter> painter_;
  std::optional<PainterSurface> surface_;
};

Form1::Form1(Form1Services services) : services_(std::move(services)) {
  surface_.targets = {services_.observer, nullptr, nullptr};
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
  CreateCommands();
}

Form1::~Form1() = default;

void Form1::CreateControls() {
  ControlFonts fonts;
  std::map<int, QWidget*> tabOrder;
  std::map<QString, QWidget*> byName;
  for (const ControlSpec& row : kControls) {
    QWidget* w = nullptr;
    const QString name = Q(row.name);
    const QString caption = Q(row.caption);
    switch (row.kind) {
      case ControlKind::TextBox: {
        auto* box = new TextBox(this);
        box->SetText(Q(InitialFieldText(row.caption)));
        box->maxLength = row.maxLength;
        SetColours(box, row.back, row.fore, QPalette::Base, QPalette::Text);
        w = box;
        break;
      }
      case ControlKind::CommandButton: {
        auto* button = new QPushButton(caption, this);
        const Rgb b = row.back;
        button->setStyleSheet(
            QStringLiteral("QPushButton { background-color: rgb(%1,%2,%3); "
                           "border: 1px solid rgb(128,96,64); }"
                           "QPushButton:pressed { background-color: rgb(224,160,96); }"
                           "QPushButton:focus { border: 2px solid rgb(64,48,32); }")
                .arg(b.r)
                .arg(b.g)
                .arg(b.b));
        w = button;
        break;
      }
      case ControlKind::OptionButton: {
        auto* option = new OptionButton(this);
        option->setText(caption);
        option->setAutoFillBackground(true);
        SetColours(option, row.back, row.fore, QPalette::Window, QPalette::WindowText);
        // Some styles paint the option's own background; the style sheet keeps it the table's.
        option->setStyleSheet(
            QStringLiteral("QRadioButton { background-color: rgb(%1,%2,%3); color: rgb(%4,%5,%6); }"
                           "QRadioButton::indicator { width: 9px; height: 9px; border-radius: 5px;"
                           " border: 1px solid rgb(%4,%5,%6); background: rgb(%1,%2,%3); }"
                           "QRadioButton::indicator:checked { background: rgb(%4,%5,%6); }"
                           "QRadioButton:focus { text-decoration: underline; }")
                .arg(row.back.r)
                .arg(row.back.g)
                .arg(row.back.b)
                .arg(row.fore->r)
                .arg(row.fore->g)
                .arg(row.fore->b));
        w = option;
        break;
      }
      case ControlKind::ResultLabel:
      case ControlKind::CaptionLabel: {
        QLabel* label =
            row.kind == ControlKind::ResultLabel ? new ResultLabel(this) : new QLabel(this);
        label->setText(caption);
        label->setAutoFillBackground(true);
        label->setTextFormat(Qt::PlainText);
        SetColours(label, row.back, row.fore, QPalette::Window, QPalette::WindowText);
        // A click on a label belongs to the label, not to the plot area beneath it.
        label->setAttribute(Qt::WA_NoMousePropagation);
        if (row.kind == ControlKind::ResultLabel) {
          label->setFrameShape(QFrame::Box);
          label->setLineWidth(1);
          label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
          label->setProperty("Tag", QString::fromUtf8(kResultTag));
        } else {
          label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        w = label;
        break;
      }
    }
    w->setObjectName(name);
    w->setGeometry(Px(row.left), Px(row.top), Px(row.width), Px(row.height));
    w->setFont(fonts.Of(row.font));
    if (w->focusPolicy() != Qt::NoFocus) tabOrder[row.tabIndex] = w;
    byName[name] = w;
    controls_.push_back(w);
  }
  for (const ControlSpec& row : kControls) {
    if (row.buddy) static_cast<QLabel*>(byName.at(Q(row.name)))->setBuddy(byName.at(Q(row.buddy)));
  }
  QWidget* previous = nullptr;
  for (auto& [index, w] : tabOrder) {
    if (previous) setTabOrder(previous, w);
    previous = w;
  }

  auto box = [&](const char* n) { return static_cast<TextBox*>(byName.at(Q(n))); };
  auto label = [&](const char* n) { return static_cast<ResultLabel*>(byName.at(Q(n))); };
  auto button = [&](const char* n) { return static_cast<QPushButton*>(byName.at(Q(n))); };
  txt偏芯量 = box("txt偏芯量");
  txt半径R = box("txt半径R");
  txt角度 = box("txt角度");
  txtライナー厚 = box("txtライナー厚");
  txt直線部 = box("txt直線部");
  txtPCD = box("txtPCD");
  opb真円 = static_cast<OptionButton*>(byName.at(QStringLiteral("opb真円")));
  opb横偏芯 = static_cast<OptionButton*>(byName.at(QStringLiteral("opb横偏芯")));
  cmd終了 = button("cmd終了");
  cmd拡大 = button("cmd拡大");
  cmd縮小 = button("cmd縮小");
  lbl幅 = label("lbl幅");
  lbl中立軸 = label("lbl中立軸");
  lbl底径 = label("lbl底径");
  lbl最大外径 = label("lbl最大外径");
  lbl本体外径 = label("lbl本体外径");
  lbl底丈寸法 = label("lbl底丈寸法");

  // The true-circle option is selected when the window is created; no Click for that.
  opb真円->setChecked(true);

  txt偏芯量->onChange = [this] { txt偏芯量_Change(); };
  txt半径R->onChange = [this] { txt半径R_Change(); };
  txt角度->onChange = [this] { txt角度_Change(); };
  txtライナー厚->onChange = [this] { txtライナー厚_Change(); };
  txt直線部->onChange = [this] { txt直線部_Change(); };
  txtPCD->onChange = [this] { txtPCD_Change(); };
  txt偏芯量->onKeyDown = [this](int& k, int s) { txt偏芯量_KeyDown(k, s); };
  txt半径R->onKeyDown = [this](int& k, int s) { txt半径R_KeyDown(k, s); };
  txt角度->onKeyDown = [this](int& k, int s) { txt角度_KeyDown(k, s); };
  txtライナー厚->onKeyDown = [this](int& k, int s) { txtライナー厚_KeyDown(k, s); };
  txt直線部->onKeyDown = [this](int& k, int s) { txt直線部_KeyDown(k, s); };
  txtPCD->onKeyDown = [this](int& k, int s) { txtPCD_KeyDown(k, s); };
  txt偏芯量->onKeyPress = [this](int& a) { txt偏芯量_KeyPress(a); };
  txt半径R->onKeyPress = [this](int& a) { txt半径R_KeyPress(a); };
  txt角度->onKeyPress = [this](int& a) { txt角度_KeyPress(a); };
  txtライナー厚->onKeyPress = [this](int& a) { txtライナー厚_KeyPress(a); };
  txt直線部->onKeyPress = [this](int& a) { txt直線部_KeyPress(a); };
  txtPCD->onKeyPress = [this](int& a) { txtPCD_KeyPress(a); };
  for (TextBox* b : {txt偏芯量, txt半径R, txt角度, txtライナー厚, txt直線部, txtPCD}) {
    b->onCommandKey = [this](const QKeyEvent& e) { return CommandKey(e); };
  }
  // Pasted, dropped or composed text keeps its digits and points; the rest is refused as a
  // typed character would be: with a beep, silently in txtPCD.
  for (TextBox* b : {txt偏芯量, txt半径R, txt角度, txtライナー厚, txt直線部}) {
    b->onRefusedText = [this] {
      if (services_.beep) services_.beep();
    };
  }
  opb真円->onClick = [this] { opb真円_Click(); };
  opb横偏芯->onClick = [this] { opb横偏芯_Click(); };
  connect(cmd終了, &QPushButton::clicked, this, [this] { cmd終了_Click(); });
  connect(cmd拡大, &QPushButton::clicked, this, [this] { cmd拡大_Click(); });
  connect(cmd縮小, &QPushButton::clicked, this, [this] { cmd縮小_Click(); });
}

// ---- Startup ---------------------------------------------------------------------------------

void Form1::Form_Load() {
  state_.view = ViewState{};  // zrx, zry, xb, gxl, gxr, gyb, gyt; pi is kPi
  show();
  setWindowState(windowState() | Qt::WindowMaximized);
  方眼紙();
  xy軸();
  SetResultLabelsVisible(false);
  bool askFields = false;
  AskType(askFields);
  if (askFields) {
    描画();
    AskFields();
  }
  SetResultLabelsVisible(true);
  計算();
  txt偏芯量->setFocus();
}

void Form1::SetResultLabelsVisible(bool visible) {
  for (QWidget* w : controls_) {
    if (w->property("Tag").toString() == QString::fromUtf8(kResultTag)) w->setVisible(visible);
  }
}

void Form1::AskType(bool& askFields) {
  for (;;) {
    const std::string answer =
        services_.inputBox->Ask(kTypePrompt, kTypeTitle, "E", kDialogX, kDialogY);
    if (answer == "h" || answer == "H") {
      opb横偏芯->SetValue(true);
      askFields = true;
      return;
    }
    if (answer == "e" || answer == "E") {
      opb真円->SetValue(true);
      askFields = true;
      return;
    }
    if (answer.empty()) return;
  }
}

void Form1::AskFields() {
  for (int position = 2; position <= 7; ++position) {
    auto* field = static_cast<TextBox*>(Controls(position));
    const QString name = field->objectName();
    // The thickness and the pitch circle diameter offer their design values.
    const char* designValue = kControls.at(static_cast<std::size_t>(position)).caption;
    for (;;) {
      std::string defaultText;
      std::string prefix;
      if (name == u"txtライナー厚") defaultText = designValue;
      if (name == u"txt偏芯量" && opb横偏芯->Value()) {
        defaultText = "3.0";
        prefix = "センターからの横";
      }
      if (name == u"txt偏芯量" && opb真円->Value()) prefix = "真円 縦";
      if (name == u"txtPCD") defaultText = designValue;
      const std::string prompt = prefix + name.mid(3).toStdString() + " を入力してください";
      const std::string answer =
          services_.inputBox->Ask(prompt, "", defaultText, kDialogX, kDialogY);
      if (Val(answer) > 0 && IsNumeric(answer)) {
        field->SetText(Q(Format(answer, "##.0")));
        break;
      }
      if (name == u"txtライナー厚") {
        field->SetText(Q(Str(9)));
        break;
      }
      if (name == u"txtPCD") {
        field->SetText(QStringLiteral("1220"));
        break;
      }
      if (answer.empty()) return;
    }
  }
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
  DrawScope scope(*this);
  ShowResults(liner::計算(surface_, opb真円->Value(), Texts(), state_));
  if (services_.onCycleComplete) services_.onCycleComplete();
}

void Form1::描画() {
  DrawScope scope(*this);
  liner::描画(surface_, opb真円->Value(), Texts(), state_);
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
  DrawScope scope(*this);
  liner::方眼紙(surface_, state_.view);
}

void Form1::xy軸() {
  DrawScope scope(*this);
  liner::xy軸(surface_, state_.view);
}

void Form1::拡大() {
  Zoom(state_.view, kZoomInFactor);
  計算();
}

void Form1::縮小() {
  Zoom(state_.view, kZoomOutFactor);
  計算();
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
void Form1::txtPCD_Change() { 計算(); }
void Form1::opb真円_Click() { 計算(); }
void Form1::opb横偏芯_Click() { 計算(); }
void Form1::cmd終了_Click() {
  if (services_.end) services_.end();
}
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

// ---- Commands --------------------------------------------------------------------------------

void Form1::CreateCommands() {
  // Window shortcuts come before the focused field sees the key, so they pass by its digit
  // filter: no beep, no change of the text, no recalculation.
  for (const CommandSpec& row : kCommands) {
    if (!*row.keys) continue;
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(row.keys)), this);
    shortcut->setContext(Qt::WindowShortcut);
    const Command command = row.command;
    connect(shortcut, &QShortcut::activated, this, [this, command] { Run(command); });
  }
  for (QLabel* label : {lbl幅, lbl中立軸, lbl底径, lbl本体外径, lbl最大外径, lbl底丈寸法}) {
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label, &QWidget::customContextMenuRequested, this,
            [this, label](const QPoint& pos) { ShowCommandMenu(label->mapToGlobal(pos)); });
  }
}

void Form1::ShowCommandMenu(QPoint globalPos) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("CommandMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const CommandSpec& row : kCommands) {
    QString text = Q(row.caption);
    if (*row.keys) text += u'\t' + QString::fromLatin1(row.keys);
    const Command command = row.command;
    connect(menu->addAction(text), &QAction::triggered, this, [this, command] { Run(command); });
  }
  menu->popup(globalPos);
}

void Form1::Run(Command command) {
  switch (command) {
    case Command::CopyDesign: CopyDesign(); break;
    case Command::Print: PrintDesign(); break;
    case Command::PageSetup: PageSetup(); break;
    case Command::SavePdf: SavePdf(); break;
    case Command::Help: ShowHelp(); break;
    case Command::ExportDrawing: ExportDrawing(); break;
  }
}

QDateTime Form1::Now() const {
  return services_.now ? services_.now() : QDateTime::currentDateTime();
}

// The design as the window shows it: the results are the labels' texts.
DesignRecord Form1::CurrentDesign() const {
  DesignRecord design;
  design.trueCircle = opb真円->Value();
  design.texts = Texts();
  const QLabel* labels[] = {lbl幅, lbl中立軸, lbl底径, lbl本体外径, lbl最大外径, lbl底丈寸法};
  for (std::size_t i = 0; i < design.results.size(); ++i)
    design.results[i] = labels[i]->text().toStdString();
  return design;
}

namespace {

// "liner-E-2026-12-20": the type and the date, for the PDF's file and the printer's document.
QString DocumentName(const DesignRecord& design, const QDateTime& now) {
  return QStringLiteral("liner-%1-%2")
      .arg(QChar(design.trueCircle ? u'E' : u'H'))
      .arg(now.date().toString(QStringLiteral("yyyy-MM-dd")));
}

std::string DateTimeText(const QDateTime& now) {
  return now.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

// What the report page shows besides the design: the program and its version.
ReportExtras PageExtras() {
  ReportExtras extras;
  extras.programName = std::string(kProgramName);
  extras.programVersion = Version();
  return extras;
}

}  // namespace

void Form1::CopyDesign() {
  const DesignRecord design = CurrentDesign();
  auto* data = new QMimeData;
  data->setText(Q(DesignText(design)));
  data->setHtml(Q(DesignHtml(design)));
  QGuiApplication::clipboard()->setMimeData(data);
}

void Form1::PrintDesign() {
  if (!services_.printer) return;
  const DesignRecord design = CurrentDesign();
  const QDateTime now = Now();
  std::string error;
  const auto outcome = services_.printer->Print(
      DocumentName(design, now).toStdString(),
      [&](PageCanvas& canvas) { DrawReport(canvas, design, DateTimeText(now), PageExtras()); },
      error);
  if (outcome == PrintService::Outcome::Failed && services_.messageBox)
    services_.messageBox->Show(MessageBox::Kind::Warning, "印刷", "印刷できません: " + error);
}

void Form1::PageSetup() {
  if (services_.printer) services_.printer->PageSetup();
}

void Form1::SavePdf() {
  if (!services_.saveFileDialog) return;
  const DesignRecord design = CurrentDesign();
  const QDateTime now = Now();
  const QString name = DocumentName(design, now);
  const std::string path = services_.saveFileDialog->AskSavePath(
      "PDF に保存", (name + QStringLiteral(".pdf")).toStdString(), "PDF (*.pdf)");
  if (path.empty()) return;
  std::string error;
  const ReportExtras extras = PageExtras();
  const auto pdf = PdfDocument(
      kA4Landscape, ReportTitle(design, extras), ProgramText(extras),
      [&](PageCanvas& canvas) { DrawReport(canvas, design, DateTimeText(now), extras); }, error);
  if ((!pdf || !WriteFileAtomically(path, pdf->toStdString(), error)) && services_.messageBox) {
    const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
    services_.messageBox->Show(MessageBox::Kind::Warning, "PDF に保存",
                               "「" + shown.toStdString() + "」に保存できません: " + error);
  }
}

void Form1::ShowHelp() {
  if (services_.messageBox)
    services_.messageBox->Show(MessageBox::Kind::Information, "ヘルプ", HelpText());
}

// Ctrl+E: the drawing of the current design as last drawn, in millimetres, to a DXF or SVG file
// by the extension of the name chosen; runs no cycle and changes no state.
void Form1::ExportDrawing() {
  if (!services_.saveFileDialog) return;
  const bool trueCircle = opb真円->Value();
  const std::string path = services_.saveFileDialog->AskSavePath(
      kExportTitle, trueCircle ? "liner-E.dxf" : "liner-H.dxf", "DXF (*.dxf);;SVG (*.svg)");
  if (path.empty()) return;
  const auto tell = [this](const std::string& text) {
    if (services_.messageBox)
      services_.messageBox->Show(MessageBox::Kind::Warning, kExportTitle, text);
  };
  const std::size_t dot = path.rfind('.');
  const QString suffix =
      dot == std::string::npos ? QString() : QString::fromStdString(path.substr(dot)).toLower();
  if (suffix != u".dxf" && suffix != u".svg") {
    tell("名前の最後を .dxf か .svg にしてください: " + path);
    return;
  }
  const CadDrawing drawing = CadDrawingOf(trueCircle, Texts(), state_, CadOptions{});
  std::string error;
  if (!WriteFileAtomically(path, suffix == u".dxf" ? DxfOf(drawing) : SvgOf(drawing), error)) {
    tell("書き出せませんでした: " + path + ": " + error);
    return;
  }
  if (drawing.leftOut > 0) {
    tell(path + ": 座標が有限でない " + std::to_string(drawing.leftOut) + " 個の図形を省きました");
  }
}

// A command key that reached a field's own key handling (a field may claim a key such as
// Ctrl+E before the window's shortcuts see it): run its command instead.
bool Form1::CommandKey(const QKeyEvent& event) {
  // The commands' keys, read from their text once: a key press only compares.
  static const std::array<QKeySequence, kCommands.size()> keys = [] {
    std::array<QKeySequence, kCommands.size()> read;
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
      if (*kCommands[i].keys) read[i] = QKeySequence(QString::fromLatin1(kCommands[i].keys));
    }
    return read;
  }();
  const QKeySequence pressed(event.keyCombination());
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (!keys[i].isEmpty() && keys[i] == pressed) {
      Run(kCommands[i].command);
      return true;
    }
  }
  return false;
}

// ---- The window ------------------------------------------------------------------------------

QSize Form1::DrawingArea(QSize logicalSize) const {
  // What of the window can be on the screen, and never less than the whole screen: what is
  // drawn before the window manager has applied the maximised size is kept, as is what a window
  // smaller than the screen draws beyond its edges. Of a window larger than the screen only the
  // part that reaches onto the screen is kept (from the window's corner to the screen's far
  // edges), and when the window shrinks the buffer gives the rest back.
  if (const QScreen* s = screen()) {
    const QRect screenArea = s->geometry();
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    const QSize reach(std::max(screenArea.right() + 1 - corner.x(), 0),
                      std::max(screenArea.bottom() + 1 - corner.y(), 0));
    logicalSize = logicalSize.boundedTo(reach).expandedTo(screenArea.size());
  }
  return logicalSize;
}

void Form1::ResizeBuffer(QSize logicalSize) {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(logicalSize) * ratio).toSize();
  if (!buffer_.isNull() && buffer_.size() == pixels &&
      qFuzzyCompare(buffer_.devicePixelRatio(), ratio)) {
    return;
  }
  QImage next(pixels, QImage::Format_RGB32);
  next.setDevicePixelRatio(ratio);
  next.fill(Qt::black);
  if (!buffer_.isNull()) {
    QPainter p(&next);
    p.drawImage(QPointF(0, 0), buffer_);
  }
  buffer_ = std::move(next);  // the old buffer's memory goes back here
}

void Form1::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect held =
      buffer_.isNull() ? QRect() : QRect(QPoint(0, 0), buffer_.deviceIndependentSize().toSize());
  // Beyond the buffer the drawing has lit nothing: background, as far as the window can be on
  // the screen (the rest, which no one sees, is left unpainted).
  const QRect drawingArea(QPoint(0, 0), DrawingArea(size()));
  const qreal ratio = buffer_.devicePixelRatio();
  // A rectangle of the damaged region at a time: under a clip of one rectangle QPainter copies
  // the rows straight, where a clip of several would have it blend span by span on its worker
  // threads. Only the part asked for, pixel for pixel (the source rectangle is in the image's
  // pixels).
  for (const QRect& part : event->region()) {
    p.setClipRect(part);
    for (const QRect& empty : QRegion(part & drawingArea).subtracted(QRegion(held)))
      p.fillRect(empty, Qt::black);
    const QRect shown = part & held;
    if (shown.isEmpty()) continue;
    p.drawImage(QRectF(shown), buffer_,
                QRectF(QPointF(shown.topLeft()) * ratio, QSizeF(shown.size()) * ratio));
  }
}

void Form1::resizeEvent(QResizeEvent* event) {
  // A window that shrank gives back the part of the buffer that can no longer be on the screen.
  if (!buffer_.isNull())
    ResizeBuffer(buffer_.deviceIndependentSize().toSize().boundedTo(DrawingArea(event->size())));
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

void Form1::closeEvent(QCloseEvent* event) {
  event->accept();
  if (services_.end) services_.end();
}

}  // namespace liner
