// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up, the fair one: what any Japanese window of this toolkit pays before
// its first question. A bare QWidget window, shown maximised, holding two labels in the window's
// two IPA faces and sizes (the fields' and results' IPAPGothic 11.25 pt, the title's IPAPMincho
// 13.5 pt bold italic), with the toolkit's own Japanese translation loaded, that asks the
// window's first question through the window's own dialog (QtInputBox: the title "タイプ選択",
// the prompt, the default "E"); it ends when the dialog is answered.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include "platform/qt/widgets/QtDialogs.h"
#include "platform/qt/widgets/ToolkitTranslations.h"

namespace {

// The window's first question, as app/Startup.cpp asks it.
constexpr const char* kTypePrompt =
    "真円の場合_E 偏芯の場合_H どちらか選択して下さい。     "
    "対話方式でなく直接入力する場合は キャンセル キーを押して下さい。";
constexpr const char* kTypeTitle = "タイプ選択";

QFont Face(const char* family, double points, bool boldItalic) {
  QFont font(QString::fromUtf8(family));
  font.setPointSizeF(points);
  font.setBold(boldItalic);
  font.setItalic(boldItalic);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto translations = liner::InstallToolkitTranslations();
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare-dialog"));
  QLabel result(QStringLiteral("101.961"), &window);
  result.setFont(Face("IPAPGothic", 11.25, false));
  result.setGeometry(96, 216, 89, 25);
  QLabel title(QStringLiteral("スプロケット歯先ライナー"), &window);
  title.setFont(Face("IPAPMincho", 13.5, true));
  title.setGeometry(304, 8, 225, 33);
  window.resize(1920, 1061);
  window.showMaximized();
  liner::QtInputBox inputBox;
  (void)inputBox.Ask(kTypePrompt, kTypeTitle, "E", 6000, 6000);
  return 0;
}
