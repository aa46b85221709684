#pragma once
// The core reaches the user only through these interfaces; the window binds them to message
// boxes, the command-line tool to its terminal, the tests to a scripted fake.
#include <string>

namespace zrk71 {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptIcon { None, Information, Warning, Critical, Question };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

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
