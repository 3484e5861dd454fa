// SPDX-License-Identifier: GPL-3.0-or-later
// The window as created: its thirty controls, fonts, texts, accessibility, the exit, and the
// real input dialog behind InputBox.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QFontInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "FormFixture.h"
#include "app/ControlTable.h"

namespace liner::testing {
namespace {

TEST(Window, ThirtyControlsInCollectionOrder) {
  FormFixture f;
  const std::vector<std::string> names{
      "cmd縮小",   "cmd拡大",       "txt偏芯量", "txt半径R", "txt角度",     "txtライナー厚",
      "txt直線部", "txtPCD",        "cmd終了",   "opb真円",  "opb横偏芯",   "lbl底丈寸法",
      "lbl底まで", "Label1",        "Label4",    "Label3",   "lbl最大外径", "lbl本体外径",
      "lbl3",      "lbl2",          "lbl1",      "lbl底径",  "lbl中立軸",   "lbl幅",
      "lblPCD",    "lblラオナー厚", "lbl直線部", "lbl半径R", "lbl偏芯量",   "lbl角度"};
  // Stops the test before the loop if the count is wrong. The order is relied on elsewhere: other
  // tests here reach controls by index and pair them with the rows of kControls.
  ASSERT_EQ(f.form->ControlCount(), 30);
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(f.form->Controls(i)->objectName().toStdString(), names[i]) << i;
}

// Every control carries the place, size, colours, caption and tag of its row, at 15 twips a pixel.
TEST(Window, ControlsFollowTheControlTable) {
  FormFixture f;
  for (int i = 0; i < 30; ++i) {
    const ControlSpec& row = kControls[static_cast<std::size_t>(i)];
    QWidget* w = f.form->Controls(i);
    SCOPED_TRACE(row.name);
    // Each of the four numbers is rounded on its own, so a left of 1000 twips is 66.67 and becomes
    // 67 pixels. The size comes from the row's width and height, not from rounded edges.
    EXPECT_EQ(w->geometry(), QRect(qRound(row.left / 15.0), qRound(row.top / 15.0),
                                   qRound(row.width / 15.0), qRound(row.height / 15.0)));
    EXPECT_TRUE(w->isEnabled());
    const QColor back(row.back.r, row.back.g, row.back.b);
    switch (row.kind) {
      case ControlKind::TextBox: {
        auto* box = static_cast<TextBox*>(w);
        // A text box starts with the text InitialFieldText makes of the caption, so the caption
        // itself is not what is compared.
        EXPECT_EQ(box->Text(), QString::fromUtf8(InitialFieldText(row.caption)));
        EXPECT_EQ(box->palette().color(QPalette::Base), back);
        // The limit is pinned by number as well as by the table, so a changed row in the table
        // fails here too.
        EXPECT_EQ(box->maxLength, row.name == std::string("txtPCD") ? 9 : 6);
        EXPECT_EQ(box->maxLength, row.maxLength);
        break;
      }
      case ControlKind::ResultLabel:
      case ControlKind::CaptionLabel: {
        auto* label = qobject_cast<QLabel*>(w);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(label->palette().color(QPalette::Window), back);
        // The text colour is read for labels alone, so each label row must have one; the other
        // kinds are not asked for it.
        EXPECT_EQ(label->palette().color(QPalette::WindowText),
                  QColor(row.fore->r, row.fore->g, row.fore->b));
        // The tag sets the result labels apart from the captions, which must have an empty one or
        // none.
        EXPECT_EQ(label->property("Tag").toString(),
                  row.kind == ControlKind::ResultLabel ? "lbl" : "");
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        break;
      }
      case ControlKind::CommandButton:
        EXPECT_EQ(qobject_cast<QPushButton*>(w)->text(), QString::fromUtf8(row.caption));
        break;
      case ControlKind::OptionButton:
        EXPECT_EQ(qobject_cast<QRadioButton*>(w)->text(), QString::fromUtf8(row.caption));
        break;
    }
  }
  EXPECT_TRUE(f.Option("opb真円")->Value());
  EXPECT_FALSE(f.Option("opb横偏芯")->Value());
  EXPECT_EQ(f.form->window()->windowTitle(), "Varkel");
}

TEST(Window, JapaneseFontsResolveToTheIpaFonts) {
  FormFixture f;
  // QFontInfo reports the face found on the machine, so this fails where the IPA fonts are not
  // installed, even if the font asked for is right.
  const QFontInfo gothic(f.Box("txt偏芯量")->font());
  EXPECT_EQ(gothic.family(), "IPAPGothic");
  EXPECT_DOUBLE_EQ(f.Box("txt偏芯量")->font().pointSizeF(), 11.25);
  // Index 13 is Label1 in the collection order checked above.
  QWidget* title = f.form->Controls(13);
  const QFontInfo mincho(title->font());
  EXPECT_EQ(mincho.family(), "IPAPMincho");
  EXPECT_TRUE(title->font().bold());
  EXPECT_TRUE(title->font().italic());
  EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 13.5);
}

// Each control's font names its installed face directly (the IPA stand-in where the named font
// is missing), and paints every text the controls show exactly as the named font did through
// the substitution: the same face, the same pixels.
TEST(Window, ControlFontsNameTheirFaceAndPaintAsTheNamedFont) {
  FormFixture f;
  // Both fonts are painted in labels of one fixed size, so the two images can differ only by the
  // font.
  const auto painted = [](const QFont& font, const QString& text) {
    QLabel label;
    label.setFont(font);
    label.setText(text);
    label.setGeometry(0, 0, 320, 40);
    return label.grab().toImage();
  };
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const ControlSpec& row = kControls[i];
    const QFont font = f.form->Controls(static_cast<int>(i))->font();
    QFont named(QString::fromUtf8(row.font.family));
    named.setPointSizeF(row.font.points);
    named.setBold(row.font.bold);
    named.setItalic(row.font.italic);
    // Keeps Qt from borrowing missing glyphs from other fonts, which could hide a difference
    // between the faces.
    named.setStyleStrategy(QFont::NoFontMerging);
    // The left side is the name the control asks for, the right side the face the table's name
    // resolves to. They agree when the control names the installed face itself.
    EXPECT_EQ(font.family(), QFontInfo(named).family()) << row.name;
    // Captions alone would miss what appears at run time, so digits, the sign, the point and the
    // overflow word are painted as well.
    for (const QString& text :
         {QString::fromUtf8(row.caption), QStringLiteral("-0123456789.オーバーフロー")}) {
      EXPECT_EQ(painted(font, text), painted(named, text)) << row.name;
    }
  }
}

TEST(Window, ChangeFiresOnlyWhenTheTextReallyChanges) {
  FormFixture f;
  f.Box("txt半径R")->SetText("30");
  EXPECT_EQ(f.cycles, 1);
  f.Box("txt半径R")->SetText("30");
  EXPECT_EQ(f.cycles, 1);
  // The field already holds "9.0\r\n" at the start, so this is no change and the count stays at 1.
  // The line break is part of the text: "9.0" without it differs and runs the second cycle.
  f.Box("txtライナー厚")->SetText("9.0\r\n");
  EXPECT_EQ(f.cycles, 1);
  f.Box("txtライナー厚")->SetText("9.0");
  EXPECT_EQ(f.cycles, 2);
}

TEST(Window, ScreenReadersHearCaptionsAndValues) {
  FormFixture f;
  f.Load({""});
  auto nameOf = [](QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).toStdString() : std::string("<none>");
  };
  EXPECT_EQ(nameOf(f.Box("txt偏芯量")), "偏芯量");
  // The name follows the caption on the form, in half-width kana, and not the object name. A
  // result's name also carries its value and unit, as 底径 shows below.
  EXPECT_EQ(nameOf(f.Box("txtライナー厚")), "ﾗｲﾅｰ厚");
  EXPECT_EQ(nameOf(f.Box("txtPCD")), "PCD");
  EXPECT_EQ(nameOf(f.Label("lbl底径")), "底径 1202.000 mm");
  EXPECT_EQ(nameOf(f.Button("cmd終了")), "終了");
}

TEST(Window, ExitButtonAndClosingEndTheProgram) {
  FormFixture f;
  f.Load({""});
  QTest::mouseClick(f.Button("cmd終了"), Qt::LeftButton);
  EXPECT_EQ(f.ends, 1);
  // The fixture counts the ends and the program goes on running, so the same window can still be
  // closed and must report a second end.
  f.window->close();
  EXPECT_EQ(f.ends, 2);
}

// The adapter on the real QInputDialog: title, prompt, default selected so that typing
// replaces it, its place on the screen, OK and Cancel.
TEST(InputBoxAdapter, TypesIntoTheRealDialog) {
  QtInputBox box;
  struct Seen {
    QString title, label, value, selected;
    QPoint pos;
  } seen;
  auto answer = [&seen](bool ok, const char* typed) {
    // Ask blocks until the dialog is closed, so the reply is set on a timer beforehand and runs
    // inside the dialog's own event loop.
    QTimer::singleShot(100, [&seen, ok, typed] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto* edit = dialog->findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      // Taken before any key is sent, because typing replaces the default text and its selection.
      seen = {dialog->windowTitle(), dialog->labelText(), edit->text(), edit->selectedText(),
              dialog->pos()};
      QTest::keyClicks(edit, typed);
      QTest::keyClick(edit, ok ? Qt::Key_Return : Qt::Key_Escape);
    });
  };
  answer(true, "h");
  // The answer is "h" and not "Eh": the key replaced the selected default.
  EXPECT_EQ(box.Ask("真円の場合_E", "タイプ選択", "E", 6000, 6000), "h");
  EXPECT_EQ(seen.title, "タイプ選択");
  EXPECT_EQ(seen.label, "真円の場合_E");
  EXPECT_EQ(seen.value, "E");
  EXPECT_EQ(seen.selected, "E");
  // The place is given in twips: 6000 / 15 = 400 pixels each way.
  EXPECT_EQ(seen.pos, QPoint(400, 400));

  answer(false, "12");
  // Escape drops the "12" typed, and neither it nor the default comes back: Cancel gives an empty
  // string. The empty title passed here is shown as "Varkel", the main window's title.
  EXPECT_EQ(box.Ask("PCD を入力してください", "", "1220.0", 6000, 6000), "");
  EXPECT_EQ(seen.title, "Varkel");
  EXPECT_EQ(seen.selected, "1220.0");
}

}  // namespace
}  // namespace liner::testing
