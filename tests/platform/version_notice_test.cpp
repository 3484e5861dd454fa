// SPDX-License-Identifier: GPL-3.0-or-later
// The --version notice of both programs, in the GNU form, and its copyright line as the
// package's copyright file states it.
#include "platform/VersionNotice.h"

#include <gtest/gtest.h>

#include "tests/support/FileBytes.h"

namespace liner {
namespace {

TEST(VersionNotice, IsTheGnuForm) {
  EXPECT_EQ(VersionNotice("liner-calc", "1.2.3"),
            "liner-calc (Varkel) 1.2.3\n"
            "Copyright (C) 2026 Steelworks and the Varkel developers\n"
            "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
}

// The holder and the year are those of the package's files, the first paragraph that covers
// them all ("Files: *").
TEST(VersionNotice, CopyrightIsThePackages) {
  const std::string copyright = FileBytes(LINER_COPYRIGHT_PATH);
  ASSERT_FALSE(copyright.empty()) << LINER_COPYRIGHT_PATH;
  EXPECT_NE(copyright.find("Files: *\nCopyright: " + std::string(kCopyrightHolder) +
                           "\nLicense: GPL-3.0-or-later\n"),
            std::string::npos);
}

}  // namespace
}  // namespace liner
