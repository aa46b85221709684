/*
 * Answers prompts on a console: the answer callback decides when set, otherwise the first button
 * does; critical texts are kept as the last error, and only Ok prompts are printed.
 */
#include "link/console_prompt.h"

#include "base/fixed_text.h"

namespace zrk71 {

std::string ConsoleText(const std::string& text) {
  return TerminalText(text);
}

PromptAnswer ConsolePrompt::Ask(const std::string& text, const std::string& title,
                                PromptButtons buttons, PromptIcon icon) {
  const PromptAnswer chosen = answer ? answer(text, buttons) : FirstButtonAnswer(buttons);
  if (icon == PromptIcon::Critical) lastError_ = text;
  if (buttons == PromptButtons::Ok) {
    out_ << ConsoleText((title.empty() ? "" : title + ": ") + text) << '\n';
  }
  return chosen;
}

}  // namespace zrk71
