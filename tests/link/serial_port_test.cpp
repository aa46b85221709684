// The Qt serial adapter's own rules: names, the port list and the messages for a port that
// cannot be opened.
#if ZRK71_WITH_SERIAL
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include <QEventLoop>
#include <QTimer>

#include "link_fakes.h"
#include "serial/port_list.h"
#include "serial/qt_link_timer.h"
#include "serial/qt_serial_failure.h"
#include "serial/serial_link_port.h"
#include "serial/virtual_radio_port.h"
#include "support/scripted_prompt.h"
#include "support/shipped_texts.h"
#include "support/test_files.h"

namespace zrk71 {
namespace {

// The COM cases show that the number comes after a COM prefix in either case, and that a bare
// "COM" or a name without that prefix gives 0. The two Label cases show a COM entry labelled by
// its name alone and the ttyUSB0 entry with its description in parentheses.
TEST(SerialPortTest, ComNumbersComeFromTheName) {
  EXPECT_EQ(ComPortNumber("COM12"), 12);
  EXPECT_EQ(ComPortNumber("com3"), 3);
  EXPECT_EQ(ComPortNumber("COM"), 0);
  EXPECT_EQ(ComPortNumber("ttyUSB0"), 0);
  const SerialPortEntry com{12, "COM12", "\\\\.\\COM12", "USB Serial"};
  EXPECT_EQ(com.Label(), "COM12");
  const SerialPortEntry usb{1, "ttyUSB0", "/dev/ttyUSB0", "CP2102 USB to UART"};
  EXPECT_EQ(usb.Label(), "ttyUSB0 (CP2102 USB to UART)");
}

TEST(SerialPortTest, PathsGivenAreListedAfterTheMachinePortsWhenTheyExist) {
  testing::TempDir dir;
  const QString present = QString::fromStdString((dir / "radio").string());
  // Opening the file for writing creates it empty, so the given path exists when the list is
  // built.
  QFile(present).open(QIODevice::WriteOnly);
  const QList<SerialPortEntry> ports = ListSerialPorts({present, "/dev/zrk71-not-there"});
  ASSERT_FALSE(ports.isEmpty());
  EXPECT_EQ(ports.back().name, present);
  // The given path is numbered as the last entry of the list: with three machine ports, for
  // example, it is entry 4 of 4.
  EXPECT_EQ(ports.back().number, static_cast<int>(ports.size()));
  for (const SerialPortEntry& port : ports) EXPECT_NE(port.name, "/dev/zrk71-not-there");
}

// A machine that tells nothing about its ports, or one where brltty is installed, the port
// belongs to dialout and minicom holds it.
class KnownPortSystem : public PortSystem {
 public:
  // One flag switches all three answers together, so a single test can check the plain messages
  // first and the detailed ones after.
  bool Knows = false;
  std::optional<PortOwnership> Ownership(const std::string&) const override {
    if (!Knows) return std::nullopt;
    return PortOwnership{"dialout", "ann", false, false};
  }
  std::vector<PortHolder> Holders(const std::string&) const override {
    if (!Knows) return {};
    return {{77, "minicom"}};
  }
  bool BrailleServiceInstalled() const override { return Knows; }
};

TEST(SerialPortTest, PortThatCannotOpenSaysWhatToDo) {
  const LanguageTexts& english = testing::ShippedTexts(Language::English);
  KnownPortSystem system;
  // The local lambda shadows the free function of the same name and binds the fake system, so each
  // check below passes only the name, the error, the reason and the texts.
  const auto OpenFailureText = [&](const QString& name, QSerialPort::SerialPortError error,
                                   const QString& reason, const TextSource& texts) {
    return zrk71::OpenFailureText(name, error, reason, texts, system);
  };
  EXPECT_EQ(OpenFailureText("ttyUSB7", QSerialPort::DeviceNotFoundError, {}, english),
            "The serial port ttyUSB7 is not there: check that the programming cable is plugged "
            "in, or choose another port.");
  // A device this user may use but cannot open is held by another program.
  EXPECT_EQ(OpenFailureText("/dev/null", QSerialPort::PermissionError, {}, english),
            "The serial port /dev/null is busy: another program holds it. Close that program and "
            "try again.");
  // For an error with no message of its own, the reason passed in follows "cannot be opened:".
  EXPECT_EQ(OpenFailureText("COM3", QSerialPort::UnknownError, "Bad things", english),
            "The serial port COM3 cannot be opened: Bad things");
  // With the Chinese texts the whole message changes language, and the port name is placed inside
  // it.
  EXPECT_EQ(OpenFailureText("ttyUSB7", QSerialPort::DeviceNotFoundError, {},
                            testing::ShippedTexts(Language::Chinese)),
            "串口 ttyUSB7 不存在：请检查编程线是否已插好，或选择其他端口。");
  // Opening a port that does not exist through the adapter gives the same not-there message as the
  // free function and leaves the port closed.
  SerialLinkPort port(english, nullptr, system);
  port.SetPortName("/dev/zrk71-not-there");
  EXPECT_EQ(port.Open(),
            "The serial port /dev/zrk71-not-there is not there: check that the programming "
            "cable is plugged in, or choose another port.");
  EXPECT_FALSE(port.IsOpen());

  // Where the system tells more, the messages say it.
  system.Knows = true;
  // With Knows on, the busy message names the holding program and its process number as given by
  // Holders.
  EXPECT_EQ(OpenFailureText("/dev/null", QSerialPort::PermissionError, {}, english),
            "The serial port /dev/null is busy: minicom (process 77) holds it. Close that program "
            "and try again.");
  // A find result of 0 checks that the message starts with the plain text and then goes on with a
  // brltty note, now that BrailleServiceInstalled answers true. The rest of the note is left
  // unchecked.
  EXPECT_EQ(port.Open().find("The serial port /dev/zrk71-not-there is not there: check that the "
                             "programming cable is plugged in, or choose another port. brltty"),
            0u);
  EXPECT_EQ(PortStoppedText("ttyUSB0", english, system).find(
                "The serial port ttyUSB0 stopped working: check that the programming cable is "
                "plugged in. brltty"),
            0u);
}

// The function-local statics create one QCoreApplication on the first call and keep it for the
// whole test program. Qt requires argc and argv to stay valid while the application exists, so
// they are static too.
QCoreApplication& Application() {
  static int argc = 1;
  static char name[] = "test_link";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
  return application;
}

// The in-process virtual radio on the event loop: a read, then a write of what was read.
TEST(VirtualRadioPortTest, ReadsAndWritesThroughTheEventLoop) {
  Application();
  VirtualRadio radio;
  // Every seventh byte gets 0xA5, so both offset 0 and offset 6510 (7 × 930) carry a mark for the
  // read to check.
  for (std::size_t i = 0; i < radio.memory.bytes.size(); i += 7) radio.memory[i] = 0xA5;
  const std::size_t usedMap = AreaOffset(ImageArea::ChannelUsedMap);
  // Clearing the 32 bytes of the used map removes the marks left by the fill, so that only bits 0
  // and 1 are set afterwards.
  std::fill_n(radio.memory.bytes.begin() + usedMap, 32, 0);
  radio.memory[usedMap] = 0x03;  // channels 1 and 2
  VirtualRadioPort port(radio, 0);
  RadioImage image;
  testing::FakeData data;
  testing::ScriptedPrompt prompt;
  testing::LinkTexts texts;
  testing::FakeProgress progress;
  testing::FakePassword password;
  QtLinkTimer timer;
  RadioTransfers transfers(port, timer, image, data, {prompt, texts, progress, password});
  QEventLoop loop;
  std::vector<bool> results;
  // Each transfer's end records its result and quits the loop, so each loop.exec() returns once
  // one transfer has finished.
  transfers.onEnded = [&](LinkMode, bool ok) {
    results.push_back(ok);
    loop.quit();
  };
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);  // a broken link fails, never hangs

  transfers.ReadFromRadio();
  loop.exec();
  ASSERT_EQ(results, std::vector<bool>{true});
  ASSERT_TRUE(data.acceptedImage);
  EXPECT_EQ(data.acceptedImage->bytes[0], 0xA5);
  EXPECT_EQ(data.acceptedImage->bytes[6510], 0xA5) << "in the scan bitmap block";

  // The image that was read becomes the data to send, with channels 0 and 1 marked present to
  // match the used map. Blanking the radio's memory means that any byte matching afterwards must
  // have been written.
  data.encoded = *data.acceptedImage;
  data.present.set(0).set(1);
  radio.memory = RadioImage{};
  transfers.WriteToRadio();
  loop.exec();
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  // std::mismatch returns the first position where the two differ, so a distance of
  // kRadioImageSize means that every byte matched.
  const auto [written, sent] = std::mismatch(radio.memory.bytes.begin(), radio.memory.bytes.end(),
                                             data.encoded.bytes.begin());
  EXPECT_EQ(written - radio.memory.bytes.begin(), static_cast<long>(kRadioImageSize))
      << "the radio holds what was sent";
}

}  // namespace
}  // namespace zrk71
#endif
