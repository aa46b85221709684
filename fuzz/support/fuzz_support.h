#pragma once
// What every fuzz target shares: the check that stops on a broken promise, a prompt that records
// what it was asked, and a scratch folder for the readers that take a path.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/user_prompt.h"

namespace zrk71::fuzz {

// A promise the code under test broke: reported like a sanitizer finding, so that libFuzzer
// keeps the input and the replay fails.
[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
  std::abort();
}

#define FUZZ_REQUIRE(condition) \
  ((condition) ? static_cast<void>(0) : ::zrk71::fuzz::Broken(#condition, __FILE__, __LINE__))

// Records every message and answers with the first button.
class RecordingPrompt : public UserPrompt {
 public:
  std::vector<std::string> texts;
  PromptAnswer Ask(const std::string& text, const std::string&, PromptButtons buttons,
                   PromptIcon) override {
    texts.push_back(text);
    return FirstButtonAnswer(buttons);
  }
};

// A folder of this process under the system's temporary folder, removed at exit.
const std::filesystem::path& ScratchFolder();
// Writes the bytes to `name` inside the scratch folder (creating folders) and returns its path.
std::filesystem::path WriteScratchFile(const std::filesystem::path& name,
                                       std::span<const std::uint8_t> bytes);

}  // namespace zrk71::fuzz
