// SPDX-License-Identifier: GPL-3.0-or-later
// 比較… as a person uses it: variants of the worked example pinned from the window and shown
// side by side with their differences, copied for a spreadsheet and saved as CSV, made the
// baseline, renamed, removed, opened back into the window after the question, and kept in the
// settings for the next window.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>

#include "FormFixture.h"
#include "app/CompareWindow.h"
#include "app/ControlFactory.h"
#include "design-file/DesignFile.h"
#include "platform/AtomicFile.h"
#include "report/Comparison.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WorkedDesignFile.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

CompareWindow* Window(const FormFixture& f) {
  return f.form->findChild<CompareWindow*>(QStringLiteral("CompareWindow"));
}

QTableWidget* Table(const FormFixture& f) {
  return Window(f)->findChild<QTableWidget*>(QStringLiteral("comparisonTable"));
}

void Click(const FormFixture& f, const char* button) {
  auto* b = Window(f)->findChild<QPushButton*>(QString::fromLatin1(button));
  ASSERT_NE(b, nullptr) << button;
  ASSERT_TRUE(b->isEnabled()) << button;
  b->click();
  FormFixture::Settle();
}

std::vector<std::string> Header(const FormFixture& f) {
  std::vector<std::string> header;
  QTableWidget* table = Table(f);
  for (int c = 0; c < table->columnCount(); ++c)
    header.push_back(table->horizontalHeaderItem(c)->text().toStdString());
  return header;
}

// The row of the table whose caption is `caption`.
int Row(const FormFixture& f, const char* caption) {
  QTableWidget* table = Table(f);
  for (int r = 0; r < table->rowCount(); ++r)
    if (table->item(r, 0)->text() == QString::fromUtf8(caption)) return r;
  ADD_FAILURE() << caption;
  return 0;
}

std::string Cell(const FormFixture& f, const char* caption, int column) {
  return Table(f)->item(Row(f, caption), column)->text().toStdString();
}

bool Marked(const FormFixture& f, const char* caption, int column) {
  return Table(f)->item(Row(f, caption), column)->background().color() ==
         QColor(QString::fromLatin1(kDiffersColour));
}

// The worked example, then R 32, then R 30 with a 12 mm plate, each pinned.
void PinThreeVariants(FormFixture& f) {
  f.Load(kWorkedAnswers);
  FromMenu(f, "比較");
  f.Box("txt半径R")->SetText(QStringLiteral("32"));
  FromMenu(f, "比較");
  f.Box("txt半径R")->SetText(QStringLiteral("30"));
  f.Box("txtライナー厚")->SetText(QStringLiteral("12"));
  FromMenu(f, "比較");
}

using Texts = std::vector<std::string>;

TEST(Compare, ThreeVariantsOfTheWorkedExampleSideBySide) {
  FormFixture f;
  PinThreeVariants(f);
  ASSERT_NE(Window(f), nullptr);
  EXPECT_TRUE(Window(f)->isVisible());
  EXPECT_EQ(Header(f), (Texts{"項目", "単位", "案 1", "案 2", "差 案 2", "案 3", "差 案 3"}));
  EXPECT_EQ(Cell(f, "半径R", 2), "30.0");  // as the startup dialogue wrote it
  EXPECT_EQ(Cell(f, "半径R", 3), "32");
  EXPECT_EQ(Cell(f, "ライナー厚", 5), "12");
  EXPECT_EQ(Cell(f, "幅", 2), "101.961");
  EXPECT_EQ(Cell(f, "幅", 3), "105.425");
  EXPECT_EQ(Cell(f, "幅", 4), "+3.464");
  EXPECT_EQ(Cell(f, "幅", 6), "0.000");
  EXPECT_EQ(Cell(f, "中立軸", 6), "+3.142");
  EXPECT_EQ(Cell(f, "底径", 4), "-4.000");
  EXPECT_EQ(Cell(f, "底径", 6), "-6.000");
  EXPECT_EQ(Cell(f, "K", 3), "0.5");
  EXPECT_EQ(Cell(f, "K の出どころ", 3), "t/2");
  // The cells that differ from the baseline's are marked, the others not.
  EXPECT_TRUE(Marked(f, "半径R", 3));
  EXPECT_FALSE(Marked(f, "半径R", 5));
  EXPECT_TRUE(Marked(f, "ライナー厚", 5));
  EXPECT_FALSE(Marked(f, "偏芯量", 3));
  EXPECT_TRUE(Marked(f, "幅", 4));
  EXPECT_FALSE(Marked(f, "幅", 6));
  // 9 and 9.0 are the same thickness.
  EXPECT_FALSE(Marked(f, "ライナー厚", 3));
  // The last pinned is the one chosen, and a screen reader says each cell whole.
  EXPECT_EQ(Window(f)->Chosen(), 2u);
  EXPECT_EQ(
      Table(f)->item(Row(f, "半径R"), 3)->data(Qt::AccessibleTextRole).toString().toStdString(),
      "案 2、半径R: 32 mm（基準と違います）");
}

TEST(Compare, CopiesTheTableForASpreadsheet) {
  FormFixture f;
  PinThreeVariants(f);
  Click(f, "copyComparison");
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const std::string text = data->text().toStdString();
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
            "項目\t単位\t案 1\t案 2\t差 案 2\t案 3\t差 案 3\n"
            "タイプ\t\t真円_E\t真円_E\t\t真円_E\t\n");
  EXPECT_NE(text.find("\n幅\tmm\t101.961\t105.425\t+3.464\t101.961\t0.000\n"), std::string::npos);
  EXPECT_NE(text.find("\nチェーン\t\t\t\t\t\t\n"), std::string::npos);
  const std::string html = data->html().toStdString();
  // A difference carries its value for a spreadsheet, marked as the window marks it.
  EXPECT_NE(html.find("<td bgcolor=\"#ffe0a0\" style=\"background:#ffe0a0\" sdval=\"3.464\" "
                      "sdnum=\"1033;1033;0.000\" x:num=\"3.464\">+3.464</td>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<td sdval=\"0\" sdnum=\"1033;1033;0.000\" x:num=\"0\">0.000</td>"),
            std::string::npos);
}

TEST(Compare, SavesTheTableAsCsvWholeOrNotAtAll) {
  FormFixture f;
  PinThreeVariants(f);
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("compare.csv")).toStdString();
  f.saveFileDialog.answers.push_back(path);
  Click(f, "saveComparison");
  const std::string csv = FileBytes(path);
  EXPECT_EQ(csv.substr(0, csv.find("\r\n") + 2), "項目,単位,案 1,案 2,差 案 2,案 3,差 案 3\r\n");
  EXPECT_NE(csv.find("\r\n幅,mm,101.961,105.425,+3.464,101.961,0.000\r\n"), std::string::npos);
  // A folder in its place: said, and nothing written.
  f.saveFileDialog.answers.push_back(dir.path().toStdString());
  Click(f, "saveComparison");
  ASSERT_FALSE(f.messageBox.shown.empty());
  EXPECT_EQ(f.messageBox.shown.back().title, "比較");
  EXPECT_NE(f.messageBox.shown.back().text.find("に保存できません: "), std::string::npos);
}

TEST(Compare, AVariantMadeTheBaselineRenamedAndRemoved) {
  FormFixture f;
  PinThreeVariants(f);
  Window(f)->Choose(2);
  Click(f, "makeBaseline");
  EXPECT_EQ(Header(f), (Texts{"項目", "単位", "案 3", "案 1", "差 案 1", "案 2", "差 案 2"}));
  EXPECT_EQ(Cell(f, "中立軸", 4), "-3.142");
  f.inputBox.answers.push_back("厚板");
  Window(f)->Choose(0);
  const std::size_t asked = f.inputBox.asked.size();
  Click(f, "renameVariant");
  ASSERT_EQ(f.inputBox.asked.size(), asked + 1);
  EXPECT_EQ(f.inputBox.asked.back().defaultText, "案 3");
  EXPECT_EQ(Header(f)[2], "厚板");
  Window(f)->Choose(1);
  Click(f, "removeVariant");
  EXPECT_EQ(Header(f), (Texts{"項目", "単位", "厚板", "案 2", "差 案 2"}));
  // A rename cancelled keeps the name.
  Click(f, "renameVariant");
  EXPECT_EQ(Header(f)[3], "案 2");
}

// The next window reads its variants from the settings file as this one left it.
TEST(Compare, KeepsTheVariantsInTheSettingsForTheNextWindow) {
  FormFixture f;
  PinThreeVariants(f);
  f.settings.sync();
  QSettings next(f.settingsDir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  const VariantList variants(&next);
  ASSERT_EQ(variants.variants().size(), 3u);
  EXPECT_EQ(variants.variants()[1].name, "案 2");
  EXPECT_EQ(variants.variants()[1].path, "");
  EXPECT_EQ(variants.variants()[1].design.texts.半径R, "32");
  EXPECT_EQ(variants.variants()[2].design.results.中立軸, "175.398");
  // Each as its design file's JSON, beside the recent files.
  EXPECT_TRUE(next.value(QStringLiteral("variants/1/design"))
                  .toString()
                  .startsWith(QStringLiteral("{\"format\":\"varkel-liner\"")));
}

TEST(Compare, EightVariantsAtMost) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  for (int i = 0; i < 9; ++i) FromMenu(f, "比較");
  EXPECT_EQ(Header(f).size(), 2u + 1 + 2 * 7);
  ASSERT_EQ(f.messageBox.shown.size(), 1u);
  EXPECT_EQ(f.messageBox.shown[0].text,
            "案は 8 つまでです。比較のウィンドウで案を削除してから加えてください。");
}

// A design file and a variant of it opened back: the question where changes would be lost,
// and the window's mark as the design stands against the file.
TEST(Compare, AVariantOpenedBackAsksBeforeChangesAreLost) {
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("plate.liner")).toStdString();
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, DesignJson(WorkedDesign(true)), error)) << error;
  FormFixture f;
  f.Load({}, path);
  FromMenu(f, "比較");
  f.Box("txt半径R")->SetText(QStringLiteral("35"));
  FromMenu(f, "比較");
  EXPECT_EQ(Header(f),
            (Texts{"項目", "単位", "plate.liner", "plate.liner (2)", "差 plate.liner (2)"}));
  f.Box("txt半径R")->SetText(QStringLiteral("40"));
  ASSERT_TRUE(f.form->Modified());
  // Cancelled: the design stays.
  Window(f)->Choose(0);
  Click(f, "openVariant");
  ASSERT_EQ(f.messageBox.questions.size(), 1u);
  EXPECT_EQ(f.FieldTexts()[1], "40");
  // Its changes thrown away: the variant, which is the file's design, unmarked.
  f.messageBox.answers.push_back(MessageBox::Answer::Discard);
  Click(f, "openVariant");
  EXPECT_EQ(f.messageBox.questions.size(), 2u);
  EXPECT_EQ(f.FieldTexts()[1], "30");
  EXPECT_EQ(f.ResultTexts()[0], "101.961");
  EXPECT_FALSE(f.form->Modified());
  // The variant of R 35 with nothing to lose: no question, and marked against the file.
  Window(f)->Choose(1);
  Click(f, "openVariant");
  EXPECT_EQ(f.messageBox.questions.size(), 2u);
  EXPECT_EQ(f.FieldTexts()[1], "35");
  EXPECT_TRUE(f.form->Modified());
  EXPECT_EQ(f.form->window()->windowTitle().toStdString(), "plate.liner[*] — Varkel");
}

TEST(Compare, EveryControlHasAnAccessibleName) {
  FormFixture f;
  PinThreeVariants(f);
  CompareWindow* window = Window(f);
  EXPECT_FALSE(window->accessibleName().isEmpty());
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_")) continue;
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
  }
  for (auto* b : window->findChildren<QPushButton*>())
    EXPECT_FALSE(b->accessibleName().isEmpty()) << b->text().toStdString();
}

// The window opens beside the form, in the window's own face, and stays above the window it
// belongs to, so that a click on the form does not hide it behind the maximised window.
TEST(Compare, OpensBesideTheFormAboveTheWindowInItsFace) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  FromMenu(f, "比較");
  CompareWindow* window = Window(f);
  ASSERT_NE(window, nullptr);
  const QRect form(f.form->mapToGlobal(QPoint(0, 0)), MinimumClientSize());
  EXPECT_EQ(window->pos(),
            BesideTheForm(form, window->size(), f.form->screen()->availableGeometry()));
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_EQ(window->windowHandle()->transientParent(), f.window->windowHandle());
  EXPECT_EQ(QFontInfo(window->font()).family(), "IPAPGothic");
  EXPECT_EQ(window->font().pointSizeF(), 10.5);
}

TEST(Compare, BesideTheFormOrAsNearAsTheScreenAllows) {
  const QRect form(0, 50, 570, 450);
  const QSize size(900, 640);
  EXPECT_EQ(BesideTheForm(form, size, QRect(0, 0, 1920, 1080)), QPoint(578, 50)) << "room";
  EXPECT_EQ(BesideTheForm(form, size, QRect(0, 0, 1280, 1024)), QPoint(380, 50)) << "moved left";
  EXPECT_EQ(BesideTheForm(QRect(0, 500, 570, 450), size, QRect(0, 0, 1920, 1080)), QPoint(578, 440))
      << "moved up";
  EXPECT_EQ(BesideTheForm(form, size, QRect(0, 0, 800, 600)), QPoint(0, 0)) << "a small screen";
  EXPECT_EQ(BesideTheForm(QRect(1920, 30, 570, 450), size, QRect(1920, 0, 1920, 1080)),
            QPoint(2498, 30))
      << "a second screen";
}

}  // namespace
}  // namespace liner::testing
