// SPDX-License-Identifier: GPL-3.0-or-later
// liner-calc as a script runs it: warnings and --strict, the formats for programs (parsed back
// as JSON), tables from several files, and --solve. The built program is started as a user
// starts it, and its outputs and exit status are checked.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LinerCalcRun.h"

namespace {

using liner::testing::Args;
using liner::testing::kWorkedInputs;
using liner::testing::LinerCalc;
using liner::testing::Result;

using Six = std::array<const char*, 6>;
// Index i stands for the same result here, in kEnglish and in every Six, so the three orders must
// change together. It is also the order in which liner-calc prints its result lines and the result
// columns of a table, so a swap here fails the exact comparisons below.
const std::array<const char*, 6> kCaptions{"幅",       "中立軸",   "底径",
                                           "本体外径", "最大外径", "底丈寸法"};
// Labels under --names en, and the keys of "results" and "numbers" in JSON whichever names are
// asked for.
const std::array<const char*, 6> kEnglish{
    "width",      "developed_length", "root_diameter", "body_outer_diameter", "max_outer_diameter",
    "root_height"};
// Results are kept as texts, not numbers, since the tests compare what is printed byte for byte:
// "1152.000" and "1152" would be different answers. All six texts differ between this set and the
// eccentric one (the widths 101.961 and 111.961, for example), so a design computed with the wrong
// type cannot pass by chance.
const Six kTrueCircleWorked{"101.961", "172.256", "1152.000", "1282.998", "1290.636", "65.499"};
const Six kEccentricWorked{"111.961", "182.256", "1142.000", "1274.003", "1281.502", "66.001"};

// The result block as liner-calc prints it for one design with --format tsv: caption, tab, text,
// line feed. SolveTest expects the same block after its line for the text solved for.
std::string SixLines(const Six& texts) {
  std::string lines;
  for (std::size_t i = 0; i < 6; ++i) lines += std::string(kCaptions[i]) + '\t' + texts[i] + '\n';
  return lines;
}

// Uses EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
// function that returns one. After a failed parse the object is empty, so the caller's lookups
// give empty texts and fail there too instead of crashing. Qt refuses anything but blanks after
// the first value, so a text holding two JSON Lines rows fails here.
QJsonObject ParseObject(const std::string& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << text;
  EXPECT_TRUE(document.isObject()) << text;
  return document.object();
}

// The results of a JSON design or row: exact texts, and the numbers of those that are numbers.
void ExpectResults(const QJsonObject& object, const Six& texts) {
  // A missing member reads as an empty object, and its texts as "", so a result left out shows up
  // as a failed comparison below.
  const QJsonObject results = object["results"].toObject(), numbers = object["numbers"].toObject();
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(results[kEnglish[i]].toString().toStdString(), texts[i]) << kEnglish[i];
    // Exact equality of doubles is right here: both sides are read from decimal notation of the
    // same value, so "1152.000" must give 1152 on both, with no arithmetic between that could
    // round.
    EXPECT_EQ(numbers[kEnglish[i]].toDouble(), std::stod(texts[i])) << kEnglish[i];
  }
}

// ---- what was read ----------------------------------------------------------------------

struct TextCase {
  // GoogleTest makes the case's name part of the test's name, so it has to be unique within the
  // suite and made of ASCII letters, digits and underscores. The same goes for the name in the
  // other case structs.
  const char* name;
  const char* text;             // the radius text
  const char* readAs;           // the number used, or nullptr for a text wholly a number
  const char* shown = nullptr;  // the text as a message quotes it, when not the text itself
};

// Each case runs twice, once as the option --radius and once as a table cell, so both ways in have
// to read a text alike and word the message alike apart from where the text stood.
class TextCheckTest : public ::testing::TestWithParam<TextCase> {};

// A warning says what was read, and the design computes exactly what the window computes;
// --quiet says nothing; --strict fails the design.
TEST_P(TextCheckTest, OptionsWarnOrFail) {
  const TextCase& c = GetParam();
  const QStringList design = Args({"--radius", c.text, "--straight", "50"});
  // The quiet run is the reference for the others: their output is compared with this one, so no
  // case needs to list its expected results.
  const Result plain = LinerCalc(design + Args({"--quiet"}));
  ASSERT_EQ(plain.exitCode, 0);
  EXPECT_EQ(plain.err, "");

  const Result warn = LinerCalc(design);
  EXPECT_EQ(warn.exitCode, 0);
  EXPECT_EQ(warn.out, plain.out);
  // Start of the warning and of the --strict error alike. For the text 30,5 the warning is:
  // liner-calc: --radius "30,5" read as 30. The case with an escape character needs `shown`,
  // because the message prints that byte as the four characters \x1B and not raw.
  const std::string quoted =
      std::string("liner-calc: --radius \"") + (c.shown ? c.shown : c.text) + "\"";
  EXPECT_EQ(warn.err, c.readAs ? quoted + " read as " + c.readAs + "\n" : "");

  // --strict only turns the warning into an error. A text that gives no warning, an empty or blank
  // one included, must pass with unchanged output; one that does must leave standard output empty,
  // so a script cannot take a half-trusted result for a good one.
  const Result strict = LinerCalc(design + Args({"--strict"}));
  if (c.readAs) {
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_EQ(strict.out, "");
    EXPECT_EQ(strict.err, quoted + " is not wholly a number (--strict)\n");
  } else {
    EXPECT_EQ(strict.exitCode, 0);
    EXPECT_EQ(strict.out, plain.out);
    EXPECT_EQ(strict.err, "");
  }
}

// In a table the warning names the line and the column; --strict fails that row only.
TEST_P(TextCheckTest, CsvCellsWarnOrFail) {
  const TextCase& c = GetParam();
  const QByteArray table = QByteArray("radius,straight\n30,50\n\"") + c.text + "\",50\n";
  const Result plain = LinerCalc(Args({"--csv", "--quiet"}), table);
  ASSERT_EQ(plain.exitCode, 0);
  EXPECT_EQ(plain.err, "");

  const Result warn = LinerCalc(Args({"--csv"}), table);
  EXPECT_EQ(warn.exitCode, 0);
  EXPECT_EQ(warn.out, plain.out);
  const std::string quoted =
      std::string("liner-calc: line 3: radius \"") + (c.shown ? c.shown : c.text) + "\"";
  EXPECT_EQ(warn.err, c.readAs ? quoted + " read as " + c.readAs + "\n" : "");

  const Result strict = LinerCalc(Args({"--csv", "--strict"}), table);
  if (c.readAs) {
    // One failed row is enough for exit status 1, although the row before it was computed and
    // printed.
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_EQ(strict.err, quoted + " is not wholly a number (--strict)\n");
    // The output ends in CR LF, at size - 2. Searching backwards from size - 3 steps over that
    // pair and finds the one before, so lastRow runs from the end of the previous row to the end
    // of the output.
    const std::string lastRow = strict.out.substr(strict.out.rfind("\r\n", strict.out.size() - 3));
    // The message takes the place of the first of the six results. The five commas after its
    // closing quote are the other five left empty, which keeps the row as wide as the header.
    EXPECT_NE(lastRow.find("is not wholly a number (--strict)\",,,,,\r\n"), std::string::npos)
        << strict.out;
  } else {
    EXPECT_EQ(strict.exitCode, 0);
    EXPECT_EQ(strict.out, plain.out);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    LinerCalc, TextCheckTest,
    ::testing::Values(
        TextCase{"Whole", "30", nullptr},
        TextCase{"BlanksAround", " 30 ", nullptr},
        TextCase{"Negative", "-5", nullptr},
        TextCase{"LeadingPoint", ".5", nullptr},
        TextCase{"DecimalComma", "30,5", "30"},
        TextCase{"Exponent", "1e3", "1"},
        TextCase{"Word", "sixty", "0"},
        TextCase{"Empty", "", nullptr},  // a field left blank: no warning
        TextCase{"BlanksOnly", "  ", nullptr},
        TextCase{"TextAfterTheNumber", "30abc", "30"},
        TextCase{"SecondPoint", "60.0.1", "60"},
        TextCase{"LonePoint", ".", "0"},
        TextCase{"FullWidthDigit", "３０", "0"},
        TextCase{"ControlCharacter", "3\x1b[2J", "3", "3\\x1B[2J"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- formats ----------------------------------------------------------------------------

struct TypeCase {
  const char* name;
  // Options put before the worked inputs. The true circle case leaves this empty and still expects
  // "E" in the JSON input, so it checks the type used when none is given.
  QStringList type;
  const char* typeText;
  Six results;
};

// Both types go through every format, as one design and as a table, and must show the same six
// texts in each.
class FormatTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(FormatTest, OneDesign) {
  const TypeCase& c = GetParam();
  const QStringList design = c.type + kWorkedInputs;
  EXPECT_EQ(LinerCalc(design + Args({"--format", "tsv"})).out, SixLines(c.results));

  // The design file's object: one member a line in JSON, the same object on one line in JSON
  // Lines.
  const std::string json = LinerCalc(design + Args({"--format", "json"})).out;
  // rfind with position 0 matches only at the start of the text. The raw bytes are checked because
  // QJsonObject keeps its members sorted by key, so the order in which they were printed is lost
  // once the text is parsed.
  EXPECT_EQ(json.rfind("{\n  \"format\": \"varkel-liner\",\n  \"version\": 1,\n", 0), 0u) << json;
  for (const char* format : {"json", "jsonl"}) {
    const Result run = LinerCalc(design + Args({"--format", format}));
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.out.back(), '\n');
    if (std::string_view(format) == "jsonl") {
      // The first line feed is also the last character, so there is no other.
      EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line";
    }
    const QJsonObject object = ParseObject(run.out);
    // Objects are compared after parsing, so line breaks and indentation do not count: json and
    // jsonl may differ in layout and in nothing else.
    EXPECT_EQ(object, ParseObject(json));
    EXPECT_EQ(object["view"].toObject()["zoom"].toString(), "");
    ExpectResults(object, c.results);
    const QJsonObject input = object["input"].toObject();
    EXPECT_EQ(input["type"].toString().toStdString(), c.typeText);
    EXPECT_EQ(input["radius"].toString(), "30");
    EXPECT_EQ(input["thickness"].toString(), "9.0\r\n") << "the design text, line break included";
  }

  // The two layouts differ in more than the separator: tab-separated lines end in LF, CSV lines in
  // CR LF. Without --format a single design gets the tab-separated one.
  std::string english, csv;
  for (std::size_t i = 0; i < 6; ++i) {
    english += std::string(kEnglish[i]) + '\t' + c.results[i] + '\n';
    csv += std::string(kEnglish[i]) + ',' + c.results[i] + "\r\n";
  }
  EXPECT_EQ(LinerCalc(design + Args({"--names", "en"})).out, english);
  EXPECT_EQ(LinerCalc(design + Args({"--names", "en", "--format", "csv"})).out, csv);
}

TEST_P(FormatTest, Tables) {
  const TypeCase& c = GetParam();
  // The headings try several things at once: blanks around a name, capitals, and two input columns
  // (幅 and Root_Height) that are called like results. The second row has a type that does not
  // exist, so one table covers both a computed and a refused row.
  const QByteArray table =
      QByteArray(" TYPE ,Eccentricity,radius,angle,straight,幅,Root_Height\n") + c.typeText +
      ",5,30,60,50,old,\"x,y\"\nX,5,30,60,50,,\n";
  // The refused row sets the exit status to 1, yet the output has to remain one complete JSON
  // array with both rows in it.
  const Result json = LinerCalc(Args({"--csv", "--format", "json"}), table);
  EXPECT_EQ(json.exitCode, 1);
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
  const QJsonArray rows = document.array();
  ASSERT_EQ(rows.size(), 2);
  const QJsonObject good = rows[0].toObject(), bad = rows[1].toObject();
  EXPECT_EQ(good["line"].toInt(), 2);
  ExpectResults(good, c.results);
  // The column was headed 幅 and comes back under the key "width". It sits inside "input", so it
  // cannot overwrite the computed width in "results".
  EXPECT_EQ(good["input"].toObject()["width"].toString(), "old") << "passed through";
  EXPECT_EQ(good["input"].toObject()["root_height"].toString(), "x,y");
  EXPECT_EQ(bad["line"].toInt(), 3);
  EXPECT_EQ(bad["error"].toString(), "type must be E or H, not \"X\"");
  EXPECT_FALSE(bad.contains("results"));

  const Result jsonl = LinerCalc(Args({"--csv", "--format", "jsonl"}), table);
  // The rows are split at the first line feed and each must equal the matching element of the
  // array. The second part keeps its final line feed, which the parser takes as blank space.
  const std::size_t firstEnd = jsonl.out.find('\n');
  ASSERT_NE(firstEnd, std::string::npos);
  EXPECT_EQ(ParseObject(jsonl.out.substr(0, firstEnd)), good);
  EXPECT_EQ(ParseObject(jsonl.out.substr(firstEnd + 1)), bad);

  // Every text gets its separator in front, giving ",101.961,172.256,..." for the true circle, so
  // the string can be joined straight to the last input cell.
  std::string row;
  for (const char* text : c.results) row += std::string(",") + text;
  const Result en = LinerCalc(Args({"--csv", "--names", "en"}), table);
  // width and root_height appear twice: first as the columns passed through from the input, then
  // as results. The + 2 keeps the header's CR LF in the comparison.
  EXPECT_EQ(en.out.substr(0, en.out.find("\r\n") + 2),
            "type,eccentricity,radius,angle,straight,width,root_height,width,developed_length,"
            "root_diameter,body_outer_diameter,max_outer_diameter,root_height\r\n");
  // The leading CR LF ties the match to the start of a row. The cell x,y has to be quoted again
  // here, since its comma would otherwise split it.
  EXPECT_NE(
      en.out.find(std::string("\r\n") + c.typeText + ",5,30,60,50,old,\"x,y\"" + row + "\r\n"),
      std::string::npos)
      << en.out;

  const Result tsv = LinerCalc(Args({"--csv", "--format", "tsv"}), table);
  std::string tsvRow;
  for (const char* text : c.results) tsvRow += std::string("\t") + text;
  // In the tab-separated table the same cell is written without quotes, because a comma separates
  // nothing there.
  EXPECT_NE(
      tsv.out.find(std::string("\n") + c.typeText + "\t5\t30\t60\t50\told\tx,y" + tsvRow + "\n"),
      std::string::npos)
      << tsv.out;
}

INSTANTIATE_TEST_SUITE_P(LinerCalc, FormatTest,
                         ::testing::Values(TypeCase{"TrueCircle", {}, "E", kTrueCircleWorked},
                                           TypeCase{"Eccentric", Args({"--type", "H"}), "H",
                                                    kEccentricWorked}),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts that are not numbers stay texts, and a cell that is not UTF-8 still gives valid JSON.
TEST(LinerCalcFormats, JsonKeepsEveryText) {
  const Result run =
      LinerCalc(Args({"--csv", "--format", "jsonl"}),
                "radius,eccentricity,angle,thickness,straight,pcd\n\"\x01\xff\",,,,,\n");
  const QJsonObject row = ParseObject(run.out);
  // The control character comes through unchanged, while the byte FF, which is never valid in
  // UTF-8, becomes U+FFFD, the replacement character, written EF BF BD in UTF-8.
  EXPECT_EQ(row["input"].toObject()["radius"].toString(), QString::fromUtf8("\x01\xEF\xBF\xBD"));
  EXPECT_EQ(row["results"].toObject()["root_diameter"].toString(), ".000");
  EXPECT_EQ(row["numbers"].toObject()["root_diameter"].toDouble(), 0.0);
}

// ---- several files ----------------------------------------------------------------------

TEST(LinerCalcFiles, ReadInOrderEachWithItsHeader) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The QFile is closed when the lambda returns, which writes out its buffer; the program started
  // later therefore finds the whole file. EXPECT is used since the lambda returns a name.
  const auto write = [&](const char* name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  const QString first =
      write("first.csv", "type,radius,straight,eccentricity,angle\nE,30,50,5,60\n");
  // Same columns as the first file, but with a byte order mark and CR LF line ends. Neither may
  // count as a difference between the two headers.
  const QString second =
      write("second.csv",
            "\xEF\xBB\xBFtype,radius,straight,eccentricity,angle\r\nH,30,50,5,60\r\n"
            "X,30,50,5,60\r\nE,30,50,5,60\r\n");
  const QString third = write("third.csv", "radius\n30\n");
  // The "-" puts standard input third in the order, between two named files.
  const Result run = LinerCalc(QStringList{"--csv", first, second, "-", third}, "straight\n50\n");
  EXPECT_EQ(run.exitCode, 1);
  // This header is expected once for the first two files, because their columns are the same. The
  // tables headed straight and radius have other columns, so each starts with a header of its own.
  const std::string header =
      "type,radius,straight,eccentricity,angle,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n";
  const std::string results = "幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n";
  EXPECT_EQ(run.out, header +
                         "E,30,50,5,60,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n"
                         "H,30,50,5,60,111.961,182.256,1142.000,1274.003,1281.502,66.001\r\n"
                         "X,30,50,5,60,\"type must be E or H, not \"\"X\"\"\",,,,,\r\n"
                         "E,30,50,5,60,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n"
                         "straight," +
                         results +
                         "50,0,114.137,1202.000,0,0,-601\r\n"
                         "radius," +
                         results + "30,60,108.384,1142.000,0,0,-571\r\n");
  // The line number is counted within the second file, not over all the rows read, and the file is
  // named, since a line number alone would be ambiguous with several inputs.
  EXPECT_EQ(run.err, "liner-calc: \"" + second.toStdString() +
                         "\" line 3: type must be E or H, not \"X\"\n");
}

// The missing file comes first on purpose: the table on standard input is read after it, which
// shows that the failure does not end the run. The exit status is 1 all the same.
TEST(LinerCalcFiles, AFileThatCannotBeReadIsReportedAndTheOthersRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string missing = dir.filePath("missing.csv").toStdString();
  const Result run =
      LinerCalc(QStringList{"--csv", QString::fromStdString(missing), "-"}, "radius\n30\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "liner-calc: cannot read \"" + missing + "\": No such file or directory\n");
  EXPECT_EQ(
      run.out,
      "radius,幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n30,60,108.384,1142.000,0,0,-571\r\n");
}

// ---- solve ------------------------------------------------------------------------------

struct SolveCase {
  const char* name;
  QStringList type;
  const char* variable;  // left out of the worked inputs
  const char* caption;   // the field's caption in the window
  const char* target;    // one of the worked example's own results
  const char* text;      // the worked input, as the field holds it
  Six results;
};

class SolveTest : public ::testing::TestWithParam<SolveCase> {};

// --thickness is added because the worked inputs leave it to its default, and a case that solves
// for thickness needs one to remove. The result is everything but one option and its value:
// without "angle", both --angle and the 60 after it are gone.
QStringList WorkedInputsWithout(const char* variable) {
  const QStringList all = kWorkedInputs + Args({"--thickness", "9"});
  QStringList args;
  // Steps two at a time, so the list must hold strict pairs of option and value; a switch without
  // a value would shift every pair after it.
  for (int i = 0; i < all.size(); i += 2)
    if (all[i] != QString("--") + variable) args << all[i] << all[i + 1];
  return args;
}

// Solving the worked example backwards from its own results gives back its inputs.
TEST_P(SolveTest, GivesBackTheWorkedInput) {
  const SolveCase& c = GetParam();
  // The variable has to be missing from the design, as --solve refuses a variable that is also
  // given as an option.
  const QStringList args = c.type + WorkedInputsWithout(c.variable) +
                           QStringList{"--solve", c.variable, "--target", c.target};
  const Result run = LinerCalc(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The text solved for comes first, in its short form ("50", not "50.000"), followed by the six
  // lines an ordinary run prints for that design.
  EXPECT_EQ(run.out, std::string(c.caption) + '\t' + c.text + '\n' + SixLines(c.results));

  const Result en = LinerCalc(args + Args({"--names", "en", "--format", "json"}));
  const QJsonObject object = ParseObject(en.out);
  // The design found: the text solved for is its input's.
  EXPECT_EQ(object["input"].toObject()[c.variable].toString().toStdString(), c.text);
  // In JSON the solution is not reported apart: the output is an ordinary design whose input
  // already holds the text found.
  EXPECT_FALSE(object.contains("solved"));
  ExpectResults(object, c.results);
  // With English names the first line is labelled with the variable as --solve takes it, such as
  // "straight", in place of the window's caption.
  const Result english = LinerCalc(args + Args({"--names", "en"}));
  EXPECT_EQ(english.out.substr(0, english.out.find('\n') + 1),
            std::string(c.variable) + '\t' + c.text + '\n');
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    LinerCalc, SolveTest,
    ::testing::Values(
        SolveCase{"StraightFromWidth", {}, "straight", "直線部", "幅=101.961", "50", kTrueCircleWorked},
        SolveCase{"RadiusFromDevelopedLength", {}, "radius", "半径R", "developed_length=172.256", "30", kTrueCircleWorked},
        SolveCase{"AngleFromDevelopedLength", {}, "angle", "角度", "中立軸=172.256", "60", kTrueCircleWorked},
        SolveCase{"ThicknessFromRootHeight", {}, "thickness", "ﾗｲﾅｰ厚", "底丈寸法=65.499", "9", kTrueCircleWorked},
        SolveCase{"EccentricityFromRootDiameter", {}, "eccentricity", "偏芯量", "root_diameter=1152", "5", kTrueCircleWorked},
        SolveCase{"EccentricStraightFromMaxOuter", Args({"--type", "H"}), "straight", "直線部", "最大外径=1281.502", "50", kEccentricWorked},
        SolveCase{"EccentricEccentricityFromBodyOuter", Args({"--type", "H"}), "eccentricity", "偏芯量", "本体外径=1274.003", "5", kEccentricWorked},
        SolveCase{"EccentricAngleFromRootHeight", Args({"--type", "H"}), "angle", "角度", "底丈寸法=66.001", "60", kEccentricWorked}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LinerCalcSolve, WhichStraightGivesAWidthOf120) {
  // The width grows by the straight's own length. It shows 51.961 at a straight of 0, as the
  // failure messages further down report, and 51.961 + 68.039 = 120.
  const Result run = LinerCalc(Args({"--eccentricity", "5", "--radius", "30", "--angle", "60",
                                     "--solve", "straight", "--target", "幅=120"}));
  EXPECT_EQ(run.exitCode, 0);
  // The inner find gives the first line feed and the outer one the second, so exactly two lines
  // are compared: the solution and the width it leads to.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n', run.out.find('\n') + 1) + 1),
            "直線部\t68.039\n幅\t120\n");
}

// A result that shows the target throughout the range has its solution: the range's lowest
// value, in its shortest text.
TEST(LinerCalcSolve, AResultThatIsTheTargetThroughoutTheRangeIsSolved) {
  // The range is 0.0001 wide, less than the last of the three decimals shown, so the width reads
  // 120 from one end to the other. With no change to search along, the low end 68.039 is the
  // answer.
  const Result run =
      LinerCalc(Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--solve",
                      "straight", "--target", "幅=120", "--range", "68.039:68.0391"}));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.substr(0, run.out.find('\n', run.out.find('\n') + 1) + 1),
            "直線部\t68.039\n幅\t120\n");
}

// A target may be written with an exponent, as the range may.
TEST(LinerCalcSolve, ATargetWithAnExponent) {
  const QStringList design =
      Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--solve", "straight"});
  const Result plain = LinerCalc(design + Args({"--target", "幅=120"}));
  // Both forms are 120, and 0:1e3 is the range 0:1000 used when none is given, so the output must
  // match the plain run in full, the width's line included. This differs from a design field,
  // where 1e3 is read as 1.
  for (const char* target : {"幅=1.2e2", "幅=12E1"}) {
    const Result run = LinerCalc(design + Args({"--target", target, "--range", "0:1e3"}));
    EXPECT_EQ(run.exitCode, 0) << target << ": " << run.err;
    EXPECT_EQ(run.out, plain.out) << target;
  }
}

// The options are added to the worked inputs without the straight, and the message is the whole of
// standard error, final line feed included.
struct SolveFailure {
  const char* name;
  QStringList args;
  const char* message;
};

class SolveFailureTest : public ::testing::TestWithParam<SolveFailure> {};

// A search that finds nothing exits with 1, apart from the 2 of a wrong command line, and prints
// no design at all.
TEST_P(SolveFailureTest, SaysWhyAndExitsOne) {
  const Result run = LinerCalc(WorkedInputsWithout("straight") + GetParam().args);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, GetParam().message);
}

// The limits in the messages are the widths at the two ends of the range: from a straight of 0 to
// 10 the width goes from 51.961 to 61.961, and up to 1000 it reaches 1051.961. The root diameter
// does not depend on the straight, so it gets a message of its own; that target is given by its
// English name, yet the message uses the caption.
INSTANTIATE_TEST_SUITE_P(
    LinerCalc, SolveFailureTest,
    ::testing::Values(
        SolveFailure{"NoSolutionInTheRange", Args({"--solve", "straight", "--target", "幅=5"}),
                     "liner-calc: no straight in 0:1000 gives 幅 = 5 (it shows from 51.961 to "
                     "1051.961 there)\n"},
        SolveFailure{"NoSolutionInAGivenRange",
                     Args({"--solve", "straight", "--target", "幅=120", "--range", "0:10"}),
                     "liner-calc: no straight in 0:10 gives 幅 = 120 (it shows from 51.961 to "
                     "61.961 there)\n"},
        SolveFailure{"ResultThatDoesNotChange",
                     Args({"--solve", "straight", "--target", "root_diameter=1000"}),
                     "liner-calc: 底径 does not change in 0:1000: it shows \"1152.000\" for "
                     "every straight, not 底径 = 1000\n"},
        // A narrow range where the width shows one text, not the target's.
        SolveFailure{
            "ResultThatDoesNotChangeInANarrowRange",
            Args({"--solve", "straight", "--target", "幅=130", "--range", "68.039:68.0391"}),
            "liner-calc: 幅 does not change in 68.039:68.0391: it shows \"120\" for every "
            "straight, not 幅 = 130\n"},
        // A bound of 300 digits is shown in its short form.
        SolveFailure{"HugeRangeShownShort",
                     Args({"--solve", "straight", "--target", "幅=5", "--range",
                           ("0:1" + std::string(300, '0')).c_str()}),
                     "liner-calc: no straight in 0:1e+300 gives 幅 = 5 (it shows from 51.961 to "
                     "51.961 there)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// With radius 30 and straight 50 the width fits 50 + 2 * 30 * sin 60° = 101.961. The sine of 120°
// is the same, so 120 is a second solution within 0:180. The smaller one is printed, and the note
// goes to standard error with exit status 0, which leaves the output usable by a script.
TEST(LinerCalcSolve, SeveralSolutionsGiveTheSmallestAndSaySo) {
  const Result run = LinerCalc(WorkedInputsWithout("angle") +
                               Args({"--solve", "angle", "--target", "幅=101.961"}));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err,
            "liner-calc: more than one angle in 0:180 gives 幅 = 101.961; this is the smallest\n");
  EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "角度\t60\n");
}

struct UsageCase {
  const char* name;
  QStringList args;
  // Only the first line of the message; the test adds the line that points to the help.
  const char* reason;
};

class FormatAndSolveUsageErrorTest : public ::testing::TestWithParam<UsageCase> {};

// Exit status 2 marks a command line that cannot be understood, as against 1 for values or rows
// that failed, so a script can tell the two apart.
TEST_P(FormatAndSolveUsageErrorTest, ExitsTwoWithTheReasonAndAPointerToTheHelp) {
  const Result run = LinerCalc(GetParam().args);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, std::string(GetParam().reason) + "\nTry 'liner-calc --help'\n");
}

// Targets are read more strictly than design texts: 1,5 is refused here, while a radius of 30,5 is
// read as 30 with a warning. The value -1:1 must reach the range check and be refused for its
// lower bound, not be mistaken for an option because of its dash. A file name is accepted only
// together with --csv.
INSTANTIATE_TEST_SUITE_P(
    LinerCalc, FormatAndSolveUsageErrorTest,
    ::testing::Values(
        UsageCase{"UnknownFormat", Args({"--format", "xml"}),
                  "liner-calc: --format must be tsv, csv, json or jsonl, not \"xml\""},
        UsageCase{"UnknownNames", Args({"--names", "fr"}),
                  "liner-calc: --names must be en or ja, not \"fr\""},
        UsageCase{"SolvePcd", Args({"--solve", "pcd", "--target", "幅=1"}),
                  "liner-calc: --solve takes eccentricity, radius, angle, thickness or straight, "
                  "not \"pcd\""},
        UsageCase{"SolveWithoutTarget", Args({"--solve", "straight"}),
                  "liner-calc: --solve needs --target RESULT=VALUE"},
        UsageCase{"TargetWithoutSolve", Args({"--target", "幅=1"}),
                  "liner-calc: --target and --range go with --solve"},
        UsageCase{"TargetNotANumber", Args({"--solve", "straight", "--target", "幅=1,5"}),
                  "liner-calc: --target must be RESULT=VALUE, a result's caption or English name "
                  "and a number, not \"幅=1,5\""},
        UsageCase{"TargetUnknownResult", Args({"--solve", "straight", "--target", "size=1"}),
                  "liner-calc: --target must be RESULT=VALUE, a result's caption or English name "
                  "and a number, not \"size=1\""},
        UsageCase{"RangeReversed",
                  Args({"--solve", "straight", "--target", "幅=1", "--range", "9:1"}),
                  "liner-calc: --range must be LO:HI with 0 <= LO < HI, not \"9:1\""},
        UsageCase{"RangeBelowZero",
                  Args({"--solve", "straight", "--target", "幅=1", "--range", "-1:1"}),
                  "liner-calc: --range must be LO:HI with 0 <= LO < HI, not \"-1:1\""},
        UsageCase{"SolveGivenVariable",
                  Args({"--straight", "5", "--solve", "straight", "--target", "幅=1"}),
                  "liner-calc: --solve straight looks for that text: leave out --straight"},
        UsageCase{"SolveWithCsv", Args({"--csv", "--solve", "straight", "--target", "幅=1"}),
                  "liner-calc: --solve computes one design, not a table from --csv"},
        UsageCase{"FileWithoutCsv", Args({"designs.csv"}),
                  "liner-calc: unexpected argument \"designs.csv\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinerCalcHelp, DashHIsTheHelpAndNamesTheOptionsWithUnits) {
  const Result h = LinerCalc(Args({"-h"}));
  EXPECT_EQ(h.exitCode, 0);
  // Once both spellings are known to print the same text, the phrases need to be looked for in one
  // of them only.
  EXPECT_EQ(h.out, LinerCalc(Args({"--help"})).out);
  for (const char* text :
       {"--format F", "--names en|ja", "--strict", "--quiet", "--csv [FILE...]", "--solve VAR",
        "--target RESULT=VALUE", "--range LO:HI", "65536 bytes", "degrees", "mm"})
    EXPECT_NE(h.out.find(text), std::string::npos) << text;
}

// --jobs: the same bytes on both outputs and the same exit status as --jobs 1, for tables long
// enough to keep every thread busy, with faults in the middle and at the end, records that the
// threads' blocks cut around (quoted cells over line ends, quotes everywhere, records longer
// than a block), every line end, and tiny tables; read from standard input, from a file and
// from the same file twice, in every format.
struct JobsCase {
  std::string name;
  QByteArray table;
  int exitCode;  // with --jobs 1
  // Put after --jobs and before the file names. The default lets most cases leave it out.
  QStringList options = {};
};

// `rows` rows in turn of both types, the text `middle` halfway and `end` after the last row;
// `quoted` quotes every cell and puts a line break (CR LF, LF, a bare CR in turn) inside the
// last one; the rows end in `lineEnd`.
QByteArray LongTable(const char* middle, const char* end, int rows = 12000, bool quoted = false,
                     const char* lineEnd = "\n") {
  QByteArray table = QByteArray("type,eccentricity,radius,angle,straight") + lineEnd;
  static const char* const kInnerBreaks[] = {"\r\n", "\n", "\r"};
  // Each column repeats with its own period (2, 11, 50, 120 and 7), so neighbouring rows differ
  // and a row lost, doubled or moved changes the output. Row 0 is E,0,10,30,50 and row 1 is
  // H,1,11,31,51.
  for (int i = 0; i < rows; ++i) {
    // The middle text goes in before row rows / 2 and has to bring its own line end, or it would
    // run into that row.
    if (i == rows / 2) table += middle;
    const QByteArray type = i % 2 ? "H" : "E";
    const QByteArray e = QByteArray::number(i % 11), R = QByteArray::number(10 + i % 50),
                     A = QByteArray::number(30 + i % 120), L = QByteArray::number(i % 7);
    // The break falls between the 5 and the last digit of the straight. A reader that cuts its
    // blocks at any line end it sees would split these rows in two.
    if (quoted)
      table += "\"" + type + "\",\"" + e + "\",\"" + R + "\",\"" + A + "\",\"5" +
               kInnerBreaks[i % 3] + L + "\"";
    else
      table += type + "," + e + "," + R + "," + A + ",5" + L;
    table += lineEnd;
  }
  table += end;
  return table;
}

// A record longer than the threads' blocks, which is still a good row: two cells of 40000
// blanks after their numbers.
const QByteArray kLongGoodRecord =
    "E,5,\"30" + QByteArray(40000, ' ') + "\",\"60" + QByteArray(40000, ' ') + "\",50\n";

class Jobs : public ::testing::TestWithParam<JobsCase> {};

TEST_P(Jobs, SameOutputsAndStatusAsOneJob) {
  const JobsCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("table.csv"));
  {
    // The inner block closes the file, and so writes out its buffer, before the first run opens
    // it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.table);
  }
  // Four formats, three ways of giving the table and three job counts make 36 runs of the program
  // for each case, worth knowing before adding cases or rows.
  for (const char* format : {"csv", "tsv", "json", "jsonl"}) {
    for (const int files : {0, 1, 2}) {  // 0: standard input
      // With no file named, --csv reads the table from standard input. Otherwise the same path is
      // given once or twice and standard input stays empty.
      const auto run = [&](const char* jobs) {
        QStringList args = Args({"--csv", "--format", format, "--jobs", jobs}) + c.options;
        for (int i = 0; i < files; ++i) args << path;
        return LinerCalc(args, files == 0 ? c.table : QByteArray());
      };
      // The run with one job is the reference; only its exit status is compared with a fixed
      // value, the other runs being compared with it.
      const Result one = run("1");
      EXPECT_EQ(one.exitCode, c.exitCode) << format << " " << files;
      for (const char* jobs : {"3", "8"}) {
        const Result many = run(jobs);
        EXPECT_EQ(many.exitCode, one.exitCode) << format << " " << jobs << " " << files;
        EXPECT_EQ(many.out, one.out) << format << " " << jobs << " " << files;
        // Messages must come out in the order of the rows too, although the threads may finish
        // their blocks in any order.
        EXPECT_EQ(many.err, one.err) << format << " " << jobs << " " << files;
      }
    }
  }
}

// With --dxf-dir the same files, bytes and messages (a file that exists among them) too.
TEST(JobsWithDxfDir, SameFilesOutputsAndStatusAsOneJob) {
  // The table has 300 good rows, one refused row after the first 150 and one that is too short at
  // the end, so exactly 300 drawings are due and the exit status is 1.
  const QByteArray table = LongTable("X,1,2,3,4\n", "E,1,2\n", 300);
  const auto run = [&](const char* jobs, QTemporaryDir& dir) {
    // An empty file is put where the seventh row's drawing would go: that is i = 6 in LongTable,
    // an even number and so type E. Each run needs it in its own directory to meet the same clash.
    QFile existing(dir.filePath(QStringLiteral("7-E.dxf")));
    EXPECT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    Result result =
        LinerCalc(Args({"--csv", "--jobs", jobs, "--dxf-dir"}) + QStringList{dir.path()}, table);
    const std::string path = dir.path().toStdString();
    // The two runs write to different directories, whose paths appear in the messages. Replacing
    // each path with DIR makes the messages comparable; the loop ends because DIR does not contain
    // the path.
    for (std::size_t at; (at = result.err.find(path)) != std::string::npos;)
      result.err.replace(at, path.size(), "DIR");
    return result;
  };
  QTemporaryDir oneDir, manyDir;
  ASSERT_TRUE(oneDir.isValid() && manyDir.isValid());
  const Result one = run("1", oneDir), many = run("8", manyDir);
  EXPECT_EQ(one.exitCode, 1);
  EXPECT_EQ(many.exitCode, one.exitCode);
  EXPECT_EQ(many.out, one.out);
  EXPECT_EQ(many.err, one.err);
  // Hidden files are listed as well, so a temporary file left behind under a name with a leading
  // dot would change the count. entryList sorts by name, which lets the two lists be compared
  // directly.
  const QStringList names = QDir(oneDir.path()).entryList(QDir::Files | QDir::Hidden);
  EXPECT_EQ(names.size(), 300);  // a file a computed row, the one there before left as it was
  EXPECT_EQ(QDir(manyDir.path()).entryList(QDir::Files | QDir::Hidden), names);
  for (const QString& name : names) {
    QFile a(oneDir.filePath(name)), b(manyDir.filePath(name));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Compares contents as well as names, so a drawing written under another row's name by a
    // different thread would be noticed.
    EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    LinerCalc, Jobs,
    ::testing::Values(
        JobsCase{"AllGood", LongTable("", ""), 0},
        JobsCase{"BadRowInTheMiddle", LongTable("X,1,2,3,4\nE,1,2\nE,\"30,5\",40,60,50\n", ""), 1},
        JobsCase{"BadQuotingInTheMiddle", LongTable("E,1,2\"x,3,4\n", ""), 1},
        JobsCase{"EndsInsideAQuotedCell", LongTable("", "E,1,\"30,60,50\n"), 1},
        JobsCase{"WarningsEveryWhere", LongTable("E,1a,2,3,4\n", "H,5,30mm,60,50\n", 5000), 0},
        JobsCase{"StrictEnglishNames", LongTable("E,1a,2,3,4\n", "", 5000), 1, {"--strict", "--names", "en"}},
        JobsCase{"QuotedCellsOverLineEnds", LongTable("E,\"1\n\"\"x\"\"\",2,3,4\n", "", 12000, true), 0},
        JobsCase{"BareCrLineEnds", LongTable("X,1,2,3,4\r", "", 12000, false, "\r"), 1},
        JobsCase{"CrLfLineEnds", LongTable("X,1,2,3,4\r\n\r\n", "", 12000, true, "\r\n"), 1},
        JobsCase{"ByteOrderMark", "\xEF\xBB\xBF" + LongTable("", ""), 0},
        JobsCase{"LongRecordsInTheMiddle",
                 LongTable(("E,\"" + QByteArray(70000, 'x') + "\",30,60,50\n" + kLongGoodRecord +
                            "E," + QByteArray(30000, ',') + "\n" + kLongGoodRecord).constData(), ""), 1},
        JobsCase{"LongQuoteLeftOpenAtTheEnd", LongTable("", ("H,\"" + QByteArray(200000, 'x')).constData()), 1},
        JobsCase{"RowErrorInTheLastRows", LongTable("", "E,1,2,3,4\nH,1,2,3\n"), 1},
        JobsCase{"Empty", "", 2},
        JobsCase{"HeaderOnly", "type,radius", 0},
        JobsCase{"OneRowNoLineEnd", "type,radius\r\nH,30", 0},
        JobsCase{"ALoneQuote", "\"", 2},
        JobsCase{"OneRowOpenQuote", "type,radius\nE,\"5", 1}),
    [](const ::testing::TestParamInfo<JobsCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
