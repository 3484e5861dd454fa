// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file's bytes read whole, and a file put in place with given bytes: the file tests' plain
// reads and writes, beside the writes they check.
#include <fstream>
#include <sstream>
#include <string>

namespace liner {

// The bytes of the file at `path`; empty when it cannot be read.
inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes `bytes` to the file at `path` with a plain stream.
inline void PutFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path) << bytes;
}

}  // namespace liner
