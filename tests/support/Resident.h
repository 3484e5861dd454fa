// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory this process holds resident now, from /proc/self/statm, in KiB.
#include <unistd.h>

#include <fstream>

namespace liner {

inline long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace liner
