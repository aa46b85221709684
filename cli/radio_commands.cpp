// The radio commands over a serial port or the virtual radio, on the platform's event loop.
#include <csignal>
#include <string_view>

#include "cli_support.h"
#include "base/fixed_messages.h"
#include "app/write_preview.h"
#include "editors/radio_info.h"
#include "base/band.h"
#include "document/new_data.h"
#include "link/demo_radio.h"
#include "app/port_choice.h"
#include "document/image_file.h"
#include "link/image_compare.h"
#include "link/workspace_transfer.h"
#include "radio_line.h"

namespace zrk71::cli {

namespace {

// A signal that ends the tool (Ctrl+C, SIGTERM, a closed terminal), caught so that the tool
// can say what became of the radio before it ends.
volatile std::sig_atomic_t caughtSignal = 0;

void CatchSignal(int signal) {
  caughtSignal = signal;
  std::signal(signal, SIG_DFL);  // a second one ends the tool at once
}

constexpr int kCaughtSignals[] = {
    SIGINT,
    SIGTERM,
#if defined(SIGHUP)
    SIGHUP,
#endif
};

// The information block's fields, labelled as the embedded-message dialog labels them.
void PrintRadioInfo(const InfoBuffer& block, const TextSource& texts) {
  const RadioInfo info = DecodeRadioInfo(block);
  const std::string band = texts.LookupText(kBandNameTextIds[InfoBandEntry(info)]);
  const std::vector<std::pair<FixedTextId, std::string>> fields{
      {FixedTextId::InfoRadioType, info.InfoModel},
      {FixedTextId::InfoVersion, info.InfoVersion},
      {FixedTextId::InfoFrequency, band + " " + BandTextForCode(info.InfoBand)},
      {FixedTextId::InfoSerialNumber, info.InfoSerialNumber},
      {FixedTextId::InfoProductionDate, info.InfoProductionDate},
      {FixedTextId::InfoMaintenanceDate, info.InfoMaintenanceDate},
      {FixedTextId::InfoDescription, info.InfoDescription},
      {FixedTextId::InfoRfFirmware, info.InfoRfFirmware},
      {FixedTextId::InfoLcdFirmware, info.InfoLcdFirmware},
      {FixedTextId::InfoManufactureCode, info.InfoManufactureCode},
      {FixedTextId::InfoUserCode, info.InfoUserCode},
      {FixedTextId::InfoAreaCode, info.InfoAreaCode},
      {FixedTextId::InfoDealerCode, info.InfoDealerCode},
      {FixedTextId::InfoStockDate, info.InfoStockDate},
      {FixedTextId::InfoSellDate, info.InfoSellDate},
      {FixedTextId::InfoSeller, info.InfoSeller},
  };
  for (const auto& [label, value] : fields) {
    std::cout << FixedText(texts, label) << ": " << value << '\n';
  }
}

// The radio's image against the data file's, over the blocks a write of the file sends.
int Verify(Workspace& file, const RadioImage& radio, UserPrompt& prompt, int failed) {
  RadioImage expected;
  if (!EncodeWorkspaceImage(file, expected, prompt)) return failed;
  RadioImage scratch;
  LinkProtocol sent(scratch);
  sent.SetSkipForWrite(ChannelsPresent(file.Data.Channels));
  const std::vector<AreaDifference> areas =
      DifferencesByArea(DifferingBlocks(expected, radio, sent.skipRanges()));
  if (areas.empty()) {
    std::cout << "The radio holds the data file.\n";
    return kExitOk;
  }
  std::cout << "The radio differs from the data file:\n";
  for (const AreaDifference& area : areas) {
    std::cout << area.area << ':';
    for (const std::int32_t address : area.addresses) std::cout << ' ' << address;
    std::cout << '\n';
  }
  return kExitDiffers;
}

// What a write changes in the radio, a line each on stdout.
void PrintChanges(const WriteChanges& changes, const TextSource& texts) {
  for (const DiffLine& line : WriteChangeLines(changes, texts)) {
    std::cout << TerminalText(line.text) << '\n';
  }
}

}  // namespace

std::string ShellWord(const std::string& text) {
#if defined(_WIN32)
  return "\"" + text + "\"";
#else
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+:,@%=";
  if (!text.empty() && text.find_first_not_of(kPlain) == std::string::npos) return text;
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
#endif
}

void CatchStopSignals() {
  for (const int signal : kCaughtSignals) std::signal(signal, CatchSignal);
}

int CaughtSignal() {
  return caughtSignal;
}

int RunRadioCommand(const RadioCommand& command, const std::filesystem::path& programFolder) {
  // Everything that can be known before the transfer is checked before it: a read's output, a
  // write's data file and a port that is a file on the disk.
  if (command.port != kVirtualPortName) {
    if (const std::string problem = NotASerialPort(command.port); !problem.empty()) {
      Fail(problem);
      return command.FailedStatus();
    }
  }
  if (command.name == "read") {
    if (const std::string reason = CannotWriteOutput(command.dataFile); !reason.empty()) {
      Fail("cannot write " + command.dataFile + ": " + reason);
      return command.FailedStatus();
    }
  }
  // Made first, so that it ends last: the ports and the timer belong to its loop.
  const std::unique_ptr<RadioLine> line = MakeRadioLine();

  const bool terminal = StderrIsTerminal();
  ConsolePrompt prompt(std::cerr);
  int retriesLeft = command.retries;
  prompt.answer = [&](const std::string& text, PromptButtons buttons) {
    switch (buttons) {
      case PromptButtons::RetryCancel:
        std::cerr << (terminal ? "\n" : "") << ConsoleText(text) << '\n';
        if (retriesLeft-- > 0) {
          std::cerr << "Trying again.\n";
          return PromptAnswer::Retry;
        }
        return PromptAnswer::Cancel;
      case PromptButtons::YesNo:
      case PromptButtons::YesNoCancel:
        return PromptAnswer::No;  // nothing of the command line's own is unsaved
      default:
        return PromptAnswer::Ok;
    }
  };

  const CliTexts texts(programFolder);
  Workspace workspace;
  Workspace compared;  // verify: the data file the radio is compared with
  if (command.name == "write") {
    if (!OpenInputFile(workspace, command.dataFile)) return command.FailedStatus();
    // A file that cannot be encoded is refused before the radio is asked, naming the channel.
    Workspace encoded = workspace;
    RadioImage unused;
    if (!EncodeInputFile(encoded, command.dataFile, unused)) return command.FailedStatus();
  } else if (command.name == "verify" && !OpenInputFile(compared, command.dataFile)) {
    return command.FailedStatus();
  } else {
    NewData(workspace, programFolder);
  }
  WorkspaceTransfer data(workspace);
  data.showInfo = [&texts](const InfoBuffer& block) { PrintRadioInfo(block, texts); };

  // "virtual": the window's virtual radio in this process, with the same demonstration
  // configuration.
  VirtualRadio virtualRadio;
  std::unique_ptr<LinkPort> port;
  if (command.port == kVirtualPortName) {
    LoadDemoRadio(virtualRadio, programFolder);
    port = line->VirtualPort(virtualRadio);
  } else {
    port = line->SerialPort(command.port, texts);
  }
  StderrProgress progress(terminal);
  OptionPassword password(command.password, progress);
  RadioImage image;
  RadioTransfers transfers(*port, line->Timer(), image, data, {prompt, texts, progress, password});
  transfers.noAnswerOnPortText = kTextNoAnswerOnPortGiven;
  transfers.safety.backup = !command.noBackup;
  transfers.safety.verify = !command.noVerify;
  transfers.safety.full = command.full;
  // The backup is named with its full path in every message.
  std::error_code absoluteError;
  transfers.safety.backupFolder =
      command.backupDir ? std::filesystem::absolute(*command.backupDir, absoluteError)
                        : line->BackupFolder();
  transfers.restoreCommand = [&command](const std::filesystem::path& backup) {
    std::string line = std::string(kTool) + " write --port " + ShellWord(command.port);
    if (command.password) line += " --password " + ShellWord(*command.password);
    return line + " " + ShellWord(backup.string());
  };
  // The changes are listed before the write goes on (a dry run stops after them).
  transfers.confirmChanges = [&texts](const WriteChanges& changes) {
    PrintChanges(changes, texts);
    return true;
  };
  std::optional<bool> succeeded;
  transfers.onEnded = [&](LinkMode, bool ok) { succeeded = ok; };

  CatchStopSignals();

  const bool readOnly = command.name == "verify" || command.name == "diff";
  if (readOnly) transfers.safety.backup = false;
  if (command.name == "read" || readOnly) transfers.ReadFromRadio();
  if (command.name == "write" && command.dryRun) transfers.DryRunWrite();
  if (command.name == "write" && !command.dryRun) transfers.WriteToRadio();
  if (command.name == "info") transfers.ReadRMGDataFromRadio();
  if (transfers.busy()) {
    line->Run(*port, [&] { return succeeded.has_value() || !transfers.busy() || caughtSignal != 0; });
  }
  if (caughtSignal != 0 && !succeeded) {
    const int signal = caughtSignal;
    std::cerr << (terminal ? "\n" : "") << kTool << ": stopped by signal " << signal;
    if (transfers.WriteReachedRadio()) {
      std::cerr << " during the write.\n" << ConsoleText(transfers.PartialWriteText()) << '\n';
    } else {
      std::cerr << (command.name == "write" ? "; the radio was not changed.\n" : ".\n");
    }
    return kExitSignalBase + signal;
  }
  if (!succeeded.value_or(false)) {
    if (password.Refused()) Fail("the radio did not take the password given with --password");
    return command.FailedStatus();
  }

  if (!transfers.lastBackup().empty()) {
    std::cerr << "Backup of the radio: " << transfers.lastBackup().string() << '\n';
  }
  if (command.name == "read") return SaveOutputFile(workspace, command.dataFile, true);
  if (command.name == "verify") {
    // A write of the file would be refused: the comparison would list every channel.
    const int radioBand = transfers.protocol().radioIdentity()->bandCode;
    if (radioBand != compared.Band.BandCode) {
      Fail(BandMismatchText(radioBand, compared.Band.BandCode, texts));
      return command.FailedStatus();
    }
    return Verify(compared, image, prompt, command.FailedStatus());
  }
  if (command.name == "write" && transfers.lastWrite().outcome == WriteOutcome::Differs) {
    return kExitDiffers;  // as diff does: the radio differs from the file
  }
  if (command.name == "diff" && command.afterRead) {
    PrepareFileCopy(workspace);
    command.afterRead(workspace.FileCopy);
  }
  return kExitOk;
}

}  // namespace zrk71::cli
