// Files written whole or not at all: the old file survives every failure, and no temporary file
// is left behind.
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  fs::path dir_;
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFiles) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("out.txt"), "first", error)) << error;
  EXPECT_EQ(Read(Path("out.txt")), "first");
  ASSERT_TRUE(WriteFileAtomically(Path("out.txt"), "second, longer", error)) << error;
  EXPECT_EQ(Read(Path("out.txt")), "second, longer");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFileTest, AnUncommittedFileLeavesTheOldOneAndNoTemporary) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("out.txt"), "old", error));
  {
    AtomicFile file(Path("out.txt"));
    ASSERT_TRUE(file.Write("half of the new"));
  }
  EXPECT_EQ(Read(Path("out.txt")), "old");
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
  EXPECT_EQ(Read(Path("out.txt")), "old");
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
  EXPECT_EQ(Read(Path("new.txt")), "first");
  EXPECT_FALSE(WriteFileAtomically(Path("new.txt"), "second", error, Overwrite::Refused));
  EXPECT_EQ(error, "File exists");
  EXPECT_EQ(Read(Path("new.txt")), "first");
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
  EXPECT_EQ(Read(Path("private.txt")), "new");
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

}  // namespace
}  // namespace liner
