// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/messages/Message.h"

namespace liner::cli {

// Builds the error lines for the terminal: a reason and its surrounding sentence are translated
// separately, then Report forces the result onto one line.
void Report(std::FILE* stream, std::string_view message) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string line = "liner-calc: ";
  for (const char c : message) {
    if (c == '\0' || c == '\n' || c == '\r') {
      const auto byte = static_cast<unsigned char>(c);
      line += "\\x";
      // High half first: '\n' is 10, giving 0 and A, so \x0A.
      line += kDigits[byte >> 4];
      line += kDigits[byte & 0xF];
    } else {
      line += c;
    }
  }
  line += '\n';
  Print(stream, line);
}

std::string Reason(const std::string& reason) {
  // gettext answers an empty id with the catalogue's header, so an empty reason skips the lookup.
  return reason.empty() ? reason : std::string(Tr(reason.c_str()));
}

std::string CannotWrite(std::string_view name, const std::string& reason) {
  return Localized("cannot write %1: %2", {QuoteName(name), Reason(reason)});
}

}  // namespace liner::cli
