// The advice for a serial port that may not be opened, that another program holds, or that goes
// away: from what the system tells, over a fake of the system and a /proc tree of files.
#include "link/port_trouble.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/shipped_texts.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

// FakePortSystem answers each system query from a field the test sets, whatever port name it is
// asked about. A test sets one field and calls a message function again to see the new advice.
class FakePortSystem : public PortSystem {
 public:
  // Left empty, the ownership is unknown, and PermissionMessage must then return the plain message
  // it was given, unchanged.
  std::optional<PortOwnership> Owner;
  // The holders in the order BusyMessage is expected to name them.
  std::vector<PortHolder> Holding;
  bool Brltty = false;

  std::optional<PortOwnership> Ownership(const std::string&) const override { return Owner; }
  std::vector<PortHolder> Holders(const std::string&) const override { return Holding; }
  bool BrailleServiceInstalled() const override { return Brltty; }
};

// These are the shipped English texts, so the expected strings below are the wording users
// actually see.
const TextSource& English() {
  return testing::ShippedTexts(Language::English);
}

TEST(PortTrouble, PermissionNamesTheGroupTheUserAndTheCommand) {
  FakePortSystem system;
  const std::string plain = "plain";
  // With nothing known about the port, the fallback text comes back byte for byte.
  EXPECT_EQ(PermissionMessage("/dev/ttyUSB0", plain, system, English()), plain)
      << "nothing known: the plain message";

  // The group and user are filled into the advice. With both flags false, the user is told to join
  // the group and log in again.
  system.Owner = PortOwnership{"dialout", "ann", false, false};
  EXPECT_EQ(PermissionMessage("/dev/ttyUSB0", plain, system, English()),
            "No permission to use the serial port /dev/ttyUSB0: it belongs to the group "
            "\"dialout\", and the user ann is not a member. Join the group with \"sudo usermod "
            "-aG dialout ann\", then log out and log in again: a new group counts only from the "
            "next login.");

  // The third field set to true switches to the advice to log out and in again, with no usermod
  // command.
  system.Owner = PortOwnership{"uucp", "ann", true, false};
  EXPECT_EQ(PermissionMessage("/dev/ttyUSB0", plain, system, English()),
            "No permission to use the serial port /dev/ttyUSB0 yet: the user ann was added to "
            "the group \"uucp\" after this login began. Log out and log in again (or restart the "
            "computer), then try again.");
  // The Chinese texts must name the group too, so the group is filled in there as well, not only
  // in English.
  EXPECT_NE(PermissionMessage("/dev/ttyUSB0", plain, system,
                              testing::ShippedTexts(Language::Chinese))
                .find("uucp"),
            std::string::npos);

  // A port of root's group: never advise joining it, but the cable rules.
  for (const PortOwnership& owner : {PortOwnership{"root", "ann", false, false, true},
                                     PortOwnership{"root", "ann", false, false, false}}) {
    // Both values of the fifth field are tried. In each, the advice must leave out usermod and
    // name the cable rules file instead.
    system.Owner = owner;
    const std::string message = PermissionMessage("/dev/ttyUSB0", plain, system, English());
    EXPECT_EQ(message.find("usermod"), std::string::npos) << message;
    EXPECT_NE(message.find("/usr/lib/udev/rules.d/70-zrk71-cables.rules"), std::string::npos)
        << message;
  }
}

TEST(PortTrouble, BusyNamesTheProgramsThatHoldThePort) {
  FakePortSystem system;
  EXPECT_EQ(BusyMessage("/dev/ttyUSB0", "plain", system, English()), "plain");
  // One holder is named with its command and its process id.
  system.Holding = {{812, "minicom"}};
  EXPECT_EQ(BusyMessage("/dev/ttyUSB0", "plain", system, English()),
            "The serial port /dev/ttyUSB0 is busy: minicom (process 812) holds it. Close that "
            "program and try again.");
  // With four holders, only three are named and "..." stands for the rest. The sentence keeps its
  // singular "holds it".
  system.Holding = {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}};
  EXPECT_EQ(BusyMessage("/dev/ttyUSB0", "plain", system, English()),
            "The serial port /dev/ttyUSB0 is busy: a (process 1), b (process 2), c (process 3), "
            "... holds it. Close that program and try again.");
}

TEST(PortTrouble, AVanishingPortMentionsBrlttyOnlyWhereItIsInstalled) {
  FakePortSystem system;
  // Without brltty installed, the vanished-port text stays exactly as given.
  EXPECT_EQ(VanishedMessage("gone.", system, English()), "gone.");
  system.Brltty = true;
  const std::string message = VanishedMessage("gone.", system, English());
  // rfind with position 0 tests for a prefix: the given text comes first and the brltty advice
  // follows it.
  EXPECT_EQ(message.rfind("gone. brltty, the braille display service, is installed", 0), 0u)
      << message;
  EXPECT_NE(message.find("sudo apt remove brltty"), std::string::npos);
}

#if !defined(_WIN32)
// A /proc of files: process 40 holds the port through descriptor 5, process 41 holds another
// device, 42 has no readable descriptors, "self" and "net" are no processes.
TEST(PortTrouble, HoldersAreFoundThroughTheDescriptorsOfEveryProcess) {
  // The temporary folder serves as the /proc root handed to FindPortHolders.
  testing::TempDir proc;
  namespace fs = std::filesystem;
  const auto process = [&](const std::string& pid, const std::string& command) {
    fs::create_directories(proc / pid / "fd");
    std::ofstream(proc / pid / "comm") << command << "\n";
  };
  process("40", "minicom");
  // Descriptor 0 links to /dev/null, so it must not count as holding the port.
  fs::create_symlink("/dev/null", proc / "40" / "fd" / "0");
  fs::create_symlink("/dev/ttyUSB0", proc / "40" / "fd" / "5");
  process("41", "screen");
  fs::create_symlink("/dev/ttyUSB1", proc / "41" / "fd" / "3");
  // Process 42 has neither an fd folder nor a comm file, and the search must pass over it without
  // failing.
  fs::create_directories(proc / "42");
  // "self" links to the port as well, but it is not a numeric process id, so it must not appear
  // among the holders.
  process("self", "zrk71");
  fs::create_symlink("/dev/ttyUSB0", proc / "self" / "fd" / "3");
  fs::create_directories(proc / "net");

  const std::vector<PortHolder> holders = FindPortHolders("/dev/ttyUSB0", proc.path().string());
  // Only process 40 matches. Process 41's link to another device and every non-numeric entry are
  // excluded.
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0].ProcessId, 40);
  EXPECT_EQ(holders[0].Command, "minicom");
  EXPECT_TRUE(FindPortHolders("/dev/ttyS9", proc.path().string()).empty());
  // A /proc root that does not exist gives no holders, not an error.
  EXPECT_TRUE(FindPortHolders("/dev/ttyUSB0", (proc / "missing").string()).empty());
}
#endif

}  // namespace
}  // namespace zrk71
