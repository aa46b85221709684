#include "link/console_prompt.h"

namespace zrk71 {

std::string ConsoleText(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      plain.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      plain.push_back(text[i]);
    }
  }
  return plain;
}

PromptAnswer ConsolePrompt::Ask(const std::string& text, const std::string& title,
                                PromptButtons buttons, PromptIcon icon) {
  const PromptAnswer chosen = answer ? answer(text, buttons) : FirstButtonAnswer(buttons);
  if (icon == PromptIcon::Critical) lastError_ = text;
  if (buttons == PromptButtons::Ok) {
    out_ << (title.empty() ? "" : title + ": ") << ConsoleText(text) << '\n';
  }
  return chosen;
}

}  // namespace zrk71
