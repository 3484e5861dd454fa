// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/output/Render.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "liner-calc/messages/Translation.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"

namespace liner::cli {
namespace {

const RenderModule* Load(std::string& error) {
  const std::string folder = ProgramFolder();
  if (folder.empty()) {
    error = Localized("cannot find the program's folder: %1", {std::strerror(errno)});
    return nullptr;
  }
  // Beside the program in the build folder; in the library folder once installed.
  for (const std::string_view relative : {std::string_view("liner-calc-render.so"),
                                          std::string_view(LINER_RENDER_MODULE_INSTALLED)}) {
    const std::string path = folder + "/" + std::string(relative);
    if (access(path.c_str(), F_OK) != 0) continue;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      error = dlerror();
      return nullptr;
    }
    using Entry = const RenderModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, "liner_calc_render_module"));
    if (!entry) {
      error = Marked("liner-calc-render.so has no entry point");
      return nullptr;
    }
    return entry();
  }
  error = Marked("liner-calc-render.so is not installed");
  return nullptr;
}

const RenderModule* loaded = nullptr;
void (*qtMessageSink)(const std::string&) = nullptr;

// Qt's runtime folder, where the environment names none: without XDG_RUNTIME_DIR, Qt would
// make "runtime-USER" in the temporary folder as its application starts, and leave it there.
// A private folder of the program's own stands in, removed as the program ends (and on INT,
// TERM and HUP).
std::optional<TemporaryFolder> runtimeFolder;

}  // namespace

void SetQtMessageSink(void (*onQtMessage)(const std::string& message)) {
  qtMessageSink = onQtMessage;
}

const RenderModule* LoadRenderModule(std::string& error) {
  static std::string loadError;
  static const RenderModule* module = [] {
    if (!std::getenv("XDG_RUNTIME_DIR")) {
      runtimeFolder.emplace("liner-calc-");
      if (!runtimeFolder->path().empty())
        setenv("XDG_RUNTIME_DIR", runtimeFolder->path().c_str(), 1);
    }
    const RenderModule* m = Load(loadError);
    if (m) m->start(qtMessageSink);
    return m;
  }();
  if (!module) error = loadError;
  loaded = module;
  return module;
}

void FinishRenderModule() {
  if (loaded) loaded->finish();
  if (runtimeFolder) {
    unsetenv("XDG_RUNTIME_DIR");
    runtimeFolder.reset();
  }
}

}  // namespace liner::cli
