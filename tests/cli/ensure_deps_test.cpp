// tools/ensure-deps against a stand-in apt: another apt that holds the package lists' lock (as
// unattended upgrades do after every boot) is waited for, and the wait is said.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_files.h"
#include "support/tool_process.h"

namespace zrk71 {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteText;

TEST(EnsureDepsTest, AnotherAptHoldingThePackageListsIsWaitedFor) {
  TempDir dir;
  const fs::path bin = dir / "bin";
  // Every package missing; the first update finds the lists locked, the second gets them.
  WriteText(bin / "dpkg-query", "#!/bin/sh\nexit 1\n");
  WriteText(bin / "apt-get",
            "#!/bin/sh\n"
            "case \"$*\" in *update*)\n"
            "  if [ ! -e \"$STAND_IN/updated-once\" ]; then\n"
            "    touch \"$STAND_IN/updated-once\"\n"
            "    echo 'E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 "
            "(apt-get)' >&2\n"
            "    exit 100\n"
            "  fi\n"
            "  echo update >> \"$STAND_IN/apt.log\" ;;\n"
            "*install*) echo install >> \"$STAND_IN/apt.log\" ;;\n"
            "esac\n");
  WriteText(bin / "sudo", "#!/bin/sh\nexec \"$@\"\n");
  for (const char* tool : {"dpkg-query", "apt-get", "sudo"}) {
    fs::permissions(bin / tool, fs::perms::owner_all);
  }
  const fs::path script = fs::path(ZRK71_SOURCE_DIR) / "tools" / "ensure-deps";
  const testing::ToolResult result = testing::RunProgram(
      dir, "/usr/bin/env",
      "STAND_IN='" + dir.path().string() + "' ZRK_APT_POLL_SECONDS=0 PATH='" + bin.string() +
          ":/usr/bin:/bin' bash '" + script.string() + "' test");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("another apt holds the package lists (/var/lib/apt/lists/lock); "
                            "waiting for it"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(testing::ReadText(dir / "apt.log"), "update\ninstall\n");
}

}  // namespace
}  // namespace zrk71
