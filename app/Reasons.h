// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reasons the file and page services give, as the window says them. Its own small part, so
// that the window's output module (app/output/Printing.cpp) says them as the window does without
// the window's commands.
#include <string>

namespace liner {

// A reason the file and page services give, as the window says it: their own English reasons
// in Japanese ("Is a block device" → "ブロックデバイスです"); the system's (strerror's, which
// follow the locale) and any other as they are.
std::string JapaneseReason(const std::string& reason);

// A file the window could not write, a design saved or a drawing or page exported, as it says
// it: 「NAME」に書き込めません: REASON, the name whole with its control characters and bytes that
// are not UTF-8 as \xNN.
std::string CannotWriteText(const std::string& path, const std::string& reason);

}  // namespace liner
