// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VersionNotice.h"

namespace liner {

// Assembles the notice by appending to one string: `program` and `version` go unchanged into the
// first line, and the fixed lines bring their own line breaks, so the result ends in one.
std::string VersionNotice(std::string_view program, std::string_view version) {
  std::string notice;
  notice.append(program).append(" (").append(kPackageName).append(") ").append(version);
  notice.append("\nCopyright (C) ")
      .append(kCopyrightHolder)
      .append(
          "\n"
          "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
          "This is free software: you are free to change and redistribute it.\n"
          "There is NO WARRANTY, to the extent permitted by law.\n");
  return notice;
}

}  // namespace liner
