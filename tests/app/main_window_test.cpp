// SPDX-License-Identifier: GPL-3.0-or-later
// The window around the form: the menu bar made from the command table and reached by the
// keyboard alone (F10, Alt, the menus' letters), the command menu on Shift+F10 and the Menu key,
// the status line from the design's state and warnings, and the form itself only lower by the
// bar's height.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "FormFixture.h"
#include "app/CommandMenus.h"
#include "app/Commands.h"
#include "app/ControlTable.h"
#include "app/StatusLine.h"

namespace liner::testing {
namespace {

const std::vector<std::string> kWorkedAnswers{"E", "5", "30", "60", "9", "50", "1220"};

QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  FormFixture::Settle();
}

// A menu's entries, "-" for a separator.
std::vector<std::string> Entries(const QMenu& menu) {
  std::vector<std::string> entries;
  for (const QAction* action : menu.actions())
    entries.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  return entries;
}

QMenu* BarMenu(FormFixture& f, Menu which) {
  return f.window->menuBar()->findChild<QMenu*>(
      QString::fromLatin1(kMenus[static_cast<std::size_t>(which)].name));
}

TEST(MenuBar, EachMenuIsItsRowsOfTheCommandTable) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  const QList<QAction*> bar = f.window->menuBar()->actions();
  ASSERT_EQ(bar.size(), static_cast<qsizetype>(kMenus.size()));
  const std::vector<std::vector<std::string>> expected{
      {"開く(&O)…", "最近使ったファイル(&R)", "-", "上書き保存(&S)", "名前を付けて保存(&A)…", "-",
       "図面の書き出し(&E)…", "-", "印刷(&P)…", "ページ設定(&U)…", "-", "終了(&X)"},
      {"設計値をコピー(&C)", "結果をコピー(&R)"},
      {"曲げ条件(&B)…", "材料と曲げ加工(&M)…", "PCD をチェーンから(&C)…", "-", "比較(&K)…",
       "スイープ(&S)…"},
      {"拡大(&I)", "縮小(&O)"},
      {"ヘルプ(&H)", "-", "バージョン情報(&A)"}};
  const std::vector<std::string> titles{"ファイル(&F)", "編集(&E)", "設計(&D)", "表示(&V)",
                                        "ヘルプ(&H)"};
  for (std::size_t i = 0; i < kMenus.size(); ++i) {
    EXPECT_EQ(bar[static_cast<qsizetype>(i)]->text().toStdString(), titles[i]);
    QMenu* menu = BarMenu(f, kMenus[i].menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entries(*menu), expected[i]) << titles[i];
  }
  // The keys beside their entries.
  const QList<QAction*> file = BarMenu(f, Menu::File)->actions();
  EXPECT_EQ(file[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(file[4]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  EXPECT_EQ(file.back()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
}

// The form keeps its place and size in the window, below the bar, and every control its place
// in the form.
TEST(MenuBar, TheFormMovesDownByTheBarsHeightAndNothingElse) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  const QRect bar = f.window->menuBar()->geometry();
  EXPECT_EQ(f.form->parentWidget(), f.window.get());
  EXPECT_EQ(f.form->geometry().top(), bar.bottom() + 1);
  EXPECT_EQ(f.form->geometry().left(), 0);
  EXPECT_GE(f.window->statusBar()->geometry().top(), f.form->geometry().bottom() + 1);
  for (int i = 0; i < f.form->ControlCount(); ++i) {
    const ControlSpec& row = kControls[static_cast<std::size_t>(i)];
    EXPECT_EQ(f.form->Controls(i)->geometry(),
              QRect(qRound(row.left / 15.0), qRound(row.top / 15.0), qRound(row.width / 15.0),
                    qRound(row.height / 15.0)))
        << row.name;
  }
  // The window is no smaller than the form, its bar and its status line need.
  EXPECT_GE(f.window->minimumSizeHint().height(), f.form->minimumSize().height() + bar.height());
}

TEST(MenuBar, TheMenusRunTheirCommands) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  const int cycles = f.cycles;
  BarMenu(f, Menu::View)->actions()[0]->trigger();  // 拡大, as the button
  EXPECT_EQ(f.form->State().view.xb, 25);
  EXPECT_EQ(f.cycles, cycles + 1);
  BarMenu(f, Menu::View)->actions()[1]->trigger();  // 縮小
  EXPECT_EQ(f.form->State().view.xb, 18.75);
  BarMenu(f, Menu::Help)->actions()[0]->trigger();
  ASSERT_EQ(f.messageBox.shown.size(), 1u);
  EXPECT_EQ(f.messageBox.shown[0].title, "ヘルプ");
  BarMenu(f, Menu::Design)->actions()[2]->trigger();
  EXPECT_EQ(f.shopDialogs.chainCalls.size(), 1u);
}

// F10, then the menu's letters: ファイル, then 開く…, by the keyboard alone.
TEST(KeyboardWalk, F10ThenOpen) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  f.messageBox.answers = {MessageBox::Answer::Discard};  // the typed design is let go
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_F10);
  FormFixture::Settle();
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), "FileMenu");
  EXPECT_EQ(f.Box("txt偏芯量")->Text(), "5.0") << "F10 reached no field";
  QTest::keyClick(menu, Qt::Key_O);
  FormFixture::Settle();
  EXPECT_EQ(f.saveFileDialog.askedToOpen.size(), 1u) << "開く… asked for the file";
  EXPECT_EQ(OpenMenu(), nullptr);
}

// Alt alone moves to the bar (its first menu highlighted, none open); Alt with a menu's letter
// opens that menu.
TEST(KeyboardWalk, AltReachesTheBar) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  TextBox* field = f.Box("txt半径R");
  field->setFocus();
  QTest::keyPress(field, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(field, Qt::Key_Alt, Qt::NoModifier);
  FormFixture::Settle();
  EXPECT_NE(f.window->menuBar()->activeAction(), nullptr);
  QTest::keyClick(f.window->menuBar(), Qt::Key_Escape);
  FormFixture::Settle();
  QTest::keyClick(field, Qt::Key_D, Qt::AltModifier);
  FormFixture::Settle();
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(OpenMenu()->objectName(), "DesignMenu");
  CloseMenus();
  EXPECT_EQ(field->Text(), "30.0");
  EXPECT_EQ(f.beeps, 0);
}

// 編集 ▸ 結果をコピー ▸ 底径 by the keyboard alone: the value copied as the label shows it.
TEST(KeyboardWalk, EditCopyResultRootDiameter) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::AltModifier);
  FormFixture::Settle();
  QMenu* edit = OpenMenu();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->objectName(), "EditMenu");
  QTest::keyClick(edit, Qt::Key_R);
  FormFixture::Settle();
  QMenu* results = OpenMenu();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->objectName(), "ResultsMenu");
  EXPECT_EQ(Entries(*results),
            (std::vector<std::string>{"&1 幅 101.961 mm", "&2 中立軸 172.256 mm",
                                      "&3 底径 1152.000 mm", "&4 本体外径 1282.998 mm",
                                      "&5 最大外径 1290.636 mm", "&6 底丈寸法 65.499 mm"}));
  QTest::keyClick(results, Qt::Key_3);
  FormFixture::Settle();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1152.000");
  EXPECT_EQ(OpenMenu(), nullptr);
}

struct MenuKeyCase {
  const char* name;
  const char* focus;  // the focused control
  QKeySequence key;
  const char* menu;  // the object name of the menu that opens; "" for the field's own
};
void PrintTo(const MenuKeyCase& c, std::ostream* os) { *os << c.name; }

class MenuKey : public ::testing::TestWithParam<MenuKeyCase> {};

// Outside a field the command menu; in a field its own menu, the PCD's with PCD をチェーンから….
TEST_P(MenuKey, OpensTheFocusedControlsMenu) {
  const MenuKeyCase& c = GetParam();
  FormFixture f;
  f.Load(kWorkedAnswers);
  QWidget* focus = f.Find<QWidget>(c.focus);
  focus->setFocus();
  FormFixture::Settle();
  const QKeyCombination key = c.key[0];
  QTest::keyClick(focus, key.key(), key.keyboardModifiers());
  FormFixture::Settle();
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  if (*c.menu) {
    EXPECT_EQ(menu->objectName().toStdString(), c.menu);
  } else {
    EXPECT_NE(menu->objectName(), "CommandMenu");
  }
  CloseMenus();
  EXPECT_EQ(f.beeps, 0);
  EXPECT_EQ(f.form->State().view, ViewState{});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, MenuKey, ::testing::Values(
    MenuKeyCase{"ShiftF10OnTheExitButton", "cmd終了", QKeySequence(Qt::SHIFT | Qt::Key_F10),
                "CommandMenu"},
    MenuKeyCase{"ShiftF10OnAnOption", "opb横偏芯", QKeySequence(Qt::SHIFT | Qt::Key_F10),
                "CommandMenu"},
    MenuKeyCase{"MenuKeyOnTheZoomButton", "cmd拡大", QKeySequence(Qt::Key_Menu), "CommandMenu"},
    MenuKeyCase{"ShiftF10InAField", "txt半径R", QKeySequence(Qt::SHIFT | Qt::Key_F10), ""},
    MenuKeyCase{"MenuKeyInAField", "txt角度", QKeySequence(Qt::Key_Menu), ""},
    MenuKeyCase{"ShiftF10InThePcd", "txtPCD", QKeySequence(Qt::SHIFT | Qt::Key_F10), "PcdMenu"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

QLabel* Item(FormFixture& f, const char* name) {
  return f.window->statusBar()->findChild<QLabel*>(QString::fromLatin1(name));
}

TEST(StatusLine, TheDesignItsKAndItsWarningsInWords) {
  FormFixture f;
  f.Load({""});
  EXPECT_EQ(Item(f, "StatusFile")->text(), "新しい設計");
  EXPECT_EQ(Item(f, "StatusBend")->text(), "中立軸 K = 0.5 (t/2)");
  EXPECT_TRUE(Item(f, "StatusChain")->isHidden());
  EXPECT_TRUE(Item(f, "StatusWarnings")->isHidden()) << "the empty form needs no word";
  // The worked example with the PCD of a small sprocket: said with its reason.
  for (const auto& [field, text] : std::vector<std::pair<const char*, const char*>>{
           {"txt偏芯量", "5"}, {"txt半径R", "30"}, {"txt角度", "60"}, {"txt直線部", "50"}})
    QTest::keyClicks(f.Box(field), text);
  EXPECT_TRUE(Item(f, "StatusWarnings")->isHidden());
  EXPECT_EQ(Item(f, "StatusFile")->text(), "新しい設計（未保存）");
  f.Box("txtPCD")->selectAll();
  QTest::keyClicks(f.Box("txtPCD"), "40.592");
  QLabel* warnings = Item(f, "StatusWarnings");
  EXPECT_FALSE(warnings->isHidden());
  EXPECT_EQ(warnings->text(),
            "注意: スプロケットがこの板には小さすぎます: PCD 40.592 で底径が -27.408 mm です（0 "
            "より大きくなければなりません）");
  EXPECT_EQ(warnings->toolTip(), warnings->text());
  // Two warnings, one after the other; the status line never makes the window wider.
  f.Box("txt角度")->selectAll();
  QTest::keyClicks(f.Box("txt角度"), "200");
  EXPECT_EQ(warnings->text().count(QStringLiteral("　／　")), 1);
  EXPECT_EQ(warnings->toolTip().count(u'\n'), 1);
  EXPECT_EQ(f.window->statusBar()->minimumSizeHint().width() <= f.form->minimumSize().width(),
            true);
  // Gone once the design is a plate again.
  f.Box("txt角度")->selectAll();
  QTest::keyClicks(f.Box("txt角度"), "60");
  f.Box("txtPCD")->selectAll();
  QTest::keyClicks(f.Box("txtPCD"), "1220");
  EXPECT_TRUE(warnings->isHidden());
}

// Ctrl+S, the save dialog answering plate.liner in `dir`.
void SavePlate(FormFixture& f, const QTemporaryDir& dir) {
  f.saveFileDialog.answers = {
      QFile::encodeName(dir.filePath(QStringLiteral("plate.liner"))).toStdString()};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_S, Qt::ControlModifier);
}

TEST(StatusLine, TheFileItsStateAndTheChain) {
  QTemporaryDir dir;
  FormFixture f;
  f.Load(kWorkedAnswers);
  SavePlate(f, dir);
  EXPECT_EQ(Item(f, "StatusFile")->text(), "plate.liner（保存済み）");
  QTest::keyClicks(f.Box("txt半径R"), "5");
  EXPECT_EQ(Item(f, "StatusFile")->text(), "plate.liner（変更あり）");
  f.shopDialogs.chains = {Chain{"12.7", 16}};
  f.form->Run(Command::ChainPcd);
  EXPECT_EQ(Item(f, "StatusChain")->text(), "チェーン p 12.7 mm × 16 歯");
  EXPECT_FALSE(Item(f, "StatusChain")->isHidden());
  f.shopDialogs.bends = {BendSetting{{0.42, KSource::Typed, {}, 0}, nullptr}};
  f.form->Run(Command::BendSettings);
  EXPECT_EQ(Item(f, "StatusBend")->text(), "中立軸 K = 0.42 (指定値)");
}

// Each row of the status table from the facts alone.
TEST(StatusLine, EachItemFromTheFacts) {
  StatusFacts facts;
  EXPECT_EQ(FileStatus(facts), "新しい設計");
  facts.differsFromEmpty = true;
  EXPECT_EQ(FileStatus(facts), "新しい設計（未保存）");
  facts.fileName = "plate.liner";
  EXPECT_EQ(FileStatus(facts), "plate.liner（保存済み）");
  facts.modified = true;
  EXPECT_EQ(FileStatus(facts), "plate.liner（変更あり）");
  EXPECT_EQ(ChainStatus(facts), "");
  EXPECT_EQ(WarningStatus(facts), "");
  facts.warnings = {{"angle", "a", "角度"}, {"plate", "b", "板"}};
  EXPECT_EQ(WarningStatus(facts), "注意: 角度　／　板");
  for (const StatusItem& item : kStatusItems) EXPECT_NE(std::string(item.caption), "");
}

TEST(MainWindow, ClosingAsksAsTheExitButtonDoes) {
  QTemporaryDir dir;
  FormFixture f;
  f.Load(kWorkedAnswers);
  SavePlate(f, dir);
  QTest::keyClicks(f.Box("txt半径R"), "5");
  f.messageBox.answers = {MessageBox::Answer::Cancel};
  EXPECT_FALSE(f.window->close());
  EXPECT_EQ(f.ends, 0);
  EXPECT_TRUE(f.window->isVisible());
  f.messageBox.answers = {MessageBox::Answer::Discard};
  EXPECT_TRUE(f.window->close());
  EXPECT_EQ(f.ends, 1);
  EXPECT_EQ(f.messageBox.questions.size(), 2u);
}

TEST(MainWindow, AFrameForAScreenReaderWithItsMenusAndStatusNamed) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(f.window.get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Varkel");
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(f.window->menuBar());
  ASSERT_EQ(bar->childCount(), static_cast<int>(kMenus.size()));
  EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "ファイル(F)");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Item(f, "StatusBend"))->text(QAccessible::Name),
            "中立軸 K = 0.5 (t/2)");
}

}  // namespace
}  // namespace liner::testing
