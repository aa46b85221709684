// zrk71-cli: reads and writes a ZR-K71TAX radio and converts its files from the command line.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstring>
#include <iostream>

#include "cli_support.h"
#include "editors/channel_csv.h"
#include "editors/channel_list.h"
#include "editors/frequency.h"
#include "editors/roger_beep_sound.h"
#include "records/channel_texts.h"
#include "base/fixed_text.h"
#include "document/new_data.h"
#include "document/image_file.h"
#include "text/configuration_merge.h"
#include "text/configuration_text.h"
#include "app/port_choice.h"
#include "document/data_file.h"
#include "editors/configuration_diff.h"
#include "image/radio_image.h"
#include "link/console_prompt.h"
#include "link/virtual_radio.h"
#include "link/workspace_transfer.h"
#ifdef ZRK71_WITH_PRINT
#include "print_command.h"
#endif

namespace {

using namespace zrk71;
using namespace zrk71::cli;

// The description shown at the top of the tool's help.
constexpr const char* kAbout =
    "Reads and writes a ZR-K71TAX radio through its programming cable, and converts its files.";

// The port footer shared by the radio commands, diff, merge and the main help. The leading newline
// parts it from the option list.
constexpr const char* kPorts = R"(
PORT is a port name from "ports" (ttyUSB0, COM3), a path (/dev/ttyUSB0, /dev/pts/3), or
"virtual" for the window's virtual radio inside the tool, at 9600 baud: named channels in both
bands, a communication book and 5-tone calls; what is written to it ends with the tool.)";

// Shown only in the main help's footer, after kPorts.
constexpr const char* kExitStatus = R"(
An output (-o) "-" is stdout; a device, a FIFO or /dev/stdout is written to as a stream, never
replaced. "zrk71-cli COMMAND --help" describes a command. Progress and messages go to stderr. The exit
status is 0 on success, 1 when the command failed and 2 for a command line that is not
understood.)";

constexpr const char* kShowColumns = R"(
The columns: number, receive, transmit, name, bandwidth, scan, power, decode, encode, optional
signalling.)";

constexpr const char* kCsvImport = R"(
Columns are read by their header names (Location, Name, Frequency, Duplex, Offset, Tone,
rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode, CrossMode, Mode, TStep, Skip, Power);
docs/csv.md gives the mapping. Each row is imported, adjusted or refused, with its reason. The
exit status is 1 when the file cannot be read or no row can be imported.)";

constexpr const char* kIdentity = R"(
Identity values (--set KEY=VALUE, and the columns of --per-radio beside "port"): dtmf.id (up to
5 digits; the radio sends the first 3), five-tone.self-id (5 digits), power-on-text (up to 7
letters, digits, "-" or blanks).
They are checked before any port is opened; the codes that carry the old ID follow the new one,
as in the editors. The exit status is 0 only when every radio succeeded.)";

// The upper bound of --retries, matching the "0 to 99" of its help text.
constexpr int kMaxRetries = 99;

// The channel list, one tab-separated line per channel in the order of their numbers.
int Show(const std::string& dataFile, const std::filesystem::path& programFolder) {
  Workspace workspace;
  if (!OpenInputFile(workspace, dataFile)) return kExitFailed;
  ConsolePrompt prompt(std::cerr);
  const CliTexts texts(programFolder);
  ChannelTable& table = workspace.Data.Channels;
  // A damaged channel count is clamped into 0..kChannelTableSize, so the loop below never indexes
  // outside records.
  const int count = std::clamp<int>(table.ChannelCount, 0, kChannelTableSize);
  std::vector<ChannelRecord*> channels;
  // Pointers are sorted instead of the records themselves, so the workspace stays as it was
  // loaded.
  for (int i = 0; i < count; ++i) channels.push_back(&table.records[static_cast<std::size_t>(i)]);
  // The sort is stable: two records with the same Number keep their order in the table.
  std::stable_sort(
      channels.begin(), channels.end(),
      [](const ChannelRecord* a, const ChannelRecord* b) { return a->Number < b->Number; });
  for (ChannelRecord* record : channels) {
    // The cells follow the column order that kShowColumns gives in the help.
    const std::vector<std::string> cells{
        ChannelListLabel(record->Number),
        StoredToFrequency(FixedView(record->RxFreq), prompt),
        TxDisplayText(*record, prompt),
        EscapeControlCharacters(TrimFixed(record->Name)),  // no ESC or BEL to the terminal
        ChoiceText("WN", record->Bandwidth, texts),
        ChoiceText("Scan", record->ScanAdd, texts),
        ChoiceText("Power", record->Power, texts),
        ToneText(ToneKind::Decode, *record, texts),
        ToneText(ToneKind::Encode, *record, texts),
        ToneText(ToneKind::OptSig, *record, texts),
    };
    // A tab goes before every cell except the first, so no line ends with a tab.
    for (std::size_t i = 0; i < cells.size(); ++i) std::cout << (i ? "\t" : "") << cells[i];
    std::cout << '\n';
  }
  return kExitOk;
}

// Refuses an output that cannot be written, or that is the input itself.
bool CheckOutput(const std::string& input, const std::string& output) {
  // A new output does not exist yet, so SameFile is false for it. Only an existing file that is
  // the input is refused, before anything is read or written.
  if (SameFile(input, output)) {
    Fail(output + " is the input file: give another output file");
    return false;
  }
  if (const std::string reason = CannotWriteOutput(output); !reason.empty()) {
    Fail("cannot write " + output + ": " + reason);
    return false;
  }
  return true;
}

int Image(const std::string& dataFile, const std::string& output) {
  // The output is checked before the input is loaded, so a wrong -o costs no work.
  if (!CheckOutput(dataFile, output)) return kExitFailed;
  Workspace workspace;
  if (!OpenInputFile(workspace, dataFile)) return kExitFailed;
  RadioImage image;
  // Encoding runs the check that a write would run, so an image is made only from data the radio
  // could be sent.
  if (!EncodeInputFile(workspace, dataFile, image)) return kExitFailed;
  if (const FileStatus written = WriteImageFile(output, image, Outputs()); !written) {
    return Fail("cannot write " + output + ": " + written.Reason());
  }
  return kExitOk;
}

int Decode(const std::string& imageFile, const std::string& output, int band,
           const std::filesystem::path& programFolder) {
  if (!CheckOutput(imageFile, output)) return kExitFailed;
  // The system's reason for an unreadable file comes first. Any other failure of ReadImageFile is
  // reported as a wrong image.
  if (const std::string reason = CannotRead(imageFile); !reason.empty()) {
    return Fail("cannot read " + imageFile + ": " + reason);
  }
  std::optional<RadioImage> image = ReadImageFile(imageFile);
  if (!image) return Fail(imageFile + " is not a 12960-byte memory image");
  Workspace workspace;
  // Default data fills the workspace first; AcceptRead then takes the image as if it had just been
  // read from a radio of the chosen band.
  NewData(workspace, programFolder);
  WorkspaceTransfer data(workspace);
  RadioIdentity radio = kThisRadio;
  // The identity is this radio's, with only its band code replaced by --band (0 or 1).
  radio.bandCode = band;
  data.AcceptRead(*image, radio);
  // Saved as the radio holds it, so the decoded data is kept even where it would fail the whole
  // check.
  return SaveOutputFile(workspace, output, true);
}

// The data File > New makes for the band.
int New(const std::string& output, int band, const std::filesystem::path& programFolder) {
  if (const std::string reason = CannotWriteOutput(output); !reason.empty()) {
    return Fail("cannot write " + output + ": " + reason);
  }
  Workspace workspace;
  // The default data of the band is built and saved with the whole check, as File > New would make
  // it.
  ChangeBand(workspace, static_cast<std::int16_t>(band), programFolder);
  return SaveOutputFile(workspace, output);
}

// A CSV channel list into a data file: channels 1 to 200 from the list, everything else (the
// VFOs, TRF and every other area) from the base file or the default data. The report of every
// row goes to stdout.
int CsvImport(const std::string& csvFile, const std::string& output,
              const std::optional<std::string>& base, const std::filesystem::path& programFolder) {
  // The output and the CSV file are checked before the base is loaded.
  if (!CheckOutput(csvFile, output)) return kExitFailed;
  if (const std::string reason = CannotRead(csvFile); !reason.empty()) {
    return Fail("cannot read " + csvFile + ": " + reason);
  }
  Workspace workspace;
  if (base) {
    if (!OpenInputFile(workspace, *base)) return kExitFailed;
  } else {
    NewData(workspace, programFolder);
  }
  ChannelTable& channels = workspace.Data.Channels;
  // Every channel from 1 to kNormalChannelCount is removed from the base before the import. The
  // inner loop repeats until a number is gone, so a number held by more than one record is cleared
  // too.
  for (int number = 1; number <= kNormalChannelCount; ++number) {
    while (ChannelExists(channels, number)) DeleteChannel(channels, number);
  }
  const CliTexts texts(programFolder);
  const auto import = ReadChannelCsvFile(csvFile, workspace);
  if (!import) {
    // A specific failure text is used when CsvReadFailureText gives one; otherwise the system's
    // reason is used.
    const std::string tooLarge = CsvReadFailureText(import.Error, csvFile, texts);
    return Fail(tooLarge.empty() ? "cannot read " + csvFile + ": " + import.Reason() : tooLarge);
  }
  // A problem with the file as a whole stops the import before any row is reported.
  if (import->problem != CsvFileProblem::None) {
    return Fail(csvFile + ": " + CsvProblemText(*import, texts));
  }
  // The report keeps out of a data file sent to stdout.
  std::ostream& report = IsStdout(output) ? std::cerr : std::cout;
  for (const ChannelCsvRow& row : import->rows) {
    // Each row gets its line, whether it was imported, adjusted or refused.
    report << TerminalText(CsvRowReportLine(row, texts)) << '\n';
  }
  report << CsvImportSummary(*import, texts) << '\n';
  // When every row was refused, the report is still printed but nothing is saved, and the exit
  // status is 1.
  if (import->StoredCount() == 0) {
    return Fail(csvFile + ": " + texts.LookupText(kTextCsvNothingImported));
  }
  // The base holds no more than VFO1, VFO2 and TRF beside the channels the list brings, so every
  // row finds room; a row that did not would make the summary above untrue.
  if (const int stored = ApplyChannelCsv(*import, channels); stored != import->StoredCount()) {
    // For example, "only 180 of 190 channels could be stored": the exit status is 1 and no file is
    // written.
    return Fail(csvFile + ": only " + std::to_string(stored) + " of " +
                std::to_string(import->StoredCount()) +
                " channels could be stored: the channel table is full");
  }
  // The two working channels of the function settings point at channels that exist.
  OptionSettings& options = workspace.Data.Options;
  options.ChannelIndexA =
      static_cast<std::int16_t>(ClampChannelIndex(channels, options.ChannelIndexA));
  options.ChannelIndexB =
      static_cast<std::int16_t>(ClampChannelIndex(channels, options.ChannelIndexB));
  // The result passes the whole check before it is saved, unlike a read or a decode.
  return SaveOutputFile(workspace, output);
}

// The channels 1 to 200 of a data file as a CSV channel list; what the format cannot hold is
// reported on stdout.
int CsvExport(const std::string& dataFile, const std::string& output,
              const std::filesystem::path& programFolder) {
  if (!CheckOutput(dataFile, output)) return kExitFailed;
  Workspace workspace;
  if (!OpenInputFile(workspace, dataFile)) return kExitFailed;
  // The CSV file is written before anything is reported, so a failed write leaves no summary
  // behind.
  const auto written = WriteChannelCsvFile(workspace, output, Outputs());
  if (!written) return Fail("cannot write " + output + ": " + written.Reason());
  const CliTexts texts(programFolder);
  // The report keeps out of a list sent to stdout.
  std::ostream& report = IsStdout(output) ? std::cerr : std::cout;
  report << CsvExportSummary(*written, output, texts) << '\n';
  // Each value that the CSV format cannot hold gets its own line after the summary.
  for (const ChannelCsvLoss& loss : written->losses) {
    report << TerminalText(CsvLossText(loss, texts)) << '\n';
  }
  return kExitOk;
}

// A roger-beep set of a data file as a WAV file: the samples the window's Play sends to the
// sound output.
int RogerBeep(const std::string& dataFile, int set, const std::string& output) {
  if (!CheckOutput(dataFile, output)) return kExitFailed;
  Workspace workspace;
  if (!OpenInputFile(workspace, dataFile)) return kExitFailed;
  // --set is limited to 1..kRogerBeepSetCount by its option check; set - 1 is the zero-based
  // index, so set 1 is Sets[0].
  const RogerBeepSet& beep = workspace.Data.RogerBeep.Sets[std::size_t(set - 1)];
  // Only a warning, in whole seconds by integer division: 12345 ms prints as "12 s". The command
  // goes on.
  if (const long long lasts = RogerBeepMilliseconds(beep); lasts > kMaxRogerBeepMilliseconds) {
    std::cerr << kTool << ": roger-beep set " << set << " lasts " << lasts / 1000
              << " s; the sound holds its first " << kMaxRogerBeepMilliseconds / 1000 << " s\n";
  }
  // A set without any sample is refused before the output file is created.
  if (RogerBeepSamples(beep).Count() == 0) {
    return Fail(dataFile + ": roger-beep set " + std::to_string(set) +
                " has no tone to play (no recycle times, or no tone with a length)");
  }
  // Rendered as it is written: the file is never held whole.
  const FileStatus written = WriteRogerBeepWav(output, beep, Outputs());
  if (!written) return Fail("cannot write " + output + ": " + written.Reason());
  return kExitOk;
}

// A data file or a text file (*.yaml, *.yml) read into its content; false after saying why.
bool ReadConfiguration(const std::string& path, DataFileContent& content,
                       const std::filesystem::path& programFolder) {
  // A name that is not a text name is loaded as a data file, and its content is the file as read
  // (FileCopy).
  if (!IsConfigurationTextName(path)) {
    Workspace workspace;
    if (!OpenInputFile(workspace, path)) return false;
    content = workspace.FileCopy;
    return true;
  }
  // A text file is first checked for readability, so the system's reason comes before any parse
  // error.
  if (const std::string reason = CannotRead(path); !reason.empty()) {
    Fail("cannot read " + path + ": " + reason);
    return false;
  }
  ConfigurationTextImport import = ReadConfigurationTextFile(path, CliTexts(programFolder));
  // A refused text gives its message after the file's name, and nothing is filled in.
  if (!import.ok) {
    Fail(path + ": " + import.message);
    return false;
  }
  content = std::move(import.content);
  return true;
}

// The whole data file as text.
int ExportText(const std::string& dataFile, const std::string& output) {
  if (!CheckOutput(dataFile, output)) return kExitFailed;
  Workspace workspace;
  if (!OpenInputFile(workspace, dataFile)) return kExitFailed;
  const std::string text = ExportConfigurationText(workspace.FileCopy);
  // Written through Outputs(), so "-" or a device gets the text as a stream and any other path
  // gets the safe save.
  const FileStatus written = Outputs().WriteFileAtomically(
      output, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  if (!written) return Fail("cannot write " + output + ": " + written.Reason());
  return kExitOk;
}

// A text into a data file; a refused text writes nothing.
int ImportText(const std::string& textFile, const std::string& output,
               const std::filesystem::path& programFolder) {
  if (!CheckOutput(textFile, output)) return kExitFailed;
  DataFileContent content;
  // Only a text name is accepted here; otherwise ReadConfiguration would load a data file instead.
  if (!IsConfigurationTextName(textFile)) return Fail(textFile + " is not a text file (*.yaml)");
  if (!ReadConfiguration(textFile, content, programFolder)) return kExitFailed;
  // The byte array starts zeroed and is then filled by the encoder.
  DataFileBytes bytes{};
  EncodeDataFile(content, bytes);
  const FileStatus written = Outputs().WriteFileAtomically(output, bytes);
  if (!written) return Fail("cannot write " + output + ": " + written.Reason());
  return kExitOk;
}

// The differences from A to B, one line each: 0 when equal, 1 when different, 2 on an error.
int PrintDifferences(const DataFileContent& a, const DataFileContent& b,
                     const std::filesystem::path& programFolder) {
  const CliTexts texts(programFolder);
  // Both band codes are passed along with the data. No lines means equal and exit 0; any line
  // gives kExitFailed, whose value is the same 1 as kExitDiffers.
  const std::vector<DiffLine> lines =
      CompareConfigurations(a.Data, a.Header.BandCode, b.Data, b.Header.BandCode, texts);
  for (const DiffLine& line : lines) std::cout << TerminalText(line.text) << '\n';
  return lines.empty() ? kExitOk : kExitFailed;
}

int Diff(const std::vector<std::string>& files, RadioCommand& radio, bool fromRadio,
         const std::filesystem::path& programFolder) {
  // With --port the radio is A and one file (B) is expected; without it, two files are expected.
  const std::size_t wanted = fromRadio ? 1 : 2;
  if (files.size() != wanted) {
    std::cerr << kTool << ": diff takes two files, or one file and --port PORT\n";
    return kExitUsage;
  }
  std::vector<DataFileContent> sides(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    // An unreadable file exits with 2, the value that kExitCompareError also has.
    if (!ReadConfiguration(files[i], sides[i], programFolder)) return kExitUsage;
  }
  if (!fromRadio) return PrintDifferences(sides[0], sides[1], programFolder);
  std::optional<int> status;
  // The name "diff" makes Compares() true, so a failed transfer gives 2. afterRead receives what
  // was read.
  radio.name = "diff";
  radio.afterRead = [&](const DataFileContent& read) {
    // What a write of B would change: nothing, when the radio is of another band.
    if (read.Header.BandCode != sides[0].Header.BandCode) {
      // Radio and file of different bands: the message is given, no lines are printed, and the
      // status is 2.
      Fail(BandMismatchText(read.Header.BandCode, sides[0].Header.BandCode, CliTexts(programFolder)));
      status = kExitCompareError;
      return;
    }
    // The radio holds what the file's encode stores, not the file's records as they are.
    DataFileContent held = read;
    // held takes B's header, so both sides carry B's band code and file header.
    held.Header = sides[0].Header;
    ConsolePrompt prompt(std::cerr);
    CodecContext context{prompt};
    // B's records are decoded as the radio would store them after a write. When this fails, the
    // status is 2.
    if (!DecodeAsWritten(sides[0].Data, held.Data, context)) {
      status = kExitCompareError;
      return;
    }
    // Radio (A) against B as the radio would hold it: 0 when equal, 1 when a write would change
    // something.
    status = PrintDifferences(read, held, programFolder);
  };
  const int transfer = RunRadioCommand(radio, programFolder);
  // status is set only when afterRead ran. Otherwise the transfer's success still gives 0, and any
  // failure gives 2.
  return status.value_or(transfer == kExitOk ? kExitOk : kExitUsage);
}

// Values of FROM taken into INTO, written to OUTPUT: 0 when everything asked for was taken, 1
// when some was refused (the rest is written) or nothing could be written, 2 for a spec or an
// input that cannot be used.
int Merge(const std::vector<std::string>& files, const std::vector<std::string>& takes,
          RadioCommand& radio, const std::string& output,
          const std::filesystem::path& programFolder) {
  const CliTexts texts(programFolder);
  // An empty --port means both sides come from files.
  const bool fromRadio = !radio.port.empty();
  if (files.size() != (fromRadio ? 1u : 2u)) {
    std::cerr << kTool << ": merge takes INTO and FROM, or INTO and --port PORT\n";
    return kExitUsage;
  }
  // The --take specs are checked before any file or radio is touched, so a bad spec costs nothing
  // and exits with 2.
  const TakeSpecs specs = ParseTakeSpecs(takes, texts);
  if (!specs.error.empty()) {
    std::cerr << kTool << ": " << TerminalText(specs.error) << '\n';
    return kExitUsage;
  }
  // The output is checked against INTO only, and an unwritable output counts as an unusable input
  // (2).
  if (!CheckOutput(files[0], output)) return kExitUsage;
  DataFileContent into;
  if (!ReadConfiguration(files[0], into, programFolder)) return kExitUsage;
  std::optional<DataFileContent> from;
  if (fromRadio) {
    radio.name = "diff";  // a read without a change and without a backup
    // The content read is kept as FROM. The lambda holds references that RunRadioCommand uses only
    // during the call below.
    radio.afterRead = [&](const DataFileContent& read) { from = read; };
    const int transfer = RunRadioCommand(radio, programFolder);
    // afterRead never ran: the transfer's failing status is passed on, and a transfer that
    // reported success still gives 2.
    if (!from) return transfer == kExitOk ? kExitUsage : transfer;
  } else {
    from.emplace();
    if (!ReadConfiguration(files[1], *from, programFolder)) return kExitUsage;
  }
  const TakeResult taken = TakeFromConfiguration(into, *from, specs.units, texts);
  // A merge refused as a whole writes nothing and exits with 2. Refusals of single values are
  // reported further down.
  if (!taken.ok) {
    Fail(files[0] + ": " + taken.message);
    return kExitUsage;
  }
  DataFileBytes bytes{};
  // The merged file is written before anything is reported, so a failed write gives 1 with no
  // list.
  EncodeDataFile(taken.content, bytes);
  const FileStatus written = Outputs().WriteFileAtomically(output, bytes);
  if (!written) return Fail("cannot write " + output + ": " + written.Reason());
  // Only "-" sends the report to stderr, so it stays out of a data file written to stdout.
  std::ostream& report = output == "-" ? std::cerr : std::cout;
  // The list shows what the merge changed in INTO, comparing INTO before and after.
  for (const DiffLine& line : CompareConfigurations(into.Data, into.Header.BandCode,
                                                    taken.content.Data,
                                                    taken.content.Header.BandCode, texts)) {
    report << TerminalText(line.text) << '\n';
  }
  for (const TakeRefusal& refusal : taken.refused) {
    report << TerminalText(FillText(texts.LookupText(kTextTakeRefusedLineId),
                                    {refusal.what, refusal.reason}))
           << '\n';
  }
  // With refusals the file is still written, but the status is 1.
  return taken.refused.empty() ? kExitOk : kExitFailed;
}

// A port name: not empty.
CLI::Validator PortName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Only an empty text is refused; whether the port exists is found out when it is opened.
        return text.empty() ? "give a port name such as ttyUSB0 or COM3, or a path" : "";
      },
      "");
}

// The options of a command that reads one side from a radio without changing it (diff, merge).
void AddRadioReadOptions(CLI::App& command, RadioCommand& radio, const char* portHelp) {
  // diff and merge take one --port into radio.port; leaving it out means both sides are files.
  command.add_option("--port", radio.port, portHelp)->type_name("PORT")->check(PortName());
  command.add_option("--password", radio.password, "the radio's password, when it has one")
      ->type_name("PW")
      ->check(cmdline::TextOfAtMost(kPasswordLength));
  command
      .add_option("--retries", radio.retries,
                  "how often to try again when the radio does not answer (0 to 99, default 2)")
      ->type_name("N")
      ->check(cmdline::WholeNumber(0, kMaxRetries));
}

int Run(int argc, char** argv) {
  CLI::App app{kAbout};
  cmdline::SetUp(app, kTool);
  // Exactly one command is required; the dispatch below relies on this to find the one that ran.
  app.require_subcommand(1);

  // One RadioCommand is shared by every radio command; only the command given fills it.
  RadioCommand radio;
  // info reads one radio; read, write and verify take several ports, a radio on each.
  const auto addRadioOptions = [&](CLI::App* command) {
    command->footer(kPorts);
    // info reads a single radio and requires --port; the other radio commands collect ports into a
    // list.
    if (command->get_name() == "info") {
      command->add_option("--port", radio.port, "the serial port, or \"virtual\"")
          ->type_name("PORT")
          ->required()
          ->check(PortName());
    } else {
      // Each --port takes one value and may repeat, overriding the default Throw policy: "--port
      // ttyUSB0 --port ttyUSB1" gives two radios.
      command
          ->add_option("--port", radio.ports,
                       "the serial port, or \"virtual\"; given several times, a radio on each, "
                       "all at once")
          ->type_name("PORT")
          ->expected(1)
          ->allow_extra_args(false)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
          ->check(PortName());
      // --log is offered to read, write and verify only; giving it sends the command down the
      // fleet path.
      command
          ->add_option("--log", radio.log,
                       "add a row per radio to this CSV log (date, port, model, band, identity, "
                       "result, backup)")
          ->type_name("FILE.csv");
    }
    command->add_option("--password", radio.password, "the radio's password, when it has one")
        ->type_name("PW")
        ->check(cmdline::TextOfAtMost(kPasswordLength));
    command
        ->add_option("--retries", radio.retries,
                     "how often to try again when the radio does not answer (0 to 99, default 2)")
        ->type_name("N")
        ->check(cmdline::WholeNumber(0, kMaxRetries));
  };
  const auto addBackupOptions = [&](CLI::App* command) {
    command
        ->add_option("--backup-dir", radio.backupDir,
                     "keep the backups of the radio here instead of the user's data folder")
        ->type_name("DIR");
    command->add_flag("--no-backup", radio.noBackup, "keep no backup of the radio");
  };
  CLI::App* read = app.add_subcommand("read", "read the radio into a data file");
  addRadioOptions(read);
  addBackupOptions(read);
  // -o is required, and it names a file or, for several radios, a folder.
  read->add_option("-o", radio.dataFile,
                   "the data file written; with several ports a folder, where each radio's "
                   "file is named after its port (ttyUSB0.dat, pts-3.dat)")
      ->type_name("FILE.dat")
      ->required();
  CLI::App* write = app.add_subcommand("write", "write a data file to the radio");
  addRadioOptions(write);
  addBackupOptions(write);
  write->add_flag("--no-verify", radio.noVerify, "do not read back what was written");
  write->add_flag("--full", radio.full,
                  "write every block, not only those that differ from what the radio holds");
  // --dry-run turns write into a comparison, with exit statuses 0, 1 and 2.
  write->add_flag("--dry-run", radio.dryRun,
                  "read the radio, list what a write would change and write nothing (exit 0: "
                  "the radio holds the file, 1: it differs, 2: it could not compare)");
  write->add_option("FILE.dat", radio.dataFile, "the data file sent")->required();
  CLI::App* verify = app.add_subcommand(
      "verify",
      "read the radio and compare it with a data file, area by area (exit 1: differs, 2: error)");
  addRadioOptions(verify);
  verify->add_option("FILE.dat", radio.dataFile, "the data file compared")->required();
  // Each radio's own identity, in the configuration written or compared.
  for (CLI::App* identified : {write, verify}) {
    identified->footer(std::string(kPorts) + '\n' + kIdentity);
    identified
        ->add_option("--set", radio.sets,
                     "an identity value for every radio, KEY=VALUE; a value ending in \"+\" "
                     "counts up per radio in the order of the ports (dtmf.id=101+)")
        ->type_name("KEY=VALUE")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    identified
        ->add_option("--per-radio", radio.perRadio,
                     "a CSV file with a row per radio: its port and its identity values")
        ->type_name("FILE.csv");
  }
  CLI::App* info =
      app.add_subcommand("info", "read the radio's information block and print its fields");
  addRadioOptions(info);

  std::optional<std::string> extraPort;
  CLI::App* ports = app.add_subcommand("ports", "list the serial ports");
  ports->add_option("--port", extraPort, "also list this device path")->type_name("PATH");

  // input, output and band are shared by the file commands. Only one command runs, so no two of
  // them fill these variables.
  std::string input;
  std::string output;
  int band = 0;
  CLI::App* show =
      app.add_subcommand("show", "print the channel list, one tab-separated line per channel");
  show->footer(kShowColumns);
  show->add_option("FILE.dat", input, "the data file")->required();
  CLI::App* image = app.add_subcommand(
      "image", "encode a data file into the 12960-byte memory image a write sends");
  image->add_option("FILE.dat", input, "the data file")->required();
  image->add_option("-o", output, "the image file written")->type_name("IMAGE.bin")->required();
  CLI::App* decode =
      app.add_subcommand("decode", "decode a memory image into a data file, as after a read");
  decode->add_option("IMAGE.bin", input, "the 12960-byte memory image")->required();
  decode->add_option("-o", output, "the data file written")->type_name("FILE.dat")->required();
  CLI::App* fresh =
      app.add_subcommand("new", "write the default data of a band, as File > New makes it");
  fresh->add_option("-o", output, "the data file written")->type_name("FILE.dat")->required();
  std::optional<std::string> base;
  CLI::App* csvImport = app.add_subcommand(
      "csv-import",
      "channels 1 to 200 from a CSV channel list into a data file, with a report "
      "of every row");
  csvImport->footer(kCsvImport);
  csvImport->add_option("FILE.csv", input, "the channel list")->required();
  csvImport->add_option("-o", output, "the data file written")->type_name("OUT.dat")->required();
  csvImport
      ->add_option("--base", base,
                   "the data file whose other data (VFOs, TRF, settings) the channels join; "
                   "default: the default data")
      ->type_name("BASE.dat");
  CLI::App* csvExport =
      app.add_subcommand("csv-export", "channels 1 to 200 of a data file as a CSV channel list");
  csvExport->add_option("FILE.dat", input, "the data file")->required();
  csvExport->add_option("-o", output, "the channel list written")->type_name("OUT.csv")->required();

  // Stays 1 when --set is not given.
  int beepSet = 1;
  CLI::App* rogerBeep = app.add_subcommand(
      "roger-beep", "a roger-beep set of a data file as a 16-bit PCM WAV file, as Play sounds it");
  rogerBeep->add_option("FILE.dat", input, "the data file")->required();
  rogerBeep->add_option("--set", beepSet, "the set, 1 to 8 (default 1)")
      ->type_name("N")
      ->check(cmdline::WholeNumber(1, kRogerBeepSetCount));
  rogerBeep->add_option("-o", output, "the sound file written")->type_name("OUT.wav")->required();
  CLI::App* exportText = app.add_subcommand(
      "export", "the whole data file as readable text (YAML), as docs/text-form.md describes");
  exportText->add_option("FILE.dat", input, "the data file")->required();
  exportText->add_option("-o", output, "the text file written")->type_name("FILE.yaml")->required();
  CLI::App* importText = app.add_subcommand(
      "import", "a text file (YAML) into a data file; a bad value is refused with its line");
  importText->add_option("FILE.yaml", input, "the text file")->required();
  importText->add_option("-o", output, "the data file written")->type_name("FILE.dat")->required();
  std::vector<std::string> compared;
  CLI::App* diff = app.add_subcommand(
      "diff", "the differences from A to B, field by field (exit 0: equal, 1: different, 2: error)");
  diff->footer(std::string(R"(
A and B are data files or text files (*.yaml). With --port PORT the radio, read without a change,
is A and the one file given is B: the list is what a write of B would change.)") + kPorts);
  // One or two names are accepted here; Diff checks the count against --port.
  diff->add_option("A B", compared, "the two configurations compared")->expected(1, 2);
  AddRadioReadOptions(*diff, radio, "read A from the radio at this port, or \"virtual\"");

  std::vector<std::string> merged;
  std::vector<std::string> takes;
  CLI::App* merge = app.add_subcommand(
      "merge", "values of FROM taken into INTO, written to OUT (exit 0: all taken, 1: some "
               "refused, 2: error)");
  merge->footer(std::string(R"(
INTO and FROM are data files or text files (*.yaml); with --port PORT the radio, read without a
change and without a backup, is FROM. --take names what to take by the text form's keys (see
docs/text-form.md), and may be given many times; without it everything is taken:
  an area       dtmf, function_settings, keys, five_tone, communication_book, ...
  channels      channels, channels:1-40,45, channels:VFO1
  one field     dtmf.id, channels:12.name, communication_book.5.name
A channel unused in FROM is emptied in INTO. Values that INTO's band or the editors' rules
refuse are listed with the reason and not taken; the rest is.)") + kPorts);
  merge->add_option("INTO FROM", merged, "the configuration taken into, and the one taken from")
      ->expected(1, 2)
      ->required();
  // --take may repeat; an empty list means everything is taken.
  merge->add_option("--take", takes, "what to take (default: everything)")->type_name("SPEC");
  merge->add_option("-o", output, "the data file written")->type_name("OUT.dat")->required();
  AddRadioReadOptions(*merge, radio, "read FROM from the radio at this port, or \"virtual\"");

#ifdef ZRK71_WITH_PRINT
  PrintCommand printCommand;
  CLI::App* print = AddPrintCommand(app, printCommand);
#endif

  // decode and new take --band, limited to 0 or 1; it stays 0 when not given.
  for (CLI::App* banded : {decode, fresh}) {
    banded->add_option("--band", band, "the band code, 0 or 1 (default 0)")
        ->type_name("N")
        ->check(cmdline::WholeNumber(0, 1));
  }

  // A first word that names no command says so (CLI11 would only ask for a command).
  if (argc > 1 && argv[1][0] != '-' &&
      app.get_subcommands([&](CLI::App* command) { return command->get_name() == argv[1]; })
          .empty()) {
    // A first word without '-' that names no command, such as "zrk71-cli reed", is reported here
    // with exit 2.
    std::cerr << kTool << ": unknown command \"" << TerminalText(argv[1]) << "\" (try --help)\n";
    return kExitUsage;
  }
  // The commands were made without it: their help has its own.
  app.footer(std::string(kPorts) + '\n' + kExitStatus);
  // With no arguments at all, the help goes to stdout with exit 0.
  if (argc < 2) {
    std::cout << app.help();
    return kExitOk;
  }
  // A parse error or --help ends the run here with the status that Parse chose.
  if (const std::optional<int> status = cmdline::Parse(app, argc, argv)) return *status;

  // The installation files: beside the program in a build tree, in ../share/zrk71 installed.
  const std::filesystem::path programFolder = InstallationFolder(ProgramFolder(argv[0]));
  // The radio commands share the RadioCommand filled by their options.
  if (*read || *write || *info || *verify) {
    radio.name = app.get_subcommands().front()->get_name();
    if (radio.name == "info") return RunRadioCommand(radio, programFolder);
    // --per-radio may supply the ports instead, so --port is required only without it.
    if (radio.ports.empty() && !radio.perRadio) {
      std::cerr << kTool << ": --port is required (try --help)\n";
      return kExitUsage;
    }
    // Several radios, an identity, a log: the fleet's way; one radio as before.
    if (radio.ports.size() > 1 || !radio.sets.empty() || radio.perRadio || radio.log) {
      if (radio.dryRun) {
        std::cerr << kTool << ": --dry-run takes one --port and no --set, --per-radio or --log\n";
        return kExitUsage;
      }
      return RunFleetCommand(radio, programFolder);
    }
    // A single radio: the list's one entry becomes the port.
    radio.port = radio.ports.front();
    return RunRadioCommand(radio, programFolder);
  }
  if (*ports) return ListPorts(extraPort);
  if (*show) return Show(input, programFolder);
  if (*image) return Image(input, output);
  if (*decode) return Decode(input, output, band, programFolder);
  if (*csvImport) return CsvImport(input, output, base, programFolder);
  if (*csvExport) return CsvExport(input, output, programFolder);
  if (*rogerBeep) return RogerBeep(input, beepSet, output);
  if (*exportText) return ExportText(input, output);
  if (*importText) return ImportText(input, output, programFolder);
  if (*diff) return Diff(compared, radio, !radio.port.empty(), programFolder);
  if (*merge) return Merge(merged, takes, radio, output, programFolder);
#ifdef ZRK71_WITH_PRINT
  if (*print) return RunPrint(printCommand, programFolder);
#endif
  // Every other command has been checked above, so only "new" is left.
  return New(output, band, programFolder);
}

}  // namespace

int main(int argc, char** argv) {
  // Constructed before Run, so everything written to std::cout passes through it; Finish turns a
  // failed write into exit 1.
  cmdline::CheckedStdout output(kTool);
  return output.Finish(Run(argc, argv));
}
