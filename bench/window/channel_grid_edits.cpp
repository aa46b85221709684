// The channel grid edited as a spreadsheet over 200 channels, each edit as the window runs it
// (the channel editor's rules per channel, the undo step, the grid read again) and the grid's
// repaint that follows: a value set on 200 selected rows, a sort of 200, a paste of 200 rows of
// tab-separated text.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTableView>
#include <cstdlib>
#include <vector>

#include "../full_configuration.h"
#include "../silent_prompt.h"
#include "app/main_window.h"
#include "base/decimal_text.h"
#include "document/new_data.h"
#include "editors/channel_csv.h"

namespace zrk71 {
namespace {

const std::filesystem::path kResources = std::filesystem::path(ZRK71_SOURCE_DIR) / "resources";

// Channels 1 to 200 in band 0 with names, tones and offsets the rules accept as they are.
Workspace TwoHundredChannels() {
  Workspace workspace;
  NewData(workspace, kResources);
  ChannelTable& table = workspace.Data.Channels;
  for (int number = 1; number <= kNormalChannelCount; ++number) {
    const int khz = (number * 37) % 9000;  // not in order
    ChannelRecord r = NewChannelRecord(
        number, FormatDecimal(430.0 + khz / 1000.0, 1, 3));
    SetFixed(r.Name, "N" + std::to_string((number * 53) % 1000));
    r.TxToneType = 1;
    r.TxCtcss = static_cast<std::int16_t>(number % 51);
    const int position = FindChannel(table, number);
    if (position >= 0) {
      table.records[static_cast<std::size_t>(position)] = r;
    } else {
      table.records[static_cast<std::size_t>(table.ChannelCount++)] = r;
    }
  }
  return workspace;
}

struct Window {
  LanguageTexts texts{kResources, Language::English};
  SilentPrompt prompt;  // answers Yes: "set on all selected channels?"
  NoFiles files;
  RunSettings run;
  Workspace workspace = TwoHundredChannels();
  Session session{workspace, texts, prompt, files, run, kResources};
  MainWindow window{session};

  Window() {
    window.resize(1100, 700);
    window.show();
    QApplication::processEvents();
  }
  void Repaint() { window.ChannelGrid()->viewport()->repaint(); }
};

std::vector<int> AllRows() {
  std::vector<int> rows;
  for (int row = 1; row <= kNormalChannelCount; ++row) rows.push_back(row);
  return rows;
}

void BM_SetPowerOn200SelectedRows(benchmark::State& state) {
  Window w;
  w.window.SelectChannelRows(AllRows());
  int power = 0;
  for (auto _ : state) {
    power = power == 2 ? 1 : 2;
    w.window.EditChannelCell(1, 7, power);
    w.Repaint();
  }
  state.counters["channels"] = kNormalChannelCount;
}
BENCHMARK(BM_SetPowerOn200SelectedRows)->Unit(benchmark::kMillisecond);

void BM_Sort200(benchmark::State& state) {
  Window w;
  w.window.SelectChannelRows({1});  // one row: every channel
  bool byName = false;
  for (auto _ : state) {
    byName = !byName;
    w.window.SortRows(byName ? ChannelSortKey::Name : ChannelSortKey::RxFrequency);
    w.Repaint();
  }
  state.counters["channels"] = kNormalChannelCount;
}
BENCHMARK(BM_Sort200)->Unit(benchmark::kMillisecond);

void BM_Paste200RowsOfText(benchmark::State& state) {
  Window w;
  // Two lists from a spreadsheet, pasted in turn so that every paste changes the channels.
  const std::string high = WriteChannelRowsText(w.workspace.Data.Channels, AllRows());
  ChannelTable low = w.workspace.Data.Channels;
  for (int i = 0; i < low.ChannelCount; ++i) low.records[static_cast<std::size_t>(i)].Power = 0;
  const std::string lowText = WriteChannelRowsText(low, AllRows());
  w.window.SelectChannelRows({1});
  bool first = false;
  for (auto _ : state) {
    first = !first;
    state.PauseTiming();
    QGuiApplication::clipboard()->setText(QString::fromStdString(first ? lowText : high));
    state.ResumeTiming();
    w.window.PasteRows();
    w.Repaint();
  }
  state.counters["rows"] = kNormalChannelCount;
}
BENCHMARK(BM_Paste200RowsOfText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zrk71
