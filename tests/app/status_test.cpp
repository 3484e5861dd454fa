// SPDX-License-Identifier: GPL-3.0-or-later
// What the status line and the results' tooltips say of the press brake, the set and the
// general tolerances: each new row of the status table from the facts of a design worked out as
// the window works them out, and the window itself as a person uses it: the material chosen in
// 材料と曲げ加工…, a design file with a set, a blank and classes, the ± in lbl幅's and
// lbl中立軸's tooltips, and the set's mass by the material's density.
#include <gtest/gtest.h>

#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>

#include "FormFixture.h"
#include "app/StatusLine.h"
#include "cycle/Cycle.h"
#include "design-file/DesignFile.h"
#include "design-file/Figures.h"
#include "platform/Text.h"
#include "tests/support/WorkedDesignFile.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

// A shop's table: SS400 with a measured springback ratio (Ri = 0.98 (30 + 4.5) - 4.5 = 29.31,
// the angle at the tool 120° / 0.98 = 122.45°), and a grade of another density.
constexpr std::string_view kShopTable =
    "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,modulus_mpa,"
    "density_kg_m3,springback_ratio\n"
    "SS400,0,16,245,400,510,205000,7850,0.98\n"
    "HEAVY,0,16,245,400,510,205000,8000,\n";

std::shared_ptr<const MaterialTable> ShopTable() {
  const MaterialTableReading reading = ParseMaterialTable(kShopTable, "shop.csv");
  EXPECT_TRUE(reading.table) << EnglishText(reading.problem);
  return reading.table;
}

SetInputs Set(long long quantity, long long spares = 0, Prices prices = {}) {
  SetInputs set;
  set.quantity = quantity;
  set.spares = spares;
  set.prices = prices;
  return set;
}

// A design of the worked example (R 30, 60°, L 50) with its type, eccentricity and thickness,
// and what the status row `row` says of it.
struct RowCase {
  const char* name;
  std::string (*row)(const StatusFacts&);
  const char* expected;
  bool trueCircle = true;
  const char* e = "5";
  const char* t = "9";
  const char* material = "";
  bool shopTable = false;
  std::optional<SetInputs> set = std::nullopt;
  double blankWidth = 0;
  std::optional<ToleranceClasses> classes = std::nullopt;
};

// The facts as the window gathers them: the cycle's results, the process of the material, and
// the figures of the set and the classes (looked up in the built-in table where it has them).
StatusFacts FactsOf(const RowCase& c) {
  FieldTexts texts = WorkedExampleTexts();
  texts.偏芯量 = c.e;
  texts.ライナー厚 = c.t;
  CycleState state;
  state.角度 = AngleFromText(texts.角度);
  const Dimensions results = 計算(c.trueCircle, texts, state);
  const ProfileInputs in = ProfileInputsOf(texts, state.角度);
  const ProcessSetting setting{c.material, c.shopTable ? ShopTable() : nullptr, {}, {}};
  StatusFacts facts;
  facts.material = c.material;
  if (c.shopTable) facts.materialTable = "shop.csv";
  if (setting.HasMaterial())
    facts.process = ProcessFor(
        setting, {c.trueCircle, in.e, in.R, 60, in.t, in.L, kDefaultKFactor, c.blankWidth});
  FiguredDesign figured;
  figured.trueCircle = c.trueCircle;
  figured.in = in;
  figured.results = results;
  figured.blankWidth = c.blankWidth;
  figured.density = DensityFor(setting, in.t);
  const std::shared_ptr<const ToleranceTable> table = BuiltInToleranceTable();
  const bool builtIn = c.classes && c.classes->table.empty() &&
                       (c.classes->part.empty() || ClassNamed(*table, c.classes->part)) &&
                       (c.classes->blank.empty() || ClassNamed(*table, c.classes->blank));
  const DesignFigures figures =
      FiguresOf(figured, c.set, c.classes, builtIn ? table.get() : nullptr);
  facts.job = figures.job;
  facts.tolerance = c.classes;
  facts.tolerances = figures.tolerances;
  return facts;
}

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class StatusRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(StatusRow, SaysTheDesignsFacts) {
  EXPECT_EQ(GetParam().row(FactsOf(GetParam())), GetParam().expected);
}

// clang-format off
// The tool radius to 0.01 mm and the over-bend to 0.01°, half up, as liner-calc's tables show
// them: SS400 t 9 (yield 245, E 205 000): Ri 29.6457, K_s 34.1457 / 34.5 = 0.989731, type E
// 120° / 0.989731 = 121.2451° (1.2451 past the angle), type H 60° → 60.6226° each; 400HBW
// (yield 1000): Ri 28.6051, K_s 0.959568, 125.0563° and 62.5281°. The set of the worked example's blank
// 172.25663 × 40 = 6890.265 mm²: 0.48680 kg of steel a plate, 0.49602 kg at 8000 kg/m³.
INSTANTIATE_TEST_SUITE_P(Rows, StatusRow, ::testing::Values(
    RowCase{.name = "NoMaterial", .row = ProcessStatus, .expected = ""},
    RowCase{.name = "Ss400TypeE", .row = ProcessStatus,
            .expected = "SS400　工具半径 29.65 mm　オーバーベンド 1.25°", .material = "SS400"},
    RowCase{.name = "Ss400TypeH", .row = ProcessStatus,
            .expected = "SS400　工具半径 29.65 mm　オーバーベンド 2 か所 各 0.62°",
            .trueCircle = false, .material = "SS400"},
    RowCase{.name = "Ss400TypeHWithoutEccentricity", .row = ProcessStatus,
            .expected = "SS400　工具半径 29.65 mm　オーバーベンド 1.25°", .trueCircle = false,
            .e = "0", .material = "SS400"},
    RowCase{.name = "WearResistantTypeE", .row = ProcessStatus,
            .expected = "400HBW　工具半径 28.61 mm　オーバーベンド 5.06°", .material = "400HBW"},
    RowCase{.name = "WearResistantTypeH", .row = ProcessStatus,
            .expected = "400HBW　工具半径 28.61 mm　オーバーベンド 2 か所 各 2.53°",
            .trueCircle = false, .material = "400HBW"},
    RowCase{.name = "MeasuredRatioOfTheShopsTable", .row = ProcessStatus,
            .expected = "SS400（材料表 shop.csv）　工具半径 29.31 mm　オーバーベンド 2.45°",
            .material = "SS400", .shopTable = true},
    RowCase{.name = "NoRowForTheThickness", .row = ProcessStatus,
            .expected = "400HBW　加工指示を作れません: 材料表 \"materials.csv\" に t = 100 の "
                        "400HBW の行がありません",
            .t = "100", .material = "400HBW"},
    RowCase{.name = "NoSet", .row = SetStatus, .expected = ""},
    RowCase{.name = "OnePlateWithoutABlank", .row = SetStatus, .expected = "数量 1 枚",
            .set = SetInputs{}},
    RowCase{.name = "TheSetsMassWithItsSpares", .row = SetStatus,
            .expected = "数量 150 + 予備 2 枚　総質量 73.993 kg", .set = Set(150, 2),
            .blankWidth = 40},
    RowCase{.name = "TheMaterialsDensity", .row = SetStatus,
            .expected = "数量 10 枚　総質量 4.961 kg", .material = "HEAVY", .shopTable = true,
            .set = Set(10), .blankWidth = 40},
    RowCase{.name = "SteelWithoutAMaterial", .row = SetStatus,
            .expected = "数量 10 枚　総質量 4.868 kg", .set = Set(10), .blankWidth = 40},
    // Two bends a plate at 150 each, ten plates: 3000; no mass without a blank.
    RowCase{.name = "TheCostOfTheBends", .row = SetStatus, .expected = "数量 10 枚　総額 3000.00",
            .trueCircle = false, .set = Set(10, 0, {std::nullopt, std::nullopt, 150})},
    // 0.48680 × 320 + 0.42451 × 40 + 150 = 322.756 a plate, 11 plates 3550.31.
    RowCase{.name = "TheCostOfTheSet", .row = SetStatus,
            .expected = "数量 10 + 予備 1 枚　総質量 5.355 kg　総額 3550.31",
            .set = Set(10, 1, {320, 40, 150}), .blankWidth = 40},
    RowCase{.name = "NoClass", .row = ToleranceStatus, .expected = ""},
    RowCase{.name = "ThePartsAndTheBlanksClasses", .row = ToleranceStatus,
            .expected = "普通公差 m、ブランク c (ISO 2768-1)", .blankWidth = 40,
            .classes = ToleranceClasses{"m", "c", ""}},
    RowCase{.name = "ClassesOfTwoStandards", .row = ToleranceStatus,
            .expected = "普通公差 m (ISO 2768-1)　ブランク 普通公差 C (JIS B 0408)",
            .blankWidth = 40, .classes = ToleranceClasses{"m", "C", ""}},
    RowCase{.name = "ThePartsClassAlone", .row = ToleranceStatus,
            .expected = "普通公差 m (ISO 2768-1)", .classes = ToleranceClasses{"m", "", ""}},
    // JIS B 0408 gives no angular tolerance: the angle has none, and that is said.
    RowCase{.name = "AClassWithoutAngles", .row = ToleranceStatus,
            .expected = "普通公差 B (JIS B 0408)　角度（短い辺 50 mm）: 普通公差 B に角度の公差は"
                        "ありません",
            .classes = ToleranceClasses{"B", "", ""}},
    RowCase{.name = "ALengthTheClassDoesNotCover", .row = ToleranceStatus,
            .expected = "ブランク 普通公差 v (ISO 2768-1)　板幅 2 mm は普通公差 v の範囲（3 を超え"
                        " 4000 以下）の外です（公差なし）",
            .blankWidth = 2, .classes = ToleranceClasses{"", "v", ""}},
    RowCase{.name = "TheShopsOwnTable", .row = ToleranceStatus,
            .expected = "普通公差 m　ブランク 普通公差 c　公差なし: 公差表 shop.csv はウィンドウに"
                        "ありません",
            .classes = ToleranceClasses{"m", "c", "shop.csv"}},
    RowCase{.name = "AClassTheTableDoesNotHave", .row = ToleranceStatus,
            .expected = "普通公差 m　ブランク 普通公差 x　公差なし: 等級 x は標準の公差表にありません",
            .classes = ToleranceClasses{"m", "x", ""}},
    RowCase{.name = "NeitherClassInTheTable", .row = ToleranceStatus,
            .expected = "普通公差 q　ブランク 普通公差 q　公差なし: 等級 q は標準の公差表にありません",
            .classes = ToleranceClasses{"q", "q", ""}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

QLabel* Item(FormFixture& f, const char* name) {
  return f.window->statusBar()->findChild<QLabel*>(QString::fromLatin1(name));
}

TEST(StatusLineProcess, TheMaterialChosenItsToolAndOverBend) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  QLabel* process = Item(f, "StatusProcess");
  ASSERT_NE(process, nullptr);
  EXPECT_TRUE(process->isHidden()) << "nothing without a material";
  EXPECT_TRUE(Item(f, "StatusSet")->isHidden());
  EXPECT_TRUE(Item(f, "StatusTolerance")->isHidden());
  f.shopDialogs.processes.push_back({"SS400", nullptr, {}, {}});
  FromMenu(f, "材料と曲げ加工");
  EXPECT_FALSE(process->isHidden());
  EXPECT_EQ(process->text(), "SS400　工具半径 29.65 mm　オーバーベンド 1.25°");
  EXPECT_EQ(process->toolTip(), process->text());
  f.shopDialogs.processes.push_back({"400HBW", nullptr, {}, {}});
  FromMenu(f, "材料と曲げ加工");
  EXPECT_EQ(process->text(), "400HBW　工具半径 28.61 mm　オーバーベンド 5.06°");
  // A thickness the grade has no row for: said why, as the keys are typed.
  f.Box("txtライナー厚")->selectAll();
  QTest::keyClicks(f.Box("txtライナー厚"), "100");
  EXPECT_EQ(process->text(),
            "400HBW　加工指示を作れません: 材料表 \"materials.csv\" に t = 100 の 400HBW の行が"
            "ありません");
  f.Box("txtライナー厚")->selectAll();
  QTest::keyClicks(f.Box("txtライナー厚"), "9");
  // The type H's two bends, and a grade of the shop's own table.
  f.Option("opb横偏芯")->click();
  f.shopDialogs.processes.push_back({"SS400", ShopTable(), {}, {}});
  FromMenu(f, "材料と曲げ加工");
  EXPECT_EQ(process->text(),
            "SS400（材料表 shop.csv）　工具半径 29.31 mm　オーバーベンド 2 か所 各 1.22°");
  f.shopDialogs.processes.push_back(ProcessSetting{});
  FromMenu(f, "材料と曲げ加工");
  EXPECT_TRUE(process->isHidden());
}

// The worked example's file with a set of 150 and 2 spares, a blank 40 mm wide and the classes
// m and c.
std::string WriteOrder(const QTemporaryDir& dir) {
  DesignFile design = WorkedDesign(true);
  design.blank = BlankSettings{"40", BendLines::Full};
  design.set = Set(150, 2);
  design.tolerance = ToleranceClasses{"m", "c", ""};
  const std::string path = dir.filePath(QStringLiteral("order.liner")).toStdString();
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(DesignJson(design)));
  return path;
}

TEST(StatusLineSet, TheSetItsMassAndTheClassesFromTheDesignFile) {
  QTemporaryDir dir;
  FormFixture f;
  f.Load({}, WriteOrder(dir));
  ASSERT_TRUE(f.messageBox.shown.empty()) << f.messageBox.shown[0].text;
  EXPECT_EQ(Item(f, "StatusSet")->text(), "数量 150 + 予備 2 枚　総質量 73.993 kg");
  EXPECT_EQ(Item(f, "StatusTolerance")->text(), "普通公差 m、ブランク c (ISO 2768-1)");
  EXPECT_FALSE(Item(f, "StatusSet")->isHidden());
  EXPECT_FALSE(Item(f, "StatusTolerance")->isHidden());
  // However much the line says, it never makes the window wider than the form, and in a window
  // as narrow as the form each item keeps a share of it.
  f.shopDialogs.processes.push_back({"SS400", nullptr, {}, {}});
  FromMenu(f, "材料と曲げ加工");
  EXPECT_LE(f.window->statusBar()->minimumSizeHint().width(), f.form->minimumSize().width());
  f.window->showNormal();
  f.window->resize(f.form->minimumSize().width(), f.window->height());
  FormFixture::Settle();
  for (const char* name :
       {"StatusFile", "StatusBend", "StatusProcess", "StatusSet", "StatusTolerance"})
    EXPECT_GT(Item(f, name)->width(), 0) << name;
  f.shopDialogs.processes.push_back(ProcessSetting{});
  FromMenu(f, "材料と曲げ加工");
  // The set's mass takes the material's density: 6890.265 mm² × 9 mm × 8000 kg/m³ a plate.
  f.shopDialogs.processes.push_back({"HEAVY", ShopTable(), {}, {}});
  FromMenu(f, "材料と曲げ加工");
  EXPECT_EQ(Item(f, "StatusSet")->text(), "数量 150 + 予備 2 枚　総質量 75.407 kg");
  const DesignFile saved = f.form->CurrentDesignFile();
  ASSERT_TRUE(saved.job && saved.job->mass);
  EXPECT_EQ(Rounded(*saved.job->mass, 3), "0.496");
  f.shopDialogs.processes.push_back(ProcessSetting{});
  FromMenu(f, "材料と曲げ加工");
  EXPECT_EQ(Item(f, "StatusSet")->text(), "数量 150 + 予備 2 枚　総質量 73.993 kg");
}

// A chain whose PCD the field already holds: the text does not change and no cycle runs, but the
// line names the chain all the same.
TEST(StatusLineSet, AChainOfThePcdTypedAlready) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  f.Box("txtPCD")->selectAll();
  QTest::keyClicks(f.Box("txtPCD"), "65.098");
  EXPECT_TRUE(Item(f, "StatusChain")->isHidden());
  f.shopDialogs.chains = {Chain{"12.7", 16}};
  f.form->Run(Command::ChainPcd);
  EXPECT_EQ(Item(f, "StatusChain")->text(), "チェーン p 12.7 mm × 16 歯");
  EXPECT_FALSE(Item(f, "StatusChain")->isHidden());
}

TEST(ResultTooltips, TheTolerancedResultsNameTheirDeviationAndClass) {
  QTemporaryDir dir;
  FormFixture f;
  f.Load({}, WriteOrder(dir));
  // 幅 101.961 in m's 30–120 row, 中立軸 172.256 in c's 120–400 row; the dimensions measured
  // about the sprocket's centre are reference dimensions and have none.
  EXPECT_EQ(f.Label("lbl幅")->toolTip(), "±0.3 普通公差 m (ISO 2768-1)");
  EXPECT_EQ(f.Label("lbl中立軸")->toolTip(), "±1.2 ブランク 普通公差 c (ISO 2768-1)");
  EXPECT_EQ(f.Label("lbl幅")->accessibleDescription(), f.Label("lbl幅")->toolTip());
  for (const char* reference : {"lbl底径", "lbl本体外径", "lbl最大外径", "lbl底丈寸法"})
    EXPECT_EQ(f.Label(reference)->toolTip(), "") << reference;
  // Each cycle looks the row up again: a straight part of 100 makes 幅 151.961, m's 120–400.
  f.Box("txt直線部")->selectAll();
  QTest::keyClicks(f.Box("txt直線部"), "100");
  ASSERT_EQ(f.Label("lbl幅")->text(), "151.961");
  EXPECT_EQ(f.Label("lbl幅")->toolTip(), "±0.5 普通公差 m (ISO 2768-1)");
  // With K given, 中立軸 names it and its tolerance, one under the other.
  f.shopDialogs.bends = {BendSetting{{0.42, KSource::Typed, {}, 0}, nullptr}};
  f.form->Run(Command::BendSettings);
  EXPECT_EQ(f.Label("lbl中立軸")->toolTip(),
            "中立軸 K = 0.42 (指定値)\n±1.2 ブランク 普通公差 c (ISO 2768-1)");
}

TEST(ResultTooltips, NoClassNoDeviation) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  for (QLabel* label : f.ResultLabels())
    EXPECT_EQ(label->toolTip(), "") << label->objectName().toStdString();
}

}  // namespace
}  // namespace liner::testing
