// The serial line on the Win32 communications functions: the port opened for this process
// alone, reads that return what has come within the wait, and writes that give up when the
// line stalls.
#if defined(_WIN32)

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "link/serial_line.h"

namespace zrk71 {

namespace {
constexpr DWORD kLineBaud = CBR_9600;
constexpr DWORD kReadChunk = 4096;
// A frame of the protocol leaves in well under a second at 9600 baud; a line that takes it no
// faster than this is stuck.
constexpr DWORD kSendStallMilliseconds = 2000;

// The system's words for an error, on one line.
std::string SystemText(DWORD error) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text = length > 0 && buffer != nullptr ? std::string(buffer, length)
                                                     : "error " + std::to_string(error);
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                           text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

SerialOpenFailure FailureOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_DEV_NOT_EXIST:
      return SerialOpenFailure::NotThere;
    // Windows answers "access denied" for a COM port that another program has open.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return SerialOpenFailure::Busy;
    default:
      return SerialOpenFailure::Other;
  }
}

// Reads return what has come at once, or wait for the first byte up to `readWait` milliseconds;
// writes give up when the line stalls.
bool SetLineTimeouts(HANDLE port, DWORD readWait) {
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
  timeouts.ReadTotalTimeoutConstant = readWait;
  timeouts.WriteTotalTimeoutConstant = kSendStallMilliseconds;
  return SetCommTimeouts(port, &timeouts) != 0;
}
}  // namespace

struct SerialLine::Handle {
  HANDLE port = INVALID_HANDLE_VALUE;
  HANDLE claim = nullptr;     // this program's claim on the port, seen by its other copies
  DWORD readWait = MAXDWORD;  // the read timeout set last, in milliseconds
  bool failed = false;        // a write failed: the line is reported lost at the next poll
};

namespace {
// The name of the claim on a port that every copy of the program (window or tool) takes: the
// drivers of real COM ports refuse a second opener, but not every layer below does (Wine's).
std::string ClaimName(const std::string& port) {
  std::string name = "Local\\ZR-K71TAX serial port ";
  for (const char c : port) {
    name += c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}
}  // namespace

SerialLine::SerialLine(std::string port, const TextSource& texts, const PortSystem& system)
    : port_(std::move(port)), texts_(texts), system_(system), handle_(std::make_unique<Handle>()) {}

SerialLine::~SerialLine() {
  Close();
}

std::vector<SystemSerialPort> SystemSerialPorts() {
  std::vector<SystemSerialPort> ports;
  HKEY map = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &map) !=
      ERROR_SUCCESS) {
    return ports;
  }
  for (DWORD index = 0;; ++index) {
    char device[256];
    DWORD deviceSize = sizeof device;
    char name[256];
    DWORD nameSize = sizeof name;
    DWORD type = 0;
    if (RegEnumValueA(map, index, device, &deviceSize, nullptr, &type,
                      reinterpret_cast<BYTE*>(name), &nameSize) != ERROR_SUCCESS) {
      break;
    }
    if (type != REG_SZ || nameSize == 0) continue;
    ports.push_back({std::string(name, strnlen(name, nameSize)), std::string(device, deviceSize)});
  }
  RegCloseKey(map);
  return ports;
}

std::string SerialLine::DevicePath(const std::string& port) {
  // "\\.\" reaches COM10 and above, which the plain name does not.
  return port.starts_with("\\\\") ? port : "\\\\.\\" + port;
}

std::string SerialLine::Open() {
  if (IsOpen()) return {};
  const std::string path = DevicePath(port_);
  HANDLE claim = CreateMutexA(nullptr, FALSE, ClaimName(path).c_str());
  if (claim != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(claim);
    return SerialOpenFailureText(port_, SerialOpenFailure::Busy, SystemText(ERROR_ACCESS_DENIED),
                                 texts_, system_);
  }
  HANDLE port = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (port == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (claim != nullptr) CloseHandle(claim);
    return SerialOpenFailureText(port_, FailureOf(error), SystemText(error), texts_, system_);
  }
  DCB line{};
  line.DCBlength = sizeof line;
  constexpr DWORD kFirstReadWait = 1;
  bool set = GetCommState(port, &line) != 0;
  if (set) {
    line.BaudRate = kLineBaud;
    line.ByteSize = 8;
    line.Parity = NOPARITY;
    line.StopBits = ONESTOPBIT;
    line.fBinary = TRUE;
    line.fParity = FALSE;
    line.fOutxCtsFlow = FALSE;
    line.fOutxDsrFlow = FALSE;
    line.fDsrSensitivity = FALSE;
    line.fOutX = FALSE;
    line.fInX = FALSE;
    line.fErrorChar = FALSE;
    line.fNull = FALSE;
    line.fAbortOnError = FALSE;
    // The cables draw their power from DTR and RTS, which a serial port on Linux raises too.
    line.fDtrControl = DTR_CONTROL_ENABLE;
    line.fRtsControl = RTS_CONTROL_ENABLE;
    set = SetCommState(port, &line) != 0;
  }
  set = set && SetLineTimeouts(port, kFirstReadWait);
  if (!set) {
    const DWORD error = GetLastError();
    CloseHandle(port);
    if (claim != nullptr) CloseHandle(claim);
    return SerialOpenFailureText(port_, SerialOpenFailure::Other, SystemText(error), texts_, system_);
  }
  PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
  handle_->port = port;
  handle_->claim = claim;
  handle_->failed = false;
  handle_->readWait = kFirstReadWait;
  return {};
}

void SerialLine::Close() {
  if (handle_->port != INVALID_HANDLE_VALUE) {
    CloseHandle(handle_->port);
    handle_->port = INVALID_HANDLE_VALUE;
  }
  if (handle_->claim != nullptr) {
    CloseHandle(handle_->claim);
    handle_->claim = nullptr;
  }
}

bool SerialLine::IsOpen() const {
  return handle_->port != INVALID_HANDLE_VALUE;
}

bool SerialLine::Send(std::span<const std::uint8_t> frame) {
  if (!IsOpen()) return false;
  std::size_t sent = 0;
  while (sent < frame.size()) {
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(frame.size() - sent, kReadChunk));
    if (WriteFile(handle_->port, frame.data() + sent, size, &written, nullptr) == 0 || written == 0) {
      // As the serial layer on Linux hands a write to the system and hears of a pulled cable
      // afterwards, the failure is told as a line that stopped working, at the next poll.
      handle_->failed = true;
      return true;
    }
    sent += written;
  }
  return true;
}

void SerialLine::DiscardInput() {
  if (IsOpen()) PurgeComm(handle_->port, PURGE_RXCLEAR);
}

void SerialLine::Poll(std::chrono::milliseconds wait) {
  if (!IsOpen()) return;
  if (handle_->failed) {
    Lost();
    return;
  }
  const DWORD waitMs = static_cast<DWORD>(std::clamp<std::int64_t>(wait.count(), 1, 60'000));
  if (waitMs != handle_->readWait) {
    if (!SetLineTimeouts(handle_->port, waitMs)) {
      Lost();
      return;
    }
    handle_->readWait = waitMs;
  }
  std::uint8_t buffer[kReadChunk];
  DWORD got = 0;
  if (ReadFile(handle_->port, buffer, kReadChunk, &got, nullptr) == 0) {
    // A cable pulled out: the driver fails every call on the port from then on.
    Lost();
    return;
  }
  if (got > 0 && receiver_ != nullptr) receiver_->OnReceive(std::span(buffer, got));
}

}  // namespace zrk71

#endif
