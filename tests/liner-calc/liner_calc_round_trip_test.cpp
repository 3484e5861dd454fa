// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever liner-calc prints as a design opens again: random option lines (seeded), hostile
// texts among them, each run with --format json or jsonl as a user runs it. Where the print has
// no "not_a_design", --design reads it back from standard input and prints the very same bytes;
// where it has one, --design refuses it by that name, and --save-design writes nothing.
// LINER_OPTION_LINES and LINER_OPTION_SEED change the count and the seed; the table of lines
// tried, printed and read again is printed.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "LinerCalcRun.h"

namespace liner::testing {
namespace {

long EnvNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// Texts as a user or a script might give them: the fields' own, and what no field would hold.
const std::vector<std::string> kTexts = {
    "",      "5",      "30",    "60",           "50",   "9.0\r\n",   "1220.0\r\n", "30,5",
    "-5",    "+40",    "1e3",   "1234567",      ".",    "..",        "0",          "000000",
    "12.5",  "999999", "1.2.3", "abc",          "5 ",   " 5",        "\n",         "1\r\n",
    "\r\n5", "\x01",   "\xFF",  "\xEF\xBC\x95", "１２", "1220.0000", "0.000001",   "\t"};

class Lines {
 public:
  explicit Lines(unsigned seed) : random_(seed) {}

  // One option line of a design, its options in a random order.
  QStringList Next() {
    std::vector<QStringList> options;
    const auto text = [&] {
      if (Pick(10) < 8) {  // a run of digits and points, mostly as long as a field takes
        std::string digits;
        for (int n = Pick(8); n > 0; --n) digits += "0123456789."[Pick(11)];
        return digits;
      }
      return kTexts[static_cast<std::size_t>(Pick(static_cast<int>(kTexts.size())))];
    };
    const auto option = [&](const char* name, const std::string& value) {
      options.push_back({QString::fromLatin1(name), QString::fromUtf8(value)});
    };
    const char* fields[] = {"--eccentricity", "--radius",   "--angle",
                            "--thickness",    "--straight", "--pcd"};
    for (const char* field : fields)
      if (Pick(3) > 0) option(field, text());
    if (Pick(3) == 0) option("--type", Pick(2) ? "E" : "H");
    if (Pick(3) == 0) {
      std::string zoom;
      for (int n = Pick(6); n > 0; --n) zoom += Pick(2) ? '+' : '-';
      option("--zoom", zoom);
    }
    if (Pick(4) == 0) option("--blank-width", Pick(2) ? text() : "40");
    if (Pick(5) == 0) option("--bend-lines", Pick(2) ? "ticks" : "none");
    if (Pick(6) == 0) option("--k-factor", Pick(2) ? "0.42" : "1");
    if (Pick(6) == 0 && std::none_of(options.begin(), options.end(), [](const QStringList& o) {
          return o.front() == QStringLiteral("--pcd");
        })) {
      option("--pitch", Pick(2) ? "12.7" : text());
      option("--teeth", Pick(2) ? "16" : "40");
    }
    if (Pick(6) == 0) option("--quantity", "150");
    if (Pick(6) == 0) option("--sprockets", "2");
    if (Pick(6) == 0) option("--price-kg", "320");
    if (Pick(6) == 0) option("--tolerance", "m");
    if (Pick(6) == 0) option("--blank-tolerance", "c");
    std::shuffle(options.begin(), options.end(), random_);
    QStringList line;
    for (const QStringList& o : options) line += o;
    return line;
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

 private:
  std::mt19937 random_;
};

std::string Shown(const QStringList& line) {
  std::string shown;
  for (const QString& arg : line) shown += " [" + arg.toStdString() + "]";
  return shown;
}

TEST(OptionLines, WhatIsPrintedOpensAgainOrSaysItIsNone) {
  const long count = EnvNumber("LINER_OPTION_LINES", 400);
  const auto seed = static_cast<unsigned>(EnvNumber("LINER_OPTION_SEED", 20270104));
  Lines lines(seed);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  long printed = 0, notADesign = 0, readAgain = 0;
  for (long i = 0; i < count; ++i) {
    const QStringList line = lines.Next();
    const QStringList format = {QStringLiteral("--format"),
                                lines.Pick(2) ? QStringLiteral("json") : QStringLiteral("jsonl")};
    SCOPED_TRACE("line " + std::to_string(i) + ":" + Shown(line + format));
    const Result print = LinerCalc(line + format + QStringList{QStringLiteral("--quiet")});
    if (print.exitCode != 0) continue;  // a usage error or a value refused: nothing printed
    ASSERT_FALSE(print.out.empty());
    ++printed;
    const Result read = LinerCalc(QStringList{QStringLiteral("--design"), QStringLiteral("-")} +
                                      format + QStringList{QStringLiteral("--quiet")},
                                  QByteArray::fromStdString(print.out));
    if (print.out.find("\"not_a_design\"") != std::string::npos) {
      ++notADesign;
      EXPECT_EQ(read.exitCode, 1);
      EXPECT_EQ(read.err.rfind("liner-calc: standard input: not a design file: \"not_a_design\" "
                               "says \"",
                               0),
                0u)
          << read.err;
      const QString saved = dir.filePath(QStringLiteral("saved.liner"));
      EXPECT_EQ(LinerCalc(line + QStringList{QStringLiteral("--save-design"), saved,
                                             QStringLiteral("--quiet")})
                    .exitCode,
                1);
      EXPECT_FALSE(QFile::exists(saved));
      continue;
    }
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, print.out) << "opened again, the same design";
    if (read.exitCode == 0 && read.out == print.out) ++readAgain;
  }
  std::printf(
      "option lines: seed %u, %ld tried, %ld printed, %ld of them with \"not_a_design\" (each "
      "refused by --design, none saved), %ld of the other %ld read again to the same bytes\n",
      seed, count, printed, notADesign, readAgain, printed - notADesign);
  EXPECT_EQ(readAgain, printed - notADesign);
  EXPECT_GT(notADesign, 0) << "the lines reach texts no field would hold";
  EXPECT_GT(readAgain, 0) << "and designs that are design files";
}

}  // namespace
}  // namespace liner::testing
