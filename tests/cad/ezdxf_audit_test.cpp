// SPDX-License-Identifier: GPL-3.0-or-later
// The DXF read by an independent reader: ezdxf (Debian's python3-ezdxf) audits the files of
// both worked examples and of a large design, each with and without a blank width, with the
// grid and each way of drawing the bend lines, and of random designs, and finds no error and
// has nothing to fix.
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

TEST(EzdxfAudit, NoErrorsAndNothingToFix) {
  char folder[] = "/tmp/liner-ezdxf-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string command = std::string(LINER_DEBIAN_PYTHON) + " " + LINER_AUDIT_SCRIPT;
  std::vector<std::string> paths;
  for (const Case& c : Cases()) {
    CycleState state;
    state.角度 = AngleFromText(c.texts.角度);
    計算(c.trueCircle, c.texts, state);
    const std::string path = std::string(folder) + "/" + c.name + ".dxf";
    std::ofstream(path) << DxfOf(CadDrawingOf(c.trueCircle, c.texts, state, c.options));
    command += " " + path;
    paths.push_back(path);
  }
  FILE* audit = popen((command + " 2>&1").c_str(), "r");
  ASSERT_NE(audit, nullptr);
  std::string report;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, audit)) report += buffer;
  const int status = pclose(audit);
  for (const std::string& path : paths) {
    EXPECT_NE(report.find(path + ": 0 errors, 0 fixes\n"), std::string::npos) << path;
    std::remove(path.c_str());
  }
  rmdir(folder);
  EXPECT_EQ(status, 0) << report;
}

}  // namespace
}  // namespace liner
