// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tests that need root (device nodes of their own, files and links of another owner, a small
// full file system) run in a private mount namespace: the test runs again, alone, in a child
// process that has left the machine's mount namespace (unshare(CLONE_NEWNS)) and made every
// mount it sees private, so that nothing it mounts reaches the machine; there it mounts a tmpfs
// on its scratch folder and makes its nodes on that. They live and die with the namespace; the
// machine's own /dev and folders are never touched.
//
// Where that cannot be had the test is skipped with the reason, never passed: not root; no /proc
// to tell the namespaces apart; no new mount namespace allowed (a container without
// CAP_SYS_ADMIN); or "/" no mount point, as in a chroot into a plain folder, where the mounts
// cannot be made private. A skip inside the child is the parent's skip too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace liner::testing {

// Set in the child: the scratch folder on which it mounts its tmpfs.
inline constexpr const char* kPrivateMountVariable = "LINER_TEST_PRIVATE_MOUNT";
// Set in the child: the parent's mount namespace, which the child must not be in.
inline constexpr const char* kOuterNamespaceVariable = "LINER_TEST_OUTER_NAMESPACE";
// Set in the child: the descriptor its skips are told through.
inline constexpr const char* kSkipsVariable = "LINER_TEST_PRIVATE_MOUNT_SKIPS";

// This process's mount namespace (the inode of /proc/self/ns/mnt); 0 when it cannot be read.
inline ino_t MountNamespace() {
  struct stat ns {};
  return ::stat("/proc/self/ns/mnt", &ns) == 0 ? ns.st_ino : 0;
}

// The scratch folder when this process is the child in its private namespace (a namespace
// other than its parent's), else "".
inline std::string PrivateMountScratch() {
  const char* scratch = std::getenv(kPrivateMountVariable);
  const char* outer = std::getenv(kOuterNamespaceVariable);
  if (!scratch || !outer) return "";
  const ino_t here = MountNamespace();
  return here != 0 && std::to_string(here) != outer ? scratch : "";
}

inline bool IsRoot() { return ::geteuid() == 0; }

// In the child: mounts a tmpfs of `size` bytes on the scratch folder (devices allowed on it).
inline void MountScratch(const std::string& scratch, long size) {
  ASSERT_FALSE(PrivateMountScratch().empty()) << "a tmpfs is mounted only in a private namespace";
  const std::string options = "size=" + std::to_string(size) + ",mode=0755";
  ASSERT_EQ(::mount("tmpfs", scratch.c_str(), "tmpfs", 0, options.c_str()), 0)
      << "mount tmpfs on " << scratch;
}

// In the child: the full device (1, 7) at `path`, on the child's tmpfs: writes to it fail with
// ENOSPC, as on a full disk.
inline void MakeFullDevice(const std::string& path) {
  ASSERT_FALSE(PrivateMountScratch().empty()) << "nodes are made only in a private namespace";
  ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0) << path;
}

namespace detail {

// In the child, before it runs its test: each skip's message goes to the parent, through the
// descriptor kSkipsVariable names (closed on exec, so that the programs the test starts do not
// hold it open).
class SkipsToParent : public ::testing::EmptyTestEventListener {
 public:
  explicit SkipsToParent(int fd) : fd_(fd) {}
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.skipped()) return;
    const std::string message = std::string(result.message()) + "\n";
    for (std::string_view rest = message; !rest.empty();) {
      const ssize_t n = ::write(fd_, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
  }

 private:
  int fd_;
};

inline bool ListenForSkips() {
  const char* fd = std::getenv(kSkipsVariable);
  if (!fd || PrivateMountScratch().empty()) return false;
  const int skips = std::atoi(fd);
  ::fcntl(skips, F_SETFD, FD_CLOEXEC);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SkipsToParent(skips));
  return true;
}

inline const bool kListensForSkips = ListenForSkips();

// Where the child failed before its test began.
struct SetUpFailure {
  enum Step : int { kUnshare, kPropagation, kExec } step;
  int error;
};

inline std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace detail

// In the parent: runs the current test alone in a child in a private mount namespace, with
// `scratch` (a folder the parent made, empty) in kPrivateMountVariable, and expects it to pass.
// Where the child cannot have its namespace, or skips, the test is skipped with the reason;
// `needs` says what the test needs it for. The caller returns straight after.
inline void RunCurrentTestInPrivateMount(const std::string& scratch, const std::string& needs) {
  ASSERT_EQ(std::getenv(kPrivateMountVariable), nullptr)
      << "the child cannot tell that it is in a namespace of its own";
  if (!IsRoot()) GTEST_SKIP() << "not root: needs " << needs << ", in a private mount namespace";
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter =
      std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::string brief = "--gtest_brief=1";
  const ino_t outer = MountNamespace();
  if (outer == 0)
    GTEST_SKIP() << "no /proc/self/ns/mnt here, to tell a private mount namespace from this one; "
                 << "needs " << needs;
  char self[PATH_MAX] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);

  // Everything the child needs is made here: between fork and exec it only makes calls that
  // are safe in a copy of a process with threads.
  int setUp[2], skips[2];
  ASSERT_EQ(::pipe2(setUp, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(skips, O_CLOEXEC), 0);
  std::vector<std::string> variables{
      std::string(kPrivateMountVariable) + "=" + scratch,
      std::string(kOuterNamespaceVariable) + "=" + std::to_string(outer),
      std::string(kSkipsVariable) + "=" + std::to_string(skips[1])};
  std::vector<char*> env;
  for (char** v = environ; *v; ++v) {
    const std::string_view entry = *v;
    const bool ours = entry.starts_with(std::string(kPrivateMountVariable) + "=") ||
                      entry.starts_with(std::string(kOuterNamespaceVariable) + "=") ||
                      entry.starts_with(std::string(kSkipsVariable) + "=");
    if (!ours) env.push_back(*v);
  }
  for (std::string& v : variables) env.push_back(v.data());
  env.push_back(nullptr);
  char* argv[] = {self, filter.data(), brief.data(), nullptr};

  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const auto fail = [&](detail::SetUpFailure::Step step) {
      const detail::SetUpFailure failure{step, errno};
      (void)!::write(setUp[1], &failure, sizeof failure);
      ::_exit(127);
    };
    if (::unshare(CLONE_NEWNS) != 0) fail(detail::SetUpFailure::kUnshare);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      fail(detail::SetUpFailure::kPropagation);
    ::fcntl(skips[1], F_SETFD, 0);
    ::execve(self, argv, env.data());
    fail(detail::SetUpFailure::kExec);
  }
  ::close(setUp[1]);
  ::close(skips[1]);
  detail::SetUpFailure failure{};
  const std::string setUpReport = detail::ReadAll(setUp[0]);
  std::string skipped = detail::ReadAll(skips[0]);
  while (skipped.ends_with('\n')) skipped.pop_back();
  ::close(setUp[0]);
  ::close(skips[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (setUpReport.size() == sizeof failure) {
    std::memcpy(&failure, setUpReport.data(), sizeof failure);
    const std::string reason = std::strerror(failure.error);
    switch (failure.step) {
      case detail::SetUpFailure::kUnshare:
        GTEST_SKIP() << "no private mount namespace here (unshare: " << reason << "); needs "
                     << needs;
      case detail::SetUpFailure::kPropagation:
        GTEST_SKIP() << "the mounts cannot be made private here"
                     << (failure.error == EINVAL ? " (\"/\" is not a mount point, as in a chroot)"
                                                 : "")
                     << ": " << reason << "; needs " << needs;
      case detail::SetUpFailure::kExec: FAIL() << "cannot run " << self << " again: " << reason;
    }
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the test in its private mount namespace failed (status " << status << "); its output "
      << "is above";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !skipped.empty())
    GTEST_SKIP() << "in its private mount namespace: " << skipped;
}

}  // namespace liner::testing
