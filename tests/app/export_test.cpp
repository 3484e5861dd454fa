// Ctrl+E: the drawing of the current design as a DXF or SVG file, from any field or control,
// without touching the field, the picture or the results.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FormFixture.h"
#include "tests/cad/DxfReader.h"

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
    f.Load({"E", "5", "30", "60", "9", "50", "1220"});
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

  EXPECT_EQ(Suggested(), std::vector<std::string>{"liner-E.dxf"});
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
  EXPECT_EQ(Suggested(), std::vector<std::string>{"liner-H.dxf"});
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
                          "書き出せませんでした: " + Path("missing/plate.dxf") +
                              ": No such file or directory"}));
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(f.beeps, 0);
}

TEST_F(ExportTest, OtherControlKeysStillGoToTheDigitFilter) {
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(f.beeps, 1) << "Ctrl+Shift+E is no command";
  EXPECT_TRUE(Suggested().empty());
}

}  // namespace
}  // namespace liner::testing
