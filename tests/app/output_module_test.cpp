// SPDX-License-Identifier: GPL-3.0-or-later
// The window's output module, liner-window-output.so: the window program itself maps neither
// Qt Print Support nor libdxflib (they cost every start their mapping), and the module file, as
// the window loads it at the first print or DXF export, writes the very bytes the linked code
// writes and makes a printer service.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/WindowOutput.h"
#include "cad/CadDrawing.h"
#include "cad/dxf/Dxf.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

// The libraries an ELF file needs, as readelf lists them.
std::string Needed(const char* path) {
  std::string out;
  if (std::FILE* p = popen((std::string("readelf -d ") + path).c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
      if (std::strstr(line, "(NEEDED)")) out += line;
    }
    pclose(p);
  }
  return out;
}

TEST(OutputModule, OnlyTheModuleNeedsPrintSupportAndDxflib) {
  const std::string window = Needed(LINER_CALCULATOR_PATH);
  ASSERT_NE(window.find("libQt6Widgets"), std::string::npos) << window;
  EXPECT_EQ(window.find("libQt6PrintSupport"), std::string::npos) << window;
  EXPECT_EQ(window.find("libdxflib"), std::string::npos) << window;
  const std::string module = Needed(LINER_WINDOW_OUTPUT_PATH);
  EXPECT_NE(module.find("libQt6PrintSupport"), std::string::npos) << module;
  EXPECT_NE(module.find("libdxflib"), std::string::npos) << module;
}

TEST(OutputModule, TheModuleFileWritesTheLinkedCodesBytesAndMakesAPrinter) {
  std::string error;
  const WindowOutput* output = LoadWindowOutputFrom(LINER_WINDOW_OUTPUT_PATH, error);
  ASSERT_NE(output, nullptr) << error;
  // Both types, bare and with what the export dialog adds (the blank's width, its bend lines as
  // ticks, the drawing number).
  CadOptions dialog;
  dialog.blankWidth = 120;
  dialog.bendLines = BendLines::Ticks;
  dialog.drawingNumber = "plate-7";
  for (const bool trueCircle : {true, false}) {
    for (const CadOptions& options : {CadOptions{}, dialog}) {
      CycleState state;
      state.角度 = AngleFromText(WorkedExampleTexts().角度);
      const CadDrawing drawing = CadDrawingOf(trueCircle, WorkedExampleTexts(), state, options);
      const std::string dxf = output->dxfOf(drawing);
      EXPECT_EQ(dxf, DxfOf(drawing)) << trueCircle << " " << options.drawingNumber;
      EXPECT_NE(dxf.find("PROFILE"), std::string::npos);
      EXPECT_EQ(dxf.find("plate-7") != std::string::npos, !options.drawingNumber.empty());
    }
  }
  EXPECT_NE(output->makePrinter(nullptr), nullptr);
  const std::string missing = "/nonexistent/liner-window-output.so";
  EXPECT_EQ(LoadWindowOutputFrom(missing, error), nullptr);
  EXPECT_NE(error.find(missing), std::string::npos) << error;
}

}  // namespace
}  // namespace liner::testing
