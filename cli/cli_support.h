#pragma once
// What the commands of zrk71-cli share: the parsed command line, the English texts, the
// program folder and the progress and password faces of a transfer on a terminal.
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/language_texts.h"
#include "link/console_prompt.h"
#include "link/program_folder.h"
#include "link/radio_transfers.h"

namespace zrk71::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct CommandLine {
  std::string command;
  std::vector<std::string> arguments;          // the words that are no option
  std::map<std::string, std::string> options;  // "--port" -> "/dev/ttyUSB0"
  std::string Option(const std::string& name, const std::string& fallback = {}) const {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
  }
  bool Has(const std::string& name) const { return options.count(name) > 0; }
};

// English language texts from the program folder; the link's own English wording where the
// language file has none.
class CliTexts : public TextSource {
 public:
  explicit CliTexts(const std::filesystem::path& programFolder)
      : file_(programFolder, Language::English) {}
  Language ActiveLanguage() const override { return Language::English; }
  std::string LookupText(int id) const override {
    std::string text = file_.LookupText(id);
    return text.empty() ? EnglishLinkText(id) : text;
  }
  std::string LookupSectionText(std::string_view section, int id) const override {
    std::string text = file_.LookupSectionText(section, id);
    return text.empty() ? EnglishLinkText(id) : text;
  }

 private:
  LanguageTexts file_;
};

// Progress as "Read data from radio: 42%" on one line of stderr.
class StderrProgress : public TransferProgress {
 public:
  void Open(const std::string& title, const std::string& label,
            const std::function<void()>& start) override {
    title_ = title;
    (void)label;
    SetProgressValue(0);
    start();
  }
  void SetProgressValue(int percent) override {
    std::cerr << '\r' << title_ << ": " << percent << '%' << std::flush;
  }
  void Close() override { std::cerr << '\n'; }

 private:
  std::string title_;
};

// The password dialog answered by --password.
class OptionPassword : public PasswordDialog {
 public:
  explicit OptionPassword(std::optional<std::string> password) : password_(std::move(password)) {}
  std::optional<std::string> AskPassword(const std::string&) override {
    if (!password_) std::cerr << "The radio has a password: give it with --password.\n";
    return password_;
  }

 private:
  std::optional<std::string> password_;
};

// read, write and info over a serial port; ports lists them.
int RunRadioCommand(const CommandLine& line, const std::filesystem::path& programFolder);
int ListPorts(const CommandLine& line);

}  // namespace zrk71::cli
