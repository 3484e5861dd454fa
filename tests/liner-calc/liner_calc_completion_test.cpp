// SPDX-License-Identifier: GPL-3.0-or-later
// liner-calc's bash completion as bash runs it: the completion file the build writes is sourced
// after Debian's bash-completion, and its function is called with the words of a command line
// (COMP_WORDS, COMP_CWORD, COMP_LINE, COMP_POINT), in a folder of a few files; what it offers
// is compared with what the program takes. (Sourced outside an interactive shell,
// bash-completion ends with a status that is not 0: only the completion's own must be.)
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LinerCalcRun.h"

namespace liner::testing {
namespace {

constexpr const char* kBashCompletion = "/usr/share/bash-completion/bash_completion";

class Completion : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFile::exists(QString::fromLatin1(kBashCompletion)))
      GTEST_SKIP() << "Debian's bash-completion is not installed (" << kBashCompletion
                   << "; scripts/install-deps.sh test installs it)";
    ASSERT_TRUE(dir_.isValid());
    for (const char* file : {"plate.liner", "designs.csv", "shop.csv"})
      ASSERT_TRUE(QFile(dir_.filePath(QString::fromLatin1(file))).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("out")));
  }

  // What the completion offers for the command line "liner-calc WORDS...", the last word the
  // one being completed (the cursor at its end), sorted.
  std::vector<std::string> Offered(const QStringList& words) const {
    QProcess bash;
    bash.setWorkingDirectory(dir_.path());
    bash.start(QStringLiteral("bash"),
               QStringList{QStringLiteral("-c"),
                           QStringLiteral("source \"$0\"; source \"$1\" || exit 1; shift; "
                                          "COMP_WORDS=(liner-calc \"$@\"); COMP_CWORD=$#; "
                                          "COMP_LINE=\"liner-calc $*\"; "
                                          "COMP_POINT=${#COMP_LINE}; _liner_calc; "
                                          "printf '%s\\n' \"${COMPREPLY[@]}\""),
                           QString::fromLatin1(kBashCompletion),
                           QStringLiteral(LINER_BASH_COMPLETION_PATH)} +
                   words);
    EXPECT_TRUE(bash.waitForFinished(-1));
    EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    std::vector<std::string> offered;
    std::istringstream lines(bash.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) offered.push_back(line);
    std::sort(offered.begin(), offered.end());
    return offered;
  }

  QTemporaryDir dir_;
};

using Words = std::vector<std::string>;

TEST_F(Completion, OffersTheOptionsThatStartSo) {
  EXPECT_EQ(Offered({"--ben"}), (Words{"--bend-lines", "--bend-table"}));
  EXPECT_EQ(Offered({"--eccentricity", "5", "--ra"}), (Words{"--radius", "--range"}));
  EXPECT_EQ(Offered({"-h"}), (Words{"-h"}));
  EXPECT_EQ(Offered({"--bogus"}), Words{});
}

TEST_F(Completion, OffersTheWordsAnOptionTakes) {
  EXPECT_EQ(Offered({"--type", ""}), (Words{"E", "H"}));
  EXPECT_EQ(Offered({"--bend-lines", ""}), (Words{"full", "none", "ticks"}));
  EXPECT_EQ(Offered({"--bend-lines", "t"}), (Words{"ticks"}));
  EXPECT_EQ(Offered({"--format", ""}), (Words{"csv", "json", "jsonl", "tsv"}));
  EXPECT_EQ(Offered({"--format=j"}), (Words{"json", "jsonl"})) << "--name=value";
  EXPECT_EQ(Offered({"--names", ""}), (Words{"en", "ja"}));
}

TEST_F(Completion, OffersFilesWhereAFileIsTaken) {
  EXPECT_EQ(Offered({"--design", ""}), (Words{"designs.csv", "out", "plate.liner", "shop.csv"}));
  EXPECT_EQ(Offered({"--bend-table", "s"}), (Words{"shop.csv"}));
  EXPECT_EQ(Offered({"--radius", "30", "--pdf", "p"}), (Words{"plate.liner"}));
  EXPECT_EQ(Offered({"--csv", "--dxf-dir", ""}), (Words{"out"})) << "folders alone";
  EXPECT_EQ(Offered({"--csv", "d"}), (Words{"designs.csv"})) << "a table";
}

TEST_F(Completion, OffersTheSweepsVariablesAndTheChartsResults) {
  EXPECT_EQ(Offered({"--sweep", "r"}), (Words{"radius="}));
  EXPECT_EQ(Offered({"--sweep", "t"}), (Words{"teeth=", "thickness="}));
  EXPECT_EQ(Offered({"--sweep", ""}).size(), 8u);
  EXPECT_EQ(Offered({"--chart-results", "w"}), (Words{"width"}));
  EXPECT_EQ(Offered({"--chart-results", "width,root"}),
            (Words{"width,root_diameter", "width,root_height"}));
  EXPECT_EQ(Offered({"--chart", "p"}), (Words{"plate.liner"})) << "a file";
}

TEST_F(Completion, OffersNothingForATextOrANumber) {
  for (const char* option : {"--radius", "--pcd", "--zoom", "--jobs", "--date", "--k-factor"})
    EXPECT_EQ(Offered({option, ""}), Words{}) << option;
}

// What it offers and what the program takes cannot drift apart: every option of the help's
// list is offered, every option offered is one the program knows, and every word offered for a
// value is one it takes.
TEST_F(Completion, OffersWhatTheProgramTakes) {
  const std::vector<std::string> offered = Offered({"-"});
  const Result help = LinerCalc(Args({"--help"}));
  std::istringstream lines(help.out);
  std::set<std::string> listed;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("  -")) continue;
    std::istringstream shown(line.substr(2, line.find("  ", 2) - 2));
    for (std::string name; shown >> name;) {
      if (name.back() == ',') name.pop_back();
      if (name.starts_with("-")) listed.insert(name);
    }
  }
  ASSERT_GE(listed.size(), 30u);
  for (const std::string& name : listed)
    EXPECT_TRUE(std::binary_search(offered.begin(), offered.end(), name)) << name;
  for (const std::string& name : offered) {
    const Result run = LinerCalc(Args({name.c_str()}));
    EXPECT_EQ(run.err.find("unknown option"), std::string::npos) << name << ": " << run.err;
  }
  for (const char* option : {"--type", "--bend-lines", "--format", "--names"}) {
    for (const std::string& word : Offered({option, ""})) {
      const Result run =
          LinerCalc(kWorkedInputs + Args({option, word.c_str(), "--blank-width", "40"}));
      EXPECT_EQ(run.exitCode, 0) << option << " " << word << ": " << run.err;
    }
  }
  // A variable offered is one --sweep takes (its steps may still be refused: 3 and 4 are no K).
  for (const std::string& word : Offered({"--sweep", ""})) {
    const std::string sweep = word + "3:4:2";
    const QStringList pitch = word == "teeth=" ? Args({"--pitch", "12.7"}) : QStringList();
    const Result run = LinerCalc(kWorkedInputs + pitch + Args({"--sweep", sweep.c_str()}));
    EXPECT_NE(run.exitCode, 2) << sweep << ": " << run.err;
  }
  for (const std::string& word : Offered({"--chart-results", ""})) {
    const Result run =
        LinerCalc(kWorkedInputs + Args({"--sweep", "radius=20:40:3", "--chart", "chart.svg",
                                        "--chart-results", word.c_str()}),
                  {}, dir_.path());
    EXPECT_EQ(run.exitCode, 0) << word << ": " << run.err;
  }
}

}  // namespace
}  // namespace liner::testing
