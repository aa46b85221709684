// zrk71-cli: reads and writes a ZR-K71TAX radio and converts its files from the command line.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli_support.h"
#include "editors/frequency.h"
#include "editors/tones.h"
#include "image/fixed_text.h"
#include "image/new_data.h"
#include "link/image_file.h"
#include "link/virtual_radio.h"
#include "link/workspace_transfer.h"

namespace {

using namespace zrk71;
using namespace zrk71::cli;

constexpr const char* kUsage = R"(Usage: zrk71-cli COMMAND [arguments]
Reads and writes a ZR-K71TAX radio through its programming cable, and converts its files.

Radio commands (PORT is a port name such as ttyUSB0 or COM3, a path such as /dev/pts/3, or
"virtual" for the window's virtual radio inside the tool, at 9600 baud: named channels in
both bands, a communication book and 5-tone calls; what is written to it ends with the tool):
  read  --port PORT -o FILE.dat [--password PW] [--retries N]
                     read the radio into a data file, as the window's read does
  write --port PORT FILE.dat [--password PW] [--retries N]
                     write a data file to the radio
  info  --port PORT  read the radio's information block and print its fields
  ports              list the serial ports

File commands:
  show FILE.dat                  print the channel list, one line per channel, tab-separated:
                                 number, receive, transmit, name, bandwidth, scan, power,
                                 decode, encode, optional signalling
  image FILE.dat -o IMAGE.bin    encode a data file into the 12960-byte image a write sends
  decode IMAGE.bin -o FILE.dat [--band N]
                                 decode an image into a data file, as after a read

Options:
  --password PW   the radio's password, when it has one
  --retries N     how often to try again when the radio does not answer (default 2)
  --help          this text

Progress and messages go to stderr. The exit status is 0 on success, 1 when the command failed
and 2 for a command line that is not understood.
)";

bool Parse(int argc, char** argv, CommandLine& line, std::string& error) {
  static const char* const kValued[] = {"--port", "-o", "--password", "--retries", "--band"};
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const bool valued = std::any_of(std::begin(kValued), std::end(kValued),
                                    [&](const char* name) { return word == name; });
    if (valued) {
      if (i + 1 >= argc) {
        error = "option " + word + " needs a value";
        return false;
      }
      line.options[word] = argv[++i];
    } else if (word.size() > 1 && word[0] == '-') {
      error = "unknown option \"" + word + "\"";
      return false;
    } else if (line.command.empty()) {
      line.command = word;
    } else {
      line.arguments.push_back(word);
    }
  }
  for (const char* number : {"--retries", "--band"}) {
    const std::string text = line.Option(number, "0");
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
      error = std::string("option ") + number + " needs a whole number, not \"" + text + "\"";
      return false;
    }
  }
  return true;
}

// The one file argument and the -o output a file command needs.
bool FileArguments(const CommandLine& line, bool needsOutput, std::string& error) {
  if (line.arguments.size() != 1) {
    error = line.command + " needs one input file";
    return false;
  }
  if (needsOutput && !line.Has("-o")) {
    error = line.command + " needs an output file: -o FILE";
    return false;
  }
  return true;
}

int Show(const CommandLine& line, const std::filesystem::path& programFolder) {
  ConsolePrompt prompt(std::cerr);
  Workspace workspace;
  if (!OpenDataFileAt(workspace, line.arguments[0], prompt)) return kExitFailed;
  const CliTexts texts(programFolder);
  ChannelTable& table = workspace.Data.Channels;
  const int count = std::clamp<int>(table.ChannelCount, 0, kChannelTableSize);
  std::vector<ChannelRecord*> channels;
  for (int i = 0; i < count; ++i) channels.push_back(&table.records[static_cast<std::size_t>(i)]);
  std::stable_sort(
      channels.begin(), channels.end(),
      [](const ChannelRecord* a, const ChannelRecord* b) { return a->Number < b->Number; });
  for (ChannelRecord* record : channels) {
    const std::vector<std::string> cells{
        ChannelListLabel(record->Number),
        StoredToFrequency(FixedView(record->RxFreq), prompt),
        TxDisplayText(*record, prompt),
        TrimFixed(record->Name),
        ChoiceText("WN", record->Bandwidth, texts),
        ChoiceText("Scan", record->ScanAdd, texts),
        ChoiceText("Power", record->Power, texts),
        ToneText(ToneKind::Decode, *record, texts),
        ToneText(ToneKind::Encode, *record, texts),
        ToneText(ToneKind::OptSig, *record, texts),
    };
    for (std::size_t i = 0; i < cells.size(); ++i) std::cout << (i ? "\t" : "") << cells[i];
    std::cout << '\n';
  }
  return kExitOk;
}

int Image(const CommandLine& line) {
  ConsolePrompt prompt(std::cerr);
  Workspace workspace;
  RadioImage image;
  if (!OpenDataFileAt(workspace, line.arguments[0], prompt)) return kExitFailed;
  if (!EncodeWorkspaceImage(workspace, image, prompt)) return kExitFailed;
  if (!WriteImageFile(line.Option("-o"), image)) {
    std::cerr << "zrk71-cli: cannot write " << line.Option("-o") << '\n';
    return kExitFailed;
  }
  return kExitOk;
}

int Decode(const CommandLine& line, const std::filesystem::path& programFolder) {
  std::optional<RadioImage> image = ReadImageFile(line.arguments[0]);
  if (!image) {
    std::cerr << "zrk71-cli: " << line.arguments[0] << " is not a 12960-byte memory image\n";
    return kExitFailed;
  }
  const int band = std::stoi(line.Option("--band", "0"));
  if (BandTextForCode(band).empty()) {
    std::cerr << "zrk71-cli: the band code is 0 or 1\n";
    return kExitUsage;
  }
  ConsolePrompt prompt(std::cerr);
  Workspace workspace;
  NewData(workspace, programFolder);
  WorkspaceTransfer data(workspace);
  RadioIdentity radio = kThisRadio;
  radio.bandCode = band;
  data.AcceptRead(*image, radio);
  workspace.CurrentFilePath = line.Option("-o");
  return SaveDataFile(workspace, prompt, Language::English) ? kExitOk : kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  std::string error;
  const bool parsed = Parse(argc, argv, line, error);
  if (argc < 2 || line.command == "help" || std::any_of(argv + 1, argv + argc, [](const char* a) {
        return std::strcmp(a, "--help") == 0;
      })) {
    std::cout << kUsage;
    return kExitOk;
  }
  if (!parsed) {
    std::cerr << "zrk71-cli: " << error << " (try --help)\n";
    return kExitUsage;
  }
  const std::filesystem::path programFolder = ProgramFolder(argv[0]);
  const std::string& command = line.command;
  if (command == "read" || command == "write" || command == "info") {
    return RunRadioCommand(line, programFolder);
  }
  if (command == "ports") return ListPorts(line);
  if (command == "show" || command == "image" || command == "decode") {
    if (!FileArguments(line, command != "show", error)) {
      std::cerr << "zrk71-cli: " << error << " (try --help)\n";
      return kExitUsage;
    }
    if (command == "show") return Show(line, programFolder);
    if (command == "image") return Image(line);
    return Decode(line, programFolder);
  }
  std::cerr << "zrk71-cli: unknown command \"" << command << "\" (try --help)\n";
  return kExitUsage;
}
