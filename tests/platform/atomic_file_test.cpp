// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole or not at all: the old file survives every failure, and no temporary file
// is left behind.
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <thread>

#include "tests/support/FileBytes.h"
#include "tests/support/PrivateMount.h"

namespace liner {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/atomic-file-test-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  fs::path dir_;
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFiles) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("out.txt"), "first", error)) << error;
  EXPECT_EQ(FileBytes(Path("out.txt")), "first");
  ASSERT_TRUE(WriteFileAtomically(Path("out.txt"), "second, longer", error)) << error;
  EXPECT_EQ(FileBytes(Path("out.txt")), "second, longer");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileTest, AnUncommittedFileLeavesTheOldOneAndNoTemporary) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("out.txt"), "old", error));
  {
    AtomicFile file(Path("out.txt"));
    ASSERT_TRUE(file.Write("half of the new"));
  }
  EXPECT_EQ(FileBytes(Path("out.txt")), "old");
  EXPECT_EQ(Entries(), 1u);
}

// A file size limit makes the write fail as a full disk does.
TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFile) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("out.txt"), "old", error));
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 1024;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const bool ok = WriteFileAtomically(Path("out.txt"), std::string(4096, 'x'), error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, "File too large");
  EXPECT_EQ(FileBytes(Path("out.txt")), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileTest, NamesThatCannotBeWrittenSayWhy) {
  struct Row {
    std::string path, reason;
  };
  for (const Row& row :
       {Row{Path("missing/out.txt"), "No such file or directory"},
        Row{"", "No such file or directory"}, Row{Path("folder/"), "Is a directory"}}) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(row.path, "x", error)) << row.path;
    EXPECT_EQ(error, row.reason) << row.path;
  }
  fs::create_directory(Path("taken"));
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(Path("taken"), "x", error));
  EXPECT_EQ(error, "Is a directory");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileTest, RefusedOverwriteKeepsAnExistingFile) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("new.txt"), "first", error, Overwrite::Refused)) << error;
  EXPECT_EQ(FileBytes(Path("new.txt")), "first");
  EXPECT_FALSE(WriteFileAtomically(Path("new.txt"), "second", error, Overwrite::Refused));
  EXPECT_EQ(error, "File exists");
  EXPECT_EQ(FileBytes(Path("new.txt")), "first");
  EXPECT_EQ(Entries(), 1u) << "no temporary file left";
}

// Replacing a file keeps what the file's owner set on it: its permissions, and a symbolic link
// that leads to it.
TEST_F(AtomicFileTest, AReplacedFileKeepsItsModeAndItsLink) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("private.txt"), "old", error));
  ASSERT_EQ(::chmod(Path("private.txt").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("private.txt", Path("link.txt").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(Path("link.txt"), "new", error)) << error;
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_EQ(FileBytes(Path("private.txt")), "new");
  struct stat st {};
  ASSERT_EQ(::stat(Path("private.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(Entries(), 2u);
}

// A name is its bytes: one that is not valid UTF-8 is written under exactly that name.
TEST_F(AtomicFileTest, NamesAreTakenAsBytes) {
  const std::string name = Path("bad-\xff\xfe.txt");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(name, "x", error)) << error;
  EXPECT_EQ(::access(name.c_str(), F_OK), 0);
}

// One writer for every kind of target: each row makes a target of one kind in a scratch folder,
// writes "new" to it, and checks the outcome (replaced, written in place, or refused with the
// system's reason) and that what was there is intact: its kind, its content, where a link
// leads. No row leaves a temporary file.

// A user and group that own nothing on the machine: the owner of the other user's files and
// links, and the writer where modes must count.
constexpr uid_t kOther = 4321;

// Where a row runs: anywhere; as root (device nodes of its own, files and links of another
// owner, a small file system), in a private mount namespace; or as a user who is not root, so
// that modes count (as root, in the namespace, as kOther once the row's files are made).
enum class Needs { Nothing, Root, User };

struct Scratch {
  fs::path dir;
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  std::thread reader;  // a FIFO's or a socket's reader, keeping what reaches it
  std::string received;
  int listener = -1;
};

struct Outcome {
  bool ok = false;
  std::string error;
  bool folderFailed = false;
};

mode_t Kind(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

Outcome WriteNew(Scratch& scratch, const std::string& target) {
  Outcome outcome;
  outcome.ok = WriteFileAtomically(scratch.Path(target), "new", outcome.error, Overwrite::Allowed,
                                   &outcome.folderFailed);
  return outcome;
}

// Reads what the FIFO `path` receives on a thread of its own.
void ReadFifo(Scratch& scratch, const std::string& path) {
  scratch.reader = std::thread([&scratch, path] {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[256];
    ssize_t n = 0;
    while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0)
      scratch.received.append(buffer, static_cast<std::size_t>(n));
    if (fd >= 0) ::close(fd);
  });
}

// A socket bound at `path`; listening, with a thread that takes one connection and keeps what
// it sends.
void BindSocket(Scratch& scratch, const std::string& path, bool listening) {
  scratch.listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(::bind(scratch.listener, reinterpret_cast<const sockaddr*>(&address), sizeof address),
            0);
  if (!listening) return;
  ASSERT_EQ(::listen(scratch.listener, 1), 0);
  scratch.reader = std::thread([&scratch] {
    const int fd = ::accept(scratch.listener, nullptr, nullptr);
    char buffer[256];
    ssize_t n = 0;
    while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0)
      scratch.received.append(buffer, static_cast<std::size_t>(n));
    if (fd >= 0) ::close(fd);
  });
}

// Ends the reader: it has its bytes, or (where the writer never came) is let go.
void StopReader(Scratch& scratch, const std::string& path) {
  if (!scratch.reader.joinable()) return;
  if (Kind(path) == S_IFIFO) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  } else if (scratch.listener >= 0) {
    ::shutdown(scratch.listener, SHUT_RDWR);
  }
  scratch.reader.join();
  if (scratch.listener >= 0) ::close(scratch.listener);
}

void MakeNode(const std::string& path, mode_t kind, unsigned major, unsigned minor) {
  ASSERT_EQ(::mknod(path.c_str(), kind | 0666, ::makedev(major, minor)), 0) << path;
}

// A sticky folder anyone may write, as /tmp is, owned by `owner`, with the file "victim" beside
// it that only root may write, and in it the link "shared/target" to that file, owned by
// `linkOwner`.
void MakeSharedLink(Scratch& s, uid_t owner, uid_t linkOwner) {
  ASSERT_EQ(::mkdir(s.Path("shared").c_str(), 01777), 0);
  ASSERT_EQ(::chmod(s.Path("shared").c_str(), 01777), 0);
  ASSERT_EQ(::chown(s.Path("shared").c_str(), owner, owner), 0);
  PutFile(s.Path("victim"), "victim");
  ASSERT_EQ(::chmod(s.Path("victim").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("../victim", s.Path("shared/target").c_str()), 0);
  ASSERT_EQ(::lchown(s.Path("shared/target").c_str(), linkOwner, linkOwner), 0);
}

void ExpectSharedLinkKept(const Scratch& s) {
  EXPECT_EQ(Kind(s.Path("shared/target")), S_IFLNK);
  EXPECT_EQ(fs::read_symlink(s.Path("shared/target")), "../victim");
}

struct TargetKind {
  const char* name;
  Needs needs;
  const char* target;  // the name written, in the scratch folder
  void (*make)(Scratch&);
  const char* reason;  // the refusal, or nullptr where the write succeeds
  void (*check)(Scratch&);
  Outcome (*write)(Scratch&, const std::string&) = &WriteNew;
  bool folderFails = false;
};

void PrintTo(const TargetKind& kind, std::ostream* os) { *os << kind.name; }

const TargetKind kTargetKinds[] = {
    {"NoFile", Needs::Nothing, "target", [](Scratch&) {}, nullptr,
     [](Scratch& s) { EXPECT_EQ(FileBytes(s.Path("target")), "new"); }},
    {"RegularFile", Needs::Nothing, "target", [](Scratch& s) { PutFile(s.Path("target"), "old"); },
     nullptr, [](Scratch& s) { EXPECT_EQ(FileBytes(s.Path("target")), "new"); }},
    {"CharacterDeviceNull", Needs::Root, "target",
     [](Scratch& s) { MakeNode(s.Path("target"), S_IFCHR, 1, 3); }, nullptr,
     [](Scratch& s) {
       const struct stat st = StatOf(s.Path("target"));
       EXPECT_TRUE(S_ISCHR(st.st_mode)) << "written in place, not replaced";
       EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
     }},
    {"CharacterDeviceFull", Needs::Root, "target",
     [](Scratch& s) { MakeNode(s.Path("target"), S_IFCHR, 1, 7); }, "No space left on device",
     [](Scratch& s) {
       const struct stat st = StatOf(s.Path("target"));
       EXPECT_TRUE(S_ISCHR(st.st_mode));
       EXPECT_EQ(st.st_rdev, ::makedev(1, 7));
     }},
    {"BlockDevice", Needs::Root, "target",
     [](Scratch& s) { MakeNode(s.Path("target"), S_IFBLK, 7, 0); }, "Is a block device",
     [](Scratch& s) {
       const struct stat st = StatOf(s.Path("target"));
       EXPECT_TRUE(S_ISBLK(st.st_mode));
       EXPECT_EQ(st.st_rdev, ::makedev(7, 0));
     }},
    {"Fifo", Needs::Nothing, "target",
     [](Scratch& s) {
       ASSERT_EQ(::mkfifo(s.Path("target").c_str(), 0600), 0);
       ReadFifo(s, s.Path("target"));
     },
     nullptr,
     [](Scratch& s) {
       StopReader(s, s.Path("target"));
       EXPECT_EQ(s.received, "new") << "the reader gets the bytes";
       EXPECT_EQ(Kind(s.Path("target")), S_IFIFO);
     }},
    {"SocketListening", Needs::Nothing, "target",
     [](Scratch& s) { BindSocket(s, s.Path("target"), true); }, nullptr,
     [](Scratch& s) {
       StopReader(s, s.Path("target"));
       EXPECT_EQ(s.received, "new");
       EXPECT_EQ(Kind(s.Path("target")), S_IFSOCK);
     }},
    {"SocketNobodyListens", Needs::Nothing, "target",
     [](Scratch& s) { BindSocket(s, s.Path("target"), false); }, "Connection refused",
     [](Scratch& s) {
       StopReader(s, s.Path("target"));
       EXPECT_EQ(Kind(s.Path("target")), S_IFSOCK);
     }},
    {"Directory", Needs::Nothing, "target",
     [](Scratch& s) {
       fs::create_directory(s.Path("target"));
       PutFile(s.Path("target/inside"), "old");
     },
     "Is a directory", [](Scratch& s) { EXPECT_EQ(FileBytes(s.Path("target/inside")), "old"); }},
    {"DanglingLink", Needs::Nothing, "target",
     [](Scratch& s) { ASSERT_EQ(::symlink("missing", s.Path("target").c_str()), 0); },
     "No such file or directory",
     [](Scratch& s) {
       EXPECT_EQ(Kind(s.Path("target")), S_IFLNK);
       EXPECT_EQ(Kind(s.Path("missing")), 0u) << "nothing made where the link points";
     }},
    {"LinkLoop", Needs::Nothing, "target",
     [](Scratch& s) {
       ASSERT_EQ(::symlink("loop", s.Path("target").c_str()), 0);
       ASSERT_EQ(::symlink("target", s.Path("loop").c_str()), 0);
     },
     "Too many levels of symbolic links",
     [](Scratch& s) {
       EXPECT_EQ(Kind(s.Path("target")), S_IFLNK);
       EXPECT_EQ(Kind(s.Path("loop")), S_IFLNK);
     }},
    {"LinkToFile", Needs::Nothing, "target",
     [](Scratch& s) {
       PutFile(s.Path("file"), "old");
       ASSERT_EQ(::symlink("file", s.Path("target").c_str()), 0);
     },
     nullptr,
     [](Scratch& s) {
       EXPECT_EQ(FileBytes(s.Path("file")), "new");
       EXPECT_EQ(fs::read_symlink(s.Path("target")), "file") << "the link stays a link";
     }},
    {"OtherUsersLinkInStickyFolder", Needs::Root, "shared/target",
     [](Scratch& s) { MakeSharedLink(s, 0, kOther); }, "Permission denied",
     [](Scratch& s) {
       EXPECT_EQ(FileBytes(s.Path("victim")), "victim");
       ExpectSharedLinkKept(s);
     }},
    {"FolderOwnersLinkInStickyFolder", Needs::Root, "shared/target",
     [](Scratch& s) { MakeSharedLink(s, kOther, kOther); }, nullptr,
     [](Scratch& s) {
       EXPECT_EQ(FileBytes(s.Path("victim")), "new");
       ExpectSharedLinkKept(s);
     }},
    {"OwnLinkInStickyFolder", Needs::Root, "shared/target",
     [](Scratch& s) { MakeSharedLink(s, kOther, 0); }, nullptr,
     [](Scratch& s) {
       EXPECT_EQ(FileBytes(s.Path("victim")), "new");
       ExpectSharedLinkKept(s);
     }},
    // The kernel's rule holds for a link on the way as well: "shared/sub" leads to a folder.
    {"OtherUsersFolderLinkInStickyFolder", Needs::Root, "shared/sub/target",
     [](Scratch& s) {
       MakeSharedLink(s, 0, kOther);
       fs::create_directory(s.Path("real"));
       ASSERT_EQ(::symlink("../real", s.Path("shared/sub").c_str()), 0);
       ASSERT_EQ(::lchown(s.Path("shared/sub").c_str(), kOther, kOther), 0);
     },
     "Permission denied",
     [](Scratch& s) { EXPECT_EQ(Kind(s.Path("real/target")), 0u) << "nothing made there"; }},
    // Nor is another user's file replaced or FIFO written into there (which would wait for
    // ever for a reader that never comes).
    {"OtherUsersFileInStickyFolder", Needs::Root, "shared/file",
     [](Scratch& s) {
       MakeSharedLink(s, 0, kOther);
       PutFile(s.Path("shared/file"), "theirs");
       ASSERT_EQ(::chown(s.Path("shared/file").c_str(), kOther, kOther), 0);
     },
     "Permission denied",
     [](Scratch& s) { EXPECT_EQ(FileBytes(s.Path("shared/file")), "theirs"); }},
    {"OtherUsersFifoInStickyFolder", Needs::Root, "shared/fifo",
     [](Scratch& s) {
       MakeSharedLink(s, 0, kOther);
       ASSERT_EQ(::mkfifo(s.Path("shared/fifo").c_str(), 0666), 0);
       ASSERT_EQ(::chown(s.Path("shared/fifo").c_str(), kOther, kOther), 0);
     },
     "Permission denied", [](Scratch& s) { EXPECT_EQ(Kind(s.Path("shared/fifo")), S_IFIFO); }},
    {"ReadOnlyFile", Needs::User, "target",
     [](Scratch& s) {
       PutFile(s.Path("target"), "old");
       ASSERT_EQ(::chmod(s.Path("target").c_str(), 0444), 0);
     },
     "Permission denied",
     [](Scratch& s) {
       EXPECT_EQ(FileBytes(s.Path("target")), "old");
       EXPECT_EQ(StatOf(s.Path("target")).st_mode & 07777, 0444u);
     }},
    {"ImmutableFile", Needs::Root, "target",
     [](Scratch& s) {
       PutFile(s.Path("target"), "old");
       const int fd = ::open(s.Path("target").c_str(), O_RDONLY | O_CLOEXEC);
       int flags = FS_IMMUTABLE_FL;
       ASSERT_EQ(::ioctl(fd, FS_IOC_SETFLAGS, &flags), 0) << "chattr +i";
       ::close(fd);
     },
     "Operation not permitted", [](Scratch& s) { EXPECT_EQ(FileBytes(s.Path("target")), "old"); }},
    {"SetuidFileOfAnotherOwner", Needs::Root, "target",
     [](Scratch& s) {
       PutFile(s.Path("target"), "old");
       ASSERT_EQ(::chown(s.Path("target").c_str(), kOther, kOther), 0);
       ASSERT_EQ(::chmod(s.Path("target").c_str(), 06755), 0);
     },
     nullptr,
     [](Scratch& s) {
       EXPECT_EQ(FileBytes(s.Path("target")), "new");
       const struct stat st = StatOf(s.Path("target"));
       EXPECT_EQ(st.st_uid, 0u);
       EXPECT_EQ(st.st_mode & 07777, 0755u) << "no setuid or setgid on root's new file";
     }},
    {"HardLink", Needs::Nothing, "target",
     [](Scratch& s) {
       PutFile(s.Path("other"), "old");
       ASSERT_EQ(::link(s.Path("other").c_str(), s.Path("target").c_str()), 0);
     },
     nullptr,
     [](Scratch& s) {
       EXPECT_EQ(FileBytes(s.Path("target")), "new");
       EXPECT_EQ(FileBytes(s.Path("other")), "old") << "the other name keeps the old content";
     }},
    {"StandardOutput", Needs::Nothing, "target",
     [](Scratch& s) { PutFile(s.Path("target"), "old"); }, "Is the program's standard output",
     [](Scratch& s) { EXPECT_EQ(FileBytes(s.Path("target")), "old"); },
     [](Scratch& s, const std::string& target) {
       // The file is standard output for the time of the write, as under a shell's redirect.
       std::fflush(stdout);
       const int saved = ::dup(STDOUT_FILENO);
       const int fd = ::open(s.Path(target).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
       ::dup2(fd, STDOUT_FILENO);
       ::close(fd);
       const Outcome outcome = WriteNew(s, target);
       ::dup2(saved, STDOUT_FILENO);
       ::close(saved);
       return outcome;
     }},
    {"StandardError", Needs::Nothing, "target",
     [](Scratch& s) { PutFile(s.Path("target"), "old"); }, "Is the program's standard error",
     [](Scratch& s) { EXPECT_EQ(FileBytes(s.Path("target")), "old"); },
     [](Scratch& s, const std::string& target) {
       const int saved = ::dup(STDERR_FILENO);
       const int fd = ::open(s.Path(target).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
       ::dup2(fd, STDERR_FILENO);
       ::close(fd);
       const Outcome outcome = WriteNew(s, target);
       ::dup2(saved, STDERR_FILENO);
       ::close(saved);
       return outcome;
     }},
    {"FullDisk", Needs::Root, "target", [](Scratch& s) { PutFile(s.Path("target"), "old"); },
     "No space left on device", [](Scratch& s) { EXPECT_EQ(FileBytes(s.Path("target")), "old"); },
     [](Scratch& s, const std::string& target) {
       // More than the namespace's whole file system holds.
       Outcome outcome;
       outcome.ok = WriteFileAtomically(s.Path(target), std::string(4 << 20, 'x'), outcome.error,
                                        Overwrite::Allowed, &outcome.folderFailed);
       return outcome;
     },
     true},
    // A file we may write in a folder that takes no new file: a shell's redirect would write it
    // in place, but it cannot be replaced whole.
    {"WritableFileInReadOnlyFolder", Needs::User, "folder/target",
     [](Scratch& s) {
       fs::create_directory(s.Path("folder"));
       PutFile(s.Path("folder/target"), "old");
       ASSERT_EQ(::chmod(s.Path("folder/target").c_str(), 0666), 0);
       ASSERT_EQ(::chmod(s.Path("folder").c_str(), 0555), 0);
     },
     "the folder does not let the file be replaced whole",
     [](Scratch& s) { EXPECT_EQ(FileBytes(s.Path("folder/target")), "old"); }, &WriteNew, true},
    {"ReadOnlyFolder", Needs::User, "folder/target",
     [](Scratch& s) {
       fs::create_directory(s.Path("folder"));
       ASSERT_EQ(::chmod(s.Path("folder").c_str(), 0555), 0);
     },
     "Permission denied", [](Scratch& s) { EXPECT_TRUE(fs::is_empty(s.Path("folder"))); },
     &WriteNew, true},
    // A write that ends by a signal halfway: the handler takes the temporary file away and the
    // program ends with the signal.
    {"InterruptedWrite", Needs::Nothing, "target",
     [](Scratch& s) { PutFile(s.Path("target"), "old"); }, "ended by SIGTERM",
     [](Scratch& s) { EXPECT_EQ(FileBytes(s.Path("target")), "old"); },
     [](Scratch& s, const std::string& target) {
       const std::string path = s.Path(target);
       std::fflush(stdout);
       const pid_t child = ::fork();
       if (child == 0) {
         EndOnSignalsRemovingTemporaryFiles();
         AtomicFile file(path);
         file.Write("half of the new");
         ::raise(SIGTERM);
         ::_exit(0);
       }
       int status = 0;
       ::waitpid(child, &status, 0);
       Outcome outcome;
       outcome.error = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM
                           ? "ended by SIGTERM"
                           : "status " + std::to_string(status);
       return outcome;
     }},
};

class AtomicFileTargets : public ::testing::TestWithParam<TargetKind> {
 protected:
  void SetUp() override {
    // The child in the private namespace works in its parent's folder, on its own tmpfs.
    scratch_.dir = testing::PrivateMountScratch();
    if (!scratch_.dir.empty()) return;
    char name[] = "/tmp/atomic-file-kinds-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    scratch_.dir = name;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(scratch_.dir, ignored);
  }

  // Makes the target, writes, and checks; in the namespace's child, after mounting its tmpfs.
  void Run(bool asOtherUser) {
    const TargetKind& kind = GetParam();
    kind.make(scratch_);
    if (asOtherUser) {
      ASSERT_EQ(::chown(scratch_.dir.c_str(), kOther, kOther), 0);
      ASSERT_EQ(::setresgid(kOther, kOther, kOther), 0);
      ASSERT_EQ(::setresuid(kOther, kOther, kOther), 0);
    }
    const Outcome outcome = kind.write(scratch_, kind.target);
    if (kind.reason) {
      EXPECT_FALSE(outcome.ok);
      EXPECT_EQ(outcome.error, kind.reason);
    } else {
      EXPECT_TRUE(outcome.ok) << outcome.error;
    }
    EXPECT_EQ(outcome.folderFailed, kind.folderFails) << outcome.error;
    kind.check(scratch_);
    for (const auto& entry : fs::recursive_directory_iterator(scratch_.dir)) {
      EXPECT_EQ(entry.path().filename().string().rfind(".liner-", 0), std::string::npos)
          << "a temporary file is left: " << entry.path();
    }
  }

  Scratch scratch_;
};

TEST_P(AtomicFileTargets, KeepWhatIsThere) {
  const TargetKind& kind = GetParam();
  const std::string inside = testing::PrivateMountScratch();
  if (!inside.empty()) {
    testing::MountScratch(inside, 1 << 20);
    Run(kind.needs == Needs::User);
    return;
  }
  if (kind.needs == Needs::Nothing || (kind.needs == Needs::User && !testing::IsRoot()))
    return Run(false);
  testing::RunCurrentTestInPrivateMount(scratch_.dir.string(),
                                        "device nodes or files of another owner");
}

INSTANTIATE_TEST_SUITE_P(Kinds, AtomicFileTargets, ::testing::ValuesIn(kTargetKinds),
                         [](const ::testing::TestParamInfo<TargetKind>& info) {
                           return std::string(info.param.name);
                         });

// ---- What a replaced file keeps beside its bytes ---------------------------------------------

// One entry of a POSIX ACL: its tag, its permissions (4 read, 2 write, 1 execute) and, for a
// named user or group, its id.
struct AclEntry {
  std::uint16_t tag, permissions;
  std::uint32_t id = 0xFFFFFFFF;
};
constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10,
                        kOtherEntry = 0x20;

// An ACL as the kernel keeps it in system.posix_acl_access: version 2, then its entries, each
// little-endian, in the order of their tags.
std::string AclBytes(std::initializer_list<AclEntry> entries) {
  std::string bytes;
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  for (const AclEntry& e : entries) {
    put(e.tag, 2);
    put(e.permissions, 2);
    put(e.id, 4);
  }
  return bytes;
}

// The extended attributes of `path` by name, the ACL among them.
std::map<std::string, std::string> Attributes(const std::string& path) {
  std::map<std::string, std::string> attributes;
  char names[4096];
  const ssize_t size = ::listxattr(path.c_str(), names, sizeof names);
  EXPECT_GE(size, 0) << std::strerror(errno);
  for (ssize_t at = 0; at < size;) {
    const std::string name(names + at);
    at += static_cast<ssize_t>(name.size()) + 1;
    char value[4096];
    const ssize_t length = ::getxattr(path.c_str(), name.c_str(), value, sizeof value);
    EXPECT_GE(length, 0) << name;
    attributes[name] = std::string(value, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
  }
  return attributes;
}

bool SetAttribute(const std::string& path, const char* name, const std::string& value) {
  return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// A file shared with another user by its ACL (u:nobody:rw) and named by a user.* attribute:
// replaced, the new file has both, and the old mode, as cp -a would give it.
TEST_F(AtomicFileTest, AReplacedFileKeepsItsAclAndExtendedAttributes) {
  const std::string path = Path("shared.txt");
  PutFile(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
  if (!SetAttribute(path, "user.origin", "shop floor"))
    GTEST_SKIP() << "the file system of " << dir_ << " takes no user.* extended attributes ("
                 << std::strerror(errno) << ")";
  const std::string acl =
      AclBytes({{kUserObj, 6}, {kUser, 6, 65534}, {kGroupObj, 4}, {kMask, 6}, {kOtherEntry, 4}});
  if (!SetAttribute(path, "system.posix_acl_access", acl))
    GTEST_SKIP() << "the file system of " << dir_ << " takes no POSIX ACL (" << std::strerror(errno)
                 << ")";
  const std::map<std::string, std::string> before = Attributes(path);
  ASSERT_EQ(before.size(), 2u);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "new", error)) << error;
  EXPECT_EQ(FileBytes(path), "new");
  EXPECT_EQ(Attributes(path), before);
  EXPECT_EQ(Attributes(path).at("system.posix_acl_access"), acl);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0664u) << "the group's bits are the ACL's mask";
  EXPECT_EQ(Entries(), 1u);
}

// In a folder whose default ACL every new file takes, a file replaced keeps what it had: no ACL
// where it had none. A new name takes the folder's, as any file made there does.
TEST_F(AtomicFileTest, AReplacedFileTakesNoAclItDidNotHave) {
  fs::create_directory(Path("shared"));
  const std::string acl =
      AclBytes({{kUserObj, 7}, {kUser, 6, 65534}, {kGroupObj, 5}, {kMask, 7}, {kOtherEntry, 5}});
  if (!SetAttribute(Path("shared"), "system.posix_acl_default", acl))
    GTEST_SKIP() << "the file system of " << dir_ << " takes no default ACL ("
                 << std::strerror(errno) << ")";
  const std::string path = Path("shared/plain.txt");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "first", error)) << error;
  EXPECT_EQ(Attributes(path).count("system.posix_acl_access"), 1u)
      << "the folder's, for a new file";
  ASSERT_EQ(::removexattr(path.c_str(), "system.posix_acl_access"), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "second", error)) << error;
  EXPECT_EQ(FileBytes(path), "second");
  EXPECT_TRUE(Attributes(path).empty());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// What only root may set: a trusted.* attribute is kept for a writer who may see it; a file's
// capabilities (security.capability) are not, as the kernel drops them from a file written.
TEST_F(AtomicFileTest, TrustedAttributesAreKeptAndCapabilitiesAreNot) {
  if (!testing::IsRoot()) GTEST_SKIP() << "trusted.* and security.capability need root";
  const std::string path = Path("tool");
  PutFile(path, "old");
  if (!SetAttribute(path, "trusted.note", "kept"))
    GTEST_SKIP() << "the file system of " << dir_ << " takes no trusted.* attributes ("
                 << std::strerror(errno) << ")";
  // Version 2 capabilities: cap_net_raw (13) permitted, nothing inheritable.
  std::string capabilities(20, '\0');
  capabilities[3] = 0x02;
  capabilities[5] = 0x20;
  if (!SetAttribute(path, "security.capability", capabilities))
    GTEST_SKIP() << "no file capabilities here (" << std::strerror(errno) << ")";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "new", error)) << error;
  EXPECT_EQ(Attributes(path), (std::map<std::string, std::string>{{"trusted.note", "kept"}}));
}

// The name of standard output, as the shell's redirect and /dev/stdout reach it.
TEST_F(AtomicFileTest, StandardOutputIsKnownByAnyName) {
  PutFile(Path("out.txt"), "");
  PutFile(Path("other.txt"), "");
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int fd = ::open(Path("out.txt").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ::dup2(fd, STDOUT_FILENO);
  ::close(fd);
  const bool byName = IsStandardOutput(Path("out.txt"));
  const bool byDevice = IsStandardOutput("/dev/stdout");
  const bool other = IsStandardOutput(Path("other.txt"));
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  EXPECT_TRUE(byName);
  EXPECT_TRUE(byDevice);
  EXPECT_FALSE(other);
}

// Standard output and standard error are the files they are, whatever the name: a pipe reached
// through /proc/self/fd, the terminal or file it leads to. The null device is no one's standard
// error: nothing written there is kept to mix with the messages.
TEST_F(AtomicFileTest, StandardOutputAndErrorAreKnownAsPipes) {
  int out[2], err[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(err, O_CLOEXEC), 0);
  std::fflush(stdout);
  std::fflush(stderr);
  const int savedOut = ::dup(STDOUT_FILENO), savedErr = ::dup(STDERR_FILENO);
  ::dup2(out[1], STDOUT_FILENO);
  ::dup2(err[1], STDERR_FILENO);
  const bool outAsOut = IsStandardOutput("/proc/self/fd/1");
  const bool outByDevice = IsStandardOutput("/dev/stdout");
  const bool errAsOut = IsStandardOutput("/proc/self/fd/2");
  const bool errAsErr = IsStandardError("/proc/self/fd/2");
  const bool errByOwnFd = IsStandardError("/proc/self/fd/" + std::to_string(err[1]));
  const bool outAsErr = IsStandardError("/proc/self/fd/1");
  const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ::dup2(null, STDERR_FILENO);
  const bool nullAsErr = IsStandardError("/dev/null");
  ::close(null);
  ::dup2(savedOut, STDOUT_FILENO);
  ::dup2(savedErr, STDERR_FILENO);
  for (const int fd : {savedOut, savedErr, out[0], out[1], err[0], err[1]}) ::close(fd);
  EXPECT_TRUE(outAsOut);
  EXPECT_TRUE(outByDevice);
  EXPECT_FALSE(errAsOut);
  EXPECT_TRUE(errAsErr);
  EXPECT_TRUE(errByOwnFd) << "the same pipe by another descriptor";
  EXPECT_FALSE(outAsErr);
  EXPECT_FALSE(nullAsErr);
}

// Every signal that ends a program and that it may be sent while it writes takes the temporary
// file away first; the program then ends with that signal, as it would without the handler.
class EndingSignal : public AtomicFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignal, RemovesTheTemporaryFileAndEndsTheProgram) {
  const int signal = GetParam();
  PutFile(Path("target"), "old");
  std::fflush(stdout);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};  // QUIT and XCPU dump no core here
    ::setrlimit(RLIMIT_CORE, &noCore);
    EndOnSignalsRemovingTemporaryFiles();
    AtomicFile file(Path("target"));
    file.Write("half of the new");
    ::kill(::getpid(), signal);  // sent, as kill(1) sends it
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), signal);
  EXPECT_EQ(FileBytes(Path("target")), "old");
  EXPECT_EQ(Entries(), 1u) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
                                           SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPIPE),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// A signal ignored when the program starts (nohup, a background job) stays ignored: the write
// goes on and ends as it would.
TEST_F(AtomicFileTest, AnIgnoredSignalStaysIgnored) {
  PutFile(Path("target"), "old");
  std::fflush(stdout);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGUSR1, SIG_IGN);
    EndOnSignalsRemovingTemporaryFiles();
    bool ok = false;
    {
      AtomicFile file(Path("target"));
      file.Write("half of the new");
      ::kill(::getpid(), SIGUSR1);
      ok = file.Write(" and the rest") && file.Commit();
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(FileBytes(Path("target")), "half of the new and the rest");
  EXPECT_EQ(Entries(), 1u);
}

}  // namespace
}  // namespace liner
