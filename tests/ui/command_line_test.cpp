// The window program's command line, run as a process without a display: --help, --version
// and a mistake must end before a window (which would need the display) is made.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace zrk71::testing {
namespace {

struct Finished {
  int status = -1;
  QString out;
  QString err;
};

Finished RunWithoutDisplay(const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(name);
  }
  QProcess zrk71;
  zrk71.setProcessEnvironment(environment);
  zrk71.start(QString(ZRK71_BIN_DIR) + "/zrk71", arguments);
  if (!zrk71.waitForFinished(20000)) {
    zrk71.kill();
    zrk71.waitForFinished();
    return {};
  }
  if (zrk71.exitStatus() != QProcess::NormalExit) return {};
  return {zrk71.exitCode(), zrk71.readAllStandardOutput(), zrk71.readAllStandardError()};
}

TEST(WindowCommandLineTest, HelpVersionAndMistakesEndWithoutADisplay) {
  const struct {
    QStringList arguments;
    int status;
    const char* out;  // part of stdout ("" for none)
    const char* err;  // part of stderr ("" for none)
  } cases[] = {
      {{"--help"}, 0, "--screenshot <FILE.png>", ""},
      {{"-h"}, 0, "--lang <en|zh>", ""},
      {{"--version"}, 0, "zrk71 " ZRK71_VERSION, ""},
      {{"--bogus"}, 2, "", "Unknown option 'bogus'"},
      {{"--lang", "fr"}, 2, "", "--lang takes en or zh"},
      {{"--screenshot"}, 2, "", "Missing value after '--screenshot'"},
      {{"a.dat", "b.dat"}, 2, "", "one data file at most"},
      {{"--select", "3-5"}, 2, "", "goes with --screenshot"},
      {{"--dialog", "nothing"}, 2, "", "the dialogs are channel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Finished run = RunWithoutDisplay(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(c.out)) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
    if (c.status == 2) {
      EXPECT_TRUE(run.err.contains("zrk71 --help")) << run.err.toStdString();
    }
  }
}

}  // namespace
}  // namespace zrk71::testing
