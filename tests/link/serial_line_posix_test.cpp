// The serial line on termios, against a pseudo-terminal: bytes both ways, the messages of a port
// that is not there or that another program holds, and a line that goes away while open.
#include "link/serial_line.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "link_fakes.h"

namespace zrk71 {
namespace {

// Tells nothing about the machine, so that the messages are the plain ones.
class SilentPortSystem : public PortSystem {
 public:
  std::optional<PortOwnership> Ownership(const std::string&) const override { return std::nullopt; }
  std::vector<PortHolder> Holders(const std::string&) const override { return {}; }
  bool BrailleServiceInstalled() const override { return false; }
};

class Receiver : public LinkReceiver {
 public:
  Bytes received;
  std::string lost;
  void OnReceive(std::span<const std::uint8_t> bytes) override {
    received.insert(received.end(), bytes.begin(), bytes.end());
  }
  void OnPortLost(const std::string& reason) override { lost = reason; }
};

// The far end of a pseudo-terminal, as the radio's side of the cable.
struct Pty {
  int master = -1;
  std::string path;
  Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    path = ::ptsname(master);
  }
  ~Pty() {
    if (master >= 0) ::close(master);
  }
};

struct LineSetup {
  const LanguageTexts& texts = testing::ShippedTexts(Language::English);
  SilentPortSystem system;
  Receiver receiver;
};

TEST(SerialLinePosixTest, BytesGoBothWaysAtTheLineSettings) {
  Pty pty;
  ASSERT_FALSE(pty.path.empty());
  LineSetup s;
  SerialLine line(pty.path, s.texts, s.system);
  line.SetReceiver(&s.receiver);
  ASSERT_EQ(line.Open(), "");
  const Bytes frame{0x02, 0x50, 0x00, 0xFF, 0x0D};
  ASSERT_TRUE(line.Send(frame));
  Bytes arrived(frame.size());
  ASSERT_EQ(::read(pty.master, arrived.data(), arrived.size()), ssize_t(frame.size()));
  EXPECT_EQ(arrived, frame);  // raw: no byte changed or dropped by the terminal layer
  const Bytes reply{0x06, 0x11, 0x13, 0x0A};
  ASSERT_EQ(::write(pty.master, reply.data(), reply.size()), ssize_t(reply.size()));
  for (int turn = 0; turn < 20 && s.receiver.received.size() < reply.size(); ++turn) {
    line.Poll(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(s.receiver.received, reply);
}

TEST(SerialLinePosixTest, PortsThatCannotBeOpenedSayWhy) {
  Pty pty;
  ASSERT_FALSE(pty.path.empty());
  LineSetup s;
  SerialLine first(pty.path, s.texts, s.system);
  ASSERT_EQ(first.Open(), "");
  SerialLine second(pty.path, s.texts, s.system);
  EXPECT_EQ(second.Open(), "The serial port " + pty.path +
                               " is busy: another program holds it. Close that program and try again.");
  EXPECT_FALSE(second.IsOpen());
  SerialLine missing("/dev/zrk71-no-such-port", s.texts, s.system);
  EXPECT_EQ(missing.Open(),
            "The serial port /dev/zrk71-no-such-port is not there: check that the programming "
            "cable is plugged in, or choose another port.");
  EXPECT_EQ(SerialLine::DevicePath("ttyUSB0"), "/dev/ttyUSB0");
}

TEST(SerialLinePosixTest, ALineThatGoesAwayIsReportedOnceAndClosed) {
  LineSetup s;
  auto pty = std::make_unique<Pty>();
  SerialLine line(pty->path, s.texts, s.system);
  line.SetReceiver(&s.receiver);
  ASSERT_EQ(line.Open(), "");
  pty.reset();  // the cable pulled
  for (int turn = 0; turn < 20 && line.IsOpen(); ++turn) line.Poll(std::chrono::milliseconds(50));
  EXPECT_FALSE(line.IsOpen());
  EXPECT_NE(s.receiver.lost.find("stopped working: check that the programming cable is plugged in"),
            std::string::npos)
      << s.receiver.lost;
  EXPECT_FALSE(line.Send(Bytes{1}));
}

}  // namespace
}  // namespace zrk71
