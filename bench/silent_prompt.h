#pragma once
// Benchmarks time the codecs, not the user: every message is answered with its first button.
#include <string>

#include "base/user_prompt.h"

namespace zrk71 {

class SilentPrompt : public UserPrompt {
 public:
  PromptAnswer Ask(const std::string&, const std::string&, PromptButtons buttons,
                   PromptIcon) override {
    return FirstButtonAnswer(buttons);
  }
};

}  // namespace zrk71
