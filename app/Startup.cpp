// SPDX-License-Identifier: GPL-3.0-or-later
// The window's start: Form_Load and the startup dialogue, which asks for the profile type and
// then for each field, writing each accepted answer into its field (and so running a cycle);
// or, for a design file named on the command line, the design opened in its place.
#include <QString>
#include <string>

#include "app/ControlFactory.h"
#include "app/ControlTable.h"
#include "app/Form1.h"
#include "drawing/View.h"
#include "platform/Text.h"

namespace liner {

namespace {

constexpr const char* kTypePrompt =
    "真円の場合_E 偏芯の場合_H どちらか選択して下さい。     "
    "対話方式でなく直接入力する場合は キャンセル キーを押して下さい。";
constexpr const char* kTypeTitle = "タイプ選択";
constexpr int kDialogX = 6000;  // twips on the screen
constexpr int kDialogY = 6000;

}  // namespace

void Form1::Form_Load(const std::string& designPath) {
  state_.view = ViewState{};  // zrx, zry, xb, gxl, gxr, gyb, gyt; pi is kPi
  LoadBendDefault();          // the K of new designs, as last set
  LoadMaterialTable();        // the shop's material table, when one was chosen
  // The window the form stands in (the main window with its menu bar and status line, or the
  // form itself on its own).
  window()->show();
  window()->setWindowState(window()->windowState() | Qt::WindowMaximized);
  方眼紙();
  xy軸();
  SetResultLabelsVisible(false);
  // A design file named at start takes the dialogue's place; one that cannot be opened is said
  // so, and the dialogue follows as ever.
  const std::optional<DesignFile> design =
      designPath.empty() ? std::nullopt : ReadDesign(designPath);
  if (design) {
    SetResultLabelsVisible(true);
    LoadDesign(*design, designPath);
  } else {
    bool askFields = false;
    AskType(askFields);
    if (askFields) {
      描画();
      AskFields();
    }
    SetResultLabelsVisible(true);
    計算();
  }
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

}  // namespace liner
