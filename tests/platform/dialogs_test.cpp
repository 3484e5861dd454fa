// SPDX-License-Identifier: GPL-3.0-or-later
// SendKeys: the key texts it understands, and that the keys arrive only after the caller has
// returned, each at the control that has the focus by then. The question before changes are
// lost and the file dialogs' starting folder.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "platform/qt/widgets/QtDialogs.h"
#include "platform/qt/widgets/ToolkitTranslations.h"

namespace liner {
namespace {

struct ParseCase {
  std::string name, keys;
  std::vector<KeyStroke> expected;
};

const KeyStroke kLeft{Qt::Key_Left, {}};
const KeyStroke kTab{Qt::Key_Tab, {}};
const KeyStroke kBacktab{Qt::Key_Backtab, Qt::ShiftModifier};

class ParseKeysTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseKeysTest, Splits) { EXPECT_EQ(ParseKeys(GetParam().keys), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Keys, ParseKeysTest,
    ::testing::Values(ParseCase{"Tab", "{tab}", {kTab}},
                      ParseCase{"ShiftTab", "+{tab}", {kBacktab}},
                      ParseCase{"LeftEight", "{left 8}", std::vector<KeyStroke>(8, kLeft)},
                      ParseCase{"LeftsThenShiftTab", "{left 8}+{tab}",
                                [] {
                                  std::vector<KeyStroke> v(8, kLeft);
                                  v.push_back(kBacktab);
                                  return v;
                                }()},
                      ParseCase{"LeftsThenTab", "{left 2}{tab}", {kLeft, kLeft, kTab}},
                      ParseCase{"UpperCaseName", "{TAB}", {kTab}},
                      ParseCase{"UnknownNameDropped", "{nothing}{tab}", {kTab}},
                      ParseCase{"HugeCountDropped", "{left 99999999999}{tab}", {kTab}},
                      ParseCase{"BadCountDropped", "{left x}", {}},
                      ParseCase{"UnclosedBraceEnds", "{tab", {}}, ParseCase{"Empty", "", {}}),
    [](const auto& info) { return info.param.name; });

TEST(QtSendKeysTest, KeysArriveAfterTheCallerAtTheFocusedControl) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  layout->addWidget(first);
  layout->addWidget(second);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  first->setText("abcdef");
  first->setFocus();
  first->setCursorPosition(6);
  second->setText("xyz");
  second->setCursorPosition(3);

  QtSendKeys keys;
  keys.Send("{left 2}{tab}{left 1}");
  EXPECT_EQ(first->cursorPosition(), 6);  // nothing yet: the keys are queued
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(first->cursorPosition(), 4);
  EXPECT_EQ(QApplication::focusWidget(), second);
  // A line edit selects its text when the focus comes by Tab; Left then collapses it.
  EXPECT_FALSE(second->hasSelectedText());

  keys.Send("+{tab}");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), first);
}
}  // namespace
}  // namespace liner

namespace liner {
namespace {

// Runs `answer` on the modal dialog of type T once it is open.
template <class T>
void WhenOpen(const std::function<void(T&)>& answer) {
  QTimer::singleShot(0, [answer] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
        answer(*dialog);
        return;
      }
    }
    ADD_FAILURE() << "no dialog open";
  });
}

// The question before changes are lost: the toolkit's own buttons, in Japanese with its
// translation, Save the default and Escape Cancel.
TEST(QtMessageBoxTest, TheSaveQuestionAnswersWithItsThreeButtons) {
  const auto translations = InstallToolkitTranslations();
  ASSERT_NE(translations, nullptr) << "qt6-translations-l10n";
  QtMessageBox box;
  const struct {
    const char* button;  // "" for Escape, "default" for Enter
    MessageBox::Answer answer;
  } rows[] = {{"変更を破棄", MessageBox::Answer::Discard},
              {"保存", MessageBox::Answer::Save},
              {"キャンセル", MessageBox::Answer::Cancel},
              {"", MessageBox::Answer::Cancel},
              {"default", MessageBox::Answer::Save}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    WhenOpen<QMessageBox>([&row](QMessageBox& question) {
      EXPECT_EQ(question.objectName(), "SaveQuestion");
      EXPECT_EQ(question.windowTitle(), "Varkel");
      EXPECT_EQ(question.text(), "「a.liner」への変更を保存しますか？");
      QStringList texts;
      for (QAbstractButton* b : question.buttons()) texts << b->text();
      texts.sort();
      EXPECT_EQ(texts, (QStringList{"キャンセル", "保存", "変更を破棄"}));
      if (std::string_view(row.button).empty()) {
        QTest::keyClick(&question, Qt::Key_Escape);
      } else if (std::string_view(row.button) == "default") {
        QTest::keyClick(&question, Qt::Key_Return);
      } else {
        for (QAbstractButton* b : question.buttons())
          if (b->text() == QString::fromUtf8(row.button)) b->click();
      }
    });
    EXPECT_EQ(box.AskToSave("Varkel", "「a.liner」への変更を保存しますか？"), row.answer);
  }
}

// Qt's file dialog under the window's translations: the type column of a folder, which
// qtbase_ja.qm lacks, is Japanese too, and the texts qtbase_ja.qm has stay its own.
TEST(ToolkitTranslationsTest, TheFileDialogsTypeColumnIsJapanese) {
  const auto translations = InstallToolkitTranslations();
  ASSERT_NE(translations, nullptr) << "qt6-translations-l10n";
  const auto missing = InstallMissingToolkitTexts();
  ASSERT_NE(missing, nullptr);
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("設計")));
  const QFileIconProvider provider;
  EXPECT_EQ(provider.type(QFileInfo(QDir(dir.path()).filePath(QStringLiteral("設計")))),
            "フォルダー");
  EXPECT_EQ(provider.type(QFileInfo(QStringLiteral("/"))), "ドライブ");
  EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Name"), "名前");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "アドレス:");
  // Only these texts: any other keeps the toolkit's English or qtbase_ja's Japanese.
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Nothing"), "Nothing");
}

// The file dialogs start in the folder they are given, with the name proposed.
TEST(QtSaveFileDialogTest, StartsInTheFolderGiven) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtSaveFileDialog dialogs;
  WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(dialog.selectedFiles().value(0), dir.filePath("liner-E-2026-12-20.liner"));
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  EXPECT_EQ(dialogs.AskSavePath("保存", dir.path().toStdString(), "liner-E-2026-12-20.liner",
                                "Varkel 設計ファイル (*.liner)"),
            dir.filePath("liner-E-2026-12-20.liner").toStdString());
  WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
    dialog.reject();
  });
  EXPECT_EQ(dialogs.AskOpenPath("開く", dir.path().toStdString(), "Varkel 設計ファイル (*.liner)"),
            "");
}

// The export's row as the window asks it: the blank's width and its bend lines.
ExportFields BlankRow() {
  ExportFields fields;
  fields.textLabel = "板幅 (mm):";
  fields.choiceLabel = "曲げ線:";
  fields.choices = {"全線", "端のみ", "なし"};
  return fields;
}

// Where the caller asks for a day, the row ends in a labelled field for it, after the choice:
// digits and "-", ten at most, left in `date` with the path; where it does not, there is none.
TEST(QtSaveFileDialogTest, TheExportDialogTakesADayWhereAskedFor) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtSaveFileDialog dialogs;
  ExportFields fields = BlankRow();
  fields.dateLabel = "日付:";
  fields.date = "2026-12-20";
  WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
    auto* date = dialog.findChild<QLineEdit*>("ExportDate");
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(date->isVisible());
    EXPECT_EQ(date->text(), "2026-12-20");
    const QLabel* label = nullptr;
    for (const QLabel* each : dialog.findChildren<QLabel*>())
      if (each->buddy() == date) label = each;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "日付:");
    const auto* choice = dialog.findChild<QComboBox*>("ExportChoice");
    EXPECT_GT(date->mapTo(&dialog, QPoint()).x(), choice->mapTo(&dialog, QPoint()).x());
    EXPECT_EQ(date->parentWidget(), choice->parentWidget()) << "in the same row";
    date->clear();
    QTest::keyClicks(date, "2026/12.24x-0000");
    EXPECT_EQ(date->text(), "20261224-0");
    date->setText("2026-12-24");
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  EXPECT_EQ(dialogs.AskExportPath("図面の書き出し", dir.path().toStdString(), "liner-E.pdf",
                                  "PDF (*.pdf)", fields),
            dir.filePath("liner-E.pdf").toStdString());
  EXPECT_EQ(fields.date, "2026-12-24");

  fields.dateLabel.clear();
  WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.findChild<QLineEdit*>("ExportDate"), nullptr);
    dialog.reject();
  });
  EXPECT_EQ(dialogs.AskExportPath("図面の書き出し", dir.path().toStdString(), "liner-E.pdf",
                                  "PDF (*.pdf)", fields),
            "");
}

// The export's dialog: Qt's own, whatever the desktop, with the row of a labelled text field
// (digits and one point) and a labelled choice below the file's name and type; the values left
// there come back with the path, and a cancelled dialog leaves them as they were.
TEST(QtSaveFileDialogTest, TheExportDialogHasTheFieldsRow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtSaveFileDialog dialogs;
  ExportFields fields;
  fields.textLabel = "板幅 (mm):";
  fields.text = "40";
  fields.maxLength = 9;
  fields.choiceLabel = "曲げ線:";
  fields.choices = {"全線", "端のみ", "なし"};
  fields.choice = 1;
  WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "ExportDialog");
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(dialog.selectedFiles().value(0), dir.filePath("liner-E.dxf"));
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"DXF (*.dxf)", "SVG (*.svg)"}));
    auto* text = dialog.findChild<QLineEdit*>("ExportText");
    auto* choice = dialog.findChild<QComboBox*>("ExportChoice");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(choice->isVisible());
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
      if (label->buddy() == text || label->buddy() == choice) labels << label->text();
    EXPECT_EQ(labels, (QStringList{"板幅 (mm):", "曲げ線:"}));
    // Below the file type's row, its label in the labels' column.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    ASSERT_NE(grid, nullptr);
    const int at = grid->indexOf(text->parentWidget());
    ASSERT_GE(at, 0) << "the row is in the dialog's own layout";
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    EXPECT_EQ(column, 1) << "beside the labels' column, as the file's name";
    EXPECT_GT(text->mapTo(&dialog, QPoint()).y(),
              dialog.findChild<QWidget*>("fileTypeCombo")->mapTo(&dialog, QPoint()).y());
    EXPECT_EQ(text->text(), "40");
    QStringList items;
    for (int i = 0; i < choice->count(); ++i) items << choice->itemText(i);
    EXPECT_EQ(items, (QStringList{"全線", "端のみ", "なし"}));
    EXPECT_EQ(choice->currentIndex(), 1);
    // Digits and one point only, at most nine characters.
    text->clear();
    QTest::keyClicks(text, "2a5.5.0x");
    EXPECT_EQ(text->text(), "25.50");
    text->clear();
    QTest::keyClicks(text, "1234567890");
    EXPECT_EQ(text->text(), "123456789");
    text->setText("62.5");
    choice->setCurrentIndex(2);
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  EXPECT_EQ(dialogs.AskExportPath("図面の書き出し", dir.path().toStdString(), "liner-E.dxf",
                                  "DXF (*.dxf);;SVG (*.svg)", fields),
            dir.filePath("liner-E.dxf").toStdString());
  EXPECT_EQ(fields.text, "62.5");
  EXPECT_EQ(fields.choice, 2u);

  WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
    auto* text = dialog.findChild<QLineEdit*>("ExportText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "62.5");
    text->setText("7");
    dialog.findChild<QComboBox*>("ExportChoice")->setCurrentIndex(0);
    dialog.reject();
  });
  EXPECT_EQ(dialogs.AskExportPath("図面の書き出し", dir.path().toStdString(), "liner-E.dxf",
                                  "DXF (*.dxf)", fields),
            "");
  EXPECT_EQ(fields.text, "62.5");
  EXPECT_EQ(fields.choice, 2u);
}

// The row's fields are checked as they are typed: while one has a problem the reason stands
// beside it and 保存 is disabled (Enter in the name saves nothing either), the name typed stays
// as it is; the tab order goes from the name to the width, the bend lines, the day and 保存.
TEST(QtSaveFileDialogTest, TheExportDialogRefusesAWidthAsItIsTypedAndKeepsTheName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtSaveFileDialog dialogs;
  ExportFields fields = BlankRow();
  fields.dateLabel = "日付:";
  fields.dateProblem = [](const std::string& date) {
    return date == "2026-13" ? std::string("YYYY-MM-DD の形で") : std::string();
  };
  fields.textProblem = [](const std::string& text) {
    return text == "0" ? std::string("0 より大きい数を") : std::string();
  };
  int checked = 0;
  WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
    auto* text = dialog.findChild<QLineEdit*>("ExportText");
    auto* choice = dialog.findChild<QComboBox*>("ExportChoice");
    auto* problem = dialog.findChild<QLabel*>("ExportProblem");
    auto* date = dialog.findChild<QLineEdit*>("ExportDate");
    auto* dateProblem = dialog.findChild<QLabel*>("ExportDateProblem");
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    QPushButton* save = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
    ASSERT_TRUE(text && choice && problem && date && dateProblem && name && save);
    EXPECT_EQ(text->accessibleName(), "板幅 (mm)");
    EXPECT_EQ(choice->accessibleName(), "曲げ線");
    EXPECT_EQ(date->accessibleName(), "日付");
    EXPECT_TRUE(problem->isHidden());
    EXPECT_TRUE(dateProblem->isHidden());
    EXPECT_TRUE(save->isEnabled());
    // The tab order: the name, the width, the bend lines, the day, 保存.
    EXPECT_EQ(name->nextInFocusChain(), text);
    EXPECT_EQ(text->nextInFocusChain(), choice);
    EXPECT_EQ(choice->nextInFocusChain(), date);
    EXPECT_EQ(date->nextInFocusChain(), save);
    // A day that is none refuses as well, beside its own field.
    QTest::keyClicks(date, "2026-13");
    EXPECT_FALSE(dateProblem->isHidden());
    EXPECT_EQ(dateProblem->text(), "YYYY-MM-DD の形で");
    EXPECT_FALSE(save->isEnabled());
    date->clear();
    EXPECT_TRUE(dateProblem->isHidden());
    EXPECT_TRUE(save->isEnabled());
    name->setText(QStringLiteral("typed-name.dxf"));
    QTest::keyClicks(text, "0");
    EXPECT_FALSE(problem->isHidden());
    EXPECT_EQ(problem->text(), "0 より大きい数を");
    EXPECT_FALSE(save->isEnabled());
    // The dialog enables its button as the name changes: it stays disabled.
    QTest::keyClicks(name, "x");
    QApplication::processEvents();
    EXPECT_FALSE(save->isEnabled());
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible()) << "Enter saves nothing while the width is refused";
    EXPECT_EQ(name->text(), "typed-name.dxfx") << "the name typed stays";
    QTest::keyClicks(text, "5");  // "05"
    QApplication::processEvents();
    EXPECT_TRUE(problem->isHidden());
    EXPECT_TRUE(save->isEnabled());
    ++checked;
    QTest::keyClick(name, Qt::Key_Return);
  });
  EXPECT_EQ(dialogs.AskExportPath("図面の書き出し", dir.path().toStdString(), "plate.dxf",
                                  "DXF (*.dxf)", fields),
            dir.filePath("typed-name.dxfx").toStdString());
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(fields.text, "05");
}

}  // namespace
}  // namespace liner
