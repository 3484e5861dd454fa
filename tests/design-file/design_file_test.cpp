// SPDX-License-Identifier: GPL-3.0-or-later
// The design file: both worked examples written and read back byte for byte, every way a file
// can be wrong with its message in English and Japanese exactly, and the bounds (1 MiB, the
// zoom's steps, files that are no files, streams that never end).
#include "design-file/DesignFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "cycle/Cycle.h"
#include "tests/support/WorkedDesignFile.h"

namespace liner {
namespace {

// Both checks are EXPECTs, so a difference in the results is still reported when SameDesign
// already failed. Callers must have asserted that the reading holds a design, since they pass it
// dereferenced.
void ExpectSame(const DesignFile& read, const DesignFile& written) {
  EXPECT_TRUE(SameDesign(read, written));
  EXPECT_EQ(read.results, written.results);
}

// Writes the design, compares it with the fixture's bytes, reads those bytes and writes the
// outcome again. The last step catches a reader that takes the file but loses something the writer
// needs.
TEST(DesignFile, TheTrueCircleExampleIsWrittenAndReadBack) {
  const DesignFile design = WorkedDesign(true);
  // Pins the computed example first: if the calculation itself changed, the test stops here with
  // one short text instead of a long difference between two files.
  ASSERT_EQ(design.results.幅, "101.961");
  EXPECT_EQ(DesignJson(design), kWorkedEFile);
  const DesignReading read = ParseDesign(kWorkedEFile);
  // Has to be an ASSERT: the lines below dereference the optional, which is undefined behaviour
  // when it is empty. The problem's text says why the reading failed.
  ASSERT_TRUE(read.design) << EnglishText(read.problem);
  ExpectSame(*read.design, design);
  // The line break typed into the field belongs to the text and is kept through escaping and
  // reading. A reader that trimmed it would fail here.
  EXPECT_EQ(read.design->texts.ライナー厚, "9.0\r\n") << "the design text as it stands";
  EXPECT_EQ(DesignJson(*read.design), kWorkedEFile);
}

TEST(DesignFile, TheEccentricExampleOnOneLineWithItsZoom) {
  // A zoom in, out and in: the results at that view are the unzoomed ones for this design.
  const DesignFile design = WorkedDesign(false, "+-+");
  // The width for this shape is 111.961 against the true circle's 101.961, so a fixture that mixed
  // up the two examples is noticed before any bytes are compared.
  ASSERT_EQ(design.results.幅, "111.961");
  EXPECT_EQ(DesignJson(design, JsonLayout::OneLine), kWorkedHLine);
  const DesignReading read = ParseDesign(kWorkedHLine);
  ASSERT_TRUE(read.design) << EnglishText(read.problem);
  ExpectSame(*read.design, design);
  EXPECT_EQ(read.design->zoom, "+-+");
  // The layouts are the same object.
  const DesignReading pretty = ParseDesign(DesignJson(design, JsonLayout::Pretty));
  // Reading the same design from the indented form must give what the one-line form gave, so the
  // layout can be chosen freely by whoever writes the file.
  ASSERT_TRUE(pretty.design);
  ExpectSame(*pretty.design, design);
}

TEST(DesignFile, WhatAReaderTakesBesidesTheWrittenForm) {
  // The one-line example ends in two closing braces and a line feed. The cut below runs from the
  // comma before "numbers" up to the last two bytes, so the outer brace and the line feed stay and
  // the rest is still a whole object.
  std::string file = kWorkedHLine;
  // Members in any order, blanks and CR LF between tokens, a byte order mark, no "numbers".
  file.replace(file.find(",\"numbers\""), file.size() - 2 - file.find(",\"numbers\""), "");
  // Replaces the opening brace with a byte order mark, the brace again and a "view" placed before
  // all other members, with blanks around its colon and comma.
  file.replace(0, 1, "\xEF\xBB\xBF{\r\n  \"view\": {\"zoom\": \"\"} ,\r\n");
  // Finds the example's own view and not the one just inserted, because that one has a blank after
  // its colon. It has to go: a member given twice is refused.
  const std::size_t view = file.find("\"view\":{\"zoom\":\"+-+\"},");
  file.erase(view, std::string("\"view\":{\"zoom\":\"+-+\"},").size());
  const DesignReading read = ParseDesign(file);
  ASSERT_TRUE(read.design) << EnglishText(read.problem) << file;
  EXPECT_FALSE(read.design->trueCircle);
  // The empty zoom comes from the inserted view; "+-+" here would mean that the old one had been
  // read.
  EXPECT_EQ(read.design->zoom, "");
  // The results are read from their texts, so they are complete although "numbers" was cut out.
  EXPECT_EQ(read.design->results.底丈寸法, "66.001");
}

// The results stay those of the worked example while the input texts change. The round trip
// therefore also shows that neither the check nor the reader computes the results anew and
// compares them.
TEST(DesignFile, TextsTheWindowHoldsBesidesTyping) {
  DesignFile design = WorkedDesign(true);
  // Empty fields, a thickness whose digits were typed after its line break, points alone.
  design.texts.偏芯量 = "";
  // A line break may stand in the middle of a text, not only at its end, as long as CR and LF come
  // together.
  design.texts.ライナー厚 = "9.0\r\n5";
  design.texts.角度 = "..";
  design.texts.PCD = "\r\n";
  // The check asks which characters a text has and how many, not whether it reads as a number:
  // "..", a line break alone and an empty text all pass.
  EXPECT_EQ(CheckDesign(design), std::nullopt);
  const DesignReading read = ParseDesign(DesignJson(design));
  ASSERT_TRUE(read.design) << EnglishText(read.problem);
  ExpectSame(*read.design, design);
}

TEST(DesignFile, ResultsOfAnyTextAndNumbersOnlyForNumbers) {
  DesignFile design = WorkedDesign(true);
  // A result may be a text that is no number at all. It is written under "results" as it stands
  // and has no counterpart under "numbers".
  design.results.幅 = kOverflowText;
  design.results.底丈寸法 = "-601";
  // A JSON number needs a digit before its point, so this text cannot be copied into "numbers" as
  // it is; it is expected there as 0.
  design.results.中立軸 = ".000";
  const std::string json = DesignJson(design, JsonLayout::OneLine);
  EXPECT_NE(json.find("\"width\":\"オーバーフロー\""), std::string::npos) << json;
  // The match begins at the opening brace and runs from developed_length straight to
  // root_diameter, so a width number written before or between them would break it.
  EXPECT_NE(json.find("\"numbers\":{\"developed_length\":0,\"root_diameter\":1152,"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"root_height\":-601}"), std::string::npos) << json;
  // Reading back gives the overflow text and ".000" unchanged, which the numbers alone could not
  // do.
  const DesignReading read = ParseDesign(json);
  ASSERT_TRUE(read.design);
  EXPECT_EQ(read.design->results, design.results);
}

TEST(DesignFile, ATextThatIsNotUtf8IsWrittenAsTheReplacementCharacter) {
  DesignFile design = WorkedDesign(true);
  // The byte FF occurs nowhere in UTF-8, and JSON text has to be UTF-8. The writer puts U+FFFD,
  // the bytes EF BF BD, in its place, so writing still gives a readable file.
  design.texts.半径R = "3\xFF";
  EXPECT_NE(DesignJson(design).find("\"radius\": \"3\xEF\xBF\xBD\""), std::string::npos);
  // Which no field takes, so a design holding it is not saved.
  ASSERT_TRUE(CheckDesign(design));
  // The check judges the design's own bytes and not the written ones, so the message shows the
  // byte FF in hexadecimal and not the replacement character.
  EXPECT_EQ(EnglishText(*CheckDesign(design)),
            "\"input.radius\" \"3\\xFF\": the field takes only digits, \".\" and CR LF, not "
            "\"\\xFF\"");
}

// The startup dialogue writes its answer formatted ("12345" as "12345.0"), which may be longer
// than typing can make the field's text: such a design is refused for saving, not written into a
// file that would not open.
TEST(DesignFile, ADesignTheFieldsCouldNotHoldIsNotSaved) {
  DesignFile design = WorkedDesign(true);
  // Each character here is one the field takes; only the count is wrong, 7 against 6. Length is
  // thus a rule of its own beside the allowed characters.
  design.texts.半径R = "12345.0";
  const auto problem = CheckDesign(design);
  ASSERT_TRUE(problem);
  EXPECT_EQ(EnglishText(*problem),
            "\"input.radius\" \"12345.0\" has 7 characters; the field takes 6");
  EXPECT_EQ(JapaneseText(*problem),
            "\"input.radius\" の \"12345.0\" は 7 文字で、入力欄の 6 文字を超えています");
  // Starts from a fresh design so that the zoom is the only thing wrong. CheckDesign gives one
  // problem, and the long radius would otherwise still be there to be named.
  design = WorkedDesign(true);
  // One step beyond the bound, 100001 in all. The message gives the bound and not the count found.
  design.zoom = std::string(kMaxZoomSteps + 1, '+');
  ASSERT_TRUE(CheckDesign(design));
  EXPECT_EQ(EnglishText(*CheckDesign(design)), "\"view.zoom\" has more than 100000 steps");
}

// What is written opens again or says first that it is no design file: a design whose texts no
// field would hold (liner-calc prints what it was given) has "not_a_design" after the version,
// naming the first such text and why, and the reader refuses it by that name.
TEST(DesignFile, WhatIsWrittenOpensAgainOrSaysItIsNone) {
  // Each row puts one text into one field, chosen by a pointer to member. The verdict is the text
  // as it stands in the file, so its quotes carry JSON's backslash. In the last row the line feed
  // is first shown as \x0A, and JSON then doubles that backslash. That row also shows that a line
  // feed without its CR is refused.
  const struct {
    std::string FieldTexts::*text;
    const char* given;
    const char* verdict;
  } rows[] = {
      {&FieldTexts::半径R, "30,5",
       R"(input.radius \"30,5\": the field takes only digits, \".\" and CR LF)"},
      {&FieldTexts::半径R, "1234567",
       R"(input.radius \"1234567\": it has 7 characters; the field takes 6)"},
      {&FieldTexts::偏芯量, "-5",
       R"(input.eccentricity \"-5\": the field takes only digits, \".\" and CR LF)"},
      {&FieldTexts::PCD, "1e3",
       R"(input.pcd \"1e3\": the field takes only digits, \".\" and CR LF)"},
      {&FieldTexts::PCD, "1\n",
       R"(input.pcd \"1\\x0A\": the field takes only digits, \".\" and CR LF)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.given);
    DesignFile design = WorkedDesign(false, "+-+");
    // Member access binds tighter than the pointer-to-member operator, so this assigns the field
    // of design.texts that row.text points to.
    design.texts.*row.text = row.given;
    const std::string line = DesignJson(design, JsonLayout::OneLine);
    const std::string member = std::string(R"("not_a_design":")") + row.verdict + "\"";
    // Position 0 is asked for, not merely a match: the verdict has to stand directly between the
    // version and the input, at the very start of the file.
    EXPECT_EQ(line.find(R"({"format":"varkel-liner","version":1,)" + member + R"(,"input":{)"), 0u)
        << line;
    std::string again = DesignJson(design);
    // The indented layout has the verdict at the same place, on a line of its own.
    EXPECT_NE(again.find("  \"version\": 1,\n  \"not_a_design\": \"" + std::string(row.verdict) +
                         "\",\n  \"input\": {\n"),
              std::string::npos)
        << again;
    for (const std::string& file : {line, again}) {
      const DesignReading read = ParseDesign(file);
      ASSERT_FALSE(read.design);
      // The texts in these files are bad too, yet the problem told is the verdict, not the field.
      // The reader has to look at "not_a_design" before it judges the input.
      EXPECT_EQ(read.problem.kind, DesignProblem::Kind::NotADesign);
      EXPECT_EQ(read.problem.member, "not_a_design");
    }
  }
  // A blank's width the file does not take, and what both readers are told.
  DesignFile design = WorkedDesign(false, "+-+");
  // The blank's width is checked like the input texts: a sign is not taken, although "+40" would
  // be a number elsewhere.
  design.blank = BlankSettings{"+40", BendLines::Full};
  const std::string line = DesignJson(design, JsonLayout::OneLine);
  EXPECT_NE(line.find(R"("not_a_design":"blank.width \"+40\": a width in mm greater than 0 is )"
                      R"(digits and one \".\", or \"\" for none",)"),
            std::string::npos)
      << line;
  // Takes the bad width away again, so that the verdict read below can only be about the radius.
  design.blank.reset();
  design.texts.半径R = "30,5";
  const DesignReading read = ParseDesign(DesignJson(design));
  ASSERT_FALSE(read.design);
  // Quotes inside the quoted reason are shown as \x22, so the reader of the message can see where
  // the reason ends. These are raw strings: the backslash, the x and the digits are four
  // characters of the message.
  EXPECT_EQ(EnglishText(read.problem),
            R"(not a design file: "not_a_design" says "input.radius \x2230,5\x22: the field takes )"
            R"(only digits, \x22.\x22 and CR LF")");
  // The reason stays English inside the Japanese sentence, because it is quoted from the file,
  // where it was stored as text.
  EXPECT_EQ(JapaneseText(read.problem),
            R"(設計ファイルではありません: "not_a_design" にその理由 "input.radius \x2230,5\x22: )"
            R"(the field takes only digits, \x22.\x22 and CR LF" があります)");
  // A design every field would hold has no such member.
  EXPECT_EQ(DesignJson(WorkedDesign(false, "+-+"), JsonLayout::OneLine), kWorkedHLine);
}

// The blank's settings: a member between the view and the results, read back as written; a file
// without it has none (the settings of a blank without a width, its bend lines full).
TEST(DesignFile, TheBlanksSettingsAreAMemberOfTheirOwn) {
  // Parses a file without a "blank" member. The optional stays empty, and BlankOf supplies the
  // default settings, so callers need not tell the two cases apart.
  const DesignReading old = ParseDesign(kWorkedEFile);
  ASSERT_TRUE(old.design);
  EXPECT_EQ(old.design->blank, std::nullopt);
  EXPECT_EQ(BlankOf(*old.design), BlankSettings{});
  // 0 stands for no width; it cannot be mistaken for a real one, since a width has to be greater
  // than 0.
  EXPECT_EQ(BlankWidthMm(BlankOf(*old.design)), 0);

  // The last row has an empty width but bend lines other than the default: the settings are
  // written even when there is no width. ".5" shows that a width may begin with its point, unlike
  // a JSON number.
  const struct {
    BlankSettings blank;
    const char* member;
    double mm;
  } rows[] = {
      {{"40", BendLines::Full}, "\"blank\":{\"width\":\"40\",\"bend_lines\":\"full\"}", 40},
      {{"62.5", BendLines::Ticks}, "\"blank\":{\"width\":\"62.5\",\"bend_lines\":\"ticks\"}", 62.5},
      {{".5", BendLines::None}, "\"blank\":{\"width\":\".5\",\"bend_lines\":\"none\"}", 0.5},
      {{"", BendLines::None}, "\"blank\":{\"width\":\"\",\"bend_lines\":\"none\"}", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.member);
    DesignFile design = WorkedDesign(false, "+-+");
    design.blank = row.blank;
    EXPECT_EQ(CheckDesign(design), std::nullopt);
    const std::string line = DesignJson(design, JsonLayout::OneLine);
    std::string expected = kWorkedHLine;
    // Builds the expected file from the fixture by inserting the member before "results".
    // Comparing the whole line then also shows that nothing else moved.
    expected.insert(expected.find("\"results\""), std::string(row.member) + ",");
    EXPECT_EQ(line, expected);
    // Both layouts have to give the same design back, and writing what was read has to give the
    // same bytes as writing the original.
    for (const std::string& file : {line, DesignJson(design)}) {
      const DesignReading read = ParseDesign(file);
      ASSERT_TRUE(read.design) << EnglishText(read.problem);
      ExpectSame(*read.design, design);
      EXPECT_EQ(read.design->blank, row.blank);
      EXPECT_EQ(DesignJson(*read.design), DesignJson(design));
    }
    // Exact comparison is sound here, because 40, 62.5, 0.5 and 0 all have exact binary values.
    EXPECT_EQ(BlankWidthMm(row.blank), row.mm);
  }
  // Pretty, as the window saves it.
  DesignFile design = WorkedDesign(true);
  design.blank = BlankSettings{"40", BendLines::Ticks};
  std::string expected = kWorkedEFile;
  // The search text includes the two blanks of indentation, so the block goes in at the start of
  // the line and needs no blanks moved around it.
  expected.insert(expected.find("  \"results\""),
                  "  \"blank\": {\n    \"width\": \"40\",\n    \"bend_lines\": \"ticks\"\n  },\n");
  EXPECT_EQ(DesignJson(design), expected);
}

TEST(DesignFile, ABlankWidthNoFieldWouldHoldIsNotSaved) {
  // Three different reasons: "1e1" has a character that is no digit or point, "0" is a number but
  // not greater than 0, and the last would be a good width but for its 10 characters. Each width
  // is otherwise placed in a design that passes.
  const struct {
    const char* width;
    const char* english;
  } rows[] = {
      {"1e1",
       "\"blank.width\" \"1e1\" must be a width in mm greater than 0, digits and one \".\", or "
       "\"\" for none"},
      {"0",
       "\"blank.width\" \"0\" must be a width in mm greater than 0, digits and one \".\", or \"\" "
       "for none"},
      {"1234567890", "\"blank.width\" \"1234567890\" has 10 characters; the field takes 9"},
  };
  for (const auto& row : rows) {
    DesignFile design = WorkedDesign(true);
    design.blank = BlankSettings{row.width, BendLines::Full};
    const auto problem = CheckDesign(design);
    ASSERT_TRUE(problem) << row.width;
    EXPECT_EQ(EnglishText(*problem), row.english);
    // Checking the width alone has to give the same problem as checking the whole design, so the
    // member named is "blank.width" either way.
    EXPECT_EQ(CheckBlankWidth(row.width), problem);
    // A refused width gives 0, the same as an empty one. A caller that has to tell the two apart
    // must use the check, not the millimetres.
    EXPECT_EQ(BlankWidthMm(*design.blank), 0) << "no width at all";
  }
  // The names are compared exactly, capitals included, and an unknown name gives an empty optional
  // and not a default.
  EXPECT_EQ(BendLinesNamed("ticks"), BendLines::Ticks);
  EXPECT_EQ(BendLinesNamed("Ticks"), std::nullopt);
}

// ---- Every way a file's contents can be wrong --------------------------------------------------

struct BadFile {
  // Becomes part of the test's name, so it has to be unique among the rows and made of letters and
  // digits, as GoogleTest demands.
  std::string name;
  // A std::string, so that it can hold NUL bytes. Rows with a NUL give the length themselves,
  // since a plain literal would end at it: the NUL, "garbage " and two more bytes make 11.
  std::string bytes;
  std::string english, japanese;
};

// GoogleTest finds this function through the type's namespace, so it has to stay beside BadFile.
// Failures then show the row's name and not a dump of the object's bytes.
void PrintTo(const BadFile& row, std::ostream* os) { *os << row.name; }

// The eccentric example's file (or `file`) with `from` replaced by `to` (once).
std::string With(const std::string& from, const std::string& to, std::string file = kWorkedHLine) {
  // Only the first match is replaced. Members such as "width" occur twice in the file, so a row
  // has to include enough of the value to pick the right one: "width":"111.961" is the result,
  // "width":111.961 the number.
  const std::size_t at = file.find(from);
  // An ASSERT would not compile in a function that returns a value, so a missing text is noted as
  // a failure and the file goes back unchanged.
  EXPECT_NE(at, std::string::npos) << from;
  // Without this guard, replace at npos would throw std::out_of_range and hide which text was
  // missing.
  if (at != std::string::npos) file.replace(at, from.size(), to);
  return file;
}

class BadDesignFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadDesignFile, IsRefusedWithTheFirstThingWrong) {
  // Each row is a test of its own, and one problem is told per file even where several things are
  // wrong.
  const DesignReading read = ParseDesign(GetParam().bytes);
  ASSERT_FALSE(read.design);
  // Lines and columns count from 1, and columns count characters, not bytes. In {"幅": x} the x is
  // the 7th character, although 幅 takes three bytes and x is the 9th byte.
  EXPECT_EQ(EnglishText(read.problem), GetParam().english);
  EXPECT_EQ(JapaneseText(read.problem), GetParam().japanese);
}

// An object left open after its first member; the users of this text add the other members and the
// closing brace.
const std::string kFormat = R"({"format":"varkel-liner",)";

// The value of "input" in the eccentric example's file.
std::string InputObject() {
  // "type" is the first member of the input, so this finds the input's own opening brace and not
  // that of the whole file.
  const std::size_t start = kWorkedHLine.find("{\"type\"");
  // The first closing brace after the start ends the input, which holds as long as the input has
  // no nested object and no brace in its texts. The 1 includes the brace itself.
  return kWorkedHLine.substr(start, kWorkedHLine.find('}', start) + 1 - start);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Contents, BadDesignFile, ::testing::Values(
    BadFile{"Empty", "",
            "not JSON (line 1, column 1)", "JSON ではありません（1 行目、1 文字目）"},
    BadFile{"NotJson", "{\"format\": \"varkel-liner\",\n  x}",
            "not JSON (line 2, column 3)", "JSON ではありません（2 行目、3 文字目）"},
    BadFile{"ColumnInCharacters", "{\"幅\": x}",
            "not JSON (line 1, column 7)", "JSON ではありません（1 行目、7 文字目）"},
    BadFile{"CutShort", kWorkedHLine.substr(0, 100),
            "not JSON (line 1, column 101)", "JSON ではありません（1 行目、101 文字目）"},
    BadFile{"TwoObjects", kWorkedHLine + "{}",
            "text after the design (line 2, column 1)", "設計のあとに余分な文字があります（2 行目、1 文字目）"},
    BadFile{"TwoDesigns", kWorkedEFile + kWorkedEFile,
            "text after the design (line 33, column 1)", "設計のあとに余分な文字があります（33 行目、1 文字目）"},
    BadFile{"ABraceTooMany", With("}}\n", "}} }\n"),
            "text after the design (line 1, column 517)", "設計のあとに余分な文字があります（1 行目、517 文字目）"},
    BadFile{"TextAfterBlanks", kWorkedHLine + " \t\r\n  garbage \xFF\xFE",
            "text after the design (line 3, column 3)", "設計のあとに余分な文字があります（3 行目、3 文字目）"},
    BadFile{"BytesThatAreNotUtf8After", "\xEF\xBB\xBF" + kWorkedHLine + "\xFF",
            "text after the design (line 2, column 1)", "設計のあとに余分な文字があります（2 行目、1 文字目）"},
    BadFile{"AStringAfter", kWorkedHLine + "\"open",
            "text after the design (line 2, column 1)", "設計のあとに余分な文字があります（2 行目、1 文字目）"},
    BadFile{"ANumberAfter", kWorkedHLine + "  12",
            "text after the design (line 2, column 3)", "設計のあとに余分な文字があります（2 行目、3 文字目）"},
    BadFile{"NulAndGarbageAfter", kWorkedEFile + std::string("\0garbage \xFF\xFE", 11),
            "a NUL byte (line 33, column 1)", "NUL バイトがあります（33 行目、1 文字目）"},
    BadFile{"NulBetweenMembers", With(",\"view\"", std::string(",\0\"view\"", 8)),
            "a NUL byte (line 1, column 162)", "NUL バイトがあります（1 行目、162 文字目）"},
    BadFile{"NulInAText", With("\"radius\":\"30\"", std::string("\"radius\":\"3\0\"", 13)),
            "a NUL byte (line 1, column 88)", "NUL バイトがあります（1 行目、88 文字目）"},
    BadFile{"NulBeforeAnError", std::string("{\0", 2) + "x",
            "a NUL byte (line 1, column 2)", "NUL バイトがあります（1 行目、2 文字目）"},
    BadFile{"ANumberWithTextAfter", "5 x",
            "text after the design (line 1, column 3)", "設計のあとに余分な文字があります（1 行目、3 文字目）"},
    BadFile{"NotADesign", With("\"version\":1,", "\"version\":1,\"not_a_design\":\"no\","),
            "not a design file: \"not_a_design\" says \"no\"",
            "設計ファイルではありません: \"not_a_design\" にその理由 \"no\" があります"},
    BadFile{"NotUtf8Inside", With("\"radius\":\"30\"", "\"radius\":\"3\xFF\""),
            "not JSON (line 1, column 88)", "JSON ではありません（1 行目、88 文字目）"},
    BadFile{"NumberOutOfRange", With("\"width\":111.961", "\"width\":1e400"),
            "not JSON (line 1, column 381)", "JSON ではありません（1 行目、381 文字目）"},
    BadFile{"AnArray", "[1, 2]",
            "not a design file: the JSON is […], not an object",
            "設計ファイルではありません: JSON がオブジェクトではなく […] です"},
    BadFile{"AString", "\"varkel-liner\"",
            "not a design file: the JSON is \"varkel-liner\", not an object",
            "設計ファイルではありません: JSON がオブジェクトではなく \"varkel-liner\" です"},
    BadFile{"NoFormat", "{\"version\": 1}",
            "not a design file: no \"format\" member",
            "設計ファイルではありません: \"format\" がありません"},
    BadFile{"OtherFormat", With("varkel-liner", "varkel-chain"),
            "not a design file: \"format\" is \"varkel-chain\", not \"varkel-liner\"",
            "設計ファイルではありません: \"format\" が \"varkel-liner\" ではなく \"varkel-chain\" です"},
    BadFile{"FormatNotAString", With("\"varkel-liner\"", "5"),
            "not a design file: \"format\" is 5, not \"varkel-liner\"",
            "設計ファイルではありません: \"format\" が \"varkel-liner\" ではなく 5 です"},
    BadFile{"NoVersion", With("\"version\":1,", ""),
            "missing member \"version\"", "\"version\" がありません"},
    BadFile{"VersionAString", With("\"version\":1", "\"version\":\"1\""),
            "\"version\" must be a whole number, not \"1\"",
            "\"version\" が整数ではなく \"1\" です"},
    BadFile{"VersionNotWhole", With("\"version\":1", "\"version\":1.0"),
            "\"version\" must be a whole number, not 1.0", "\"version\" が整数ではなく 1.0 です"},
    BadFile{"NewerVersion", With("\"version\":1", "\"version\":2"),
            "version 2 is newer than this program reads (version 1)",
            "版 2 は、このプログラムが読める版 1 より新しいものです"},
    BadFile{"FarNewerVersion", With("\"version\":1", "\"version\":18446744073709551615"),
            "version 18446744073709551615 is newer than this program reads (version 1)",
            "版 18446744073709551615 は、このプログラムが読める版 1 より新しいものです"},
    BadFile{"VersionZero", With("\"version\":1", "\"version\":0"),
            "there is no version 0 (this program reads version 1)",
            "版 0 はありません（このプログラムが読めるのは版 1 です）"},
    BadFile{"ExtraMember", With("\"view\"", "\"colour\":\"red\",\"view\""),
            "unknown member \"colour\"", "知らない項目 \"colour\" があります"},
    BadFile{"ALaterSettingIsAnExtraMemberInVersion1", With("\"view\"", "\"hardness\":{\"hv\":200},\"view\""),
            "unknown member \"hardness\"", "知らない項目 \"hardness\" があります"},
    BadFile{"ExtraMemberNamedWithControls", With("\"view\"", "\"a\\u0001\\n\":1,\"view\""),
            "unknown member \"a\\x01\\x0A\"", "知らない項目 \"a\\x01\\x0A\" があります"},
    BadFile{"MissingInput", kFormat + R"("version":1,"view":{"zoom":""},"results":{}})",
            "missing member \"input\"", "\"input\" がありません"},
    BadFile{"MissingResults", With(kWorkedHLine.substr(kWorkedHLine.find(",\"results\"")), "}"),
            "missing member \"results\"", "\"results\" がありません"},
    BadFile{"RepeatedMember", With("\"view\"", "\"input\":{},\"view\""),
            "member \"input\" given twice", "\"input\" が二度あります"},
    BadFile{"RepeatedText", With("\"radius\":\"30\"", "\"radius\":\"30\",\"radius\":\"31\""),
            "member \"input.radius\" given twice", "\"input.radius\" が二度あります"},
    BadFile{"InputNotAnObject", With(InputObject(), "\"E\""),
            "\"input\" must be an object, not \"E\"",
            "\"input\" はオブジェクトでなければなりません（\"E\"）"},
    BadFile{"ExtraText", With("\"pcd\"", "\"colour\":\"\",\"pcd\""),
            "unknown member \"input.colour\"", "知らない項目 \"input.colour\" があります"},
    BadFile{"MissingText", With(",\"pcd\":\"1220.0\\r\\n\"", ""),
            "missing member \"input.pcd\"", "\"input.pcd\" がありません"},
    BadFile{"TypeX", With("\"type\":\"H\"", "\"type\":\"X\""),
            "\"input.type\" must be \"E\" or \"H\", not \"X\"",
            "\"input.type\" は \"E\" か \"H\" でなければなりません（\"X\"）"},
    BadFile{"TypeInLowerCase", With("\"type\":\"H\"", "\"type\":\"h\""),
            "\"input.type\" must be \"E\" or \"H\", not \"h\"",
            "\"input.type\" は \"E\" か \"H\" でなければなりません（\"h\"）"},
    BadFile{"TypeNotAString", With("\"type\":\"H\"", "\"type\":true"),
            "\"input.type\" must be a string, not true",
            "\"input.type\" は文字列でなければなりません（true）"},
    BadFile{"TextANumber", With("\"radius\":\"30\"", "\"radius\":30"),
            "\"input.radius\" must be a string, not 30",
            "\"input.radius\" は文字列でなければなりません（30）"},
    BadFile{"TextNested", With("\"radius\":\"30\"", "\"radius\":[[[[{\"a\":[1]}]]]]"),
            "\"input.radius\" must be a string, not […]",
            "\"input.radius\" は文字列でなければなりません（[…]）"},
    BadFile{"TextWithAComma", With("\"radius\":\"30\"", "\"radius\":\"30,5\""),
            "\"input.radius\" \"30,5\": the field takes only digits, \".\" and CR LF, not \",\"",
            "\"input.radius\" の \"30,5\" に入力欄が受け付けない文字 \",\" があります"},
    BadFile{"TextWithALetter", With("\"angle\":\"60\"", "\"angle\":\"1e3\""),
            "\"input.angle\" \"1e3\": the field takes only digits, \".\" and CR LF, not \"e\"",
            "\"input.angle\" の \"1e3\" に入力欄が受け付けない文字 \"e\" があります"},
    BadFile{"TextWithASign", With("\"eccentricity\":\"5\"", "\"eccentricity\":\"-5\""),
            "\"input.eccentricity\" \"-5\": the field takes only digits, \".\" and CR LF, not \"-\"",
            "\"input.eccentricity\" の \"-5\" に入力欄が受け付けない文字 \"-\" があります"},
    BadFile{"TextWithFullWidthDigits", With("\"straight\":\"50\"", "\"straight\":\"５０\""),
            "\"input.straight\" \"５０\": the field takes only digits, \".\" and CR LF, not \"５\"",
            "\"input.straight\" の \"５０\" に入力欄が受け付けない文字 \"５\" があります"},
    BadFile{"TextWithALoneLineFeed", With("\"thickness\":\"9.0\\r\\n\"", "\"thickness\":\"9.0\\n\""),
            "\"input.thickness\" \"9.0\\x0A\": the field takes only digits, \".\" and CR LF, not \"\\x0A\"",
            "\"input.thickness\" の \"9.0\\x0A\" に入力欄が受け付けない文字 \"\\x0A\" があります"},
    BadFile{"TextWithABlank", With("\"pcd\":\"1220.0\\r\\n\"", "\"pcd\":\" 1220\""),
            "\"input.pcd\" \" 1220\": the field takes only digits, \".\" and CR LF, not \" \"",
            "\"input.pcd\" の \" 1220\" に入力欄が受け付けない文字 \" \" があります"},
    BadFile{"TextTooLong", With("\"radius\":\"30\"", "\"radius\":\"1234567\""),
            "\"input.radius\" \"1234567\" has 7 characters; the field takes 6",
            "\"input.radius\" の \"1234567\" は 7 文字で、入力欄の 6 文字を超えています"},
    BadFile{"PcdTooLong", With("\"pcd\":\"1220.0\\r\\n\"", "\"pcd\":\"1220.0000\\r\\n\""),
            "\"input.pcd\" \"1220.0000\\x0D\\x0A\" has 11 characters; the field takes 9",
            "\"input.pcd\" の \"1220.0000\\x0D\\x0A\" は 11 文字で、入力欄の 9 文字を超えています"},
    BadFile{"ViewMissingZoom", With("{\"zoom\":\"+-+\"}", "{}"),
            "missing member \"view.zoom\"", "\"view.zoom\" がありません"},
    BadFile{"ZoomStep", With("\"+-+\"", "\"+*\""),
            "\"view.zoom\" takes only \"+\" and \"-\", not \"*\"",
            "\"view.zoom\" に \"+\" と \"-\" 以外の文字 \"*\" があります"},
    BadFile{"TooManyZoomSteps", With("\"+-+\"", "\"" + std::string(kMaxZoomSteps + 1, '-') + "\""),
            "\"view.zoom\" has more than 100000 steps",
            "\"view.zoom\" の拡大・縮小が 100000 回を超えています"},
    BadFile{"BlankNotAnObject", With("\"results\"", "\"blank\":40,\"results\""),
            "\"blank\" must be an object, not 40",
            "\"blank\" はオブジェクトでなければなりません（40）"},
    BadFile{"BlankWithoutBendLines", With("\"results\"", "\"blank\":{\"width\":\"40\"},\"results\""),
            "missing member \"blank.bend_lines\"", "\"blank.bend_lines\" がありません"},
    BadFile{"BlankWithAnotherMember", With("\"results\"", "\"blank\":{\"width\":\"40\",\"k\":0.5,\"bend_lines\":\"full\"},\"results\""),
            "unknown member \"blank.k\"", "知らない項目 \"blank.k\" があります"},
    BadFile{"BlankWidthANumber", With("\"results\"", "\"blank\":{\"width\":40,\"bend_lines\":\"full\"},\"results\""),
            "\"blank.width\" must be a string, not 40",
            "\"blank.width\" は文字列でなければなりません（40）"},
    BadFile{"BlankWidthWithAComma", With("\"results\"", "\"blank\":{\"width\":\"40,5\",\"bend_lines\":\"full\"},\"results\""),
            "\"blank.width\" \"40,5\" must be a width in mm greater than 0, digits and one \".\", or \"\" for none",
            "\"blank.width\" の \"40,5\" は 0 より大きい幅 (mm) の数字と一つの \".\" か、なしの \"\" でなければなりません"},
    BadFile{"BlankWidthTwoPoints", With("\"results\"", "\"blank\":{\"width\":\"4.0.5\",\"bend_lines\":\"full\"},\"results\""),
            "\"blank.width\" \"4.0.5\" must be a width in mm greater than 0, digits and one \".\", or \"\" for none",
            "\"blank.width\" の \"4.0.5\" は 0 より大きい幅 (mm) の数字と一つの \".\" か、なしの \"\" でなければなりません"},
    BadFile{"BlankWidthAPointAlone", With("\"results\"", "\"blank\":{\"width\":\".\",\"bend_lines\":\"full\"},\"results\""),
            "\"blank.width\" \".\" must be a width in mm greater than 0, digits and one \".\", or \"\" for none",
            "\"blank.width\" の \".\" は 0 より大きい幅 (mm) の数字と一つの \".\" か、なしの \"\" でなければなりません"},
    BadFile{"BlankWidthZero", With("\"results\"", "\"blank\":{\"width\":\"0.00\",\"bend_lines\":\"full\"},\"results\""),
            "\"blank.width\" \"0.00\" must be a width in mm greater than 0, digits and one \".\", or \"\" for none",
            "\"blank.width\" の \"0.00\" は 0 より大きい幅 (mm) の数字と一つの \".\" か、なしの \"\" でなければなりません"},
    BadFile{"BlankWidthTooLong", With("\"results\"", "\"blank\":{\"width\":\"1234567.89\",\"bend_lines\":\"full\"},\"results\""),
            "\"blank.width\" \"1234567.89\" has 10 characters; the field takes 9",
            "\"blank.width\" の \"1234567.89\" は 10 文字で、入力欄の 9 文字を超えています"},
    BadFile{"BendLinesOther", With("\"results\"", "\"blank\":{\"width\":\"40\",\"bend_lines\":\"dashed\"},\"results\""),
            "\"blank.bend_lines\" must be \"full\", \"ticks\" or \"none\", not \"dashed\"",
            "\"blank.bend_lines\" は \"full\"、\"ticks\"、\"none\" のどれかでなければなりません（\"dashed\"）"},
    BadFile{"BendLinesNotAString", With("\"results\"", "\"blank\":{\"width\":\"40\",\"bend_lines\":true},\"results\""),
            "\"blank.bend_lines\" must be a string, not true",
            "\"blank.bend_lines\" は文字列でなければなりません（true）"},
    BadFile{"BlankGivenTwice", With("\"results\"", "\"blank\":{},\"blank\":{},\"results\""),
            "member \"blank\" given twice", "\"blank\" が二度あります"},
    BadFile{"ResultNotAString", With("\"width\":\"111.961\"", "\"width\":111.961"),
            "\"results.width\" must be a string, not 111.961",
            "\"results.width\" は文字列でなければなりません（111.961）"},
    BadFile{"MissingResult", With("\"width\":\"111.961\",", ""),
            "missing member \"results.width\"", "\"results.width\" がありません"},
    BadFile{"NumberNotANumber", With("\"width\":111.961", "\"width\":\"111.961\""),
            "\"numbers.width\" must be a number, not \"111.961\"",
            "\"numbers.width\" は数値でなければなりません（\"111.961\"）"},
    BadFile{"ExtraNumber", With("\"width\":111.961", "\"pi\":3.14"),
            "unknown member \"numbers.pi\"", "知らない項目 \"numbers.pi\" があります"},
    // The first thing wrong: the format before the members, a member's text before the
    // results after it.
    BadFile{"FormatBeforeMembers", R"({"colour":1,"format":"x","input":5})",
            "not a design file: \"format\" is \"x\", not \"varkel-liner\"",
            "設計ファイルではありません: \"format\" が \"varkel-liner\" ではなく \"x\" です"},
    BadFile{"InOrder", With("\"width\":\"111.961\"", "\"width\":1",
                            With("\"radius\":\"30\"", "\"radius\":\"a\"")),
            "\"input.radius\" \"a\": the field takes only digits, \".\" and CR LF, not \"a\"",
            "\"input.radius\" の \"a\" に入力欄が受け付けない文字 \"a\" があります"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(DesignFile, AnObjectOfManyMembersCostsNoMoreThanItsFirstOnes) {
  std::string file = kFormat + "\"version\":1";
  // Comparing each name with all those before it would take about five billion steps for 100000
  // members and show as a very slow test. The text comes to some 1.29 million bytes, more than the
  // 1 MiB a file may have.
  for (int i = 0; i < 100000; ++i) file += ",\"m" + std::to_string(i) + "\":[0]";
  file += "}";
  const DesignReading read = ParseDesign(file);
  ASSERT_FALSE(read.design);
  // The first unknown member is named, not the size: the bound of 1 MiB belongs to ReadDesignFile
  // and ReadDesignStream, and ParseDesign takes a longer text.
  EXPECT_EQ(EnglishText(read.problem), "unknown member \"m0\"");
}

// ---- Files that are no design files --------------------------------------------------------

class DesignFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, because mkdtemp writes the name it chose over the
    // six X's.
    char name[] = "/tmp/design-file-test-XXXXXX";
    // A fatal failure in SetUp keeps the test's body from running, so no test writes into a
    // directory that was not made.
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a directory that cannot be removed does
    // not turn a passed test into a failed one.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir + "/" + name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // bytes can be read as soon as the path is returned. Writing the same name again replaces the
    // file.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Gives one text for either outcome, so a test can compare a single string and a failure shows
  // at once whether a design or which problem came back.
  static std::string Told(const DesignReading& read) {
    return read.design ? "a design" : EnglishText(read.problem);
  }
  std::string dir;
};

TEST_F(DesignFileOnDisk, ReadsAWholeFile) {
  const DesignReading read = ReadDesignFile(Write("worked-E.liner", kWorkedEFile));
  ASSERT_TRUE(read.design) << Told(read);
  // Compares with the design built in memory, so the path through the disk is held to the same
  // result as parsing the text directly.
  ExpectSame(*read.design, WorkedDesign(true));
}

TEST_F(DesignFileOnDisk, OneMebibyteAtMost) {
  // The file padded with blanks to the bound exactly, and one byte more.
  std::string file = kWorkedEFile;
  // The blanks follow the design's last line feed. They are no text after the design, so the file
  // still opens while its size is exactly 1048576 bytes.
  file.resize(kMaxDesignFileBytes, ' ');
  EXPECT_EQ(Told(ReadDesignFile(Write("full.liner", file))), "a design");
  // The added byte is one more blank, which would do no harm to the contents: only the size can be
  // the reason for the refusal.
  EXPECT_EQ(Told(ReadDesignFile(Write("over.liner", file + " "))),
            "larger than the 1 MiB (1048576 bytes) a design file may have");
  EXPECT_EQ(JapaneseText(ReadDesignFile(Write("over.liner", file + " ")).problem),
            "設計ファイルの上限 1 MiB（1048576 バイト）を超えています");
}

TEST_F(DesignFileOnDisk, AGibibyteIsRefusedWithoutBeingRead) {
  const std::string path = Write("huge.liner", "");
  // Lengthens the empty file to 1 GiB without writing any data. The added bytes read as NUL, so a
  // reader that looked at the contents would tell of a NUL byte and not of the size.
  ASSERT_EQ(::truncate(path.c_str(), std::int64_t{1} << 30), 0);
  EXPECT_EQ(Told(ReadDesignFile(path)),
            "larger than the 1 MiB (1048576 bytes) a design file may have");
}

TEST_F(DesignFileOnDisk, AStreamThatNeverEndsIsReadToTheBoundOnly) {
  // Gives NUL bytes without end. The size is told nevertheless, so the bound is decided before the
  // contents are judged.
  const int zero = ::open("/dev/zero", O_RDONLY);
  ASSERT_GE(zero, 0);
  EXPECT_EQ(Told(ReadDesignStream(zero)),
            "larger than the 1 MiB (1048576 bytes) a design file may have");
  ::close(zero);
  // A pipe with a whole design reads as the file does.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // All of the design is written before anything reads the pipe. This works only while it fits
  // into the pipe's buffer; with a far longer text the write would wait forever.
  ASSERT_EQ(::write(ends[1], kWorkedEFile.data(), kWorkedEFile.size()),
            static_cast<ssize_t>(kWorkedEFile.size()));
  ::close(ends[1]);
  // The writing end was closed above. While it stayed open, the reader would wait for more bytes
  // and never see the end of the stream.
  EXPECT_EQ(Told(ReadDesignStream(ends[0])), "a design");
  ::close(ends[0]);
}

TEST_F(DesignFileOnDisk, NamesThatAreNoFiles) {
  EXPECT_EQ(Told(ReadDesignFile(dir)), "is a directory");
  // The system's own words for the error follow "cannot read: ", so this expectation depends on
  // its messages being English.
  EXPECT_EQ(Told(ReadDesignFile(dir + "/missing.liner")), "cannot read: No such file or directory");
  // The device that ReadDesignStream accepted as a descriptor is refused by name: the demand for a
  // regular file belongs to ReadDesignFile.
  EXPECT_EQ(Told(ReadDesignFile("/dev/zero")), "is not a regular file");
  // A FIFO without a writer: refused at once, never waited on.
  const std::string fifo = dir + "/pipe.liner";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Told(ReadDesignFile(fifo)), "is not a regular file");
  // The file exists and holds a good design, so its name alone is the reason. Linux allows nearly
  // any byte in a name, which is why such a file can be made here.
  EXPECT_EQ(Told(ReadDesignFile(Write("a\xFF.liner", kWorkedEFile))), "the name is not UTF-8");
  EXPECT_EQ(JapaneseText(ReadDesignFile(dir).problem), "フォルダーです");
  EXPECT_EQ(JapaneseText(ReadDesignFile(fifo).problem), "通常のファイルではありません");
  EXPECT_EQ(JapaneseText(ReadDesignFile(dir + "/missing.liner").problem),
            "読み込めません: No such file or directory");
}

// A file its reader may not read. Root reads every file, so as root the reading is done by a
// child process that has given up root for the user nobody.
TEST_F(DesignFileOnDisk, AnUnreadableFile) {
  const std::string path = Write("locked.liner", kWorkedEFile);
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  // mkdtemp makes a directory that only its owner may enter. The child running as nobody has to
  // get through it, so that the refusal comes from the file's own mode.
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // The child reports through the pipe and its exit status, because a GoogleTest failure noted in
  // the child's memory would never reach the parent.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ends[0]);
    // The group has to be changed first: once the user is no longer root, setgid would be refused.
    // If either step fails, the child leaves with status 2 and reads nothing as root. Without root
    // it goes on as the present user.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    // The child ends with _exit after sending this text, so it neither runs the fixture's
    // TearDown, which would remove the directory under the parent, nor flushes output buffers
    // copied from the parent.
    const std::string told = Told(ReadDesignFile(path));
    (void)!::write(ends[1], told.data(), told.size());
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string told;
  char buffer[256];
  // A read may give only part of the text, so the loop goes on until the end of the pipe. That end
  // comes because the parent closed its own writing end and the child's closes when it exits.
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) told.append(buffer, n);
  ::close(ends[0]);
  // The child is waited for after the pipe is drained, so it cannot be stuck writing while the
  // parent waits for it.
  int status = 0;
  ::waitpid(child, &status, 0);
  // Checked before the text, so that a child that could not give up root fails the test here and
  // not with a puzzling empty message.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(told, "cannot read: Permission denied");
}

// ---- The zoom and the results --------------------------------------------------------------

TEST(AcceptedZoom, LeavesOutTheStepsTheViewRefusesAndGivesItsView) {
  // Starts at the default view and is changed by the call to the view after the accepted steps.
  ViewState view;
  // From the starting scale 20, 48 steps in stay below the largest scale; the 49th is refused.
  EXPECT_EQ(AcceptedZoom(std::string(50, '+') + "-", view), std::string(48, '+') + "-");
  // Replays the accepted steps one by one through Zoom. The views can be compared for equality
  // because both come from the same operations in the same order.
  ViewState replayed;
  for (int i = 0; i < 48; ++i) Zoom(replayed, kZoomInFactor);
  Zoom(replayed, kZoomOutFactor);
  EXPECT_EQ(view, replayed);
  // The other end of the range: of 30 steps out, 26 are accepted. The view need not be passed when
  // only the steps are wanted.
  EXPECT_EQ(AcceptedZoom(std::string(30, '-')), std::string(26, '-'));
  EXPECT_EQ(AcceptedZoom(""), "");
}

TEST(ChangedResults, NamesTheResultsWhoseTextsDiffer) {
  const Dimensions computed = WorkedDesign(true).results;
  Dimensions stored = computed;
  EXPECT_TRUE(ChangedResults(stored, computed).empty());
  // The example's root diameter is the number 1152, so this text has the same value and still
  // counts as changed: the comparison is of texts, not of numbers.
  stored.底径 = "1152.00";
  stored.幅 = "";
  const auto changed = ChangedResults(stored, computed);
  // An ASSERT, because the two lines below index the list and would read past its end if it were
  // shorter.
  ASSERT_EQ(changed.size(), 2u);
  // The width comes first although the root diameter was changed first, so the list follows the
  // results' fixed order and not the order of the assignments.
  EXPECT_EQ(changed[0]->english, "width");
  EXPECT_EQ(changed[1]->english, "root_diameter");
}

}  // namespace
}  // namespace liner
