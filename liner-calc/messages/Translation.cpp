// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/messages/Translation.h"

#include <sys/stat.h>

#include <clocale>
#include <cstring>

#include "platform/ProgramFolder.h"

namespace liner::cli {
namespace {

// Points gettext at a catalogue folder and puts arguments into the texts it returns.
// StartTranslation has to run before the first lookup: until then the process is in the C locale
// and messages stay English. Fill itself does no lookup, so it serves English and translated
// formats alike.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void StartTranslation() {
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  const std::string folder = ProgramFolder();
  if (!folder.empty()) {
    const std::string built = folder + "/liner-calc-locale";
    const std::string catalogues =
        IsFolder(built) ? built : folder + "/" + std::string(LINER_LOCALE_INSTALLED);
    bindtextdomain(kTextDomain, catalogues.c_str());
  }
  // Translations arrive as UTF-8 whatever character set the locale uses.
  bind_textdomain_codeset(kTextDomain, "UTF-8");
}

std::string Fill(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(format.size() + 32);
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // A lone % is kept, as in "50%". Inserted arguments are not scanned again, so a %1 inside one
    // stays.
    if (c == '%' && i + 1 < format.size()) {
      const char next = format[i + 1];
      if (next == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (next >= '1' && next <= '9') {
        const auto n = static_cast<std::size_t>(next - '1');
        // A number beyond the arguments vanishes: %3 with two gives n = 2 and adds nothing.
        if (n < args.size()) out += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

bool MessagesInJapanese() {
  // The catalogue's header (the translation of "") names its language.
  static constexpr const char* kHeaderId = "";
  const char* header = dgettext(kTextDomain, kHeaderId);
  // With no catalogue the empty id comes back, which means not Japanese.
  return *header && std::strstr(header, "Language: ja") != nullptr;
}

}  // namespace liner::cli
