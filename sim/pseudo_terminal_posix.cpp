/*
 * Creates a raw pseudo-terminal pair and moves bytes through its master end. Open makes the
 * master, sets both ends raw, keeps the slave open and makes the master non-blocking. WaitAny then
 * polls the masters of several terminals with a microsecond timeout, after which Read takes
 * whatever has arrived without blocking and Write retries until every byte is out.
 */
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pseudo_terminal.h"

namespace zrk71::sim {

namespace {

class PosixPseudoTerminal : public PseudoTerminal {
 public:
  PosixPseudoTerminal(int master, int slave, std::string path)
      : master_(master), slave_(slave), path_(std::move(path)) {}
  ~PosixPseudoTerminal() override {
    close(slave_);
    close(master_);
  }
  const std::string& path() const override { return path_; }
  int master() const { return master_; }
  // The master is non-blocking, so EAGAIN, EINTR and EIO all count as nothing arrived and return
  // 0; only other errors give -1.
  long Read(unsigned char* buffer, unsigned long size) override {
    const ssize_t n = read(master_, buffer, size);
    if (n >= 0) return n;
    return errno == EAGAIN || errno == EINTR || errno == EIO ? 0 : -1;
  }
  bool Write(const unsigned char* bytes, unsigned long size) override {
    while (size > 0) {
      const ssize_t n = write(master_, bytes, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        // A full buffer on the non-blocking master gives EAGAIN; sleeping 200 µs and retrying
        // means Write returns only when all bytes are written or a hard error occurs.
        if (errno == EAGAIN) {
          usleep(200);
          continue;
        }
        return false;
      }
      bytes += n;
      size -= static_cast<unsigned long>(n);
    }
    return true;
  }

 private:
  int master_;
  int slave_;
  std::string path_;
};

}  // namespace

std::vector<bool> PseudoTerminal::WaitAny(const std::vector<PseudoTerminal*>& terminals,
                                          std::chrono::microseconds timeout) {
  std::vector<pollfd> watched;
  for (PseudoTerminal* terminal : terminals) {
    // The cast is unchecked, so every terminal must have come from Open.
    watched.push_back({static_cast<PosixPseudoTerminal*>(terminal)->master(), POLLIN, 0});
  }
  // Microseconds, not poll's milliseconds: bytes leave about every millisecond at 9600 baud.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
  // Splits the timeout for ppoll: 1500 µs gives 0 s and a 1500 µs remainder, times 1000 is 1500000
  // ns.
  const timespec wait{static_cast<time_t>(seconds.count()),
                      static_cast<long>((timeout - seconds).count() * 1000)};
  const int ready = ppoll(watched.data(), watched.size(), &wait, nullptr);
  std::vector<bool> readable(terminals.size(), false);
  // If ppoll fails or times out, ready is not positive and every entry stays false.
  for (std::size_t i = 0; i < watched.size() && ready > 0; ++i) {
    readable[i] = (watched[i].revents & POLLIN) != 0;
  }
  return readable;
}

std::unique_ptr<PseudoTerminal> PseudoTerminal::Open(std::string& error) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
    if (master >= 0) close(master);
    return nullptr;
  }
  // Raw before any program opens the other end, or its echo and line editing would garble the
  // traffic.
  termios settings{};
  tcgetattr(master, &settings);
  cfmakeraw(&settings);
  tcsetattr(master, TCSANOW, &settings);
  const std::string path = ptsname(master);
  // Holding the other end open keeps reads from failing while no program has it.
  const int slave = open(path.c_str(), O_RDWR | O_NOCTTY);
  if (slave < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    close(master);
    return nullptr;
  }
  tcgetattr(slave, &settings);
  cfmakeraw(&settings);
  tcsetattr(slave, TCSANOW, &settings);
  // Set last, so Read returns at once when nothing is waiting.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  return std::make_unique<PosixPseudoTerminal>(master, slave, path);
}

}  // namespace zrk71::sim
