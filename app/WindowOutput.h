// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's output that needs libraries its start-up does not: the printer service on Qt
// Print Support (app/output/Printing.h) and the DXF file on libdxflib (cad/dxf/). Both live in the
// module liner-window-output.so (app/output/WindowOutputModule.cpp with app/output/Printing.cpp),
// which the window loads with dlopen at the first print, page setup or DXF export, as liner-calc
// loads its render module: start-up then maps neither library (their mapping and relocation cost
// some 2.4 M instructions and a millisecond of the system's time at every start). The module
// is found at fixed places relative to the program itself: beside it in the build, in
// lib/TRIPLET/liner-calculator/ once installed; never from the environment. A program that
// links the module's code itself (the tests) uses that code and loads nothing.
#include <memory>
#include <string>

#include "cad/CadDrawing.h"
#include "platform/Dialogs.h"

class QWidget;

namespace liner {

// The module's entry points.
struct WindowOutput {
  // A new printer service on Qt Print Support, its dialogs owned by `parent`.
  std::unique_ptr<PrintService> (*makePrinter)(QWidget* parent);
  // The DXF file of `drawing` (DxfOf).
  std::string (*dxfOf)(const CadDrawing& drawing);
};

// The module, loaded at the first call and kept for the process; null, with the reason in
// `error`, when it cannot be loaded.
const WindowOutput* LoadWindowOutput(std::string& error);
// The module at `path`, loaded anew; for the tests of the module file itself.
const WindowOutput* LoadWindowOutputFrom(const std::string& path, std::string& error);

// The window's printer service: the module's, made at the first print or page setup. A module
// that cannot be loaded fails the print with its reason; the page setup then does nothing.
class OnDemandPrintService : public PrintService {
 public:
  explicit OnDemandPrintService(QWidget* parent = nullptr) : parent_(parent) {}
  // The window the dialogs open over, whose face they take; before the first print.
  void SetParent(QWidget* parent) { parent_ = parent; }
  Outcome Print(std::string_view documentName, const std::function<void(PageCanvas&)>& page,
                std::optional<std::int64_t> created, std::string& error) override;
  void PageSetup() override;

 private:
  PrintService* Printer(std::string& error);

  QWidget* parent_;
  std::unique_ptr<PrintService> printer_;
};

}  // namespace liner
