// SPDX-License-Identifier: GPL-3.0-or-later
// liner-calc --sweep run as a user runs it: each row of the table the very results of the same
// design given to liner-calc on its own, the table in every form, the chart written as SVG and
// as PNG, the warnings with their steps, and each bad request one message with its status.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LinerCalcRun.h"

namespace liner::testing {
namespace {

// Starts the liner-calc program through LinerCalc and holds its exit status, standard output,
// standard error and chart files against exact expected text. The comparison tests run one sweep,
// take the six result cells of each row with ResultsOf, run the same design without --sweep
// through Alone, and compare the two TAB-joined strings. Split and Lines cut the output into cells
// and rows for both sides. Runs that read or write files get a temporary folder as their working
// folder, so file names in arguments and messages stay bare. Refused requests go through one
// parameterized test, whose cases carry the arguments, the status and the message.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  // The stream gives no part after a final separator: "a\n" is one line, and "a\t\t" is "a" and
  // one empty cell. A row that ends in an empty cell therefore comes back one cell short.
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// CSV tables end their rows in CRLF, other output in LF; dropping the CR makes both compare alike.
// The line end after the last row adds no empty line, so the size is the header plus the rows.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines = Split(text, '\n');
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  return lines;
}

// The six results of one design as liner-calc prints them alone, TAB between them.
std::string Alone(const QStringList& args) {
  const Result run = LinerCalc(args + Args({"--names", "en"}));
  // An ASSERT would not compile here, since gtest's fatal assertions need a function that returns
  // void. A failed run is recorded and the comparison goes on with whatever was printed.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Each line is a caption, a TAB and a value, and only the part after the first TAB is kept, so
  // the language of the captions has no effect on the comparison.
  std::string results;
  for (const std::string& line : Lines(run.out))
    if (!line.empty()) results += (results.empty() ? "" : "\t") + line.substr(line.find('\t') + 1);
  return results;
}

// The last six cells of a TSV row.
std::string ResultsOf(const std::string& row) {
  // Counting from the end finds the results however many input columns stand before them: cells 8
  // to 13 of a plain row, 9 to 14 with k_factor, 10 to 15 with pitch and teeth. The last cell must
  // not be empty, as Split would drop it and shift the six by one.
  const std::vector<std::string> cells = Split(row, '\t');
  std::string results;
  for (std::size_t i = cells.size() - 6; i < cells.size(); ++i)
    results += (results.empty() ? "" : "\t") + cells[i];
  return results;
}

TEST(LinerCalcSweep, TheWorkedExamplesRadiusAsTheDesignsGivenOneByOne) {
  const Result run =
      LinerCalc(kWorkedInputs + Args({"--sweep", "radius=20:40:21", "--format", "tsv"}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  // The header and 21 steps. N counts both ends, so the radius grows by (40 - 20) / (21 - 1) = 1 a
  // step.
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0],
            "step\ttype\teccentricity\tradius\tangle\tthickness\tstraight\tpcd\t幅\t中立軸\t底径\t"
            "本体外径\t最大外径\t底丈寸法");
  // Row 11 is step 10, radius 20 + 10 = 30: the worked example itself, so its results are known
  // numbers and do not rest on a second run of the program.
  EXPECT_EQ(lines[11],
            "10\tE\t5\t30\t60\t9.0\t50\t1220.0\t101.961\t172.256\t1152.000\t1282.998\t"
            "1290.636\t65.499");
  for (int step = 0; step <= 20; ++step) {
    const std::string radius = std::to_string(20 + step);
    // The header takes lines[0], so a step is one line further down. The lone design leaves out
    // type, thickness and PCD, and so must be computed with the E, 9.0 and 1220.0 that the row
    // shows.
    EXPECT_EQ(ResultsOf(lines[std::size_t(step) + 1]),
              Alone(Args({"--eccentricity", "5", "--radius", radius.c_str(), "--angle", "60",
                          "--straight", "50"})))
        << "step " << step;
  }
}

TEST(LinerCalcSweep, TheTeethOfAnO8BChainAsTheChainsGivenOneByOne) {
  const Result run = LinerCalc(
      kWorkedInputs + Args({"--pitch", "12.7", "--sweep", "teeth=12:40:29", "--format", "tsv"}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 30u);
  // A pitch adds two columns after pcd, at 8 and 9. The pcd cell then holds the sprocket's own
  // value, pitch / sin(180° / teeth): lines[5] is 12 + 4 = 16 teeth, and 12.7 / sin(11.25°) =
  // 65.098.
  EXPECT_EQ(Split(lines[0], '\t')[8], "pitch");
  EXPECT_EQ(Split(lines[0], '\t')[9], "teeth");
  // 16 teeth: the PCD of the README's example.
  EXPECT_EQ(Split(lines[5], '\t')[7], "65.098");
  // From 12 to 40 in 29 steps is one tooth a step, so the row follows from the count: 12 teeth on
  // lines[1], 40 on lines[29].
  for (int teeth = 12; teeth <= 40; ++teeth) {
    const std::string n = std::to_string(teeth);
    EXPECT_EQ(ResultsOf(lines[std::size_t(teeth - 12) + 1]),
              Alone(kWorkedInputs + Args({"--pitch", "12.7", "--teeth", n.c_str()})))
        << teeth << " teeth";
  }
}

TEST(LinerCalcSweep, KAndTheZoomAsTheDesignsGivenOneByOne) {
  // A zoom can move the last digit of the outer diameters and the root height, so the sweep and
  // the lone designs get the same one; otherwise the exact comparison could fail.
  const Result run = LinerCalc(kWorkedInputs + Args({"--type", "H", "--zoom", "++", "--sweep",
                                                     "k_factor=0.3:0.5:3", "--format", "tsv"}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 4u);
  // The step texts must be these short decimals: (0.5 - 0.3) / 2 = 0.1 a step, with no binary
  // rounding tail such as 0.30000000000000004 in the cell.
  const char* const ks[] = {"0.3", "0.4", "0.5"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Split(lines[i + 1], '\t')[8], ks[i]);
    EXPECT_EQ(ResultsOf(lines[i + 1]),
              Alone(kWorkedInputs + Args({"--type", "H", "--zoom", "++", "--k-factor", ks[i]})));
  }
}

TEST(LinerCalcSweep, ItsRowsAsACsvTableGivesThem) {
  // Two is the smallest N allowed and gives the two ends alone, 30 and 90. No --format is given,
  // so this also holds CSV as the form a sweep prints by default.
  const Result csv = LinerCalc(kWorkedInputs + Args({"--sweep", "angle=30:90:2", "--names", "en"}));
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "step,type,eccentricity,radius,angle,thickness,straight,pcd,width,developed_length,"
            "root_diameter,body_outer_diameter,max_outer_diameter,root_height\r\n"
            "0,E,5,30,30,9.0,50,1220.0,83.837,190.32,1152.000,1310.32,1313.741,79.16\r\n"
            "1,E,5,30,90,9.0,50,1220.0,113.137,154.192,1152.000,1251.899,1263.36,49.949\r\n");
  const Result jsonl = LinerCalc(kWorkedInputs + Args({"--sweep", "angle=30:90:2", "--k-factor",
                                                       "0.42", "--format", "jsonl"}));
  ASSERT_EQ(jsonl.exitCode, 0) << jsonl.err;
  const std::vector<std::string> rows = Lines(jsonl.out);
  ASSERT_EQ(rows.size(), 2u);
  // The inputs are JSON strings that keep the text of the field, while the K factor in the check
  // below is a number.
  EXPECT_TRUE(rows[0].starts_with("{\"step\":0,\"input\":{\"type\":\"E\",\"eccentricity\":\"5\","))
      << rows[0];
  EXPECT_NE(rows[1].find("\"bend\":{\"k_factor\":0.42,\"source\":\"typed\"}"), std::string::npos);
  const Result json =
      LinerCalc(kWorkedInputs + Args({"--sweep", "angle=30:90:2", "--format", "json"}));
  // Twelve characters is the length of the expected start. The array has one object on each line,
  // so the commas between steps stand at line ends.
  EXPECT_EQ(json.out.substr(0, 12), "[\n{\"step\":0,");
  EXPECT_TRUE(json.out.ends_with("}\n]\n")) << json.out;
  EXPECT_NE(json.out.find("},\n{\"step\":1,"), std::string::npos);
}

TEST(LinerCalcSweep, SaysEachStepsWarningsUnlessQuiet) {
  QTemporaryDir dir;
  QFile table(dir.filePath(QStringLiteral("shop.csv")));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  // With t = 9 the radii 5, 20, 35 and 50 give R/t 0.556, 2.222, 3.889 and 5.556. The first falls
  // in the row from 0 to 2 but under its least value 1; the next two fit the row from 2 to 5,
  // which sets no least value; the last is past every row. So steps 0 and 3 warn, and 1 and 2 do
  // not.
  table.write(
      "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k,min_r_over_t\n"
      "0,10,0,2,0.38,1\n0,10,2,5,0.42,\n");
  // Closing writes out what QFile still buffers; the program, a separate process, could otherwise
  // read an incomplete table.
  table.close();
  const QStringList args =
      kWorkedInputs + Args({"--bend-table", "shop.csv", "--sweep", "radius=5:50:4"});
  const Result run = LinerCalc(args, {}, dir.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err,
            "liner-calc: step 0: R/t = 0.556 is below the least R/t 1 the bend table "
            "\"shop.csv\" bends at for t = 9 (line 2)\n"
            "liner-calc: step 3: no row of the bend table \"shop.csv\" holds t = 9 and R/t = "
            "5.556: K stays 0.5\n");
  const Result quiet = LinerCalc(args + Args({"--quiet"}), {}, dir.path());
  EXPECT_EQ(quiet.err, "");
  // Only the messages go: the rows, with the results of the steps that warned, stay the same.
  EXPECT_EQ(quiet.out, run.out);
}

// The design's own warnings of a step, as that design alone has them: 08B with 12 and 13 teeth
// is a sprocket too small for the plate.
TEST(LinerCalcSweep, SaysTheDesignWarningsOfEachStep) {
  const Result run =
      LinerCalc(kWorkedInputs + Args({"--pitch", "12.7", "--sweep", "teeth=12:14:3"}));
  EXPECT_EQ(run.exitCode, 0);
  // The 底径 lies 68 below the PCD, as in the worked example (1220.0 - 1152.000): 49.069 - 68 =
  // -18.931. At 14 teeth the PCD of 57.073 is still under 68, so all three steps warn, yet the
  // status stays 0.
  EXPECT_EQ(run.err,
            "liner-calc: step 0: the sprocket is too small for the plate: 底径 is -18.931 mm "
            "with PCD 49.069 (it must be above 0)\n"
            "liner-calc: step 1: the sprocket is too small for the plate: 底径 is -14.933 mm "
            "with PCD 53.068 (it must be above 0)\n"
            "liner-calc: step 2: the sprocket is too small for the plate: 底径 is -10.927 mm "
            "with PCD 57.073 (it must be above 0)\n");
  const Result alone = LinerCalc(kWorkedInputs + Args({"--pitch", "12.7", "--teeth", "12"}));
  // The same words without "step 0: ", which only a sweep puts in front.
  EXPECT_EQ(alone.err,
            "liner-calc: the sprocket is too small for the plate: 底径 is -18.931 mm "
            "with PCD 49.069 (it must be above 0)\n");
}

// With --fatal-warnings a step with a warning fails as a table's row does, said even with
// --quiet, and the run's status is 1; the other steps are computed, and the chart still drawn.
TEST(LinerCalcSweep, FailsTheStepsWithAWarningWhenWarningsAreFatal) {
  QTemporaryDir dir;
  // The angles are 170, 180 and 190: one good step, one exactly at the limit, which is already
  // refused, and one past it.
  const QStringList args = kWorkedInputs + Args({"--sweep", "angle=170:190:3", "--fatal-warnings"});
  const Result run = LinerCalc(args + Args({"--quiet", "--chart", "a.svg"}), {}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  const std::string angle180 =
      "the angle 180° is 180° or more: the legs open into a straight line or past it, and no "
      "bend is left";
  const std::string angle190 =
      "the angle 190° is 180° or more: the legs open into a straight line or past it, and no "
      "bend is left";
  EXPECT_EQ(run.err,
            "liner-calc: step 1: " + angle180 + "\nliner-calc: step 2: " + angle190 + "\n");
  // A failed step keeps its eight input cells and puts the message in the first result cell,
  // quoted because it holds a comma. Five empty cells follow, so each row still has 14 columns.
  EXPECT_EQ(run.out,
            "step,type,eccentricity,radius,angle,thickness,straight,pcd,幅,中立軸,底径,本体外径,"
            "最大外径,底丈寸法\r\n"
            "0,E,5,30,170,9.0,50,1220.0,104.848,106.021,1152.000,1165.879,1183.597,6.939\r\n"
            "1,E,5,30,180,9.0,50,1220.0,\"" +
                angle180 + "\",,,,,\r\n2,E,5,30,190,9.0,50,1220.0,\"" + angle190 + "\",,,,,\r\n");
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a.svg"))));
  const Result json = LinerCalc(args + Args({"--format", "jsonl"}));
  EXPECT_EQ(json.exitCode, 1);
  // In JSON the step keeps its input object, and an "error" member stands where the results would.
  EXPECT_NE(json.out.find("\"angle\":\"180\",\"thickness\":\"9.0\",\"straight\":\"50\","
                          "\"pcd\":\"1220.0\"},\"error\":\"" +
                          angle180 + "\"}"),
            std::string::npos)
      << json.out;
  const Result warned = LinerCalc(kWorkedInputs + Args({"--sweep", "angle=170:190:3"}));
  EXPECT_EQ(warned.exitCode, 0);
  EXPECT_EQ(warned.err, run.err) << "the same words, without --fatal-warnings";
}

TEST(LinerCalcSweep, WritesItsChartAsSvgAndAsPng) {
  QTemporaryDir dir;
  const Result svg = LinerCalc(
      kWorkedInputs + Args({"--sweep", "radius=20:40:21", "--chart", "r.svg"}), {}, dir.path());
  ASSERT_EQ(svg.exitCode, 0) << svg.err;
  const std::string chart = FileBytes(dir.filePath(QStringLiteral("r.svg")).toStdString());
  // The 38 characters are the length of the XML declaration, which must be the very first bytes of
  // the file.
  EXPECT_EQ(chart.substr(0, 38), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  // Without --chart-results all six results get a panel. The ids use the English names although
  // the table's captions are Japanese here.
  for (const char* panel : {"width", "developed_length", "root_diameter", "body_outer_diameter",
                            "max_outer_diameter", "root_height"})
    EXPECT_NE(chart.find("<g id=\"panel-" + std::string(panel) + "\">"), std::string::npos);
  // The swept radius is also given among the design's own inputs, as 30, and the chart marks that
  // value.
  EXPECT_NE(chart.find("data-current=\"30\""), std::string::npos);

  // The capital ending checks that the format is chosen whatever the case of the name, and the
  // list mixes a Japanese caption with an English name, as both forms are accepted.
  const Result png = LinerCalc(kWorkedInputs + Args({"--sweep", "radius=20:40:21", "--chart",
                                                     "R.PNG", "--chart-results", "幅,root_height"}),
                               {}, dir.path());
  ASSERT_EQ(png.exitCode, 0) << png.err;
  EXPECT_EQ(png.out, svg.out) << "the same table";
  const QImage image(dir.filePath(QStringLiteral("R.PNG")), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(920, 330)) << "two panels and the legend";
  // Not a blank image: the series is drawn in its blue.
  bool blue = false;
  // The colour is compared exactly, so at least one pixel of the series must be unblended. The
  // search stops at the first match.
  for (int y = 0; y < image.height() && !blue; ++y)
    for (int x = 0; x < image.width() && !blue; ++x) blue = image.pixel(x, y) == qRgb(0, 0, 160);
  EXPECT_TRUE(blue);
}

// A bad request: one message, 2 for a usage error and 1 for steps the fields cannot take.
struct BadSweep {
  // Becomes the last part of the gtest name, so it must be unique and made of letters, digits and
  // underscores only.
  const char* name;
  QStringList args;
  int status;
  // The text between "liner-calc: " and the line end; the test adds both, and the pointer to the
  // help when the status is 2.
  std::string message;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadSweep.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadSweep& c, std::ostream* os) { *os << c.name; }

class LinerCalcBadSweep : public ::testing::TestWithParam<BadSweep> {};

TEST_P(LinerCalcBadSweep, IsOneMessage) {
  const BadSweep& c = GetParam();
  QTemporaryDir dir;
  // The case's arguments follow a complete design, so the message can only be about what the case
  // adds.
  const Result run = LinerCalc(kWorkedInputs + c.args, {}, dir.path());
  EXPECT_EQ(run.exitCode, c.status);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "liner-calc: " + c.message + "\n" + (c.status == 2 ? "Try 'liner-calc --help'\n" : ""));
  // The program ran in this empty folder, so a chart begun before the request was refused would
  // show up here.
  EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "no chart written";
}

// Ends the messages of both ASign and AnExponent: "-5" and "1e2" each hold a character that is
// neither a digit nor a point.
const std::string kFieldText =
    "is not a text a field takes: digits and at most one \".\", 9 digits before it and 18 after "
    "it";

// Two refusals depend on the computed step texts, which have at most three decimals.
// straight=1000:1001:8 moves by 1/7, so step 1 is "1000.143", 8 characters where 6 fit.
// radius=1:2:2000 moves by 1/1999, about 0.0005003, so steps 1 and 2 are 1.0005003 and 1.0010005,
// and both round to 1.001. Requests wrong in form or combination give 2; values that a step, field
// or pitch cannot take give 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinerCalcBadSweep,
    ::testing::Values(
        BadSweep{"UnknownVariable", Args({"--sweep", "width=1:2:3"}), 2,
                 "--sweep \"width=1:2:3\": unknown variable \"width\" (the variables are "
                 "eccentricity, radius, angle, thickness, straight, pcd, k_factor or teeth)"},
        BadSweep{"NotItsForm", Args({"--sweep", "radius=20:40"}), 2,
                 "--sweep must be VAR=LO:HI:N, not \"radius=20:40\""},
        BadSweep{"NoVariable", Args({"--sweep", "20:40:3"}), 2,
                 "--sweep must be VAR=LO:HI:N, not \"20:40:3\""},
        BadSweep{"LowNotBelowHigh", Args({"--sweep", "radius=40:20:3"}), 2,
                 "--sweep \"radius=40:20:3\": LO 40 must be less than HI 20"},
        BadSweep{"OneStep", Args({"--sweep", "radius=20:40:1"}), 2,
                 "--sweep \"radius=20:40:1\": N \"1\" must be a whole number from 2 to 1000000"},
        BadSweep{"TooManySteps", Args({"--sweep", "radius=20:40:1000001"}), 2,
                 "--sweep \"radius=20:40:1000001\": N \"1000001\" must be a whole number from 2 "
                 "to 1000000"},
        BadSweep{"ChartOfAnotherKind", Args({"--sweep", "radius=20:40:3", "--chart", "r.pdf"}), 2,
                 "--chart takes a name ending in .svg or .png, not \"r.pdf\""},
        BadSweep{"ChartToStandardOutput", Args({"--sweep", "radius=20:40:3", "--chart", "-"}), 2,
                 "--chart takes a name ending in .svg or .png, not \"-\""},
        BadSweep{"ChartWithoutSweep", Args({"--chart", "r.svg"}), 2,
                 "--chart and --chart-results go with --sweep"},
        BadSweep{"ResultsWithoutChart",
                 Args({"--sweep", "radius=20:40:3", "--chart-results", "width"}), 2,
                 "--chart-results goes with --chart"},
        BadSweep{
            "UnknownResult",
            Args({"--sweep", "radius=20:40:3", "--chart", "r.svg", "--chart-results", "width,,幅"}),
            2,
            "--chart-results takes results by caption or English name, separated by "
            "commas, not \"width,,幅\""},
        BadSweep{"WithSolve",
                 Args({"--sweep", "radius=20:40:3", "--solve", "straight", "--target", "幅=120"}),
                 2, "--sweep and --solve do not go together: give one of them"},
        BadSweep{"WithADesignsFile", Args({"--sweep", "radius=20:40:3", "--dxf", "x.dxf"}), 2,
                 "--sweep prints the table of its steps and writes no file of one design: leave "
                 "out --dxf, --svg, --png, --pdf and --save-design"},
        BadSweep{"TeethWithoutAPitch", Args({"--sweep", "teeth=12:40:29"}), 2,
                 "--sweep teeth needs the chain's pitch: give --pitch P"},
        BadSweep{"ASign", Args({"--sweep", "radius=-5:5:3"}), 1,
                 "--sweep \"radius=-5:5:3\": LO \"-5\" " + kFieldText},
        BadSweep{"AnExponent", Args({"--sweep", "radius=1:1e2:3"}), 1,
                 "--sweep \"radius=1:1e2:3\": HI \"1e2\" " + kFieldText},
        BadSweep{"TooLongForTheField", Args({"--sweep", "straight=1000:1001:8"}), 1,
                 "--sweep \"straight=1000:1001:8\": step 1 gives straight \"1000.143\", 8 "
                 "characters; the field takes 6"},
        BadSweep{"TheSameStepTwice", Args({"--sweep", "radius=1:2:2000"}), 1,
                 "--sweep \"radius=1:2:2000\": steps 1 and 2 both give radius 1.001: give fewer "
                 "steps or a wider range"},
        BadSweep{"KOutOfRange", Args({"--sweep", "k_factor=0:1:5"}), 1,
                 "--sweep \"k_factor=0:1:5\": step 0: k_factor \"0\": K must be greater than 0 "
                 "and at most 1"},
        BadSweep{"ABadPitch", Args({"--pitch", "x", "--sweep", "teeth=12:40:29"}), 1,
                 "--sweep \"teeth=12:40:29\": --pitch \"x\" is not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinerCalcSweep, RefusesATableAndAnotherDesignsOptions) {
  // No design inputs here: --csv refuses those with a message of its own, which could come in
  // place of the one tested.
  const Result csv = LinerCalc(Args({"--csv", "--sweep", "radius=20:40:3"}));
  EXPECT_EQ(csv.exitCode, 2);
  EXPECT_EQ(Lines(csv.err)[0],
            "liner-calc: --sweep computes the steps of one design, not a table from --csv");
  const Result jobs = LinerCalc(kWorkedInputs + Args({"--sweep", "radius=20:40:3", "--jobs", "2"}));
  EXPECT_EQ(jobs.exitCode, 2);
  // Only the first line is compared, since a usage error adds the pointer to the help after it.
  EXPECT_EQ(Lines(jobs.err)[0], "liner-calc: --jobs goes with --csv");
}

TEST(LinerCalcSweep, SpeaksJapaneseUnderAJapaneseLocale) {
  const Result run =
      LinerCalc(kWorkedInputs + Args({"--sweep", "radius=1:2:2000"}), {}, {}, "ja_JP.UTF-8");
  // Skips only when the known English message came out instead. Output in neither language is not
  // excused and fails the checks below.
  if (run.err.find("ステップ") == std::string::npos && run.err.find("steps 1") != std::string::npos)
    GTEST_SKIP() << "no ja_JP.UTF-8 locale here (scripts/install-deps.sh generates it)";
  EXPECT_EQ(run.exitCode, 1);
  // The option is quoted as typed, while the variable is named by its Japanese caption, 半径R, where
  // the English message says radius.
  EXPECT_EQ(run.err,
            "liner-calc: --sweep \"radius=1:2:2000\": ステップ 1 と 2 がどちらも 半径R 1.001 に"
            "なります（ステップを減らすか、範囲を広げてください）\n");
}

}  // namespace
}  // namespace liner::testing
