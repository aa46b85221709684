/*
 * Turns port failures into the user's messages: each open-failure kind picks its text, filled with
 * the port name and the system's words, and the missing, permission and busy kinds go through the
 * port-trouble helpers that add what `system` can tell. A line lost while open is closed before
 * its receiver hears of it.
 */
#include "link/serial_line.h"

#include "link/link_texts.h"

namespace zrk71 {

std::string SerialOpenFailureText(const std::string& port, SerialOpenFailure failure,
                                  const std::string& systemText, const TextSource& texts,
                                  const PortSystem& system) {
  // Each text gets the same fills, the port name first and the system's words second.
  const auto text = [&](int id) { return FillText(texts.LookupText(id), {port, systemText}); };
  switch (failure) {
    case SerialOpenFailure::NotThere:
      return VanishedMessage(text(kTextPortNotThere), system, texts);
    case SerialOpenFailure::NoPermission:
      return PermissionMessage(port, text(kTextPortNoPermission), system, texts);
    case SerialOpenFailure::Busy:
      return BusyMessage(port, text(kTextPortBusy), system, texts);
    case SerialOpenFailure::AlreadyOpen:
      return text(kTextPortAlreadyOpen);
    case SerialOpenFailure::Other:
      // Other, and any value outside the enum, falls through to the general cannot-open text.
      break;
  }
  return text(kTextPortCannotOpen);
}

std::string SerialStoppedText(const std::string& port, const TextSource& texts,
                              const PortSystem& system) {
  // A cable that keeps vanishing is what brltty does to CH340 and CP210x cables.
  return VanishedMessage(FillText(texts.LookupText(kTextPortStopped), {port}), system, texts);
}

void SerialLine::Lost() {
  // A port already closed returns here, so a failure seen again after closing is not reported
  // twice.
  if (!IsOpen()) return;
  Close();
  // The port is closed before the receiver is told, so it never sees this line still open.
  if (receiver_ != nullptr) receiver_->OnPortLost(SerialStoppedText(port_, texts_, system_));
}

}  // namespace zrk71
