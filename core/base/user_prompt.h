#pragma once
// The core reaches the user only through these interfaces; the window binds them to message
// boxes, the command-line tool to its terminal, the tests to a scripted fake.
#include <string>
#include <vector>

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

// A check box under a question: shown as `checked`, and left as the user left it.
struct PromptCheck {
  std::string text;
  bool checked = false;
};

class UserPrompt {
 public:
  virtual ~UserPrompt() = default;
  // Shows a message box and returns the button the user chose.
  virtual PromptAnswer Ask(const std::string& text, const std::string& title, PromptButtons buttons,
                           PromptIcon icon) = 0;
  // As Ask, with check boxes under the text. A prompt that shows none (the command line) asks
  // as Ask and leaves them as they are.
  virtual PromptAnswer AskWithChecks(const std::string& text, const std::string& title,
                                     PromptButtons buttons, PromptIcon icon,
                                     std::vector<PromptCheck>& checks) {
    (void)checks;
    return Ask(text, title, buttons, icon);
  }

  // An OK message with a second button that leads on from it (named `action`, such as
  // "Restore Backup..."): true when the user chose that button. A prompt that has no buttons
  // (the command line) shows the message and answers false.
  virtual bool ShowWithAction(const std::string& text, const std::string& action,
                              PromptIcon icon) {
    (void)action;
    Show(text, {}, icon);
    return false;
  }

  // An OK-only message.
  void Show(const std::string& text, const std::string& title = {},
            PromptIcon icon = PromptIcon::Information) {
    Ask(text, title, PromptButtons::Ok, icon);
  }
};

}  // namespace zrk71
