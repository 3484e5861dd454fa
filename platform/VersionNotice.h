// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What --version prints in both programs, in the form of the GNU programs beside them: the
// program's name with the package's and the version, the copyright, the licence, and that the
// program is free software without warranty.
#include <string>
#include <string_view>

namespace liner {

inline constexpr std::string_view kPackageName = "Varkel";
// The holder and the year of the package's copyright file (data/debian/copyright).
inline constexpr std::string_view kCopyrightHolder = "2026 Steelworks and the Varkel developers";

// "liner-calc (Varkel) 1.0.0\nCopyright (C) 2026 ...\nLicense GPLv3+: ...", each line ending
// in a line break.
std::string VersionNotice(std::string_view program, std::string_view version);

}  // namespace liner
