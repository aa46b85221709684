/*
 * Parses the window program's arguments and either returns an exit status or fills
 * WindowCommandLine. Help and version are answered before the other checks, so "zrk71 --help
 * --lang fr" prints the help and returns 0. Each later broken rule goes through mistake, which
 * prints the reason and a hint and returns 2. language may be written before a later check fails;
 * the other fields are written only after every check passes.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QTextStream>

#include "editors/dialog_names.h"

namespace zrk71 {

std::optional<int> ReadWindowCommandLine(const QStringList& arguments, WindowCommandLine& line,
                                         QTextStream& out, QTextStream& err) {
  // The descriptions are the program's own usage text, in English like zrk71-cli's.
  QCommandLineParser parser;
  parser.setApplicationDescription("ZR-K71TAX Programming Software: reads, edits and writes "
                                   "the radio's configuration.");
  const QCommandLineOption help({"h", "help"}, "Shows this help and exits.");
  const QCommandLineOption version({"v", "version"}, "Shows the program's version and exits.");
  const QCommandLineOption screenshot(
      "screenshot", "Renders the main window (or the dialog of --dialog) to FILE.png and exits.",
      "FILE.png");
  const QCommandLineOption dialog(
      "dialog",
      "Opens the dialog NAME over the main window at start; with --screenshot, renders it "
      "instead of the main window.",
      "NAME");
  const QCommandLineOption select(
      "select", "With --screenshot: selects the channel rows FIRST to LAST (1 to 203).",
      "FIRST[-LAST]");
  const QCommandLineOption lang("lang", "The language instead of the system's: en or zh.",
                                "en|zh");
  QCommandLineOption splashOnly("splash-only", "Exits once the splash is painted (timing).");
  // Hidden from the --help text but still accepted.
  splashOnly.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOptions({help, version, screenshot, dialog, select, lang, splashOnly});
  parser.addPositionalArgument("FILE.dat", "A data file opened at start.", "[FILE.dat]");

  const auto mistake = [&](const QString& text) {
    err << "zrk71: " << text << "\n" << "Try 'zrk71 --help'.\n";
    err.flush();
    return 2;
  };
  if (!parser.parse(arguments)) return mistake(parser.errorText());
  if (parser.isSet(help)) {
    out << parser.helpText();
    out.flush();
    return 0;
  }
  if (parser.isSet(version)) {
    out << "zrk71 " << ZRK71_VERSION << "\n";
    out.flush();
    return 0;
  }
  const QStringList files = parser.positionalArguments();
  // "zrk71 a.dat b.dat" ends with "one data file at most, not a.dat b.dat" and status 2.
  if (files.size() > 1) return mistake("one data file at most, not " + files.join(' '));
  if (parser.isSet(lang)) {
    const QString name = parser.value(lang);
    if (name != "en" && name != "zh") return mistake("--lang takes en or zh, not " + name);
    // Without --lang, line.language is left as the caller set it.
    line.language = name == "zh" ? Language::Chinese : Language::English;
  }
  if (parser.isSet(select) && !parser.isSet(screenshot)) {
    return mistake("--select goes with --screenshot");
  }
  if (parser.isSet(dialog) && !DialogNames().contains(parser.value(dialog))) {
    return mistake("unknown dialog " + parser.value(dialog) + "; the dialogs are " +
                   DialogNames().join(", "));
  }
  line.screenshot = parser.value(screenshot);
  line.dialogName = parser.value(dialog);
  line.selectedRows = parser.value(select);
  line.splashOnly = parser.isSet(splashOnly);
  // value(0) yields an empty QString when no file was given.
  line.dataFile = files.value(0);
  return std::nullopt;
}

}  // namespace zrk71
