// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace liner {

// The folder of the running program, from the kernel's link (never from argv or PATH); empty
// when the link cannot be read, with errno left as the read set it.
std::string ProgramFolder();

}  // namespace liner
