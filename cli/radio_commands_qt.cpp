// The radio commands over a serial port, driven by a Qt event loop.
#include <QCoreApplication>

#include "cli_support.h"
#include "editors/radio_info.h"
#include "image/band.h"
#include "image/new_data.h"
#include "link/demo_radio.h"
#include "link/image_file.h"
#include "link/port_choice.h"
#include "link/workspace_transfer.h"
#include "serial/port_list.h"
#include "serial/qt_link_timer.h"
#include "serial/serial_link_port.h"
#include "serial/virtual_radio_port.h"

namespace zrk71::cli {

namespace {

// Decodes the information block and prints each field as "label: value" on stdout, in the list's
// order. The frequency line joins the band name that InfoBandEntry picks from kInfoBandNames with
// the band text for the block's own code.
void PrintRadioInfo(const InfoBuffer& block) {
  const RadioInfo info = DecodeRadioInfo(block);
  const std::string band(kInfoBandNames[InfoBandEntry(info)]);
  const std::vector<std::pair<const char*, std::string>> fields{
      {"Radio Type", info.InfoModel},
      {"Version", info.InfoVersion},
      {"Frequency", band + " " + BandTextForCode(info.InfoBand)},
      {"Serial Number", info.InfoSerialNumber},
      {"Producted Date", info.InfoProductionDate},
      {"Maintained Date", info.InfoMaintenanceDate},
      {"Description", info.InfoDescription},
      {"RF FW", info.InfoRfFirmware},
      {"LCD FW", info.InfoLcdFirmware},
      {"Manufacture Code", info.InfoManufactureCode},
      {"User Code", info.InfoUserCode},
      {"Area Code", info.InfoAreaCode},
      {"Dealer Code", info.InfoDealerCode},
      {"Stock Date", info.InfoStockDate},
      {"Sell Date", info.InfoSellDate},
      {"Seller", info.InfoSeller},
  };
  for (const auto& [label, value] : fields) std::cout << label << ": " << value << '\n';
}

// Checks the options before Qt starts. Each failing check overwrites `error`, so only the last one
// is reported: a read with neither --port nor -o reports the missing -o. On failure the message
// goes to stderr and the result is false.
bool CheckArguments(const CommandLine& line) {
  std::string error;
  if (!line.Has("--port")) error = line.command + " needs the serial port: --port PORT";
  if (line.command == "read" && !line.Has("-o")) error = "read needs an output file: -o FILE.dat";
  if (line.command == "write" && line.arguments.size() != 1) error = "write needs one data file";
  if (error.empty()) return true;
  std::cerr << "zrk71-cli: " << error << " (try --help)\n";
  return false;
}

}  // namespace

int RunRadioCommand(const CommandLine& line, const std::filesystem::path& programFolder) {
  if (!CheckArguments(line)) return kExitUsage;
  // QCoreApplication needs argc and argv to stay valid while it lives. Declared before
  // `application`, they are destroyed after it.
  int argc = 1;
  char name[] = "zrk71-cli";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);

  ConsolePrompt prompt(std::cerr);
  // With the default of 2, the first two failures are retried (retriesLeft goes 2 to 1, then 1 to
  // 0) and the third sees 0 and cancels.
  int retriesLeft = std::stoi(line.Option("--retries", "2"));
  // Answers the transfer's questions with no user present. A retry prompt is printed and retried
  // while retries remain, yes/no questions get No, and anything else gets Ok.
  prompt.answer = [&](const std::string& text, PromptButtons buttons) {
    switch (buttons) {
      case PromptButtons::RetryCancel:
        std::cerr << '\n' << ConsoleText(text) << '\n';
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

  Workspace workspace;
  if (line.command == "write") {
    // CheckArguments has ensured there is exactly one argument. Read and info start from new data
    // that the transfer fills.
    if (!OpenDataFileAt(workspace, line.arguments[0], prompt)) return kExitFailed;
  } else {
    NewData(workspace, programFolder);
  }
  WorkspaceTransfer data(workspace);
  data.showInfo = PrintRadioInfo;

  // "virtual": the window's virtual radio in this process, with the same demonstration
  // configuration.
  VirtualRadio virtualRadio;
  std::unique_ptr<LinkPort> port;
  // For a real port, the --port text is taken as the serial port's name.
  if (line.Option("--port") == kVirtualPortName) {
    LoadDemoRadio(virtualRadio, programFolder);
    port = std::make_unique<VirtualRadioPort>(virtualRadio);
  } else {
    auto serial = std::make_unique<SerialLinkPort>();
    serial->SetPortName(QString::fromStdString(line.Option("--port")));
    port = std::move(serial);
  }
  CliTexts texts(programFolder);
  StderrProgress progress;
  OptionPassword password(line.Has("--password") ? std::optional(line.Option("--password"))
                                                 : std::nullopt);
  RadioImage image;
  QtLinkTimer timer;
  // The port, timer, image, data and prompt are declared before `transfers`, so they outlive it.
  RadioTransfers transfers(*port, timer, image, data, {prompt, texts, progress, password});
  std::optional<bool> succeeded;
  // The result is recorded and the event loop is left. Without this quit, exec would not return.
  transfers.onEnded = [&](LinkMode, bool ok) {
    succeeded = ok;
    QCoreApplication::quit();
  };

  if (line.command == "read") transfers.ReadFromRadio();
  if (line.command == "write") transfers.WriteToRadio();
  if (line.command == "info") transfers.ReadRMGDataFromRadio();
  // The loop is entered only while a transfer runs, since only onEnded quits it.
  if (transfers.busy()) QCoreApplication::exec();
  // A transfer that ended without calling onEnded counts as failed, as does a false result.
  if (!succeeded.value_or(false)) return kExitFailed;

  if (line.command == "read") {
    // The data read from the radio are saved under the -o path, with English texts.
    workspace.CurrentFilePath = line.Option("-o");
    if (!SaveDataFile(workspace, prompt, Language::English)) return kExitFailed;
  }
  return kExitOk;
}

// Prints one tab-separated line per port: number, name, location and description. A --port path is
// handed to ListSerialPorts as an extra path. The result is success even when no port is found.
int ListPorts(const CommandLine& line) {
  QStringList paths;
  if (line.Has("--port")) paths << QString::fromStdString(line.Option("--port"));
  const QList<SerialPortEntry> ports = ListSerialPorts(paths);
  if (ports.isEmpty()) std::cerr << "No serial port found.\n";
  for (const SerialPortEntry& port : ports) {
    std::cout << port.number << '\t' << port.name.toStdString() << '\t'
              << port.location.toStdString() << '\t' << port.description.toStdString() << '\n';
  }
  return kExitOk;
}

}  // namespace zrk71::cli
