// SPDX-License-Identifier: GPL-3.0-or-later
// Every control a screen reader reaches is named: the accessible tree of the window (its menu
// bar, the form, the status line) and of each of its dialogs is walked, and a control without a
// name fails with its place in the tree.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "FormFixture.h"
#include "app/Commands.h"
#include "app/ShopDialogs.h"
#include "platform/qt/widgets/QtDialogs.h"

namespace liner::testing {
namespace {

// What a user works or reads: buttons, fields, lists, menus and their items, and any text that
// is content (a label's text is its name already; an empty label says nothing and is no
// control).
bool IsControl(const QAccessibleInterface& a) {
  switch (a.role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
    case QAccessible::MenuBar:
    case QAccessible::PageTab:
    case QAccessible::Graphic: return true;
    case QAccessible::StaticText: {
      QObject* object = a.object();
      return !(object && object->inherits("QLabel"));
    }
    default: return false;
  }
}

// The controls of the tree under `a` without a name, each as its path of roles and object
// names; `controls` counts every control seen. A view's items are its own (named by their
// text) and not walked.
void Walk(QAccessibleInterface* a, const std::string& path, int& controls,
          std::vector<std::string>& unnamed) {
  if (!a || a->state().invisible) return;
  const QObject* object = a->object();
  const std::string here = path + "/" + std::to_string(a->role()) +
                           (object ? ":" + object->objectName().toStdString() : std::string());
  if (IsControl(*a)) {
    ++controls;
    if (a->text(QAccessible::Name).trimmed().isEmpty()) unnamed.push_back(here);
  }
  if (a->role() == QAccessible::List || a->role() == QAccessible::Table ||
      a->role() == QAccessible::Tree)
    return;
  for (int i = 0; i < a->childCount(); ++i) Walk(a->child(i), here, controls, unnamed);
}

struct Walked {
  int controls = 0;
  std::vector<std::string> unnamed;
};

Walked WalkWidget(QWidget* w) {
  Walked walked;
  Walk(QAccessible::queryAccessibleInterface(w), "", walked.controls, walked.unnamed);
  return walked;
}

// Walks the modal dialog that `open` opens, then closes it.
Walked WalkDialog(const std::function<void()>& open) {
  Walked walked;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    seen = true;
    walked = WalkWidget(dialog);
    dialog->close();
  });
  open();
  EXPECT_TRUE(seen) << "no dialog opened";
  return walked;
}

void ExpectAllNamed(const std::string& what, const Walked& walked) {
  EXPECT_GT(walked.controls, 0) << what;
  EXPECT_TRUE(walked.unnamed.empty()) << what << ": " << walked.unnamed.size() << " of "
                                      << walked.controls << " controls without a name, the first "
                                      << (walked.unnamed.empty() ? "" : walked.unnamed.front());
}

TEST(EveryControlNamed, TheWindow) {
  FormFixture f;
  f.Load({"E", "5", "30", "60", "9", "50", "1220"});
  ExpectAllNamed("the window", WalkWidget(f.window.get()));
}

TEST(EveryControlNamed, TheShopsDialogs) {
  QtSaveFileDialog files;
  {
    BendDialog dialog(BendSetting{}, 9, 30, &files, "");
    dialog.show();
    ExpectAllNamed("曲げ条件", WalkWidget(&dialog));
  }
  {
    ChainDialog dialog(std::nullopt, BuiltInChains());
    dialog.show();
    ExpectAllNamed("PCD をチェーンから", WalkWidget(&dialog));
  }
}

TEST(EveryControlNamed, TheFileDialogs) {
  QtSaveFileDialog files;
  ExportFields fields;
  fields.textLabel = kBlankWidthLabel;
  fields.choiceLabel = kBendLinesLabel;
  fields.choices.assign(kBendLineCaptions.begin(), kBendLineCaptions.end());
  ExpectAllNamed("書き出し", WalkDialog([&] {
                   files.AskExportPath(kExportTitle, "", "plate.dxf", "DXF (*.dxf)", fields);
                 }));
  ExpectAllNamed("保存", WalkDialog([&] { files.AskSavePath("保存", "", "plate.liner", ""); }));
  ExpectAllNamed("開く", WalkDialog([&] { files.AskOpenPath("開く", "", ""); }));
}

TEST(EveryControlNamed, TheMessagesHelpAboutAndTheQuestion) {
  QtMessageBox box;
  ExpectAllNamed(
      "ヘルプ", WalkDialog([&] { box.Show(MessageBox::Kind::Information, "ヘルプ", HelpText()); }));
  ExpectAllNamed("message", WalkDialog([&] {
                   box.Show(MessageBox::Kind::Warning, "開く", "「a.liner」を開けません");
                 }));
  ExpectAllNamed("バージョン情報", WalkDialog([&] { box.ShowAbout(kAboutTitle, AboutText()); }));
  ExpectAllNamed("question", WalkDialog([&] { box.AskToSave("Varkel", "保存しますか？"); }));
  QtInputBox input;
  ExpectAllNamed("input", WalkDialog([&] { input.Ask("半径R を入力してください", "", "", 0, 0); }));
}

TEST(EveryControlNamed, ThePrintDialogs) {
  QPrinter printer;
  ExpectAllNamed("印刷", WalkDialog([&] {
                   QPrintDialog dialog(&printer);
                   dialog.exec();
                 }));
  ExpectAllNamed("ページ設定", WalkDialog([&] {
                   QPageSetupDialog dialog(&printer);
                   dialog.exec();
                 }));
}

}  // namespace
}  // namespace liner::testing
