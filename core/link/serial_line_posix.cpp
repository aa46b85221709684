// The serial line on termios. The port is opened without blocking and locked for this process
// alone (TIOCEXCL and flock), as Qt's serial port does, so that a second program is refused.
#if !defined(_WIN32)

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "link/serial_line.h"

namespace zrk71 {

namespace {
constexpr speed_t kLineSpeed = B9600;
constexpr std::size_t kReadChunk = 4096;
// A frame of the protocol leaves in well under a second at 9600 baud; a line that takes no byte
// for this long is stuck.
constexpr int kSendStallMilliseconds = 2000;
}  // namespace

struct SerialLine::Handle {
  int fd = -1;
  bool failed = false;  // a write failed: the line is reported lost at the next poll
};

SerialLine::SerialLine(std::string port, const TextSource& texts, const PortSystem& system)
    : port_(std::move(port)), texts_(texts), system_(system), handle_(std::make_unique<Handle>()) {}

SerialLine::~SerialLine() {
  Close();
}

std::vector<SystemSerialPort> SystemSerialPorts() {
  std::vector<SystemSerialPort> ports;
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/dev", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.starts_with("ttyUSB") || name.starts_with("ttyACM")) ports.push_back({name, {}});
  }
  return ports;
}

std::string SerialLine::DevicePath(const std::string& port) {
  return port.starts_with('/') ? port : "/dev/" + port;
}

std::string SerialLine::Open() {
  if (IsOpen()) return {};
  const std::string path = DevicePath(port_);
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    SerialOpenFailure failure = SerialOpenFailure::Other;
    if (error == ENOENT || error == ENODEV || error == ENXIO || error == ENOTDIR) {
      failure = SerialOpenFailure::NotThere;
    } else if (error == EACCES || error == EPERM) {
      failure = SerialOpenFailure::NoPermission;
    } else if (error == EBUSY) {
      failure = SerialOpenFailure::Busy;
    }
    return SerialOpenFailureText(port_, failure, std::strerror(error), texts_, system_);
  }
  const auto refuse = [&](SerialOpenFailure failure, int error) {
    ::close(fd);
    return SerialOpenFailureText(port_, failure, std::strerror(error), texts_, system_);
  };
  termios line{};
  if (::tcgetattr(fd, &line) != 0) return refuse(SerialOpenFailure::Other, errno);
  if (::ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY) return refuse(SerialOpenFailure::Other, errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    return refuse(error == EWOULDBLOCK ? SerialOpenFailure::Busy : SerialOpenFailure::Other, error);
  }
  ::cfmakeraw(&line);
  line.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS | CSIZE);
  line.c_cflag |= CS8 | CLOCAL | CREAD;
  line.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  line.c_cc[VMIN] = 0;
  line.c_cc[VTIME] = 0;
  if (::cfsetispeed(&line, kLineSpeed) != 0 || ::cfsetospeed(&line, kLineSpeed) != 0 ||
      ::tcsetattr(fd, TCSANOW, &line) != 0) {
    return refuse(SerialOpenFailure::Other, errno);
  }
  ::tcflush(fd, TCIOFLUSH);
  handle_->fd = fd;
  handle_->failed = false;
  return {};
}

void SerialLine::Close() {
  if (handle_->fd >= 0) {
    ::close(handle_->fd);
    handle_->fd = -1;
  }
}

bool SerialLine::IsOpen() const {
  return handle_->fd >= 0;
}

bool SerialLine::Send(std::span<const std::uint8_t> frame) {
  std::size_t sent = 0;
  while (IsOpen() && sent < frame.size()) {
    const ssize_t written = ::write(handle_->fd, frame.data() + sent, frame.size() - sent);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{handle_->fd, POLLOUT, 0};
      if (::poll(&ready, 1, kSendStallMilliseconds) > 0 && (ready.revents & POLLOUT) != 0) continue;
    }
    // As Qt's serial port hands a write to the system and hears of a pulled cable afterwards,
    // the failure is told as a line that stopped working, at the next poll.
    handle_->failed = true;
    return true;
  }
  return IsOpen();
}

void SerialLine::DiscardInput() {
  if (IsOpen()) ::tcflush(handle_->fd, TCIFLUSH);
}

void SerialLine::Poll(std::chrono::milliseconds wait) {
  if (!IsOpen()) return;
  if (handle_->failed) {
    Lost();
    return;
  }
  pollfd ready{handle_->fd, POLLIN, 0};
  const int count = ::poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(0, wait.count())));
  if (count < 0) {
    if (errno != EINTR) Lost();
    return;
  }
  if (count == 0) return;
  if ((ready.revents & POLLIN) != 0) {
    std::uint8_t buffer[kReadChunk];
    const ssize_t got = ::read(handle_->fd, buffer, sizeof buffer);
    if (got > 0) {
      if (receiver_ != nullptr) receiver_->OnReceive(std::span(buffer, static_cast<std::size_t>(got)));
      return;
    }
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
  }
  // A hang-up, an error on the device or the end of its data: the cable went away.
  if ((ready.revents & (POLLHUP | POLLERR | POLLNVAL | POLLIN)) != 0) Lost();
}

}  // namespace zrk71

#endif
