// SPDX-License-Identifier: GPL-3.0-or-later
// The DXF read by an independent reader: ezdxf (Debian's python3-ezdxf) audits the files of
// both worked examples and of a large design, each with and without a blank width, with the
// grid and each way of drawing the bend lines, and of random designs, in AutoCAD 2000 and in
// Release 12, and finds no error and has nothing to fix; and it reads each blank cut alone (a
// nesting program's file) as one closed polyline of four vertices, its bend lines apart, no
// line or polyline repeated or of no length.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cad/dxf/Dxf.h"
#include "tests/support/WorkedExample.h"

namespace liner {
namespace {

struct Case {
  std::string name;
  bool trueCircle = true;
  FieldTexts texts;
  CadOptions options;
};

FieldTexts Large() {
  FieldTexts texts;
  texts.偏芯量 = "20", texts.半径R = "300", texts.角度 = "120";
  texts.直線部 = "400", texts.PCD = "3000";
  return texts;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const bool trueCircle : {true, false}) {
    const std::string type = trueCircle ? "E" : "H";
    for (const double width : {0.0, 40.0}) {
      Case c{"worked-" + type + (width > 0 ? "-width" : ""), trueCircle, WorkedExampleTexts(), {}};
      c.options.blankWidth = width;
      cases.push_back(c);
    }
    Case large{"large-" + type, trueCircle, Large(), {}};
    cases.push_back(large);
    large.name += "-width-ticks-grid";
    large.options.blankWidth = 100;
    large.options.bendLines = BendLines::Ticks;
    large.options.grid = true;
    large.options.drawingNumber = "図番 LN-0042";
    cases.push_back(large);
  }
  // Random designs, and one whose radius no double holds, with parts left out.
  std::mt19937_64 random(25);
  std::uniform_int_distribution<int> tenths(0, 5000), angle(10, 1790), coin(0, 1);
  for (int i = 0; i < 12; ++i) {
    Case c{"random-" + std::to_string(i), coin(random) == 1, {}, {}};
    c.texts.偏芯量 = std::to_string(tenths(random) % 500 / 10.0);
    c.texts.半径R = std::to_string(tenths(random) / 10.0);
    c.texts.角度 = std::to_string(angle(random) / 10.0);
    c.texts.直線部 = std::to_string(tenths(random) / 10.0);
    c.options.blankWidth = coin(random) * tenths(random) / 10.0;
    cases.push_back(c);
  }
  Case infinite{"infinite-radius", true, WorkedExampleTexts(), {}};
  infinite.texts.半径R = "1" + std::string(400, '0');
  cases.push_back(infinite);
  return cases;
}

// The files of `cases` in a folder of their own, each in both versions ("NAME.dxf" and
// "NAME-r12.dxf"), read by `script`: what it printed and its exit status.
struct Reading {
  std::vector<std::string> paths;
  std::string report;
  int status = -1;
};
Reading ReadByEzdxf(const char* script, const std::vector<Case>& cases) {
  Reading reading;
  char folder[] = "/tmp/liner-ezdxf-XXXXXX";
  if (!mkdtemp(folder)) return reading;
  std::string command = std::string(LINER_DEBIAN_PYTHON) + " " + script;
  for (const Case& c : cases) {
    CycleState state;
    state.角度 = AngleFromText(c.texts.角度);
    計算(c.trueCircle, c.texts, state);
    const CadDrawing drawing = CadDrawingOf(c.trueCircle, c.texts, state, c.options);
    for (const DxfVersion version : {DxfVersion::R2000, DxfVersion::R12}) {
      const std::string path =
          std::string(folder) + "/" + c.name + (version == DxfVersion::R12 ? "-r12" : "") + ".dxf";
      std::ofstream(path) << DxfOf(drawing, version);
      command += " " + path;
      reading.paths.push_back(path);
    }
  }
  FILE* read = popen((command + " 2>&1").c_str(), "r");
  if (read) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, read)) reading.report += buffer;
    reading.status = pclose(read);
  }
  for (const std::string& path : reading.paths) std::remove(path.c_str());
  rmdir(folder);
  return reading;
}

TEST(EzdxfAudit, NoErrorsAndNothingToFix) {
  const Reading audit = ReadByEzdxf(LINER_AUDIT_SCRIPT, Cases());
  ASSERT_FALSE(audit.paths.empty());
  for (const std::string& path : audit.paths)
    EXPECT_NE(audit.report.find(path + ": 0 errors, 0 fixes\n"), std::string::npos) << path;
  EXPECT_EQ(audit.status, 0) << audit.report;
}

// The blank alone, as --cut-only writes it for a nesting program: type E, type H, type H with
// e = 0 (a single bend: E's two bend lines), a straight part of 0 (no line on the outline), each
// way of drawing the bend lines, and the large design.
TEST(EzdxfNesting, EachBlankIsOneClosedOutlineWithItsBendLinesApart) {
  struct Cut {
    Case c;
    int bendLines;
  };
  std::vector<Cut> cuts;
  const auto add = [&](std::string name, bool trueCircle, FieldTexts texts, BendLines bendLines,
                       int lines) {
    Case c{std::move(name), trueCircle, std::move(texts), {}};
    c.options.blankWidth = 40;
    c.options.bendLines = bendLines;
    c.options.cutOnly = true;
    cuts.push_back({c, lines});
  };
  FieldTexts flat = WorkedExampleTexts();
  flat.偏芯量 = "0";
  FieldTexts noStraight = WorkedExampleTexts();
  noStraight.直線部 = "0";
  add("cut-E", true, WorkedExampleTexts(), BendLines::Full, 2);
  add("cut-H", false, WorkedExampleTexts(), BendLines::Full, 4);
  add("cut-H-e0", false, flat, BendLines::Full, 2);
  add("cut-H-e0-ticks", false, flat, BendLines::Ticks, 4);
  add("cut-E-none", true, WorkedExampleTexts(), BendLines::None, 0);
  add("cut-E-no-straight", true, noStraight, BendLines::Full, 0);
  add("cut-large-H", false, Large(), BendLines::Full, 4);
  std::vector<Case> cases;
  for (const Cut& cut : cuts) cases.push_back(cut.c);
  const Reading read = ReadByEzdxf(LINER_CUT_OUTLINE_SCRIPT, cases);
  ASSERT_EQ(read.paths.size(), 2 * cuts.size());
  for (std::size_t i = 0; i < read.paths.size(); ++i) {
    const bool r12 = i % 2 == 1;
    const std::string line = read.paths[i] + ": " + (r12 ? "AC1009" : "AC1015") +
                             ", CUT: 1 closed of 1 polylines (4 vertices), BEND: " +
                             std::to_string(cuts[i / 2].bendLines) + " lines, dubious: 0\n";
    EXPECT_NE(read.report.find(line), std::string::npos) << line << read.report;
  }
  EXPECT_EQ(read.status, 0) << read.report;
}

}  // namespace
}  // namespace liner
