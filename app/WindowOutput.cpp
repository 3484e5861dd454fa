// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowOutput.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/ProgramFolder.h"

// The module's entry point where the program links the module's code itself (weak: null in the
// window program, which loads the module instead).
extern "C" const liner::WindowOutput* liner_window_output() __attribute__((weak));

namespace liner {
namespace {

const WindowOutput* Load(std::string& error) {
  // A weak function that nothing defines has a null address, so this tests whether the code is
  // linked in before calling it.
  if (liner_window_output) return liner_window_output();
  const std::string folder = ProgramFolder();
  if (folder.empty()) {
    error = "cannot find the program's folder: " + std::string(std::strerror(errno));
    return nullptr;
  }
  // Beside the program in the build folder; in the library folder once installed.
  for (const std::string_view relative : {std::string_view("liner-window-output.so"),
                                          std::string_view(LINER_WINDOW_OUTPUT_INSTALLED)}) {
    const std::string path = folder + "/" + std::string(relative);
    // The first file that exists decides: if it fails to load, its error is returned and the next
    // place is not tried.
    if (access(path.c_str(), F_OK) == 0) return LoadWindowOutputFrom(path, error);
  }
  error = "liner-window-output.so is not installed";
  return nullptr;
}

}  // namespace

const WindowOutput* LoadWindowOutputFrom(const std::string& path, std::string& error) {
  // RTLD_NOW resolves every function here, so one that is missing fails the load with a reason
  // instead of ending the program at a later call. The handle is not closed after success, because
  // the result points into the module.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    // dlerror clears its message when read, so it is called once and the result kept.
    const char* reason = dlerror();
    error = reason ? reason : "cannot load " + path;
    return nullptr;
  }
  using Entry = const WindowOutput* (*)();
  // Found by its plain name, which works because the entry point is declared extern "C".
  const auto entry = reinterpret_cast<Entry>(dlsym(module, "liner_window_output"));
  if (!entry) {
    error = "liner-window-output.so has no entry point";
    return nullptr;
  }
  return entry();
}

const WindowOutput* LoadWindowOutput(std::string& error) {
  static std::string loadError;
  // Load runs once, on the first call, and a failure is kept like a success: later calls do not
  // try again, but each gets the reason from loadError, which must be declared first since Load
  // writes to it.
  static const WindowOutput* const module = Load(loadError);
  if (!module) error = loadError;
  return module;
}

// The parent is read when the service is made, so a SetParent after that does not reach it. After
// a failed load printer_ stays null and the next call reports the same error.
PrintService* OnDemandPrintService::Printer(std::string& error) {
  if (!printer_) {
    if (const WindowOutput* output = LoadWindowOutput(error))
      printer_ = output->makePrinter(parent_);
  }
  return printer_.get();
}

PrintService::Outcome OnDemandPrintService::Print(std::string_view documentName,
                                                  const std::function<void(PageCanvas&)>& page,
                                                  std::optional<std::int64_t> created,
                                                  std::string& error) {
  PrintService* printer = Printer(error);
  return printer ? printer->Print(documentName, page, created, error) : Outcome::Failed;
}

void OnDemandPrintService::PageSetup() {
  std::string error;
  if (PrintService* printer = Printer(error)) printer->PageSetup();
}

}  // namespace liner
