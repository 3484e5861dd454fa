// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// liner-calc's images and documents, kept in a module of their own (liner-calc-render.so) that
// the program loads only when --png or --pdf asks for one: the QPainter drawing needs Qt Gui,
// and loading Qt's libraries costs several times the rest of a run. The text, CSV, DXF and SVG
// paths link no Qt at all.
#include <string>

#include "liner-calc/compute/Compute.h"
#include "platform/Picture.h"
#include "report/Report.h"

namespace liner::cli {

// The module's entry points; each returns false with the reason in `error`.
struct RenderModule {
  // Sends each of Qt's own messages (a plug-in it cannot load, a font it cannot find) to
  // `onQtMessage`, or nowhere for null, so that they never reach standard error by themselves.
  // Called once, as the module is loaded.
  void (*start)(void (*onQtMessage)(const std::string& message));
  // The PNG of the plot area of the cycle that left `finalState` (see Image.h).
  bool (*png)(const Design& design, const CycleState& finalState, std::string& png,
              std::string& error);
  // The report page of `design` as the window would print it now, with `extras` (the blank's
  // width, the program and its version, the page's date where it is not now), as a PDF
  // document titled after the design.
  bool (*pdf)(const DesignRecord& design, const ReportExtras& extras, std::string& pdf,
              std::string& error);
  // The PNG of a picture (a sweep's chart), at its size in pixels.
  bool (*chartPng)(const Picture& picture, std::string& png, std::string& error);
  // Ends what the module started (Qt's application object), before the program ends.
  void (*finish)();
};

// The module, loaded on the first call from beside the program (the build folder) or from its
// installed folder; null, with the reason in `error`, when it cannot be loaded. The places are
// fixed relative to the program itself, never taken from the environment.
const RenderModule* LoadRenderModule(std::string& error);

// Where the module sends Qt's messages once it is loaded (see RenderModule::start): set before
// the first LoadRenderModule.
void SetQtMessageSink(void (*onQtMessage)(const std::string& message));

// Calls the module's finish where it was loaded; the program calls it once, as it ends.
void FinishRenderModule();

}  // namespace liner::cli

// The symbol the module exports.
extern "C" const liner::cli::RenderModule* liner_calc_render_module();
