#pragma once
// A UserPrompt for the command-line programs: messages go to a stream, questions get the answer
// the command line gave (or their first button).
#include <functional>
#include <ostream>
#include <string>

#include "base/user_prompt.h"

namespace zrk71 {

class ConsolePrompt : public UserPrompt {
 public:
  explicit ConsolePrompt(std::ostream& out) : out_(out) {}
  // Decides the question's answer; unset: the first button.
  std::function<PromptAnswer(const std::string& text, PromptButtons buttons)> answer;

  PromptAnswer Ask(const std::string& text, const std::string& title, PromptButtons buttons,
                   PromptIcon icon) override;
  // The last message shown with an error icon.
  const std::string& lastError() const { return lastError_; }

 private:
  std::ostream& out_;
  std::string lastError_;
};

// The text for a terminal: CR LF and CR turned into plain line ends, control characters shown
// as \xHH and overlong lines cut (TerminalText).
std::string ConsoleText(const std::string& text);

}  // namespace zrk71
