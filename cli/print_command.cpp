/*
 * Adds the "print" subcommand to a CLI11 app and runs it, turning a channel data file into a PDF
 * channel list or pocket card. The column and channel lists are checked when the command line is
 * parsed, so RunPrint can read them without checking again. RunPrint checks the output path, loads
 * the file and builds PrintOptions from the options. Only then does it start a display-less Qt GUI
 * application, which the fonts and the PDF writer need, and have it lay out and write the pages.
 */
#include "print_command.h"

#include <CLI/CLI.hpp>
#include <QGuiApplication>

#include <cstdio>

#include "base/language_texts.h"
#include "print/print_layout.h"
#include "cli_support.h"
#include "print/print_painter.h"

namespace zrk71::cli {

namespace {

constexpr const char* kPrintFooter = R"(
The columns (--columns, comma-separated; they print in this order): )";

constexpr const char* kPrintNotes = R"(
The default columns are all but signal. --card prints the pocket card instead of the list: the
channels' number, name, receive frequency and tone on cards of 85 x 54 mm (or A6), as many to a
page as fit, with cut marks, and a page of backs with the keys and main settings after each
page of cards. --settings adds the pages of the function settings, keys, DTMF and 5-tone
identity. Channels not in use are left out.)";

}  // namespace

CLI::App* AddPrintCommand(CLI::App& app, PrintCommand& command) {
  CLI::App* print = app.add_subcommand(
      "print", "the channel list (or the pocket card) of a data file as a PDF, as the window prints it");
  // The help ends with the lead-in text, then the valid column keys, a full stop, and then the
  // notes.
  print->footer(std::string(kPrintFooter) + PrintColumnKeys() + "." + kPrintNotes);
  print->add_option("FILE.dat", command.input, "the data file")->required();
  print->add_option("-o", command.output, "the PDF written")->type_name("OUT.pdf")->required();
  print->add_flag("--card", command.card, "print the pocket card instead of the list");
  print->add_option("--card-size", command.cardSize, "the card: pocket (85 x 54 mm, default) or a6")
      ->type_name("SIZE")
      ->transform(CLI::IsMember({"pocket", "a6"}, CLI::ignore_case));
  print->add_option("--channels", command.channels, "the channels printed, as 1-40,45,201 (default: all)")
      ->type_name("LIST")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // CLI11 treats an empty string as a pass and any other string as the error it shows.
            // This check is why RunPrint can dereference the parse result.
            return ParseChannelRanges(text) ? "" : "give channel numbers from 1 to 203, as 1-40,45";
          },
          ""));
  print->add_option("--columns", command.columns, "the columns printed, as number,name,rx")
      ->type_name("LIST")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            std::string unknown;
            // When parsing fails, a non-empty unknown holds the column name that was not
            // recognised; otherwise the failure comes from an empty name.
            if (ParsePrintColumns(text, &unknown)) return "";
            if (!unknown.empty()) {
              return "unknown column \"" + unknown + "\" (" + PrintColumnKeys() + ")";
            }
            // An empty name: the list is empty, or two commas stand together, or one at an end.
            return FillText(LanguageTexts().LookupText(kTextPrintEmptyColumn), {text});
          },
          ""));
  print->add_option("--paper", command.paper, "A4 (default) or Letter")
      ->type_name("PAPER")
      ->transform(CLI::IsMember({"A4", "Letter"}, CLI::ignore_case));
  print->add_option("--orientation", command.orientation, "portrait (default) or landscape")
      ->type_name("ORIENTATION")
      ->transform(CLI::IsMember({"portrait", "landscape"}, CLI::ignore_case));
  print->add_flag("--settings", command.settings,
                  "add the pages of the settings, keys, DTMF and 5-tone identity");
  print->add_option("--lang", command.language, "the language of the texts: en (default) or zh")
      ->type_name("LANG")
      ->transform(CLI::IsMember({"en", "zh"}, CLI::ignore_case));
  return print;
}

namespace {

// The handler that was installed before ours, kept so that messages which are not filtered still
// reach it. It is null when Qt's default handler was in place.
QtMessageHandler qtHandler = nullptr;

// Qt's font engine warns once per font and script that a font lacks OpenType tables ("  OpenType
// support missing for ...", indented): names of characters no font has would flood stderr with
// lines the user can do nothing about. The printout is made all the same; every other message
// passes.
void QuietFontWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.trimmed().startsWith(QStringLiteral("OpenType support missing"))) return;
  if (qtHandler != nullptr) {
    qtHandler(type, context, message);
  } else {
    // With no earlier handler, the message is formatted as Qt would format it and written to
    // stderr.
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace

int RunPrint(const PrintCommand& command, const std::filesystem::path& programFolder) {
  // This is checked before anything is read, so the PDF can never replace the data file it is made
  // from.
  if (SameFile(command.input, command.output)) {
    return Fail(command.output + " is the input file: give another output file");
  }
  // An empty reason means the output can be written. Checking here stops a bad path before any
  // loading or layout work is done.
  if (const std::string reason = CannotWriteOutput(command.output); !reason.empty()) {
    return Fail("cannot write " + command.output + ": " + reason);
  }
  Workspace workspace;
  if (!OpenInputFile(workspace, command.input)) return kExitFailed;
  workspace.CurrentFilePath = command.input;

  const LanguageTexts texts(programFolder,
                            command.language == "zh" ? Language::Chinese : Language::English);
  PrintOptions options;
  // An empty string keeps the default columns or all channels. A non-empty one has already passed
  // the matching validator, so the dereference relies on that check.
  if (!command.columns.empty()) options.columns = *ParsePrintColumns(command.columns);
  if (!command.channels.empty()) options.channels = *ParseChannelRanges(command.channels);
  // IsMember with ignore_case swaps what was typed for the listed spelling; for example "letter"
  // becomes "Letter". So these exact comparisons, and the ones for "landscape", "a6" and "zh",
  // match any case.
  options.paper = command.paper == "Letter" ? PaperSize::Letter : PaperSize::A4;
  options.orientation = command.orientation == "landscape" ? PageOrientation::Landscape
                                                           : PageOrientation::Portrait;
  options.card = command.card;
  options.cardSize = command.cardSize == "a6" ? CardSize::A6 : CardSize::Pocket;
  options.settingsPage = command.settings;
  // This fails before Qt starts, for example when every channel named in --channels is unused.
  if (ChannelsToPrint(workspace.Data, options).empty()) {
    return Fail(command.input + ": " + texts.LookupText(kTextPrintNothing));
  }

  // The fonts and the PDF writer need Qt's GUI part, which runs here without a display.
  static int argc = 3;
  static char name[] = "zrk71-cli";
  static char platformOption[] = "-platform";
  static char platform[] = "offscreen";
  // argc counts the three arguments but not the null terminator. These are static because the
  // application object keeps references to argc and argv for as long as it exists.
  static char* argv[] = {name, platformOption, platform, nullptr};
  // This is installed before the application is created, so warnings given while it starts up are
  // filtered too.
  qtHandler = qInstallMessageHandler(QuietFontWarnings);
  // The offscreen platform lets Qt run without a display. The object must exist before layout and
  // PDF writing, and it lives until RunPrint returns.
  const QGuiApplication application(argc, argv);

  const PrintHeader header = PrintHeaderFor(workspace);
  const PrintLayout layout = LayOutWithFont(workspace.Data, options, header, texts);
  const QString title =
      QString::fromStdString(FillText(texts.LookupText(kPrintTitleTextId), {header.model}));
  const FileStatus written = WritePrintPdf(layout, options, PrintFontFamily(texts), title,
                                           command.output, Outputs());
  // A failed FileStatus converts to false, and its Reason gives the text shown to the user.
  if (!written) return Fail("cannot write " + command.output + ": " + written.Reason());
  return kExitOk;
}

}  // namespace zrk71::cli
