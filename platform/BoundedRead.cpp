// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/BoundedRead.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/Quote.h"

namespace liner {
namespace {

// The first room a stream is read into, and the least a full buffer grows by, bytes.
constexpr std::size_t kPiece = std::size_t{64} * 1024;

InputBytes Refused(InputRefusal refusal, int error = 0) {
  InputBytes read;
  read.refusal = refusal;
  read.error = error;
  return read;
}

// Reads `fd` to its end into room for `expected` bytes and one more, growing it as the bytes
// come but never past maxBytes + 1: that byte says there are more than maxBytes.
InputBytes ReadToEnd(int fd, std::size_t maxBytes, std::size_t expected) {
  InputBytes read;
  std::string& bytes = read.bytes;
  bytes.resize(std::min(expected, maxBytes) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > maxBytes) return Refused(InputRefusal::TooLarge);
      bytes.resize(std::min(maxBytes + 1, std::max(2 * got, kPiece)));
    }
    const ssize_t n = ReadPiece(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) return Refused(InputRefusal::CannotRead, errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return read;
}

}  // namespace

ssize_t ReadPiece(int fd, char* into, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, into, size);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    pollfd wait{fd, POLLIN, 0};
    ::poll(&wait, 1, -1);
  }
}

InputBytes ReadBoundedFile(const std::string& path, std::size_t maxBytes) {
  if (!IsUtf8(path)) return Refused(InputRefusal::NameNotUtf8);
  // Without waiting: a FIFO opens at once, with or without a writer, and is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Refused(InputRefusal::CannotRead, errno);
  struct stat info {};
  InputBytes read;
  if (::fstat(fd, &info) != 0)
    read = Refused(InputRefusal::CannotRead, errno);
  else if (S_ISDIR(info.st_mode))
    read = Refused(InputRefusal::Directory);
  else if (!S_ISREG(info.st_mode))
    read = Refused(InputRefusal::NotRegularFile);
  else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    read = Refused(InputRefusal::TooLarge);
  else
    read = ReadToEnd(fd, maxBytes, static_cast<std::size_t>(info.st_size));
  ::close(fd);
  return read;
}

InputBytes ReadBoundedStream(int fd, std::size_t maxBytes) {
  return ReadToEnd(fd, maxBytes, kPiece);
}

}  // namespace liner
