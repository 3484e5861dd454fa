// SPDX-License-Identifier: GPL-3.0-or-later
// The window at the press brake as a person uses it: 材料と曲げ加工… from the menu chooses the
// material and the press for the design, which its file keeps and opening brings back; the
// printed report gains the second page; cancelling changes nothing; and the real dialog driven
// as a person would, every control with its accessible name.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include "FormFixture.h"
#include "app/Commands.h"
#include "app/ControlFactory.h"
#include "app/ProcessDialog.h"
#include "design-file/DesignFile.h"
#include "report/ProcessPage.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

// Runs the choice of material and press through two levels. The window tests queue a
// ProcessSetting as the scripted dialog's answer, pick the menu entry, then read the process back
// from the form, the printed pages, the design file or the settings. An answer has to be queued
// before the menu is used, for an empty queue acts as a cancel. The widget tests build
// ProcessDialog directly, find its controls by object name and compare the text it shows with the
// setting it would return. In both, a null table stands for the shipped materials.csv.
ProcessSetting Ss400(PressSettings press = {}) { return {"SS400", nullptr, {}, press}; }

TEST(WindowProcess, TheMaterialChosenGivesTheProcessAndTheSecondPage) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  const std::vector<std::string> results = f.ResultTexts();
  EXPECT_FALSE(f.form->ProcessOfDesign());
  // No die opening is given, so the process falls back on the default die, while the press is held
  // to 500 kN.
  f.shopDialogs.processes.push_back(Ss400({std::nullopt, 500}));
  FromMenu(f, "材料と曲げ加工");
  ASSERT_EQ(f.shopDialogs.processCalls.size(), 1u);
  const ProcessDesign& asked = f.shopDialogs.processCalls[0].design;
  // The dialog is handed the design as numbers already read from the window's boxes, so a box
  // wired to the wrong field shows up here as a swapped value.
  EXPECT_EQ((std::vector<double>{asked.e, asked.R, asked.A, asked.t, asked.L, asked.k}),
            (std::vector<double>{5, 30, 60, 9, 50, 0.5}));
  EXPECT_TRUE(asked.trueCircle);
  EXPECT_FALSE(f.shopDialogs.processCalls[0].current.HasMaterial());
  // The six results are as they were; the process is the worked example's.
  EXPECT_EQ(f.ResultTexts(), results);
  ASSERT_TRUE(f.form->ProcessOfDesign());
  const ProcessOutcome& process = *f.form->ProcessOfDesign();
  ASSERT_TRUE(process.sheet);
  // R 30 is the radius after springback, so the tool has to be a little smaller. The angle goes
  // the other way: 120° / 0.9897 = 121.25°.
  EXPECT_EQ(ShownFixed(process.sheet->toolRadius, 2), "29.65");
  EXPECT_EQ(ShownFixed(process.sheet->bentAngleDeg, 2), "121.25");
  // Typing changes it as it changes the results: R 6 floats on the default die.
  QTest::keyClick(f.Box("txt半径R"), Qt::Key_A, Qt::ControlModifier);
  // Ctrl+A has selected the old 30, so this key replaces it; without the selection the 6 would be
  // added to the 30.
  QTest::keyClicks(f.Box("txt半径R"), "6");
  ASSERT_TRUE(f.form->ProcessOfDesign()->sheet);
  EXPECT_EQ(ShownFixed(f.form->ProcessOfDesign()->sheet->toolRadius, 2), "5.99");
  // The default die is V = 72 mm, 8 × t, with a natural radius of 12 mm. The 5.99 mm tool is
  // smaller than that, where the 29.65 mm tool for R 30 was larger. front() needs a non-empty list
  // and also pins this warning to the first place.
  EXPECT_EQ(f.form->ProcessOfDesign()->sheet->warnings.front().kind, ProcessWarning::Kind::Floats);

  // Printed: the report and its second page with the process and its warnings.
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  FormFixture::Settle();
  ASSERT_EQ(f.printer.pages.size(), 1u);
  // The report itself is the page recorded by the printer; laterPages holds what follows it, so
  // one entry means two sheets.
  ASSERT_EQ(f.printer.pages[0].laterPages.size(), 1u);
  std::string page;
  // The texts are joined with nothing between them, so a phrase is still found if the page draws
  // it in adjoining pieces.
  for (const PageText& t : f.printer.pages[0].laterPages[0].texts) page += t.text;
  EXPECT_NE(page.find(kProcessHeading), std::string::npos);
  EXPECT_NE(page.find("5.99 mm"), std::string::npos) << page;
  EXPECT_NE(page.find("・工具半径 5.99 mm は V = 72.00 mm の V 曲げが"), std::string::npos) << page;
  // The design has no blank width, so the force stays per metre and cannot be set against the 500
  // kN of the press.
  EXPECT_NE(page.find("・板幅がないので曲げ力は 1 m あたりの 814.7 kN だけで"), std::string::npos);
}

TEST(WindowProcess, CancelledChangesNothing) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  // No answer is queued, which the scripted dialog returns as a cancel. The call count below shows
  // that the dialog did open, so the unchanged state is not a menu entry that failed to fire.
  FromMenu(f, "材料と曲げ加工");
  EXPECT_EQ(f.shopDialogs.processCalls.size(), 1u);
  EXPECT_FALSE(f.form->Process().HasMaterial());
  EXPECT_FALSE(f.form->ProcessOfDesign());
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  FormFixture::Settle();
  ASSERT_EQ(f.printer.pages.size(), 1u);
  EXPECT_TRUE(f.printer.pages[0].laterPages.empty());
}

TEST(WindowProcess, TheDesignFileKeepsTheMaterialAndThePress) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("plate.liner").toStdString();
  FormFixture f;
  f.Load(kWorkedAnswers);
  // A file saved without a material has none of it.
  f.saveFileDialog.answers.push_back(path);
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_S, Qt::ControlModifier);
  FormFixture::Settle();
  const DesignReading plain = ReadDesignFile(path);
  ASSERT_TRUE(plain.design);
  EXPECT_FALSE(plain.design->material);
  // The material chosen marks the design changed, and is saved with it.
  f.shopDialogs.processes.push_back(Ss400({80, 1000}));
  FromMenu(f, "材料と曲げ加工");
  EXPECT_TRUE(f.form->Modified());
  // One path was queued for the save dialog and the first save used it; this save goes to the same
  // file without a second answer.
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_S, Qt::ControlModifier);
  FormFixture::Settle();
  EXPECT_FALSE(f.form->Modified());
  const DesignReading saved = ReadDesignFile(path);
  ASSERT_TRUE(saved.design) << EnglishText(saved.problem);
  // The file keeps the table's name and its row count, 20, beside the grade, which tells which
  // table the choice was made from.
  EXPECT_EQ(saved.design->material, (MaterialChoice{"SS400", "materials.csv", 20}));
  EXPECT_EQ(saved.design->press, (PressSettings{80, 1000}));

  // Opened in a new window: the same material and press, and so the same process.
  FormFixture next;
  next.Load({}, path);
  EXPECT_EQ(next.form->Process().material, "SS400");
  EXPECT_EQ(next.form->Process().press, (PressSettings{80, 1000}));
  ASSERT_TRUE(next.form->ProcessOfDesign());
  const ProcessSheet& opened = *next.form->ProcessOfDesign()->sheet;
  const ProcessSheet& chosen = *f.form->ProcessOfDesign()->sheet;
  EXPECT_EQ(opened.material, chosen.material);
  EXPECT_EQ(opened.toolRadius, chosen.toolRadius);
  EXPECT_EQ(opened.dieOpening, 80);
  EXPECT_EQ(opened.capacityKn, 1000);
  EXPECT_EQ(opened.warnings, chosen.warnings);
  // Compares the whole outcome, so a value lost or rounded on its way through the file fails here
  // even if the fields above agree.
  EXPECT_EQ(next.form->ProcessOfDesign(), f.form->ProcessOfDesign());
  EXPECT_FALSE(next.form->Modified());
  // No material again: the design differs from its file.
  next.shopDialogs.processes.push_back(ProcessSetting{});
  FromMenu(next, "材料と曲げ加工");
  EXPECT_EQ(next.shopDialogs.processCalls.at(0).current.material, "SS400");
  EXPECT_FALSE(next.form->ProcessOfDesign());
  EXPECT_TRUE(next.form->Modified());
}

TEST(WindowProcess, AShopsTableIsRememberedForTheNextWindow) {
  QTemporaryDir dir;
  const QString path = dir.filePath("shop.csv");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,"
      "modulus_mpa,density_kg_m3,springback_ratio\nSS400,0,16,245,400,510,205000,7850,"
      "0.98\n");
  // Closed before the table is read, since bytes still in QFile's buffer would not be seen by the
  // reader.
  file.close();
  const MaterialTableReading read = ReadMaterialTable(path.toStdString());
  ASSERT_TRUE(read.table);
  FormFixture f;
  f.Load(kWorkedAnswers);
  // The path travels beside the setting, which carries the table as already read; the window needs
  // the path to remember the file.
  f.shopDialogs.chosenMaterialTable = path.toStdString();
  f.shopDialogs.processes.push_back({"SS400", read.table, {}, {}});
  FromMenu(f, "材料と曲げ加工");
  ASSERT_TRUE(f.form->ProcessOfDesign()->sheet);
  // This table gives a springback ratio of its own, 0.98, which replaces the computed one: (2 ×
  // 29.31 + 9) / (2 × 30 + 9) = 67.62 / 69 = 0.98. The shipped table gives 29.65.
  EXPECT_EQ(ShownFixed(f.form->ProcessOfDesign()->sheet->toolRadius, 2), "29.31");
  EXPECT_EQ(f.settings.value("process/material_table").toString(), path);
  FormFixture next;
  // Set before Load, so that the window finds the remembered path as it starts.
  next.settings.setValue("process/material_table", path);
  next.Load(kWorkedAnswers);
  ASSERT_TRUE(next.form->Process().table);
  EXPECT_EQ(next.form->Process().table->name, "shop.csv");
  // A table gone is said once, and the shipped one is used.
  ASSERT_TRUE(QFile::remove(path));
  FormFixture gone;
  gone.settings.setValue("process/material_table", path);
  gone.Load(kWorkedAnswers);
  EXPECT_FALSE(gone.form->Process().table);
  ASSERT_EQ(gone.messageBox.shown.size(), 1u);
  EXPECT_NE(gone.messageBox.shown[0].text.find("標準の材料表にします"), std::string::npos);
  // The key is dropped along with the warning, so the next start has no lost path to complain of.
  EXPECT_FALSE(gone.settings.contains("process/material_table"));
}

// ---- The dialog itself -----------------------------------------------------------------------

ProcessDesign Worked() { return {true, 5, 30, 60, 9, 50, kDefaultKFactor, 0}; }

TEST(ProcessDialogWidget, TheMaterialChosenShowsItsProcess) {
  ProcessDialog dialog(ProcessSetting{}, Worked(), nullptr, {});
  auto* material = dialog.findChild<QComboBox*>("material");
  auto* die = dialog.findChild<QLineEdit*>("dieOpening");
  auto* capacity = dialog.findChild<QLineEdit*>("pressCapacity");
  auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  ASSERT_TRUE(material && die && capacity && ok);
  // "No material" and five grades. The table's 20 rows are more than its grades because a grade
  // can have a row for each thickness range.
  EXPECT_EQ(material->count(), 6);
  EXPECT_EQ(material->currentText().toStdString(), kNoMaterial);
  EXPECT_EQ(dialog.Shown(), "材料なし: 加工指示書は作りません");
  // No material is a valid answer, so OK stays enabled; the press fields are disabled because they
  // mean nothing without one.
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_FALSE(die->isEnabled());
  material->setCurrentIndex(material->findText("SS400"));
  EXPECT_TRUE(die->isEnabled());
  EXPECT_EQ(dialog.Shown().toStdString(),
            "SS400（材料表 materials.csv 20 行）、t = 9 mm\n"
            "工具（パンチ）の半径 Ri = 29.65 mm（弾塑性の式、Ks = 0.9897）\n"
            "曲げ 1 か所 120.00° → 工具で 121.25°（オーバーベンド 1.25°）\n"
            "ダイの V 幅 72.00 mm、自然曲げ半径 12.00 mm\n"
            "フランジ長 86.13 mm（最小 50.40 mm）\n"
            "曲げ力 814.7 kN/m（83.1 tf/m）");
  ASSERT_TRUE(dialog.Setting());
  EXPECT_EQ(dialog.Setting()->material, "SS400");
  // A die opening typed, then one the die cannot be, then not a number.
  QTest::keyClicks(die, "100");
  // The natural radius follows the opening, here as a sixth of it: 100 / 6 = 16.67, as 72 / 6 = 12
  // on the default die.
  EXPECT_NE(dialog.Shown().toStdString().find("ダイの V 幅 100.00 mm、自然曲げ半径 16.67 mm"),
            std::string::npos);
  EXPECT_EQ(dialog.Setting()->press.dieOpening, 100);
  die->clear();
  // The bound itself is refused: with t = 9 the opening must be greater than 18, not equal to it.
  QTest::keyClicks(die, "18");
  EXPECT_EQ(dialog.Shown(),
            "加工指示を作れません: ダイの V 幅 18 は 2 × t = 18 より大きくなければ"
            "なりません");
  EXPECT_FALSE(dialog.Setting());
  EXPECT_FALSE(ok->isEnabled());
  die->clear();
  // A number with something after it is refused whole, not read as 8.
  QTest::keyClicks(die, "8t");
  EXPECT_EQ(dialog.Shown(), "ダイの V 幅 の \"8t\" は数値ではありません");
  EXPECT_FALSE(ok->isEnabled());
  die->clear();
  QTest::keyClicks(capacity, "0");
  EXPECT_EQ(dialog.Shown(), "プレスの能力 の \"0\" は 0 より大きくなければなりません");
  capacity->clear();
  QTest::keyClicks(capacity, "300");
  EXPECT_TRUE(ok->isEnabled());
  // A cleared die field gives no value, not 0, so the default opening applies again.
  EXPECT_EQ(dialog.Setting()->press, (PressSettings{std::nullopt, 300}));
  // A warning is shown but does not block OK, unlike the errors above.
  EXPECT_NE(dialog.Shown().toStdString().find("警告: 板幅がないので"), std::string::npos);
  // Back to no material: no press either.
  material->setCurrentIndex(0);
  ASSERT_TRUE(dialog.Setting());
  EXPECT_FALSE(dialog.Setting()->HasMaterial());
  // The capacity field was left at 300, yet the setting leaves it out once there is no material.
  EXPECT_TRUE(dialog.Setting()->press.empty());
}

TEST(ProcessDialogWidget, EveryControlHasItsAccessibleName) {
  ProcessDialog dialog(Ss400(), Worked(), nullptr, {});
  for (const char* name : {"material", "materialTable", "openMaterialTable", "shippedMaterialTable",
                           "dieOpening", "pressCapacity", "shownProcess"}) {
    auto* control = dialog.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
  }
  EXPECT_EQ(dialog.findChild<QComboBox*>("material")->currentText(), "SS400");
}

TEST(ProcessDialogWidget, AShopsTableAndABadOne) {
  QTemporaryDir dir;
  // The file is flushed and closed as the lambda returns, before a caller can open the path.
  const auto write = [&](const char* name, const char* bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return dir.filePath(name).toStdString();
  };
  const std::string good =
      write("shop.csv",
            "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,"
            "modulus_mpa,density_kg_m3\nSS400,0,16,245,400,510,205000,7850\n"
            "HARD500,0,40,1300,1500,1800,205000,7850\n");
  const std::string bad = write("bad.csv", "name,thickness_min\nSS400,0\n");
  ScriptedSaveFileDialog files;
  // Answers are taken in order: the first click opens the good table, the second the bad one.
  files.openAnswers = {good, bad};
  ProcessDialog dialog(Ss400(), Worked(), &files, "/srv/shop");
  auto* material = dialog.findChild<QComboBox*>("material");
  QTest::mouseClick(dialog.findChild<QPushButton*>("openMaterialTable"), Qt::LeftButton);
  ASSERT_EQ(files.askedToOpen.size(), 1u);
  EXPECT_EQ(files.askedToOpen[0].folder, "/srv/shop");
  EXPECT_EQ(dialog.TablePath(), good);
  EXPECT_EQ(dialog.findChild<QLabel*>("materialTable")->text(), "shop.csv");
  // "No material" and the shop's two grades: the list is refilled from the new table, not added
  // to.
  EXPECT_EQ(material->count(), 3);
  EXPECT_EQ(material->currentText(), "SS400");  // kept across tables
  EXPECT_NE(dialog.Shown().toStdString().find("SS400（材料表 shop.csv 2 行）"), std::string::npos);
  // A table that cannot be read is told and changes nothing.
  QTest::mouseClick(dialog.findChild<QPushButton*>("openMaterialTable"), Qt::LeftButton);
  EXPECT_EQ(dialog.TablePath(), good);
  EXPECT_NE(dialog.Shown().toStdString().find("1 行目: 列 \"thickness_max\" がありません"),
            std::string::npos)
      << dialog.Shown().toStdString();
  ASSERT_TRUE(dialog.Setting());
  EXPECT_EQ(dialog.Setting()->table->name, "shop.csv");
  // A grade only the shop has, then back to the shipped table, which has no such grade.
  material->setCurrentIndex(material->findText("HARD500"));
  QTest::mouseClick(dialog.findChild<QPushButton*>("shippedMaterialTable"), Qt::LeftButton);
  // The grade stays selected though the shipped table lacks it. The dialog reports it and gives no
  // setting, rather than moving quietly to another grade.
  EXPECT_EQ(material->currentText(), "HARD500");
  EXPECT_FALSE(dialog.Setting());
  EXPECT_NE(dialog.Shown().toStdString().find("材料表に材料 \"HARD500\" がありません"),
            std::string::npos);
}

// As the bend dialog: in the window's face; a table that cannot be read gives a longer message
// and the dialog grows to show it whole; a table read gives the focus to OK, so that Enter takes
// it rather than opening the file dialog again.
TEST(ProcessDialogWidget, GrowsToShowItsWholeMessageAndGivesTheFocusToOk) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto write = [&](const char* name, const char* bytes) {
    const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
    PutFile(path, bytes);
    return path;
  };
  // Both SS400 rows cover 10 to 16 mm, so a thickness there would match two and the table is
  // refused. The long file name makes for a long message.
  const std::string bad = write("overlapping-rows-of-the-shops-material-table.csv",
                                "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,"
                                "tensile_max_mpa,modulus_mpa,density_kg_m3\n"
                                "SS400,0,16,245,400,510,205000,7850\n"
                                "SS400,10,40,235,400,510,205000,7850\n");
  const std::string good = write("shop.csv",
                                 "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,"
                                 "tensile_max_mpa,modulus_mpa,density_kg_m3\n"
                                 "SS400,0,16,245,400,510,205000,7850\n");
  // No file dialog is needed, because OpenTable is called with the paths directly.
  ProcessDialog dialog(Ss400(), Worked(), nullptr, {});
  EXPECT_EQ(dialog.font(), DialogFont());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* shown = dialog.findChild<QLabel*>("shownProcess");
  auto* open = dialog.findChild<QPushButton*>("openMaterialTable");
  QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  ASSERT_TRUE(shown && open && ok);
  EXPECT_TRUE(ok->isDefault());
  // Shrunk to the least height first, so that a long message has no spare room and the dialog has
  // to grow to show it.
  dialog.resize(dialog.width(), dialog.minimumSizeHint().height());
  const int before = dialog.height();
  // Puts the focus where a click on the button would have left it, so that both outcomes below
  // start from the same place.
  open->setFocus();
  dialog.OpenTable(bad);
  // The new layout and size arrive through events, so they are handled before the heights are
  // measured.
  QApplication::processEvents();
  EXPECT_GE(dialog.height(), before);
  // The label wraps its text, so the height it needs depends on its present width; a smaller
  // height would cut off lines.
  EXPECT_GE(shown->height(), shown->heightForWidth(shown->width())) << "the whole message shows";
  EXPECT_EQ(QApplication::focusWidget(), open) << "nothing read: the focus stays";
  dialog.OpenTable(good);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), ok);
}

}  // namespace
}  // namespace liner::testing
