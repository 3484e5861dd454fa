// SPDX-License-Identifier: GPL-3.0-or-later
// The window's shop numbers as a person uses them: 曲げ条件… from the menu sets K (the title and
// lbl中立軸's tooltip and description name it, the setting is the default of the next window,
// "0.5 (t/2)" puts everything back), a bend table's warnings in the tooltip, PCD をチェーンから…
// types the PCD into txtPCD as a key would (and what does not fit leaves the design as it was),
// and the real dialogs driven as a person would.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "FormFixture.h"
#include "app/Commands.h"
#include "app/ProcessDialog.h"
#include "app/ShopDialogs.h"
#include "tests/cad/DxfReader.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

std::string Title(const FormFixture& f) { return f.form->window()->windowTitle().toStdString(); }
std::string Tip(const FormFixture& f) { return f.Label("lbl中立軸")->toolTip().toStdString(); }
std::string Described(const FormFixture& f) {
  return f.Label("lbl中立軸")->accessibleDescription().toStdString();
}

TEST(ShopBend, AKOfItsOwnIsNamedWithoutMovingAControl) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  ASSERT_EQ(f.ResultTexts()[1], "172.256");
  EXPECT_EQ(Title(f), "Varkel");
  EXPECT_EQ(Tip(f), "");
  const QRect place = f.Label("lbl中立軸")->geometry();
  f.shopDialogs.bends.push_back(BendSetting{{0.42, KSource::Typed, {}, 0}, nullptr});
  FromMenu(f, "曲げ条件");
  ASSERT_EQ(f.shopDialogs.bendCalls.size(), 1u);
  EXPECT_EQ(f.shopDialogs.bendCalls[0].t, 9);
  EXPECT_EQ(f.shopDialogs.bendCalls[0].R, 30);
  EXPECT_EQ(f.ResultTexts(), (std::vector<std::string>{"101.961", "170.748", "1152.000", "1290.636",
                                                       "1282.998", "65.499"}));
  EXPECT_EQ(Title(f), "Varkel — K 0.42");
  EXPECT_EQ(Tip(f), "中立軸 K = 0.42 (指定値)");
  EXPECT_EQ(Described(f), "中立軸 K = 0.42 (指定値)");
  EXPECT_EQ(f.Label("lbl中立軸")->geometry(), place);
  EXPECT_EQ(f.form->CurrentDesignFile().bend, (BendData{0.42, KSource::Typed, {}, 0}));
  // Remembered for the next window's designs.
  EXPECT_EQ(f.settings.value("bend/k_factor").toString(), "0.42");
  FormFixture next;
  next.settings.setValue("bend/k_factor", "0.42");
  next.Load(kWorkedAnswers);
  EXPECT_EQ(next.ResultTexts()[1], "170.748");
  EXPECT_EQ(Title(next), "Varkel — K 0.42");

  // "0.5 (t/2)": the default again, the window as it is without a K of its own, nothing
  // remembered.
  f.shopDialogs.bends.push_back(BendSetting{});
  FromMenu(f, "曲げ条件");
  EXPECT_EQ(f.ResultTexts()[1], "172.256");
  EXPECT_EQ(Title(f), "Varkel");
  EXPECT_EQ(Tip(f), "");
  EXPECT_EQ(Described(f), "");
  EXPECT_FALSE(f.settings.contains("bend/k_factor"));
}

// What the window sends on, at K = 0.42: the DXF's blank as long as 中立軸 with the rule in its
// note, and the printed page's title block naming K.
TEST(ShopBend, TheExportAndThePrintFollowTheDesignsK) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  f.shopDialogs.bends.push_back(BendSetting{{0.42, KSource::Typed, {}, 0}, nullptr});
  FromMenu(f, "曲げ条件");
  ASSERT_EQ(f.ResultTexts()[1], "170.748");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("plate.dxf");
  f.saveFileDialog.answers = {path.toStdString()};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  FormFixture::Settle();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  DxfReader dxf;
  ASSERT_TRUE(ReadDxf(file.readAll().toStdString(), dxf));
  ASSERT_EQ(dxf.On("CUT").size(), 1u);
  const std::vector<ReadVertex> v = dxf.On("CUT")[0].vertices;
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[1].x - v[0].x, 170.748666, 1e-6);
  bool rule = false;
  for (const ReadEntity& text : dxf.On("TEXT"))
    rule = rule || text.text == "\\U+4E2D\\U+7ACB\\U+8EF8 K = 0.42 (\\U+6307\\U+5B9A\\U+5024)";
  EXPECT_TRUE(rule) << "the note names K";

  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  FormFixture::Settle();
  ASSERT_EQ(f.printer.pages.size(), 1u);
  bool named = false;
  for (const PageText& text : f.printer.pages[0].texts)
    named = named || text.text == "中立軸 K = 0.42 (指定値)";
  EXPECT_TRUE(named);
}

TEST(ShopBend, CancelledChangesNothing) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  const int cycles = f.cycles;
  FromMenu(f, "曲げ条件");  // no answer: cancelled
  EXPECT_EQ(f.shopDialogs.bendCalls.size(), 1u);
  EXPECT_EQ(f.cycles, cycles);
  EXPECT_EQ(Title(f), "Varkel");
}

TEST(ShopBend, ATablesRowAndItsWarningAreInTheTooltip) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  const BendTableReading read = ParseBendTable(
      "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k,min_r_over_t\n"
      "0,10,0,2,0.38,1\n0,10,2,5,0.42,4\n0,10,5,1000,0.5,\n",
      "shop.csv");
  ASSERT_TRUE(read.table);
  f.shopDialogs.chosenTable = "/nowhere/shop.csv";
  f.shopDialogs.bends.push_back(BendSetting{{}, read.table});
  FromMenu(f, "曲げ条件");
  EXPECT_EQ(f.ResultTexts()[1], "170.748");
  EXPECT_EQ(Title(f), "Varkel — K 0.42");
  EXPECT_EQ(Tip(f),
            "中立軸 K = 0.42 (曲げ表 shop.csv 3 行)\n"
            "R/t = 3.333 は曲げ表 shop.csv の t = 9 の最小 R/t 4（3 行）より小さい曲げです");
  EXPECT_EQ(f.settings.value("bend/table").toString(), "/nowhere/shop.csv");
  // A design the table has no row for: K stays 0.5, said in the tooltip; the title has no K.
  f.Box("txtライナー厚")->setFocus();
  f.Box("txtライナー厚")->selectAll();
  QTest::keyClicks(f.Box("txtライナー厚"), "12");
  FormFixture::Settle();
  EXPECT_EQ(Title(f), "Varkel");
  EXPECT_EQ(Tip(f), "曲げ表 shop.csv に t = 12、R/t = 2.5 の行がありません（K = 0.5 のままです）");
}

TEST(ShopChain, OkTypesThePcdIntoItsFieldAsAKeyWould) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  const int cycles = f.cycles;
  const std::string typed = f.FieldTexts()[5];
  f.shopDialogs.chains.push_back(Chain{"12.7", 16});
  FromMenu(f, "PCD をチェーンから");
  EXPECT_EQ(f.FieldTexts()[5], "65.098");
  EXPECT_GT(f.cycles, cycles);
  EXPECT_EQ(f.ResultTexts()[2], "-2.903") << "the root diameter of PCD 65.098";
  ASSERT_TRUE(f.form->PcdChain());
  EXPECT_EQ(*f.form->PcdChain(), (Chain{"12.7", 16}));
  EXPECT_EQ(f.form->CurrentDesignFile().chain, f.form->PcdChain());
  // One undo puts the PCD back, as for any text typed over.
  f.Box("txtPCD")->setFocus();
  QTest::keyClick(f.Box("txtPCD"), Qt::Key_Z, Qt::ControlModifier);
  FormFixture::Settle();
  EXPECT_EQ(f.FieldTexts()[5], typed);
  // A PCD typed by hand is no longer the chain's.
  EXPECT_FALSE(f.form->PcdChain());
}

TEST(ShopChain, APcdThatDoesNotFitIsRefusedAndTheDesignStays) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  const int cycles = f.cycles;
  const std::vector<std::string> texts = f.FieldTexts(), results = f.ResultTexts();
  f.shopDialogs.chains.push_back(Chain{"100000", 10000});
  FromMenu(f, "PCD をチェーンから");
  EXPECT_EQ(f.FieldTexts(), texts);
  EXPECT_EQ(f.ResultTexts(), results);
  EXPECT_EQ(f.cycles, cycles);
  EXPECT_FALSE(f.form->PcdChain());
  ASSERT_EQ(f.messageBox.shown.size(), 1u);
  EXPECT_EQ(f.messageBox.shown[0].title, "PCD をチェーンから");
  EXPECT_EQ(f.messageBox.shown[0].text,
            "PCD を入れられません: PCD 318309891.420 は 13 文字で、入力欄の 9 文字に収まりません");
}

// ---- The dialogs themselves ------------------------------------------------------------------

TEST(BendDialogWidget, ShowsTheDesignsKLiveAndRefusesWhatIsNoK) {
  BendDialog dialog(BendSetting{}, 9, 30, nullptr, {});
  auto* k = dialog.findChild<QLineEdit*>("kFactor");
  auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  ASSERT_TRUE(k && ok);
  EXPECT_EQ(k->text(), "0.5");
  EXPECT_EQ(dialog.ShownK(), "この設計の K = 0.5（t/2）");
  k->selectAll();
  QTest::keyClicks(k, "0.42");
  EXPECT_EQ(dialog.ShownK(), "この設計の K = 0.42（指定値）");
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(dialog.Setting()->fixed, (BendData{0.42, KSource::Typed, {}, 0}));
  for (const char* bad : {"0", "1.5", "abc", "nan"}) {
    k->selectAll();
    QTest::keyClicks(k, bad);
    EXPECT_FALSE(dialog.Setting()) << bad;
    EXPECT_FALSE(ok->isEnabled()) << bad;
  }
  EXPECT_EQ(dialog.ShownK(), "K の \"nan\" は数値ではありません");
  // One click to the default.
  QTest::mouseClick(dialog.findChild<QPushButton*>("defaultK"), Qt::LeftButton);
  EXPECT_EQ(k->text(), "0.5");
  ASSERT_TRUE(dialog.Setting());
  EXPECT_EQ(dialog.Setting()->fixed, BendData{});
  EXPECT_TRUE(ok->isEnabled());
}

TEST(BendDialogWidget, ABadTableIsToldWithItsLineAndChangesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("bad.csv");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k\n0,10,0,3,0.4\n5,20,2,6,0.45\n");
  file.close();
  BendDialog dialog(BendSetting{{0.42, KSource::Typed, {}, 0}, nullptr}, 9, 30, nullptr, {});
  dialog.OpenTable(path.toStdString());
  EXPECT_EQ(dialog.Setting()->fixed, (BendData{0.42, KSource::Typed, {}, 0}));
  EXPECT_NE(dialog.ShownK().toStdString().find("3 行目: 2 行目と範囲が重なっています"),
            std::string::npos)
      << dialog.ShownK().toStdString();
}

TEST(ChainDialogWidget, APickedChainAndTheTeethGiveThePcd) {
  ChainDialog dialog(std::nullopt, BuiltInChains());
  auto* list = dialog.findChild<QListWidget*>("chains");
  auto* teeth = dialog.findChild<QSpinBox*>("teeth");
  ASSERT_TRUE(list && teeth);
  ASSERT_GT(list->count(), 40);
  const auto items = list->findItems("08B", Qt::MatchStartsWith);
  ASSERT_FALSE(items.isEmpty());
  list->setCurrentItem(items[0]);
  teeth->setValue(16);
  EXPECT_EQ(dialog.ShownPcd(), "PCD = 65.098 mm");
  EXPECT_EQ(dialog.Chosen(), (Chain{"12.7", 16}));
  list->setCurrentItem(list->findItems("10B", Qt::MatchStartsWith)[0]);
  EXPECT_EQ(dialog.ShownPcd(), "PCD = 81.373 mm");
  auto* pitch = dialog.findChild<QLineEdit*>("pitch");
  pitch->setText("0");
  EXPECT_EQ(dialog.ShownPcd(), "ピッチ の \"0\": ピッチは 0 より大きくなければなりません");
  EXPECT_FALSE(dialog.Chosen());
  EXPECT_FALSE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
}

// A table that cannot be read gives a message of three lines: the dialog grows to show it
// whole, without a hand resizing it. A table read, or the default K taken, gives the focus to
// OK, so that Enter takes it rather than pressing the same button again.
TEST(BendDialogWidget, GrowsToShowItsWholeMessageAndGivesTheFocusToOk) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto write = [&](const char* name, const char* bytes) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName().toStdString();
  };
  const std::string bad = write(
      "overlapping-rows-of-the-shops-bend-table.csv",
      "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k\n0,10,0,3,0.4\n5,20,2,6,0.45\n");
  const std::string good =
      write("shop.csv", "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k\n0,10,0,5,0.42\n");
  BendDialog dialog(BendSetting{}, 9, 30, nullptr, {});
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* shown = dialog.findChild<QLabel*>("shownK");
  auto* open = dialog.findChild<QPushButton*>("openTable");
  QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  ASSERT_TRUE(shown && open && ok);
  const int before = dialog.height();
  open->setFocus();
  dialog.OpenTable(bad);
  QApplication::processEvents();
  EXPECT_GE(shown->text().count(u'\n'), 1) << "the K and the table's problem";
  EXPECT_GT(dialog.height(), before);
  EXPECT_GE(shown->height(), shown->heightForWidth(shown->width())) << "the whole message shows";
  EXPECT_EQ(QApplication::focusWidget(), open) << "nothing read: the focus stays";
  dialog.OpenTable(good);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), ok);
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(dialog.ShownK(), "この設計の K = 0.42（曲げ表 shop.csv 2 行）");
  // The default K taken from the keyboard: Enter then takes it, as OK.
  auto* fallback = dialog.findChild<QPushButton*>("defaultK");
  ASSERT_NE(fallback, nullptr);
  fallback->setFocus();
  QTest::keyClick(fallback, Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), ok);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const std::optional<BendSetting> taken = dialog.Setting();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->fixed, BendData{});
  EXPECT_EQ(taken->table, nullptr);
}

// The dialogs in the window's own face at a legible size, every control named, the chains in
// Japanese.
TEST(ShopDialogsWidgets, TheWindowsFaceNamedControlsAndTheChainsInJapanese) {
  BendDialog bend(BendSetting{}, 9, 30, nullptr, {});
  ChainDialog chain(std::nullopt, BuiltInChains());
  ProcessDialog process(ProcessSetting{}, ProcessDesign{}, nullptr, {});
  for (QWidget* dialog : std::initializer_list<QWidget*>{&bend, &chain, &process}) {
    EXPECT_EQ(QFontInfo(dialog->font()).family(), "IPAPGothic");
    EXPECT_EQ(dialog->font().pointSizeF(), 10.5);
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(bend.findChild<QLineEdit*>("kFactor"))
                ->text(QAccessible::Name),
            "K");
  auto* list = chain.findChild<QListWidget*>("chains");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name),
            "よく使うチェーン");
  EXPECT_EQ(list->item(0)->text(), "04C　ISO 606 A（ブシュチェーン、ANSI 25）　ピッチ 6.35 mm");
  const auto b08 = list->findItems("08B", Qt::MatchStartsWith);
  ASSERT_FALSE(b08.isEmpty());
  EXPECT_EQ(b08[0]->text(), "08B　ISO 606 B（欧州系ローラチェーン）　ピッチ 12.7 mm");
  for (int i = 0; i < list->count(); ++i) {
    const QString text = list->item(i)->text();
    for (const char* english : {"chain", "bush", "light", "(ANSI)"})
      EXPECT_FALSE(text.contains(QString::fromLatin1(english))) << text.toStdString();
  }
  // A list without the Japanese column shows its standard as it stands.
  EXPECT_EQ(ChainListText({"08B", "ISO 606 B", "12.7", ""}), "08B　ISO 606 B　ピッチ 12.7 mm");
}

}  // namespace
}  // namespace liner::testing
