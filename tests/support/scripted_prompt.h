#pragma once
// A UserPrompt that records every message and answers from a script.
#include <deque>
#include <string>
#include <vector>

#include "base/user_prompt.h"

namespace zrk71::testing {

struct ShownPrompt {
  std::string text;
  std::string title;
  PromptButtons buttons;
  PromptIcon icon;
};

class ScriptedPrompt : public UserPrompt {
 public:
  std::vector<ShownPrompt> shown;
  std::deque<PromptAnswer> answers;  // taken in order; when empty, the first button is chosen
  std::vector<std::vector<PromptCheck>> checksShown;  // the check boxes of each question with them
  std::deque<std::vector<bool>> checkAnswers;  // how the user leaves them; none: as shown

  std::vector<std::string> actionsShown;  // the second button of each message with one
  std::deque<bool> actionAnswers;         // whether the user chose it; none: OK

  bool ShowWithAction(const std::string& text, const std::string& action,
                      PromptIcon icon) override {
    actionsShown.push_back(action);
    Show(text, {}, icon);
    if (actionAnswers.empty()) return false;
    const bool chosen = actionAnswers.front();
    actionAnswers.pop_front();
    return chosen;
  }

  PromptAnswer AskWithChecks(const std::string& text, const std::string& title,
                             PromptButtons buttons, PromptIcon icon,
                             std::vector<PromptCheck>& checks) override {
    checksShown.push_back(checks);
    if (!checkAnswers.empty()) {
      const std::vector<bool> left = checkAnswers.front();
      checkAnswers.pop_front();
      for (std::size_t i = 0; i < checks.size() && i < left.size(); ++i) checks[i].checked = left[i];
    }
    return Ask(text, title, buttons, icon);
  }

  PromptAnswer Ask(const std::string& text, const std::string& title, PromptButtons buttons,
                   PromptIcon icon) override {
    shown.push_back({text, title, buttons, icon});
    if (!answers.empty()) {
      PromptAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    }
    return DefaultAnswer(buttons);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownPrompt& p : shown) texts.push_back(p.text);
    return texts;
  }

  static PromptAnswer DefaultAnswer(PromptButtons buttons) { return FirstButtonAnswer(buttons); }
};

}  // namespace zrk71::testing
