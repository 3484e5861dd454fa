// SPDX-License-Identifier: GPL-3.0-or-later
// A table's input from standard input: a byte order mark taken off however its bytes arrive,
// and a standard input that a parent made non-blocking waited for, not failed.
#include "liner-calc/table/TableInput.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace liner::cli {
namespace {

// Standard input on a pipe of its own for the life of the case; the writer's end is given.
class PipedStandardInput : public ::testing::Test {
 protected:
  void SetUp() override {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    saved_ = ::dup(STDIN_FILENO);
    ASSERT_GE(saved_, 0);
    ASSERT_EQ(::dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
    ::close(ends[0]);
    writer_ = ends[1];
  }
  void TearDown() override {
    if (writer_ >= 0) ::close(writer_);
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }
  // Writes each piece, a moment apart, then ends the input.
  std::thread WriteLater(std::vector<std::string> pieces) {
    return std::thread([this, pieces = std::move(pieces)] {
      for (const std::string& piece : pieces) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ASSERT_EQ(::write(writer_, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
      }
      ::close(writer_);
      writer_ = -1;
    });
  }
  // Every byte the input gives, or "error N".
  static std::string ReadAll(TableInput& input) {
    std::string all;
    for (;;) {
      const TableInput::Bytes read = input.Read();
      if (read.error != 0) return "error " + std::to_string(read.error);
      if (read.bytes.empty()) return all;
      all += read.bytes;
    }
  }

  int saved_ = -1;
  int writer_ = -1;
};

TEST_F(PipedStandardInput, ANonBlockingInputIsWaitedFor) {
  ASSERT_EQ(::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK), 0);
  std::thread writer = WriteLater({"type,radius\n", "E,30\n"});
  TableInput input("-");
  const std::string all = ReadAll(input);
  writer.join();
  EXPECT_EQ(all, "type,radius\nE,30\n");
}

// The mark in pieces of one byte each, the table after it in a read of its own.
TEST_F(PipedStandardInput, AByteOrderMarkInPiecesIsTakenOff) {
  std::thread writer = WriteLater({"\xEF", "\xBB", "\xBF", "type\n"});
  TableInput input("-");
  const std::string all = ReadAll(input);
  writer.join();
  EXPECT_EQ(all, "type\n");
}

// An input that ends inside what could have been a mark: those bytes are the table's.
TEST_F(PipedStandardInput, APartOfAMarkAtTheEndIsKept) {
  std::thread writer = WriteLater({"\xEF", "\xBB"});
  TableInput input("-");
  const std::string all = ReadAll(input);
  writer.join();
  EXPECT_EQ(all, "\xEF\xBB");
}

}  // namespace
}  // namespace liner::cli
