// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/table/TableInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <utility>

#include "platform/BoundedRead.h"

namespace liner::cli {
namespace {

// Reads a table's bytes piece by piece from a file or standard input, leaving out a byte order
// mark at the start. Read hands out views of the object's own buffers, so a piece must be used
// before the next call. An empty piece without an error means the end of the input.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kReadBytes = std::size_t{1} << 16;

}  // namespace

TableInput::TableInput(const std::string& name) : buffer_(kReadBytes, '\0') {
  if (name == "-") {
    input_ = STDIN_FILENO;
  } else {
    input_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (input_ < 0) {
      openError_ = errno;
      return;
    }
    opened_ = true;
  }
  struct stat info {};
  regularFile_ = ::fstat(input_, &info) == 0 && S_ISREG(info.st_mode);
}

TableInput::~TableInput() {
  // Standard input was not opened here, so it stays open.
  if (opened_) ::close(input_);
}

bool TableInput::WouldWait() const {
  if (regularFile_ || ended_ || !rest_.empty()) return false;
  pollfd poll{input_, POLLIN, 0};
  // A hang-up also makes poll return 1, as a read then returns at once; 0 or a failed poll counts
  // as waiting.
  return ::poll(&poll, 1, 0) != 1;
}

TableInput::Bytes TableInput::Read() {
  if (!rest_.empty()) return {std::exchange(rest_, {})};
  for (;;) {
    if (ended_) {
      // The input ended inside what could have been a mark: those bytes are the table's.
      markPending_ = false;
      given_ = std::move(markHeld_);
      markHeld_.clear();
      return {given_};
    }
    const ssize_t got = ReadPiece(input_, buffer_.data(), buffer_.size());
    if (got < 0) return {{}, errno};
    if (got == 0) {
      ended_ = true;
      continue;
    }
    std::string_view chunk(buffer_.data(), static_cast<std::size_t>(got));
    // The first bytes are held while they could still be a mark.
    if (markPending_) {
      while (!chunk.empty() && markHeld_.size() < kByteOrderMark.size() &&
             chunk.front() == kByteOrderMark[markHeld_.size()]) {
        markHeld_ += chunk.front();
        chunk.remove_prefix(1);
      }
      if (markHeld_.size() == kByteOrderMark.size()) {
        markPending_ = false;
        markHeld_.clear();
      } else if (!chunk.empty()) {
        markPending_ = false;
        // With EF BB held and "a" next, the two held bytes go out first and the chunk from "a" on
        // waits in rest_ for the next call.
        if (!markHeld_.empty()) {
          given_ = std::move(markHeld_);
          markHeld_.clear();
          rest_ = chunk;
          return {given_};
        }
      }
    }
    // A chunk used up by the mark, or by its possible start, must not be returned empty: that
    // would look like the end.
    if (!chunk.empty()) return {chunk};
  }
}

}  // namespace liner::cli
