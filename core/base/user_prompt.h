#pragma once
// The core reaches the user only through these interfaces; the window binds them to message
// boxes, the command-line tool to its terminal, the tests to a scripted fake.
#include <string>

namespace zrk71 {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptIcon { None, Information, Warning, Critical, Question };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

// The answer of a box's first button: OK, Yes or Retry.
constexpr PromptAnswer FirstButtonAnswer(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok:
    case PromptButtons::OkCancel:
      return PromptAnswer::Ok;
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
      return PromptAnswer::Yes;
    case PromptButtons::RetryCancel:
      return PromptAnswer::Retry;
  }
  return PromptAnswer::Ok;
}

class UserPrompt {
 public:
  virtual ~UserPrompt() = default;
  // Shows a message box and returns the button the user chose.
  virtual PromptAnswer Ask(const std::string& text, const std::string& title, PromptButtons buttons,
                           PromptIcon icon) = 0;

  // An OK-only message.
  void Show(const std::string& text, const std::string& title = {},
            PromptIcon icon = PromptIcon::Information) {
    Ask(text, title, PromptButtons::Ok, icon);
  }
};

}  // namespace zrk71
