// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tests that need root (device nodes of their own, files and links of another owner, a small
// full file system) run in a private mount namespace: the test runs again, alone, in a child
// process under `unshare -m` (util-linux), where a tmpfs is mounted on its scratch folder. Its
// nodes and mounts live and die with that namespace; the machine's own /dev and folders are
// never touched. Where the test is not root it says so in its output and does not run that part.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace liner::testing {

// Set in the child: the scratch folder on which it mounts its tmpfs.
inline constexpr const char* kPrivateMountVariable = "LINER_TEST_PRIVATE_MOUNT";

// The scratch folder when this process is the child in the private namespace, else "".
inline std::string PrivateMountScratch() {
  const char* scratch = std::getenv(kPrivateMountVariable);
  return scratch ? scratch : "";
}

inline bool IsRoot() { return ::geteuid() == 0; }

// In the child: mounts a tmpfs of `size` bytes on the scratch folder (devices allowed on it).
inline void MountScratch(const std::string& scratch, long size) {
  const std::string options = "size=" + std::to_string(size) + ",mode=0755";
  ASSERT_EQ(::mount("tmpfs", scratch.c_str(), "tmpfs", 0, options.c_str()), 0)
      << "mount tmpfs on " << scratch;
}

// In the parent: runs the current test alone in a child under `unshare -m`, with `scratch` (a
// folder the parent made, empty) in kPrivateMountVariable, and expects it to pass.
inline void RunCurrentTestInPrivateMount(const std::string& scratch) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter =
      std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  char self[PATH_MAX] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  std::fflush(stdout);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv(kPrivateMountVariable, scratch.c_str(), 1);
    ::execlp("unshare", "unshare", "-m", "--propagation", "private", self, filter.c_str(),
             "--gtest_brief=1", static_cast<char*>(nullptr));
    std::perror("unshare");
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the test in its private mount namespace failed (status " << status << "); its output "
      << "is above";
}

}  // namespace liner::testing
