// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table's bytes as they come from a file or from standard input (a file, a pipe or a
// terminal), with a UTF-8 byte order mark at the start taken off however its bytes arrive. A
// table is a stream of any length, computed as it comes, so it has no bound; each read is the
// bounded reader's ReadPiece (platform/BoundedRead.h): an interrupted read is tried again and
// a non-blocking standard input is waited for.
#include <string>
#include <string_view>

namespace liner::cli {

class TableInput {
 public:
  // Standard input for "-", else the file `name`, opened for reading (openError() tells
  // why it could not be).
  explicit TableInput(const std::string& name);
  ~TableInput();  // closes a file it opened
  TableInput(const TableInput&) = delete;
  TableInput& operator=(const TableInput&) = delete;

  // The errno of a file that could not be opened, else 0.
  int openError() const { return openError_; }

  // True when the next Read would wait for more input to be written (a pipe or a terminal
  // with nothing yet to read); never for a regular file, whose bytes are there at once.
  bool WouldWait() const;

  // The next bytes, valid until the next call: none at the end of the input, or with `error`
  // (an errno) when the input cannot be read.
  struct Bytes {
    std::string_view bytes;
    int error = 0;
  };
  Bytes Read();

 private:
  int input_ = -1;
  bool opened_ = false;  // a file this opened, not standard input
  int openError_ = 0;
  bool regularFile_ = false;
  bool ended_ = false;
  std::string buffer_;
  std::string_view rest_;    // of the last read, still to be given after the held bytes
  bool markPending_ = true;  // the first bytes may still be a byte order mark
  std::string markHeld_;     // its bytes so far
  std::string given_;        // held bytes that turned out not to be a mark, being given
};

}  // namespace liner::cli
