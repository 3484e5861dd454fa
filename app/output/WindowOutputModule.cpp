// SPDX-License-Identifier: GPL-3.0-or-later
// The module liner-window-output.so: the entry point that hands the window the printer service
// on Qt Print Support and the DXF file on libdxflib (app/WindowOutput.h).
#include "app/WindowOutput.h"
#include "app/output/Printing.h"
#include "cad/dxf/Dxf.h"

namespace {

std::unique_ptr<liner::PrintService> MakePrinter(QWidget* parent) {
  return std::make_unique<liner::QtPrintService>(parent);
}

constexpr liner::WindowOutput kOutput{MakePrinter, liner::DxfOf};

}  // namespace

extern "C" __attribute__((visibility("default"))) const liner::WindowOutput* liner_window_output() {
  return &kOutput;
}
