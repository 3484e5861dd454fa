// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one reader of outside input that is read whole (a design file, a bend table): at most a
// stated number of bytes, whatever the name is or the stream holds. A name is opened without
// waiting (O_NONBLOCK: a FIFO opens at once, with or without a writer) and looked at (fstat)
// before a byte is read: a name that is not UTF-8, a folder, anything but a regular file and a
// file larger than the bound are refused there. The bytes are then read in pieces to the end of
// the file, not to the size fstat gave, keeping at most one byte more than the bound: a file
// that grows meanwhile, a file that tells no size (as in /proc) and a stream that never ends
// cost no more than the bound, and the byte past it says the input is too large.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace liner {

// Why input was not read; None when it was.
enum class InputRefusal { None, NameNotUtf8, Directory, NotRegularFile, CannotRead, TooLarge };

struct InputBytes {
  std::string bytes;  // all of them, where nothing was refused
  InputRefusal refusal = InputRefusal::None;
  int error = 0;  // CannotRead: the system's errno
};

// The bytes of the file `path`, at most `maxBytes` of them.
InputBytes ReadBoundedFile(const std::string& path, std::size_t maxBytes);

// The bytes of the open descriptor `fd` (standard input, a pipe, a file) to its end, at most
// `maxBytes` of them; only CannotRead and TooLarge are refusals here. `fd` stays open.
InputBytes ReadBoundedStream(int fd, std::size_t maxBytes);

// One read(2) of at most `size` bytes from `fd` into `into`: the bytes read, 0 at the end, or
// -1 with errno. An interrupted read is tried again, and a descriptor that would wait
// (O_NONBLOCK with nothing yet to read) is waited for, as a blocking one would be.
ssize_t ReadPiece(int fd, char* into, std::size_t size);

}  // namespace liner
