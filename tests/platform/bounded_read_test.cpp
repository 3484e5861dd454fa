// SPDX-License-Identifier: GPL-3.0-or-later
// The one bounded reader of outside input: what a name is decides before a byte is read (a
// folder, a FIFO, a device and a file over the bound are refused, each with its reason), and the
// bytes of a file or a stream are read to its last byte, never past one byte more than the bound.
#include "platform/BoundedRead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/FileBytes.h"
#include "tests/support/PrivateMount.h"

namespace liner {
namespace {

namespace fs = std::filesystem;

// The bound of these cases, bytes: small, so that a case can write one byte past it.
constexpr std::size_t kBound = 1000;

// `n` bytes of every value, NUL bytes among them: the reader keeps each as it is.
std::string Bytes(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i * 7 % 256);
  return bytes;
}

// The outcome as one line, so that a wrong refusal shows itself in the message.
std::string Told(const InputBytes& read) {
  switch (read.refusal) {
    case InputRefusal::None: return "read " + std::to_string(read.bytes.size()) + " bytes";
    case InputRefusal::NameNotUtf8: return "name not UTF-8";
    case InputRefusal::Directory: return "directory";
    case InputRefusal::NotRegularFile: return "not a regular file";
    case InputRefusal::CannotRead: return std::string("cannot read: ") + std::strerror(read.error);
    case InputRefusal::TooLarge: return "too large";
  }
  return "?";
}

// A scratch folder of its own; in a private mount namespace's child, its tmpfs.
class Scratch {
 public:
  Scratch() : dir_(testing::PrivateMountScratch()) {
    if (!dir_.empty()) return;
    char name[] = "/tmp/bounded-read-test-XXXXXX";
    if (::mkdtemp(name) != nullptr) dir_ = name;
  }
  ~Scratch() {
    if (testing::PrivateMountScratch().empty() && !dir_.empty()) {
      std::error_code ignored;
      fs::remove_all(dir_, ignored);
    }
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::string& dir() const { return dir_; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

// ---- Files -----------------------------------------------------------------------------------

TEST(BoundedFile, ReadsEveryByteUpToTheBoundAndRefusesOneMore) {
  Scratch s;
  ASSERT_FALSE(s.dir().empty());
  for (const std::size_t n : {std::size_t{0}, std::size_t{1}, kBound - 1, kBound}) {
    PutFile(s.Path("file"), Bytes(n));
    const InputBytes read = ReadBoundedFile(s.Path("file"), kBound);
    EXPECT_EQ(Told(read), "read " + std::to_string(n) + " bytes");
    EXPECT_EQ(read.bytes, Bytes(n));
  }
  PutFile(s.Path("file"), Bytes(kBound + 1));
  const InputBytes over = ReadBoundedFile(s.Path("file"), kBound);
  EXPECT_EQ(Told(over), "too large");
  EXPECT_TRUE(over.bytes.empty()) << "nothing of a refused file is kept";
}

// A file that holds more than its size says (a file in /proc tells 0 bytes) is a file grown
// since it was looked at: it is read to its last byte, and no further than the byte past the
// bound.
TEST(BoundedFile, AFileLargerThanItsSizeIsReadToItsLastByte) {
  const std::string path = "/proc/self/cmdline";
  struct stat info {};
  const std::string whole = FileBytes(path);
  if (::stat(path.c_str(), &info) != 0 || info.st_size != 0 || whole.empty())
    GTEST_SKIP() << "no /proc here whose files tell 0 bytes and hold more";
  const InputBytes read = ReadBoundedFile(path, whole.size());
  EXPECT_EQ(Told(read), "read " + std::to_string(whole.size()) + " bytes");
  EXPECT_EQ(read.bytes, whole);
  EXPECT_EQ(Told(ReadBoundedFile(path, whole.size() - 1)), "too large");
}

// A name that is no file to read: refused before a byte is read, each kind with its reason.
// Rows marked root make device nodes, and run in a private mount namespace of their own.
struct NoFile {
  const char* name;
  bool root;
  const char* target;  // the name read, in the scratch folder
  void (*make)(const Scratch&);
  const char* told;
};

void MakeNode(const Scratch& s, mode_t kind, unsigned major, unsigned minor) {
  ASSERT_EQ(::mknod(s.Path("node").c_str(), kind | 0666, ::makedev(major, minor)), 0);
}

const NoFile kNoFiles[] = {
    {"Folder", false, "folder",
     [](const Scratch& s) { ASSERT_EQ(::mkdir(s.Path("folder").c_str(), 0700), 0); }, "directory"},
    {"LinkToAFolder", false, "link",
     [](const Scratch& s) {
       ASSERT_EQ(::mkdir(s.Path("folder").c_str(), 0700), 0);
       ASSERT_EQ(::symlink("folder", s.Path("link").c_str()), 0);
     },
     "directory"},
    // Without a writer: opened without waiting for one, and refused.
    {"Fifo", false, "fifo",
     [](const Scratch& s) { ASSERT_EQ(::mkfifo(s.Path("fifo").c_str(), 0600), 0); },
     "not a regular file"},
    {"Socket", false, "socket",
     [](const Scratch& s) {
       const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       std::snprintf(address.sun_path, sizeof address.sun_path, "%s", s.Path("socket").c_str());
       ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
       ::close(fd);
     },
     "cannot read: No such device or address"},
    {"Missing", false, "missing", [](const Scratch&) {}, "cannot read: No such file or directory"},
    // The file is there; its name is refused before it is opened.
    {"NameNotUtf8", false, "a\xFF", [](const Scratch& s) { PutFile(s.Path("a\xFF"), "bytes"); },
     "name not UTF-8"},
    // A gibibyte by its size alone: a file with a hole, never read.
    {"Oversized", false, "huge",
     [](const Scratch& s) {
       PutFile(s.Path("huge"), "");
       ASSERT_EQ(::truncate(s.Path("huge").c_str(), off_t{1} << 30), 0);
     },
     "too large"},
    // /dev/zero's numbers: a stream without end, refused as no file before a byte is read.
    {"CharacterDevice", true, "node", [](const Scratch& s) { MakeNode(s, S_IFCHR, 1, 5); },
     "not a regular file"},
    // The first loop device.
    {"BlockDevice", true, "node", [](const Scratch& s) { MakeNode(s, S_IFBLK, 7, 0); },
     "not a regular file"},
};

class BoundedFileNoFile : public ::testing::TestWithParam<NoFile> {
 protected:
  void Run() {
    Scratch s;
    ASSERT_FALSE(s.dir().empty());
    GetParam().make(s);
    if (HasFatalFailure()) return;
    const InputBytes read = ReadBoundedFile(s.Path(GetParam().target), kBound);
    EXPECT_EQ(Told(read), GetParam().told);
    EXPECT_TRUE(read.bytes.empty());
  }
};

TEST_P(BoundedFileNoFile, IsRefusedUnread) {
  const NoFile& row = GetParam();
  const std::string inside = testing::PrivateMountScratch();
  if (!inside.empty()) {
    testing::MountScratch(inside, 1 << 20);
    return Run();
  }
  if (!row.root) return Run();
  if (std::string(row.name) == "BlockDevice" && !fs::exists("/sys/dev/block/7:0"))
    GTEST_SKIP() << "this machine has no loop device 7:0 for the node to name";
  Scratch parent;
  ASSERT_FALSE(parent.dir().empty());
  testing::RunCurrentTestInPrivateMount(parent.dir(), "a device node of its own");
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoundedFileNoFile, ::testing::ValuesIn(kNoFiles),
                         [](const ::testing::TestParamInfo<NoFile>& info) {
                           return std::string(info.param.name);
                         });

// A FIFO with a writer and bytes waiting is refused as well, and none of its bytes is taken.
TEST(BoundedFile, AFifoWithAWriterKeepsItsBytes) {
  Scratch s;
  ASSERT_FALSE(s.dir().empty());
  ASSERT_EQ(::mkfifo(s.Path("fifo").c_str(), 0600), 0);
  const int fd = ::open(s.Path("fifo").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "waiting", 7), 7);
  EXPECT_EQ(Told(ReadBoundedFile(s.Path("fifo"), kBound)), "not a regular file");
  char left[16] = {};
  EXPECT_EQ(::read(fd, left, sizeof left), 7);
  EXPECT_EQ(std::string(left), "waiting");
  ::close(fd);
}

// ---- Streams ---------------------------------------------------------------------------------

class BoundedStream : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe2(ends_, O_CLOEXEC), 0); }
  void TearDown() override {
    for (const int fd : ends_)
      if (fd >= 0) ::close(fd);
  }
  void Put(const std::string& bytes) {
    ASSERT_EQ(::write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriter() {
    ::close(ends_[1]);
    ends_[1] = -1;
  }
  int reader() const { return ends_[0]; }

  int ends_[2] = {-1, -1};
};

TEST_F(BoundedStream, IsReadToItsEnd) {
  Put(Bytes(kBound));
  CloseWriter();
  const InputBytes read = ReadBoundedStream(reader(), kBound);
  EXPECT_EQ(Told(read), "read 1000 bytes");
  EXPECT_EQ(read.bytes, Bytes(kBound));
}

TEST_F(BoundedStream, AnEmptyStreamIsNoBytes) {
  CloseWriter();
  EXPECT_EQ(Told(ReadBoundedStream(reader(), kBound)), "read 0 bytes");
}

// The writer stays: a reader that waited for the end would wait for ever. The byte past the
// bound is the last one taken.
TEST_F(BoundedStream, AStreamThatNeverEndsIsReadToTheByteAfterTheBound) {
  Put(Bytes(kBound + 1) + "and more");
  EXPECT_EQ(Told(ReadBoundedStream(reader(), kBound)), "too large");
  char rest[16] = {};
  EXPECT_EQ(::read(reader(), rest, sizeof rest), 8);
  EXPECT_EQ(std::string(rest), "and more");
}

// Standard input may be non-blocking (a parent set O_NONBLOCK on a pipe it shares): nothing yet
// to read is waited for, not a failure.
TEST_F(BoundedStream, ANonBlockingStreamIsWaitedFor) {
  ASSERT_EQ(::fcntl(reader(), F_SETFL, ::fcntl(reader(), F_GETFL) | O_NONBLOCK), 0);
  std::thread writer([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Put("late");
    CloseWriter();
  });
  const InputBytes read = ReadBoundedStream(reader(), kBound);
  writer.join();
  EXPECT_EQ(Told(read), "read 4 bytes");
  EXPECT_EQ(read.bytes, "late");
}

void Interrupt(int) {}

// A signal that interrupts a read (a handler without SA_RESTART) is no failure: the read is
// tried again.
TEST_F(BoundedStream, AnInterruptedReadGoesOn) {
  struct sigaction action {
  }, saved{};
  action.sa_handler = Interrupt;
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &saved), 0);
  InputBytes read;
  std::thread waiting([&] { read = ReadBoundedStream(reader(), kBound); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ::pthread_kill(waiting.native_handle(), SIGUSR1);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Put("after the signal");
  CloseWriter();
  waiting.join();
  ::sigaction(SIGUSR1, &saved, nullptr);
  EXPECT_EQ(Told(read), "read 16 bytes");
  EXPECT_EQ(read.bytes, "after the signal");
}

TEST(BoundedStreamFailure, ADescriptorThatCannotBeReadSaysWhy) {
  EXPECT_EQ(Told(ReadBoundedStream(-1, kBound)), "cannot read: Bad file descriptor");
  char folder[] = "/tmp/bounded-read-folder-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(Told(ReadBoundedStream(fd, kBound)), "cannot read: Is a directory");
  ::close(fd);
  ::rmdir(folder);
}

}  // namespace
}  // namespace liner
