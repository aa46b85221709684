#pragma once
// zrk71-cli print: the printout of a data file as a PDF, painted offscreen by the same code as
// the window's Print, Print Preview and Export PDF. Built only with Qt.
#include <filesystem>
#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace zrk71::cli {

struct PrintCommand {
  std::string input;
  std::string output;
  bool card = false;
  std::string cardSize = "pocket";
  std::string channels;  // "1-40,45"; empty: every channel
  std::string columns;   // "number,name,rx"; empty: the default columns
  std::string paper = "A4";
  std::string orientation = "portrait";
  bool settings = false;
  std::string language = "en";
};

// Adds the command and its options; returns it.
CLI::App* AddPrintCommand(CLI::App& app, PrintCommand& command);
int RunPrint(const PrintCommand& command, const std::filesystem::path& programFolder);

}  // namespace zrk71::cli
