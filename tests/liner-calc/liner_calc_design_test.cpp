// SPDX-License-Identifier: GPL-3.0-or-later
// liner-calc and design files, as a user runs it: a design printed with --format json is a
// design file that --design reads back to the same output and the same DXF bytes;
// --save-design and --design-dir write it; a file that cannot be used is one message and exit
// status 1, whatever it is (not JSON, another version, a folder, a FIFO, a gibibyte).
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "LinerCalcRun.h"
#include "design-file/DesignFile.h"
#include "tests/support/ZoomSteps.h"

namespace {

using liner::testing::Args;
using liner::testing::kWorkedInputs;
using liner::testing::LinerCalc;
using liner::testing::Result;

using DesignFiles = liner::testing::InFolder;

struct Example {
  const char* name;
  QStringList design;  // the options of the design
};
void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

class RoundTrip : public DesignFiles, public ::testing::WithParamInterface<Example> {};

TEST_P(RoundTrip, APrintedDesignIsADesignFileThatGivesTheSameOutputAndDrawing) {
  const QStringList& design = GetParam().design;
  const Result json = Run(design + Args({"--format", "json", "--dxf", "given.dxf"}));
  ASSERT_EQ(json.exitCode, 0) << json.err;
  ASSERT_EQ(json.err, "");
  Write("design.liner", json.out);

  // Read back: the same bytes in every form, the same DXF and SVG.
  for (const char* format : {"json", "jsonl", "tsv", "csv"}) {
    EXPECT_EQ(Run(Args({"--design", "design.liner", "--format", format})).out,
              Run(design + Args({"--format", format})).out)
        << format;
  }
  const Result read = Run(Args({"--design", "design.liner", "--dxf", "read.dxf", "--svg",
                                "read.svg", "--save-design", "saved.liner"}));
  EXPECT_EQ(read.exitCode, 0);
  EXPECT_EQ(read.err, "");
  EXPECT_EQ(Read("read.dxf"), Read("given.dxf"));
  ASSERT_EQ(Run(design + Args({"--svg", "given.svg"})).exitCode, 0);
  EXPECT_EQ(Read("read.svg"), Read("given.svg"));
  // --save-design writes what --format json prints, and standard input reads as a file does.
  EXPECT_EQ(Read("saved.liner"), json.out);
  EXPECT_EQ(
      Run(Args({"--design", "-", "--format", "json"}), QByteArray::fromStdString(json.out)).out,
      json.out);
  EXPECT_EQ(Run(design + Args({"--save-design", "-"})).out, json.out);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, RoundTrip,
    ::testing::Values(
        Example{"TrueCircle", kWorkedInputs},
        Example{"EccentricZoomed", Args({"--type", "H"}) + kWorkedInputs + Args({"--zoom", "++-"})},
        // 50 steps in, of which the view accepts 48: the file holds those.
        Example{"ZoomedToTheBound", kWorkedInputs + Args({"--zoom", std::string(50, '+').c_str()})},
        // The blank's settings, which the DXF and the SVG draw.
        Example{"WithABlank",
                kWorkedInputs + Args({"--blank-width", "40", "--bend-lines", "ticks"})},
        Example{"WithBendLinesAlone",
                Args({"--type", "H"}) + kWorkedInputs + Args({"--bend-lines", "none"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignFiles, TheZoomStoredIsWhatTheViewAccepted) {
  const Result saved =
      Run(kWorkedInputs + Args({"--zoom", std::string(50, '+').c_str(), "--format", "jsonl"}));
  EXPECT_NE(saved.out.find("\"zoom\":\"" + std::string(48, '+') + "\""), std::string::npos)
      << saved.out;
}

TEST_F(DesignFiles, TheOrderOnTheCommandLineDecides) {
  ASSERT_EQ(Run(kWorkedInputs + Args({"--save-design", "worked.liner"})).exitCode, 0);
  const std::string worked = Run(kWorkedInputs).out;
  // Before the file: replaced by it, and not checked as given.
  const Result before = Run(Args({"--radius", "7,5", "--type", "H", "--design", "worked.liner"}));
  EXPECT_EQ(before.out, worked);
  EXPECT_EQ(before.err, "");
  // After it: the texts given change the file's, and are checked as given texts are.
  const Result after = Run(Args({"--design", "worked.liner", "--radius", "31,5"}));
  EXPECT_EQ(after.out, Run(kWorkedInputs + Args({"--radius", "31,5"})).out);
  EXPECT_EQ(after.err, "liner-calc: --radius \"31,5\" read as 31\n");
  EXPECT_EQ(Run(Args({"--design", "worked.liner", "--type", "H"})).out,
            Run(Args({"--type", "H"}) + kWorkedInputs).out);
  EXPECT_EQ(Run(Args({"--design", "worked.liner", "--zoom", "--"})).out,
            Run(kWorkedInputs + Args({"--zoom", "--"})).out);
}

// The blank's settings: printed and saved as given, the width as typed; a file's replace those
// given before it and are changed by those after it; a file without them (a design with no
// width and its bend lines full) leaves those given as they were.
TEST_F(DesignFiles, TheBlanksSettingsGoWithTheDesign) {
  const Result json = Run(kWorkedInputs + Args({"--blank-width", "40.0", "--format", "jsonl"}));
  EXPECT_NE(json.out.find(R"("view":{"zoom":""},"blank":{"width":"40.0","bend_lines":"full"},)"
                          R"("results":)"),
            std::string::npos)
      << json.out;
  EXPECT_EQ(Run(kWorkedInputs + Args({"--format", "jsonl"})).out.find("blank"), std::string::npos);
  ASSERT_EQ(Run(kWorkedInputs + Args({"--blank-width", "40", "--bend-lines", "ticks",
                                      "--save-design", "cut.liner"}))
                .exitCode,
            0);
  ASSERT_EQ(Run(kWorkedInputs + Args({"--save-design", "plain.liner"})).exitCode, 0);
  const auto dxf = [&](const QStringList& args) {
    const Result run = Run(args + Args({"--dxf", "-"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
  };
  const std::string cut =
      dxf(kWorkedInputs + Args({"--blank-width", "40", "--bend-lines", "ticks"}));
  EXPECT_EQ(dxf(Args({"--design", "cut.liner"})), cut);
  EXPECT_NE(dxf(Args({"--design", "plain.liner"})), cut);
  // Before the file: replaced by the file's; after it: changing them.
  EXPECT_EQ(dxf(Args({"--blank-width", "25", "--bend-lines", "none", "--design", "cut.liner"})),
            cut);
  EXPECT_EQ(dxf(Args({"--design", "cut.liner", "--blank-width", "25"})),
            dxf(kWorkedInputs + Args({"--blank-width", "25", "--bend-lines", "ticks"})));
  EXPECT_EQ(dxf(Args({"--design", "cut.liner", "--bend-lines", "full"})),
            dxf(kWorkedInputs + Args({"--blank-width", "40"})));
  // A file without them keeps those given, before it or after.
  EXPECT_EQ(dxf(Args({"--blank-width", "40", "--bend-lines", "ticks", "--design", "plain.liner"})),
            cut);
  // The page of the PDF is drawn with the file's width.
  const Result pdf = Run(Args({"--design", "cut.liner", "--pdf", "cut.pdf"}));
  EXPECT_EQ(pdf.exitCode, 0) << pdf.err;
  QProcess text;  // Debian's pdftotext (poppler-utils)
  text.start(QStringLiteral("pdftotext"), {Path("cut.pdf"), QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(-1));
  EXPECT_NE(text.readAllStandardOutput().toStdString().find("板幅 40 mm"), std::string::npos);
  // A width given as no field holds it is used, but not saved.
  const Result odd =
      Run(kWorkedInputs + Args({"--blank-width", "+40", "--save-design", "odd.liner"}));
  EXPECT_EQ(odd.exitCode, 1);
  EXPECT_EQ(odd.err,
            "liner-calc: cannot save \"odd.liner\": \"blank.width\" \"+40\" must be a width in mm "
            "greater than 0, digits and one \".\", or \"\" for none\n");
  EXPECT_EQ(Read("odd.liner"), "<none>");
  // A table's design files hold the table's settings.
  ASSERT_TRUE(QDir(dir.path()).mkdir("designs"));
  const Result table = Run(
      Args({"--csv", "--design-dir", "designs", "--blank-width", "40", "--bend-lines", "ticks"}),
      "type,eccentricity,radius,angle,straight\nE,5,30,60,50\n");
  EXPECT_EQ(table.exitCode, 0) << table.err;
  EXPECT_EQ(Read("designs/1-E.liner"), Read("cut.liner"));
}

TEST_F(DesignFiles, StoredResultsThatDifferAreNamedAndTheComputedOnesPrinted) {
  std::string file = Run(kWorkedInputs + Args({"--format", "json"})).out;
  file.replace(file.find("\"101.961\""), 9, "\"101.960\"");
  file.replace(file.find("\"65.499\""), 8, "\"65\"");
  Write("edited.liner", file);
  const Result read = Run(Args({"--design", "edited.liner"}));
  EXPECT_EQ(read.exitCode, 0);
  EXPECT_EQ(read.out, Run(kWorkedInputs).out);
  EXPECT_EQ(read.err,
            "liner-calc: \"edited.liner\": the stored results differ from those computed: width, "
            "root_height\n");
  EXPECT_EQ(Run(Args({"--design", "edited.liner", "--quiet"})).err, "");
  // A design changed after the file has results of its own: nothing to compare.
  EXPECT_EQ(Run(Args({"--design", "edited.liner", "--pcd", "1220"})).err, "");
}

// ---- A file that cannot be used ---------------------------------------------------------------

struct BadFile {
  const char* name;
  std::string bytes;    // the file "bad.liner" (unless `argument` names another)
  QString argument;     // what --design is given
  std::string message;  // the one line on standard error
};
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

const std::string kWorkedFileStart = "{\"format\":\"varkel-liner\",\"version\":1,";

class BadDesignFile : public DesignFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadDesignFile, IsOneMessageAndExitStatusOne) {
  const BadFile& c = GetParam();
  Write("bad.liner", c.bytes);
  ASSERT_EQ(::mkfifo(Path("pipe.liner").toLocal8Bit().constData(), 0600), 0);
  Write("huge.liner", "");
  ASSERT_EQ(::truncate(Path("huge.liner").toLocal8Bit().constData(), off_t{1} << 30), 0);
  const Result run = Run(QStringList{"--design", c.argument} + kWorkedInputs);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, c.message + "\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, BadDesignFile, ::testing::Values(
    BadFile{"NotJson", "design", "bad.liner",
            "liner-calc: \"bad.liner\": not JSON (line 1, column 1)"},
    BadFile{"AnotherFormat", "{\"format\":\"chain\"}", "bad.liner",
            "liner-calc: \"bad.liner\": not a design file: \"format\" is \"chain\", not \"varkel-liner\""},
    BadFile{"NewerVersion", "{\"format\":\"varkel-liner\",\"version\":2}", "bad.liner",
            "liner-calc: \"bad.liner\": version 2 is newer than this program reads (version 1)"},
    BadFile{"MissingMember", kWorkedFileStart + "\"view\":{\"zoom\":\"\"}}", "bad.liner",
            "liner-calc: \"bad.liner\": missing member \"input\""},
    BadFile{"ExtraMember", kWorkedFileStart + "\"colour\":1}", "bad.liner",
            "liner-calc: \"bad.liner\": unknown member \"colour\""},
    BadFile{"IncompleteInput",
            kWorkedFileStart + "\"input\":{\"type\":\"X\"},\"view\":{\"zoom\":\"\"},\"results\":{}}",
            "bad.liner",
            "liner-calc: \"bad.liner\": missing member \"input.eccentricity\""},
    BadFile{"NotADirectory", "", ".", "liner-calc: \".\": is a directory"},
    BadFile{"AFifo", "", "pipe.liner", "liner-calc: \"pipe.liner\": is not a regular file"},
    BadFile{"ADevice", "", "/dev/zero", "liner-calc: \"/dev/zero\": is not a regular file"},
    BadFile{"Missing", "", "missing.liner",
            "liner-calc: \"missing.liner\": cannot read: No such file or directory"},
    BadFile{"AGibibyte", "", "huge.liner",
            "liner-calc: \"huge.liner\": larger than the 1 MiB (1048576 bytes) a design file may have"},
    // A file is read to its last byte: a NUL and what follows it, a second design, a byte too
    // many, each refused at its place.
    BadFile{"NulAndGarbageAfter", kWorkedFileStart + std::string("\0garbage \xFF\xFE", 11), "bad.liner",
            "liner-calc: \"bad.liner\": a NUL byte (line 1, column 38)"},
    BadFile{"TwoDesigns", "{}\n{}\n", "bad.liner",
            "liner-calc: \"bad.liner\": text after the design (line 2, column 1)"},
    BadFile{"AByteAfter", "{} \xFF", "bad.liner",
            "liner-calc: \"bad.liner\": text after the design (line 1, column 4)"},
    BadFile{"NotADesign", kWorkedFileStart + "\"not_a_design\":\"input.radius: no\"}", "bad.liner",
            "liner-calc: \"bad.liner\": not a design file: \"not_a_design\" says \"input.radius: no\""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(DesignFiles, BadFilesOfEveryKindAsTheirMessagesSayIt) {
  // The texts a field would refuse, through the program as a user meets them.
  std::string file = Run(kWorkedInputs + Args({"--format", "json"})).out;
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string changed = file;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  const std::pair<std::string, std::string> rows[] = {
      {with("\"type\": \"E\"", "\"type\": \"X\""),
       "\"input.type\" must be \"E\" or \"H\", not \"X\""},
      {with("\"radius\": \"30\"", "\"radius\": \"30,5\""),
       "\"input.radius\" \"30,5\": the field takes only digits, \".\" and CR LF, not \",\""},
      {with("\"radius\": \"30\"", "\"radius\": \"1234567\""),
       "\"input.radius\" \"1234567\" has 7 characters; the field takes 6"},
      {with("\"zoom\": \"\"", "\"zoom\": \"+x\""),
       "\"view.zoom\" takes only \"+\" and \"-\", not \"x\""},
  };
  for (const auto& [bytes, reason] : rows) {
    Write("bad.liner", bytes);
    const Result run = Run(Args({"--design", "bad.liner"}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "liner-calc: \"bad.liner\": " + reason + "\n");
  }
  const Result input = Run(Args({"--design", "-"}), "[]");
  EXPECT_EQ(input.err,
            "liner-calc: standard input: not a design file: the JSON is […], not an object\n");
  EXPECT_EQ(input.exitCode, 1);
}

// The worked design's file with a NUL and bytes that are not UTF-8 after it, or a second design:
// what follows is read too, and refused.
TEST_F(DesignFiles, AFileIsReadToItsLastByte) {
  const std::string worked = Run(kWorkedInputs + Args({"--format", "json"})).out;
  Write("n.liner", worked + std::string("\0garbage \xFF\xFE", 11));
  Write("two.liner", worked + worked);
  Write("blanks.liner", worked + "\r\n\t \n");
  const Result nul = Run(Args({"--design", "n.liner"}));
  EXPECT_EQ(nul.exitCode, 1);
  EXPECT_EQ(nul.out, "");
  EXPECT_EQ(nul.err, "liner-calc: \"n.liner\": a NUL byte (line 33, column 1)\n");
  const Result two = Run(Args({"--design", "two.liner"}));
  EXPECT_EQ(two.exitCode, 1);
  EXPECT_EQ(two.err, "liner-calc: \"two.liner\": text after the design (line 33, column 1)\n");
  const Result input = Run(Args({"--design", "-"}), QByteArray::fromStdString(worked + "x"));
  EXPECT_EQ(input.err, "liner-calc: standard input: text after the design (line 33, column 1)\n");
  EXPECT_EQ(Run(Args({"--design", "blanks.liner"})).out, Run(kWorkedInputs).out)
      << "blanks after the design are no text";
}

// What --format json prints is a design file, or says first that it is none: a design whose
// texts no field would hold has "not_a_design", naming the first such text and why, and the six
// results, the warnings and the exit status are those of the same run without JSON; --design
// refuses it by that name, --save-design writes nothing.
TEST_F(DesignFiles, WhatIsPrintedOpensAgainOrSaysItIsNone) {
  const struct {
    QStringList given;
    const char* verdict;
  } rows[] = {
      {Args({"--radius", "30,5"}),
       R"(input.radius \"30,5\": the field takes only digits, \".\" and CR LF)"},
      {Args({"--radius", "1234567"}),
       R"(input.radius \"1234567\": it has 7 characters; the field takes 6)"},
      {Args({"--radius=-5"}),
       R"(input.radius \"-5\": the field takes only digits, \".\" and CR LF)"},
      {Args({"--pcd", "1e3"}),
       R"(input.pcd \"1e3\": the field takes only digits, \".\" and CR LF)"},
      {Args({"--blank-width", "+40"}),
       R"(blank.width \"+40\": a width in mm greater than 0 is digits and one \".\", or \"\" for )"
       R"(none)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.verdict);
    const QStringList design = kWorkedInputs + row.given;
    const Result json = Run(design + Args({"--format", "json"}));
    const Result tsv = Run(design);
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(json.err, tsv.err);
    EXPECT_EQ(json.out.find("{\n  \"format\": \"varkel-liner\",\n  \"version\": 1,\n  "
                            "\"not_a_design\": \"" +
                            std::string(row.verdict) + "\",\n  \"input\": {\n"),
              0u)
        << json.out;
    const Result line = Run(design + Args({"--format", "jsonl"}));
    EXPECT_NE(line.out.find(",\"not_a_design\":\"" + std::string(row.verdict) + "\","),
              std::string::npos)
        << line.out;
    Write("printed.liner", json.out);
    const Result read = Run(Args({"--design", "printed.liner"}));
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_EQ(read.err.find("liner-calc: \"printed.liner\": not a design file: \"not_a_design\" "
                            "says \""),
              0u)
        << read.err;
    const Result saved = Run(design + Args({"--save-design", "saved.liner", "--quiet"}));
    EXPECT_EQ(saved.exitCode, 1);
    EXPECT_EQ(Read("saved.liner"), "<none>");
  }
  // One the fields could hold prints no such member, and opens again.
  const Result plain = Run(kWorkedInputs + Args({"--radius", "30.5", "--format", "json"}));
  EXPECT_EQ(plain.out.find("not_a_design"), std::string::npos);
  Write("plain.liner", plain.out);
  EXPECT_EQ(Run(Args({"--design", "plain.liner", "--format", "json"})).out, plain.out);
}

// One bound of the zoom for the view, the design file and --zoom: as many steps as the view
// accepts, up to those a design file keeps; one more is a usage error.
TEST_F(DesignFiles, TheZoomTakesTheStepsADesignFileKeeps) {
  const std::string most = liner::AcceptedSteps(liner::kMaxZoomSteps);
  const Result bound = Run(kWorkedInputs + Args({"--zoom", most.c_str(), "--format", "json"}));
  ASSERT_EQ(bound.exitCode, 0) << bound.err;
  EXPECT_NE(bound.out.find("\"zoom\": \"" + most + "\""), std::string::npos);
  Write("most.liner", bound.out);
  EXPECT_EQ(Run(Args({"--design", "most.liner", "--format", "json"})).out, bound.out);

  const std::string over = liner::AcceptedSteps(liner::kMaxZoomSteps + 1);
  const Result past = Run(kWorkedInputs + Args({"--zoom", over.c_str(), "--format", "json"}));
  EXPECT_EQ(past.exitCode, 2);
  EXPECT_EQ(past.out, "");
  EXPECT_EQ(past.err,
            "liner-calc: --zoom gives 100001 steps the view accepts; it takes at most 100000\n"
            "Try 'liner-calc --help'\n");
  // Steps the view refuses at the bounds of its scale are no steps: of these it accepts 48.
  const std::string refused(liner::kMaxZoomSteps + 1, '+');
  const Result many = Run(kWorkedInputs + Args({"--zoom", refused.c_str(), "--format", "jsonl"}));
  EXPECT_EQ(many.exitCode, 0) << many.err;
  EXPECT_NE(many.out.find("\"zoom\":\"" + std::string(48, '+') + "\""), std::string::npos);
}

// A design file opens only by a name that is UTF-8, so none is saved under another.
TEST_F(DesignFiles, ADesignIsNotSavedUnderANameThatIsNotUtf8) {
  const std::string root = dir.path().toStdString();
  std::vector<std::string> args{"--eccentricity", "5",
                                "--radius",       "30",
                                "--angle",        "60",
                                "--straight",     "50",
                                "--save-design",  "plate-\xFF.liner"};
  const Result saved = liner::testing::LinerCalcRaw(args, root);
  EXPECT_EQ(saved.exitCode, 1);
  EXPECT_EQ(saved.out, Run(kWorkedInputs).out);
  EXPECT_EQ(saved.err,
            "liner-calc: cannot save \"plate-\\xFF.liner\": the name is not UTF-8, and a design "
            "file opens only by a name that is\n");
  ASSERT_EQ(::mkdir((root + "/work/designs-\xFF").c_str(), 0700), 0);
  liner::testing::RawRun withTable;
  withTable.input = "E,5,30,60\n";
  const Result table =
      liner::testing::LinerCalcRaw({"--csv", "--design-dir", "designs-\xFF"}, root, withTable);
  EXPECT_EQ(table.exitCode, 1);
  EXPECT_EQ(table.out, "");
  EXPECT_EQ(table.err,
            "liner-calc: cannot save \"designs-\\xFF\": the name is not UTF-8, and a design file "
            "opens only by a name that is\n");
  EXPECT_EQ(liner::testing::Names(root + "/work"), std::vector<std::string>{"designs-\xFF"});
  EXPECT_TRUE(liner::testing::Names(root + "/work/designs-\xFF").empty());
  ::rmdir((root + "/work/designs-\xFF").c_str());  // a name the temporary folder cannot spell
}

// A name that is not UTF-8, as a shell passes its bytes (a QProcess argument is text).
TEST_F(DesignFiles, ANameThatIsNotUtf8) {
  Write("a.liner", Run(kWorkedInputs + Args({"--format", "json"})).out);
  ASSERT_EQ(std::rename(Path("a.liner").toLocal8Bit().constData(),
                        (Path("a").toLocal8Bit() + "\xFF.liner").constData()),
            0);
  QProcess shell;
  shell.setWorkingDirectory(dir.path());
  shell.start("/bin/sh",
              {"-c", "exec \"$0\" --design \"$(printf 'a\\377.liner')\"", LINER_CALC_PATH});
  ASSERT_TRUE(shell.waitForFinished(-1));
  EXPECT_EQ(shell.exitCode(), 1);
  EXPECT_EQ(shell.readAllStandardError().toStdString(),
            "liner-calc: \"a\\xFF.liner\": the name is not UTF-8\n");
  // By its bytes: the temporary folder's own removal decodes names and would leave it.
  EXPECT_EQ(std::remove((Path("a").toLocal8Bit() + "\xFF.liner").constData()), 0);
}

TEST_F(DesignFiles, AnEndlessStreamIsCutAtTheBound) {
  QByteArray endless(3 << 20, ' ');
  const Result run = Run(Args({"--design", "-"}), endless);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "liner-calc: standard input: larger than the 1 MiB (1048576 bytes) a design file may "
            "have\n");
}

// ---- Saving ----------------------------------------------------------------------------------

TEST_F(DesignFiles, ASaveThatFailsSaysWhyAndLeavesTheOldFile) {
  Write("old.liner", "old");
  // Texts no field could hold are not written into a file that would not open.
  const Result refused =
      Run(kWorkedInputs + Args({"--radius", "30,5", "--save-design", "old.liner", "--quiet"}));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(
      refused.err,
      "liner-calc: cannot save \"old.liner\": \"input.radius\" \"30,5\": the field takes only "
      "digits, \".\" and CR LF, not \",\"\n");
  EXPECT_EQ(refused.out, Run(kWorkedInputs + Args({"--radius", "30,5", "--quiet"})).out);
  EXPECT_EQ(Read("old.liner"), "old");
  const Result missing = Run(kWorkedInputs + Args({"--save-design", "no-such-folder/x.liner"}));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err,
            "liner-calc: cannot write \"no-such-folder/x.liner\": No such file or directory\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"old.liner"});
}

TEST_F(DesignFiles, ADesignFilePerRowOfATable) {
  const QByteArray table =
      "type,eccentricity,radius,angle,straight\n"
      "E,5,30,60,50\n"
      "X,5,30,60,50\n"
      "H,5,30,60,50\n"
      "E,5,30.5.5.5,60,50\n";
  ASSERT_TRUE(QDir(dir.path()).mkdir("designs"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("drawings"));
  const Result run = Run(
      Args({"--csv", "--design-dir", "designs", "--dxf-dir", "drawings", "--zoom", "+", "--quiet"}),
      table);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "liner-calc: line 3: type must be E or H, not \"X\"\n"
            "liner-calc: line 5: cannot save \"designs/4-E.liner\": \"input.radius\" \"30.5.5.5\" "
            "has 8 characters; the field takes 6\n");
  EXPECT_EQ(QDir(Path("designs")).entryList(QDir::Files), (QStringList{"1-E.liner", "3-H.liner"}));
  EXPECT_EQ(QDir(Path("drawings")).entryList(QDir::Files),
            (QStringList{"1-E.dxf", "3-H.dxf", "4-E.dxf"}));
  // Each is the design of its row: the thickness and PCD of the window, the zoom of the table.
  EXPECT_EQ(Read("designs/1-E.liner"),
            Run(kWorkedInputs + Args({"--zoom", "+", "--format", "json"})).out);
  EXPECT_EQ(
      Read("designs/3-H.liner"),
      Run(Args({"--type", "H"}) + kWorkedInputs + Args({"--zoom", "+", "--format", "json"})).out);
  EXPECT_EQ(Run(Args({"--design", "designs/3-H.liner"})).exitCode, 0);

  // A file that is there is not replaced without --force.
  Write("designs/1-E.liner", "mine");
  const QByteArray one = "type,eccentricity,radius,angle,straight\nE,5,30,60,50\n";
  const Result again = Run(Args({"--csv", "--design-dir", "designs"}), one);
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_EQ(again.err, "liner-calc: line 2: cannot write \"designs/1-E.liner\": File exists\n");
  EXPECT_EQ(Read("designs/1-E.liner"), "mine");
  EXPECT_EQ(Run(Args({"--csv", "--design-dir", "designs", "--force"}), one).exitCode, 0);
  EXPECT_EQ(Read("designs/1-E.liner"), Run(kWorkedInputs + Args({"--format", "json"})).out);

  const Result noFolder = Run(Args({"--csv", "--design-dir", "missing"}), one);
  EXPECT_EQ(noFolder.exitCode, 1);
  EXPECT_EQ(noFolder.err, "liner-calc: cannot write \"missing\": No such file or directory\n");
}

TEST_F(DesignFiles, UsageErrors) {
  const std::pair<QStringList, std::string> rows[] = {
      {Args({"--design-dir", "."}),
       "liner-calc: --design-dir goes with --csv; one design takes --save-design FILE"},
      {Args({"--csv", "--design", "x.liner"}), liner::testing::kCsvTakesOnly},
      {Args({"--csv", "--save-design", "x.liner"}), liner::testing::kCsvTakesOnly},
      {Args({"--save-design", "-", "--dxf", "-"}),
       "liner-calc: only one file can be \"-\", standard output"},
      {Args({"--design"}), "liner-calc: option --design needs a value"},
  };
  for (const auto& [args, message] : rows) {
    const Result run = Run(args);
    EXPECT_EQ(run.exitCode, 2) << message;
    EXPECT_EQ(run.err, message + "\nTry 'liner-calc --help'\n");
  }
}

}  // namespace
