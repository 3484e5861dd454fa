// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+E: the drawing of the current design as a DXF or SVG file, from any field or control,
// without touching the field, the picture or the results; the blank's width and bend lines in
// the dialog's row, which reach the file and stay with the design.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "FormFixture.h"
#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/Identity.h"
#include "cad/CadDrawing.h"
#include "cad/Svg.h"
#include "cad/dxf/Dxf.h"
#include "platform/Text.h"
#include "report/PageDate.h"
#include "tests/cad/DxfReader.h"
#include "tests/support/PdfFile.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

std::string ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The worked example through the startup dialogue.
    f.Load(kWorkedAnswers);
  }
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const QString& name :
         QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
      out.push_back(name.toStdString());
    return out;
  }

  // What the save dialog proposed, and the warnings shown.
  std::vector<std::string> Suggested() const {
    std::vector<std::string> out;
    for (const auto& call : f.saveFileDialog.asked) {
      EXPECT_EQ(call.filter, "DXF (*.dxf);;SVG (*.svg);;PDF (*.pdf)");
      out.push_back(call.suggestedName);
    }
    return out;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const ShownMessage& m : f.messageBox.shown) out.push_back(m.text);
    return out;
  }

  QTemporaryDir dir;
  FormFixture f;
};

class ExportFromField : public ExportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExportFromField, WritesTheDxfAndLeavesTheFieldAlone) {
  TextBox* field = f.Box(GetParam());
  field->setFocus();
  const std::vector<std::string> texts = f.FieldTexts();
  const std::vector<std::string> results = f.ResultTexts();
  const std::size_t ops = f.drawn.ops().size();
  const int cycles = f.cycles;
  f.saveFileDialog.answers = {Path("plate.dxf")};

  QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);

  // Without a design file, the type and the date, as Ctrl+S offers the design file.
  EXPECT_EQ(Suggested(), std::vector<std::string>{"liner-E-2026-12-20.dxf"});
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(f.beeps, 0);
  EXPECT_EQ(f.FieldTexts(), texts);
  EXPECT_EQ(f.ResultTexts(), results);
  EXPECT_EQ(f.cycles, cycles) << "no recalculation";
  EXPECT_EQ(f.drawn.ops().size(), ops) << "nothing drawn on the window";

  DxfReader dxf;
  ASSERT_TRUE(ReadDxf(ReadAll(dir.filePath("plate.dxf")), dxf));
  EXPECT_EQ(dxf.intVariables.at("$INSUNITS"), 4);
  ASSERT_EQ(dxf.On("PROFILE").size(), 1u) << "the section, one closed outline";
  EXPECT_TRUE(dxf.On("PROFILE")[0].closed);
  ASSERT_EQ(dxf.On("CONSTRUCTION").size(), 3u);
  EXPECT_NEAR(dxf.On("CONSTRUCTION")[0].radius, 30, 1e-9);
  EXPECT_NEAR(dxf.On("CONSTRUCTION")[0].cy, 5, 1e-9);
  EXPECT_EQ(dxf.On("OD").size(), 2u);
  EXPECT_EQ(dxf.On("CUT").size(), 1u);
  EXPECT_EQ(dxf.On("BEND").size(), 2u);
  EXPECT_EQ(Files(), std::vector<std::string>{"plate.dxf"});
}

INSTANTIATE_TEST_SUITE_P(Window, ExportFromField,
                         ::testing::Values("txt偏芯量", "txt半径R", "txt角度", "txtライナー厚",
                                           "txt直線部", "txtPCD"),
                         [](const auto& info) { return "Field" + std::to_string(info.index); });

TEST_F(ExportTest, SvgByItsExtensionAndFromAButton) {
  QTest::mouseClick(f.Option("opb横偏芯"), Qt::LeftButton);
  f.Button("cmd拡大")->setFocus();
  f.saveFileDialog.answers = {Path("plate.SVG")};
  QTest::keyClick(f.Button("cmd拡大"), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(Suggested(), std::vector<std::string>{"liner-H-2026-12-20.dxf"});
  EXPECT_TRUE(Errors().empty());
  const std::string svg = ReadAll(dir.filePath("plate.SVG"));
  EXPECT_NE(svg.find("mm\" viewBox=\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<g id=\"PROFILE\""), std::string::npos);
  // The eccentric type's inner faces, about (-e, 0) and (e, 0), y downwards in SVG.
  EXPECT_NE(svg.find("<circle cx=\"-5\" cy=\"0\" r=\"30\"/>"), std::string::npos) << svg;
}

TEST_F(ExportTest, CancelWritesNothing) {
  f.saveFileDialog.answers = {""};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(Suggested().size(), 1u);
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(Files().empty());
}

TEST_F(ExportTest, FailuresAreToldAndLeaveNothing) {
  f.saveFileDialog.answers = {Path("plate.png"), Path("missing/plate.dxf")};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "名前の最後を .dxf か .svg か .pdf にしてください: " + Path("plate.png"),
                          "「" + Path("missing/plate.dxf") +
                              "」に書き込めません: No such file or directory"}));
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(f.beeps, 0);
}

// A reason of the file service's own reaches the window in Japanese: the program's standard
// output, a file of that name, is refused, not replaced.
TEST_F(ExportTest, TheFileServicesOwnReasonIsJapanese) {
  const std::string path = Path("shown.dxf");
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(file, 0);
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  ASSERT_GE(saved, 0);
  ::dup2(file, STDOUT_FILENO);
  f.saveFileDialog.answers = {path};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  ::close(file);
  EXPECT_EQ(
      Errors(),
      (std::vector<std::string>{"「" + path + "」に書き込めません: このプログラムの標準出力です"}));
  EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), 0) << "left as it was";
}

TEST_F(ExportTest, OtherControlKeysStillGoToTheDigitFilter) {
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(f.beeps, 1) << "Ctrl+Shift+E is no command";
  EXPECT_TRUE(Suggested().empty());
}

// ---- The blank's width and bend lines ------------------------------------------------------

// The lowest and highest x and y of a polyline's vertices.
CadBounds VertexBounds(const ReadEntity& polyline) {
  CadBounds b{1e300, 1e300, -1e300, -1e300};
  for (const ReadVertex& v : polyline.vertices) {
    b.minX = std::min(b.minX, v.x), b.maxX = std::max(b.maxX, v.x);
    b.minY = std::min(b.minY, v.y), b.maxY = std::max(b.maxY, v.y);
  }
  return b;
}

TEST_F(ExportTest, TheDialogsRowShowsTheBlankOfTheDesign) {
  f.saveFileDialog.answers = {""};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(f.saveFileDialog.shownFields.size(), 1u);
  const ExportFields& shown = f.saveFileDialog.shownFields[0];
  EXPECT_EQ(shown.textLabel, "板幅 (mm):");
  EXPECT_EQ(shown.text, "") << "no width: none";
  EXPECT_EQ(shown.maxLength, kBlankWidthLength);
  EXPECT_EQ(shown.choiceLabel, "曲げ線:");
  EXPECT_EQ(shown.choices, (std::vector<std::string>{"全線", "端のみ", "なし"}));
  EXPECT_EQ(shown.choice, 0u);
  EXPECT_EQ(f.form->CurrentDesignFile().blank, std::nullopt);
}

struct BlankCase {
  const char* name;
  const char* file;  // in the test's folder; its extension chooses the format
  const char* width;
  std::size_t choice;  // 0 full, 1 ticks, 2 none
  BendLines bendLines;
};
void PrintTo(const BlankCase& c, std::ostream* os) { *os << c.name; }

class ExportBlank : public ExportTest, public ::testing::WithParamInterface<BlankCase> {};

// The width and the bend lines chosen reach the file: the DXF and the SVG are the drawing with
// them, byte for byte, the DXF's CUT one closed outline as wide as the width; the PDF's page
// says the width. The design keeps them, and the next dialog shows them.
TEST_P(ExportBlank, TheWidthAndBendLinesChosenReachTheFileAndStayWithTheDesign) {
  const BlankCase& c = GetParam();
  f.saveFileDialog.answers = {Path(c.file), ""};
  f.saveFileDialog.fieldAnswers = {{c.width, c.choice}};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(Errors().empty()) << Errors()[0];

  CadOptions options;
  options.blankWidth = Val(c.width);
  options.bendLines = c.bendLines;
  const CadDrawing drawing =
      CadDrawingOf(true, f.Texts(), f.form->State(), options);  // the design as last drawn
  const std::string written = ReadAll(dir.filePath(c.file));
  const std::string suffix = QFileInfo(c.file).suffix().toStdString();
  if (suffix == "dxf") {
    EXPECT_EQ(written, DxfOf(drawing));
    DxfReader dxf;
    ASSERT_TRUE(ReadDxf(written, dxf));
    ASSERT_EQ(dxf.On("CUT").size(), 1u);
    const ReadEntity cut = dxf.On("CUT")[0];
    EXPECT_TRUE(cut.closed) << "an outline to cut";
    const CadBounds b = VertexBounds(cut);
    EXPECT_NEAR(b.maxY - b.minY, Val(c.width), 1e-9);
    EXPECT_NEAR(b.maxX - b.minX, 172.256, 1e-3) << "the developed length";
    const std::size_t bends = c.bendLines == BendLines::Full    ? 2
                              : c.bendLines == BendLines::Ticks ? 4
                                                                : 0;
    EXPECT_EQ(dxf.On("BEND").size(), bends);
  } else if (suffix == "svg") {
    EXPECT_EQ(written, SvgOf(drawing));
    EXPECT_NE(written, SvgOf(CadDrawingOf(true, f.Texts(), f.form->State(), CadOptions{})));
  } else {
    EXPECT_NE(PdfText(dir.filePath(c.file)).find("板幅 " + std::string(c.width) + " mm"),
              std::string::npos);
  }

  const BlankSettings kept{c.width, c.bendLines};
  EXPECT_EQ(f.form->CurrentDesignFile().blank, kept);
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(f.saveFileDialog.shownFields.size(), 2u);
  EXPECT_EQ(f.saveFileDialog.shownFields[1].text, c.width);
  EXPECT_EQ(f.saveFileDialog.shownFields[1].choice, c.choice);
  EXPECT_EQ(f.form->CurrentDesignFile().blank, kept) << "a cancelled dialog changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ExportBlank,
    ::testing::Values(BlankCase{"DxfTicks", "cut.dxf", "40", 1, BendLines::Ticks},
                      BlankCase{"DxfFull", "cut.dxf", "25.5", 0, BendLines::Full},
                      BlankCase{"DxfNone", "cut.dxf", "40", 2, BendLines::None},
                      BlankCase{"Svg", "cut.svg", "40", 1, BendLines::Ticks},
                      BlankCase{"Pdf", "page.pdf", "62.5", 0, BendLines::Full}),
    [](const auto& info) { return std::string(info.param.name); });

// What the field lets through but is no width: the dialog is told why as it is typed (and the
// real one does not save); one that gives it anyway is told so, writes nothing and leaves the
// design as it was.
TEST_F(ExportTest, AWidthThatIsNoneOfAWidthIsToldAndWritesNothing) {
  for (const char* width : {"0", ".", "0.000"}) {
    SCOPED_TRACE(width);
    f.messageBox.shown.clear();
    f.saveFileDialog.answers = {Path("cut.dxf")};
    f.saveFileDialog.fieldAnswers = {{width, 1}};
    QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
    const ExportFields& shown = f.saveFileDialog.shownFields.back();
    ASSERT_TRUE(shown.textProblem);
    EXPECT_EQ(shown.textProblem(width), kBlankWidthProblem);
    EXPECT_EQ(shown.textProblem("40"), "");
    EXPECT_EQ(shown.textProblem(""), "") << "empty: no width";
    EXPECT_EQ(Errors(), std::vector<std::string>{std::string("板幅: ") + kBlankWidthProblem +
                                                 ": 「" + width + "」"});
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(f.form->CurrentDesignFile().blank, std::nullopt);
  }
}

// Ctrl+P prints the page with the width the export chose: the very page of the design with
// that width.
TEST_F(ExportTest, ThePrintedPageHasTheWidthChosen) {
  f.saveFileDialog.answers = {Path("cut.dxf")};
  f.saveFileDialog.fieldAnswers = {{"40", 0}};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(f.printer.pages.size(), 1u);
  const RecordingPageCanvas& printed = f.printer.pages[0];
  EXPECT_TRUE(std::any_of(printed.texts.begin(), printed.texts.end(), [](const PageText& t) {
    return t.text.find("板幅 40 mm") != std::string::npos;
  }));
  ReportExtras extras;
  extras.blankWidth = 40;
  extras.programName = std::string(kProgramName);
  extras.programVersion = Version();
  RecordingPageCanvas expected;
  DrawReport(expected, {true, f.Texts(), f.form->Results(), {}, {}, {}, {}, {}, {}, {}},
             "2026-12-20 07:30", extras);
  EXPECT_EQ(printed.texts, expected.texts);
  EXPECT_EQ(printed.lines, expected.lines) << "the strip 40 mm high among them";
  extras.blankWidth = 0;
  RecordingPageCanvas withoutWidth;
  DrawReport(withoutWidth, {true, f.Texts(), f.form->Results(), {}, {}, {}, {}, {}, {}, {}},
             "2026-12-20 07:30", extras);
  EXPECT_NE(printed.lines, withoutWidth.lines);
}

// ---- The page's date ---------------------------------------------------------------------

// The texts of the report page as Ctrl+P prints it now.
std::vector<std::string> PrintedTexts(FormFixture& f) {
  f.printer.pages.clear();
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  std::vector<std::string> texts;
  if (f.printer.pages.empty()) return texts;
  for (const PageText& t : f.printer.pages.back().texts) texts.push_back(t.text);
  return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(ExportTest, TheDialogsRowHasTheDateEmptyForNow) {
  f.saveFileDialog.answers = {""};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(f.saveFileDialog.shownFields.size(), 1u);
  EXPECT_EQ(f.saveFileDialog.shownFields[0].dateLabel, "日付:");
  EXPECT_EQ(f.saveFileDialog.shownFields[0].date, "");
  EXPECT_TRUE(Holds(PrintedTexts(f), "2026-12-20 07:30")) << "now, to the minute";
}

// A day chosen dates the exported page without a time, and its PDF at 00:00 UTC, so that the
// page exported a minute later is the same bytes; Ctrl+P's page has it too, and the next
// dialog shows it. Emptied, the page is dated now again.
TEST_F(ExportTest, ADayChosenDatesThePagesAfterIt) {
  f.saveFileDialog.answers = {Path("page.pdf"), Path("again.pdf"), "", Path("now.pdf")};
  f.saveFileDialog.fieldAnswers = {{{}, {}, "2026-12-24"}, {}, {}, {{}, {}, ""}};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(Errors().empty()) << Errors()[0];
  const std::string pdf = ReadAll(dir.filePath("page.pdf"));
  EXPECT_EQ(PdfDates(pdf), "CreationDate D:20261224000000Z\n");
  EXPECT_TRUE(CrossReferencesHold(pdf));
  EXPECT_NE(PdfText(dir.filePath("page.pdf")).find("2026-12-24"), std::string::npos);

  f.now = f.now.addSecs(61);
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(ReadAll(dir.filePath("again.pdf")) == pdf) << "the same bytes a minute later";
  const std::vector<std::string> printed = PrintedTexts(f);
  EXPECT_TRUE(Holds(printed, "2026-12-24"));
  EXPECT_FALSE(Holds(printed, "2026-12-20 07:31"));

  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);  // cancelled
  ASSERT_EQ(f.saveFileDialog.shownFields.size(), 3u);
  EXPECT_EQ(f.saveFileDialog.shownFields[2].date, "2026-12-24");
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(PdfDates(ReadAll(dir.filePath("now.pdf"))).rfind("CreationDate D:", 0), 0u);
  EXPECT_NE(PdfDates(ReadAll(dir.filePath("now.pdf"))), "CreationDate D:20261224000000Z\n");
  EXPECT_TRUE(Holds(PrintedTexts(f), "2026-12-20 07:31"));
}

// What the field lets through but is no day: the dialog is told why as it is typed (and the
// real one does not save); one that gives it anyway is told so, writes nothing and leaves the
// page's date as it was.
TEST_F(ExportTest, ADateThatIsNoDayIsToldAndWritesNothing) {
  for (const char* date : {"2026-13-01", "2026-02-29", "2026-1-1", "20261224", "-"}) {
    SCOPED_TRACE(date);
    f.messageBox.shown.clear();
    f.saveFileDialog.answers = {Path("page.pdf")};
    f.saveFileDialog.fieldAnswers = {{"40", 1, date}};
    QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
    const ExportFields& shown = f.saveFileDialog.shownFields.back();
    ASSERT_TRUE(shown.dateProblem);
    EXPECT_EQ(shown.dateProblem(date), kPageDateProblem);
    EXPECT_EQ(shown.dateProblem("2026-12-24"), "");
    EXPECT_EQ(shown.dateProblem(""), "") << "empty: the date and time now";
    EXPECT_EQ(Errors(), std::vector<std::string>{std::string("日付: ") + kPageDateProblem + ": 「" +
                                                 date + "」"});
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(f.form->CurrentDesignFile().blank, std::nullopt) << "nothing taken";
  }
  EXPECT_TRUE(Holds(PrintedTexts(f), "2026-12-20 07:30"));
}

// SOURCE_DATE_EPOCH dates every page at its moment, in UTC, whatever the clock: the export a
// minute later is the same bytes, and a day chosen wins over it.
TEST(ExportDate, SourceDateEpochDatesEveryPage) {
  QTemporaryDir dir;
  FormFixture f(EpochDate("1797751800"));  // 2026-12-20 07:30:00 UTC
  f.now = QDateTime(QDate(2027, 1, 3), QTime(23, 2, 28));
  f.Load(kWorkedAnswers);
  const auto path = [&](const char* name) { return dir.filePath(name).toStdString(); };
  f.saveFileDialog.answers = {path("one.pdf"), path("two.pdf"), path("day.pdf")};
  f.saveFileDialog.fieldAnswers = {{}, {}, {{}, {}, "2026-12-24"}};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(Holds(PrintedTexts(f), "2026-12-20 07:30"));
  f.now = f.now.addSecs(61);
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  const std::string one = ReadAll(dir.filePath("one.pdf"));
  EXPECT_FALSE(one.empty());
  EXPECT_TRUE(ReadAll(dir.filePath("two.pdf")) == one);
  EXPECT_EQ(PdfDates(one), "CreationDate D:20261220073000Z\n");
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(PdfDates(ReadAll(dir.filePath("day.pdf"))), "CreationDate D:20261224000000Z\n");
  EXPECT_TRUE(Holds(PrintedTexts(f), "2026-12-24"));
}

}  // namespace
}  // namespace liner::testing
