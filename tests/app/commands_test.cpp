// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that take the results out of the window: their keys in a field (no beep, no
// change of the text, no recalculation), the copied text, printing with the dialog answered,
// the report page as PDF through the export's scripted save dialog, F1 help, and the context
// menu.
#include <gtest/gtest.h>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <algorithm>
#include <sstream>

#include "FormFixture.h"
#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/Identity.h"
#include "cycle/Fields.h"
#include "design-file/DesignFile.h"
#include "drawing/View.h"
#include "platform/Phrases.h"
#include "platform/qt/widgets/QtDialogs.h"
#include "report/Report.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

std::vector<std::string> Lines(const QString& text) {
  std::vector<std::string> lines;
  std::istringstream in(text.toStdString());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool HasText(const RecordingPageCanvas& c, std::string_view text) {
  return std::any_of(c.texts.begin(), c.texts.end(),
                     [&](const PageText& t) { return t.text == text; });
}

struct CommandKey {
  std::string name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::string field;
};

void PrintTo(const CommandKey& c, std::ostream* os) { *os << c.name; }

class CommandKeyInField : public ::testing::TestWithParam<CommandKey> {};

TEST_P(CommandKeyInField, RunsTheCommandAndLeavesTheFieldAlone) {
  const CommandKey& c = GetParam();
  FormFixture f;
  f.Load(kWorkedAnswers);
  QGuiApplication::clipboard()->clear();
  TextBox* field = f.Box(c.field.c_str());
  field->setFocus();
  FormFixture::Settle();
  const std::string before = field->Text().toStdString();
  const int cycles = f.cycles;
  // Ctrl+O asks first about the typed design no file holds: let it go.
  f.messageBox.answers = {MessageBox::Answer::Discard};

  QTest::keyClick(field, c.key, c.modifiers);
  FormFixture::Settle();

  EXPECT_EQ(f.beeps, 0);
  EXPECT_EQ(field->Text().toStdString(), before);
  EXPECT_EQ(f.cycles, cycles);
  EXPECT_EQ(QApplication::focusWidget(), field);
  // Each key reached its command, and only its own.
  const bool copied = !QGuiApplication::clipboard()->text().isEmpty();
  EXPECT_EQ(copied, c.key == Qt::Key_C);
  EXPECT_EQ(f.printer.documents.size(), c.key == Qt::Key_P ? 1u : 0u);
  // Ctrl+S asks for a name, the first time, as Ctrl+Shift+S does.
  EXPECT_EQ(f.saveFileDialog.asked.size(), c.key == Qt::Key_S ? 1u : 0u);
  EXPECT_EQ(f.saveFileDialog.askedToOpen.size(), c.key == Qt::Key_O ? 1u : 0u);
  EXPECT_EQ(f.messageBox.shown.size(), c.key == Qt::Key_F1 ? 1u : 0u);
  // Ctrl+Q ends as the exit button does: at once, for a design no file holds.
  EXPECT_EQ(f.ends, c.key == Qt::Key_Q ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, CommandKeyInField, ::testing::Values(
    CommandKey{"CopyInEccentricity", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "txt偏芯量"},
    CommandKey{"PrintInEccentricity", Qt::Key_P, Qt::ControlModifier, "txt偏芯量"},
    CommandKey{"SaveInEccentricity", Qt::Key_S, Qt::ControlModifier, "txt偏芯量"},
    CommandKey{"HelpInEccentricity", Qt::Key_F1, Qt::NoModifier, "txt偏芯量"},
    CommandKey{"CopyInPcd", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "txtPCD"},
    CommandKey{"PrintInAngle", Qt::Key_P, Qt::ControlModifier, "txt角度"},
    CommandKey{"SaveInStraight", Qt::Key_S, Qt::ControlModifier, "txt直線部"},
    CommandKey{"SaveAsInRadius", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "txt半径R"},
    CommandKey{"OpenInThickness", Qt::Key_O, Qt::ControlModifier, "txtライナー厚"},
    CommandKey{"OpenInPcd", Qt::Key_O, Qt::ControlModifier, "txtPCD"},
    CommandKey{"QuitInAngle", Qt::Key_Q, Qt::ControlModifier, "txt角度"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(CopyDesign, WorkedExampleAsTextAndTable) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(Lines(data->text()), kWorkedCopyRows);
  ASSERT_TRUE(data->hasHtml());
  // Each number with its value for a spreadsheet, beside the text as shown.
  EXPECT_TRUE(data->html().contains(
      QStringLiteral("<td>最大外径</td><td sdval=\"1290.636\" sdnum=\"1033;1033;0.000\" "
                     "x:num=\"1290.636\">1290.636</td><td>mm</td>")))
      << data->html().toStdString();
}

// The results as the labels show them, "オーバーフロー" included: a radius of a thousand digits,
// which the program may write into a field, overflows every result.
TEST(CopyDesign, ResultsExactlyAsTheLabelsShowThem) {
  FormFixture f;
  f.Load(kEccentricWorkedAnswers);
  f.Box("txt半径R")->SetText(QString(1000, u'9'));
  QTest::keyClick(f.Box("txt半径R"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const std::vector<std::string> lines = Lines(QGuiApplication::clipboard()->text());
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines.front(), "タイプ\t横偏芯_H");
  EXPECT_EQ(lines.back(), "底丈寸法\tオーバーフロー\tmm");
  for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
    const ResultColumn& result = kResultColumns[i];
    EXPECT_EQ(lines[7 + i], std::string(result.caption) + '\t' +
                                f.Label(result.label.data())->text().toStdString() + "\tmm");
  }
}

// The copy and the page take the results of the last cycle, which the labels show. With a
// straight part of 1.6e11 mm (the startup dialogue takes a long answer whole) one zoom in changes
// the last digit of three results.
TEST(CommandsReadTheLastCycle, AZoomThatChangesTheLastDigits) {
  FormFixture f;
  f.Load({"E", "14", "48", "159", "9", "160000000000", "1220"});
  ASSERT_EQ(f.Label("lbl底丈寸法")->text(), "159999999546.715");
  QTest::mouseClick(f.Button("cmd拡大"), Qt::LeftButton);
  const std::vector<std::string> zoomed{
      "幅\t314641570345.501\tmm",
      "中立軸\t320000000019.242\tmm",
      "底径\t1134.000\tmm",
      "本体外径\t320000000227.429\tmm",
      "最大外径\t320000000227.429\tmm",
      "底丈寸法\t159999999546.714\tmm",
  };
  std::vector<std::string> shown;
  for (const ResultColumn& result : kResultColumns) {
    shown.push_back(std::string(result.caption) + '\t' +
                    f.Label(result.label.data())->text().toStdString() + "\tmm");
  }
  EXPECT_EQ(shown, zoomed);

  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const std::vector<std::string> lines = Lines(QGuiApplication::clipboard()->text());
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()), zoomed);

  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(f.printer.pages.size(), 1u);
  const RecordingPageCanvas& page = f.printer.pages.front();
  EXPECT_TRUE(HasText(page, "159999999546.714"));
  EXPECT_TRUE(HasText(page, "320000000227.429"));
  EXPECT_FALSE(HasText(page, "159999999546.715"));
  EXPECT_FALSE(HasText(page, "320000000227.43"));
}

TEST(PrintDesign, AcceptedDialogPrintsTheReportPage) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(f.printer.pages.size(), 1u);
  EXPECT_EQ(f.printer.documents.front(), "liner-E-2026-12-20");
  const RecordingPageCanvas& page = f.printer.pages.front();
  EXPECT_TRUE(HasText(page, "尺度 1:1"));
  EXPECT_TRUE(HasText(page, "2026-12-20 07:30"));
  EXPECT_TRUE(HasText(page, "1290.636"));
  EXPECT_TRUE(HasText(page, std::string(kProgramName) + " " + Version())) << "in the title block";
  EXPECT_FALSE(page.drawn.empty());
  EXPECT_TRUE(f.messageBox.shown.empty());
}

TEST(PrintDesign, CancelledDialogDoesNothing) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  f.printer.accept = false;
  const int cycles = f.cycles;
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(f.printer.documents.size(), 1u);
  EXPECT_TRUE(f.printer.pages.empty());
  EXPECT_TRUE(f.messageBox.shown.empty());
  EXPECT_EQ(f.cycles, cycles);
}

// The report page as PDF: the export (Ctrl+E) by the extension .pdf.
TEST(SavePdf, WritesThePageWhereTheDialogSays) {
  FormFixture f;
  f.Load(kEccentricWorkedAnswers);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plate.pdf"));
  f.saveFileDialog.answers = {QFile::encodeName(path).toStdString()};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(f.saveFileDialog.asked.size(), 1u);
  EXPECT_EQ(f.saveFileDialog.asked[0].filter, "DXF (*.dxf);;SVG (*.svg);;PDF (*.pdf)");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
  EXPECT_TRUE(f.messageBox.shown.empty());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plate.pdf")});
}

TEST(SavePdf, CancelledDialogWritesNothing) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  QTemporaryDir dir;
  QDir::setCurrent(dir.path());
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(f.saveFileDialog.asked.size(), 1u);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(f.messageBox.shown.empty());
}

TEST(SavePdf, UnwritablePathShowsTheReasonAndLeavesNoFile) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("missing/plate.pdf"));
  f.saveFileDialog.answers = {QFile::encodeName(path).toStdString()};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(f.messageBox.shown.size(), 1u);
  EXPECT_EQ(f.messageBox.shown[0].kind, MessageBox::Kind::Warning);
  EXPECT_NE(f.messageBox.shown[0].text.find("No such file or directory"), std::string::npos)
      << f.messageBox.shown[0].text;
  EXPECT_NE(f.messageBox.shown[0].text.find("plate.pdf"), std::string::npos);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(Help, ListsEveryCommandWithItsKeyAndTheFieldKeys) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_F1);
  ASSERT_EQ(f.messageBox.shown.size(), 1u);
  const std::string& text = f.messageBox.shown[0].text;
  EXPECT_EQ(f.messageBox.shown[0].kind, MessageBox::Kind::Information);
  for (const CommandSpec& c : kCommands) {
    EXPECT_NE(text.find(c.caption), std::string::npos) << c.caption;
    EXPECT_NE(text.find(c.keys), std::string::npos) << c.keys;
  }
  for (const char* key : {"Backspace", "Enter", "Tab"})
    EXPECT_NE(text.find(key), std::string::npos);
  EXPECT_NE(text.find("「この値をコピー」"), std::string::npos) << "the result labels' own entry";
  EXPECT_NE(text.find("板幅"), std::string::npos) << "the export dialog's row";
}

// The characters a screen reader would read out that no one sees: word joiners, no-break
// spaces and the non-characters a table's frames stand for in the text.
bool Invisible(QChar c) {
  const char16_t u = c.unicode();
  return u == 0x2060 || u == 0x00A0 || u == 0x200B || u == 0xFEFF || (u >= 0xFDD0 && u <= 0xFDEF) ||
         u == 0xFFFE || u == 0xFFFF;
}

// Each line of the laid-out help is one or more whole phrases of its text, in order, and none
// is wider than `width` unless it is one phrase alone.
void ExpectWholePhrasesWithin(QTextDocument& doc, const QString& help, qreal width,
                              const QFont& font) {
  (void)doc.size();
  QStringList lines = help.split(u'\n');
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  ASSERT_EQ(doc.blockCount(), lines.size());
  QTextBlock block = doc.begin();
  for (const QString& source : lines) {
    SCOPED_TRACE(source.toStdString());
    const qsizetype tab = source.indexOf(u'\t');
    const QString text = tab >= 0 ? source.mid(tab + 1) : source;
    QString shown = block.text();
    if (tab >= 0) {
      ASSERT_TRUE(shown.startsWith(source.left(tab).trimmed() + u'\t')) << "the key, whole";
      shown = shown.mid(shown.indexOf(u'\t') + 1);
    }
    const std::string utf8 = text.toStdString();
    const std::vector<std::string_view> phrases = Phrases(utf8);
    std::size_t next = 0;
    QFont lineFont = font;
    lineFont.setBold(block.charFormat().font().bold() ||
                     block.begin().fragment().charFormat().font().bold());
    const QFontMetricsF metrics(lineFont);
    const qreal room = width - (tab >= 0 ? MessageKeyWidth(help, font) : 0);
    for (const QString& line : shown.split(QChar(QChar::LineSeparator))) {
      QString taken;
      std::size_t count = 0;
      while (next < phrases.size() && taken.trimmed() != line) {
        taken +=
            QString::fromUtf8(phrases[next].data(), static_cast<qsizetype>(phrases[next].size()));
        ++next, ++count;
      }
      EXPECT_EQ(taken.trimmed(), line) << "a line ends inside a phrase";
      if (count > 1) {
        EXPECT_LE(metrics.horizontalAdvance(line), room + 0.5) << line.toStdString();
      }
    }
    EXPECT_EQ(next, phrases.size());
    block = block.next();
  }
}

TEST(Help, ItsLinesEndOnlyBetweenPhrasesAtTheDialogsWidthAndNarrower) {
  // The help in the dialog the window shows: its text view as laid out, then made narrower.
  const QString help = QString::fromStdString(HelpText());
  int widths = 0, tables = 0, invisible = 0, wrapped = 0;
  bool fits = false;
  QString name;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* view = dialog->findChild<QTextBrowser*>(QStringLiteral("MessageText"));
    ASSERT_NE(view, nullptr);
    QTextDocument* doc = view->document();
    fits = !view->horizontalScrollBar()->isVisible() &&
           doc->idealWidth() <= view->viewport()->width() + 0.5;
    for (const int width : {0, 480, 400, 320}) {
      if (width > 0) {
        view->setMinimumSize(0, 0);
        view->resize(width, view->height());
        QApplication::processEvents();
      }
      ++widths;
      const qreal laid = view->viewport()->width() - 2 * doc->documentMargin();
      ExpectWholePhrasesWithin(*doc, help, laid, view->font());
      for (QTextFrame* frame : doc->rootFrame()->childFrames())
        tables += qobject_cast<QTextTable*>(frame) != nullptr;
      wrapped += static_cast<int>(doc->toRawText().count(QChar(QChar::LineSeparator)));
      // What a screen reader reads: the view's text as its accessible interface gives it.
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
      ASSERT_NE(a, nullptr);
      ASSERT_NE(a->textInterface(), nullptr);
      const QString read = a->textInterface()->text(0, a->textInterface()->characterCount());
      invisible += static_cast<int>(std::count_if(read.begin(), read.end(), Invisible));
      name = a->text(QAccessible::Name);
    }
    dialog->close();
  });
  QtMessageBox().Show(MessageBox::Kind::Information, "ヘルプ", HelpText());
  EXPECT_EQ(widths, 4);
  EXPECT_TRUE(fits) << "the dialog is as wide as its longest phrase at least";
  EXPECT_EQ(tables, 0) << "no table: its frames would be read out";
  EXPECT_EQ(invisible, 0) << "no word joiner, no-break space or non-character is read";
  EXPECT_GT(wrapped, 0) << "narrower than the help, some lines break";
  EXPECT_EQ(name, "ヘルプ");
}

// The popup menu the window has open, if any.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void CloseMenu() {
  if (QMenu* menu = OpenMenu()) menu->close();
  FormFixture::Settle();
}

// A right click as the platform delivers it: the press, then the context menu event.
void RightClick(QWidget* w, QPoint pos) {
  QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, pos);
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
  QApplication::sendEvent(w, &menuEvent);
  QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, pos);
  FormFixture::Settle();
}

QPoint Pixels(double xTwips, double yTwips) {
  return QPoint(static_cast<int>(xTwips / kTwipsPerPixel),
                static_cast<int>(yTwips / kTwipsPerPixel));
}

// The command menu as the table makes it: each menu's rows in order with their mnemonics and
// keys, a separator between groups and between menus, and on a result label この値をコピー
// after 結果をコピー. "-" stands for a separator.
std::vector<std::string> ExpectedCommandMenu(bool onResult) {
  std::vector<std::string> entries;
  for (const MenuSpec& menu : kMenus) {
    if (!entries.empty()) entries.push_back("-");
    const CommandSpec* previous = nullptr;
    for (const CommandSpec& row : kCommands) {
      if (row.menu != menu.menu) continue;
      if (previous && previous->group != row.group) entries.push_back("-");
      entries.push_back(MenuText(row.caption, row.mnemonic));
      if (onResult && row.command == Command::CopyResult)
        entries.push_back(MenuText(kCopyValueCaption, kCopyValueMnemonic));
      previous = &row;
    }
  }
  return entries;
}

std::vector<std::string> Entries(const QMenu& menu) {
  std::vector<std::string> entries;
  for (const QAction* action : menu.actions())
    entries.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  return entries;
}

QAction* Entry(const QMenu& menu, const std::string& text) {
  for (QAction* action : menu.actions())
    if (action->text().toStdString() == text) return action;
  return nullptr;
}

TEST(ContextMenu, OnAResultLabelListsTheCommandsAndRunsThem) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  QGuiApplication::clipboard()->clear();
  QLabel* label = f.Label("lbl中立軸");
  RightClick(label, label->rect().center());
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Entries(*menu), ExpectedCommandMenu(true));
  // Keys beside their entries; one ellipsis throughout, and only where the command asks more.
  EXPECT_EQ(Entry(*menu, "開く(&O)…")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(Entry(*menu, "ヘルプ(&H)")->shortcut(), QKeySequence(Qt::Key_F1));
  for (const std::string& entry : Entries(*menu)) EXPECT_EQ(entry.find("..."), std::string::npos);
  Entry(*menu, "設計値をコピー(&C)")->trigger();
  CloseMenu();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("タイプ\t真円_E\n")));
  EXPECT_EQ(f.form->State().view, ViewState{});
}

TEST(ContextMenu, OnTheFormOutsideThePlotAreaWithoutZoom) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  const int cycles = f.cycles;
  RightClick(f.form, Pixels(3000, 6300));  // below the buttons' row, left of the plot area
  ASSERT_NE(OpenMenu(), nullptr);
  // The commands alone: outside the results there is no value to copy.
  EXPECT_EQ(Entries(*OpenMenu()), ExpectedCommandMenu(false));
  CloseMenu();
  EXPECT_EQ(f.form->State().view, ViewState{});
  EXPECT_EQ(f.cycles, cycles);
}

TEST(ContextMenu, NoneInsideThePlotAreaWhereTheClickZoomsOut) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  // Near the lower right corner: after the zoom out the plot area no longer reaches the point.
  RightClick(f.form, Pixels(8300, 4000));
  EXPECT_EQ(OpenMenu(), nullptr);
  CloseMenu();
  ViewState zoomed;
  Zoom(zoomed, kZoomOutFactor);
  EXPECT_EQ(f.form->State().view, zoomed);
}

// この値をコピー on each result label: the label's text as it shows it, and one HTML cell that
// carries its value for a spreadsheet in any locale.
struct CopyValueCase {
  const char* name;
  const char* label;
  const char* text;   // of the worked example
  const char* value;  // sdval and x:num
  const char* format;
};
void PrintTo(const CopyValueCase& c, std::ostream* os) { *os << c.name; }

class CopyValue : public ::testing::TestWithParam<CopyValueCase> {};

// The label's menu as a right click opens it, its この値をコピー triggered.
void CopyFromMenu(QLabel* label) {
  RightClick(label, label->rect().center());
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  QAction* copy = Entry(*menu, "この値をコピー(&V)");
  ASSERT_NE(copy, nullptr);
  copy->trigger();
  CloseMenu();
}

const std::string kHtmlStart =
    "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head><meta charset=\"utf-8\">"
    "</head><body><table>\n<tr>";
const std::string kHtmlEnd = "</tr>\n</table></body></html>\n";

TEST_P(CopyValue, CopiesTheLabelsValueAsTextAndAsOneCell) {
  const CopyValueCase& c = GetParam();
  FormFixture f;
  f.Load(kWorkedAnswers);
  QGuiApplication::clipboard()->clear();
  const int cycles = f.cycles;
  CopyFromMenu(f.Label(c.label));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text().toStdString(), c.text);
  EXPECT_EQ(data->text(), f.Label(c.label)->text());
  EXPECT_EQ(data->html().toStdString(), kHtmlStart + "<td sdval=\"" + c.value +
                                            "\" sdnum=\"1033;1033;" + c.format + "\" x:num=\"" +
                                            c.value + "\">" + c.text + "</td>" + kHtmlEnd);
  EXPECT_EQ(f.cycles, cycles);
  EXPECT_EQ(f.form->State().view, ViewState{}) << "no zoom";
}

INSTANTIATE_TEST_SUITE_P(
    ResultLabels, CopyValue,
    ::testing::Values(
        CopyValueCase{"Width", "lbl幅", "101.961", "101.961", "0.000"},
        CopyValueCase{"DevelopedLength", "lbl中立軸", "172.256", "172.256", "0.000"},
        CopyValueCase{"RootDiameter", "lbl底径", "1152.000", "1152", "0.000"},
        CopyValueCase{"MaxOuterDiameter", "lbl最大外径", "1290.636", "1290.636", "0.000"},
        CopyValueCase{"BodyOuterDiameter", "lbl本体外径", "1282.998", "1282.998", "0.000"},
        CopyValueCase{"RootHeight", "lbl底丈寸法", "65.499", "65.499", "0.000"}),
    [](const auto& info) { return std::string(info.param.name); });

// A result that is no number is copied as it shows, a cell of text alone.
TEST(CopyValueOf, AnOverflowIsItsTextAlone) {
  FormFixture f;
  f.Load(kEccentricWorkedAnswers);
  f.Box("txt半径R")->SetText(QString(1000, u'9'));
  CopyFromMenu(f.Label("lbl底丈寸法"));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text(), "オーバーフロー");
  EXPECT_EQ(data->html().toStdString(), kHtmlStart + "<td>オーバーフロー</td>" + kHtmlEnd);
}

TEST(About, FromTheContextMenuWithTheVersionLicenceAndLibraries) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  const auto about = std::find_if(kCommands.begin(), kCommands.end(),
                                  [](const CommandSpec& c) { return c.command == Command::About; });
  ASSERT_NE(about, kCommands.end());
  EXPECT_STREQ(about->caption, "バージョン情報");
  EXPECT_STREQ(about->keys, "") << "no desktop has a standard key for it";
  QLabel* label = f.Label("lbl幅");
  RightClick(label, label->rect().center());
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  Entry(*menu, "バージョン情報(&A)")->trigger();
  CloseMenu();
  ASSERT_EQ(f.messageBox.abouts.size(), 1u);
  const std::string& text = f.messageBox.abouts.front();
  EXPECT_TRUE(text.starts_with("バージョン情報: ")) << text;
  for (const std::string& part :
       {std::string(kProgramName) + " " + Version(), std::string("GPL-3.0-or-later"),
        std::string("Qt</td><td>") + qVersion(), std::string("libdxflib</td><td>"),
        "nlohmann-json</td><td>" + JsonLibraryVersion(), std::string("libcsv")})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  EXPECT_EQ(text.find("版不明"), std::string::npos) << "the build knew every version";
  EXPECT_TRUE(f.messageBox.shown.empty());
}

}  // namespace
}  // namespace liner::testing
