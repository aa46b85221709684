// Every door into the data takes the same values: a table of values per field (valid, on the
// edge, out of range, of the wrong kind) goes through each door that can set the field: the
// channel editor's form through its field table, a grid cell, a pasted row, a CSV row, the text
// form and the fleet's --set. All accept and refuse alike, and what they accept is stored as
// the same bytes. Then a property: whatever the doors made passes the whole-configuration check,
// and the check refuses any configuration with a frequency outside its band.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/decimal_text.h"
#include "base/fixed_text.h"
#include "base/language_texts.h"
#include "editors/channel_csv.h"
#include "editors/channel_editor.h"
#include "editors/channel_list.h"
#include "editors/configuration_check.h"
#include "editors/five_tone_form.h"
#include "editors/function_settings_form.h"
#include "fleet/fleet_identity.h"
#include "records/channel_texts.h"
#include "records/frequency_text.h"
#include "support/scripted_prompt.h"
#include "text/configuration_text.h"

namespace zrk71 {
namespace {

const LanguageTexts& English() {
  static const LanguageTexts texts;  // the built-in english.ini
  return texts;
}

constexpr int kChannel = 7;  // not in new data: every door creates it
constexpr const char* kRx = "145.50000";

enum class Door { Dialog, GridCell, PastedRow, CsvRow, Text, FleetSet };
const char* DoorName(Door door) {
  switch (door) {
    case Door::Dialog: return "dialog";
    case Door::GridCell: return "grid cell";
    case Door::PastedRow: return "pasted row";
    case Door::CsvRow: return "CSV row";
    case Door::Text: return "text";
    case Door::FleetSet: return "fleet --set";
  }
  return "";
}

// The channel fields a door sets: a receive frequency, a transmit frequency, a name.
enum class ChannelKey { Rx, Tx, Name };

// What a door made of the channel: nullopt when it refused the value.
using Outcome = std::optional<ChannelRecord>;

DataFileContent NewContent() { return DefaultConfiguration(0); }

// The channel editor over the field table, typed as a user types (the box's rule and length
// first), OK pressed; a warning of the editor counts as a refusal (the value is not taken).
Outcome ThroughDialog(ChannelKey key, const std::string& value) {
  DataFileContent content = NewContent();
  ChannelTable& table = content.Data.Channels;
  testing::ScriptedPrompt prompt;
  const BandState band;
  const FrequencyChecks checks{band.limits, prompt, English()};
  const ChannelEditorContext context{checks, true, {}, {}};
  const auto fields = ChannelEditorFields(context);
  ChannelForm form = LoadChannel(table, kChannel, prompt);
  auto type = [&](const char* name, const std::string& text) {
    const FormField<ChannelForm>& field = *FindField(fields, name);
    const std::optional<std::string> kept = FilterText(field.rule, text);
    if (!kept || (field.maxLength > 0 && kept->size() > std::size_t(field.maxLength))) return false;
    field.setText(form, *kept);
    if (field.left) field.left(form);
    return true;
  };
  bool typed = type("TextRxFreq", key == ChannelKey::Rx ? value : kRx);
  if (key == ChannelKey::Tx) typed = typed && type("TextTxFreq", value);
  if (key == ChannelKey::Name) typed = typed && type("TextName", value);
  if (!typed || !prompt.shown.empty()) return std::nullopt;
  if (ApplyChannelEditor(form, table, content.Data.Options, checks) != ChannelOkResult::Stored ||
      !prompt.shown.empty()) {
    return std::nullopt;
  }
  return table.records[std::size_t(FindChannel(table, kChannel))];
}

Outcome ThroughGridCell(ChannelKey key, const std::string& value) {
  DataFileContent content = NewContent();
  testing::ScriptedPrompt prompt;
  const BandState band;
  const ChannelEditorContext context{{band.limits, prompt, English()}, true, {}, {}};
  const std::vector<int> rows{kChannel};
  std::vector<ChannelFieldSetting> values{{ChannelField::RxFreq, {key == ChannelKey::Rx ? value : kRx, 0}}};
  const ChannelFieldsResult created =
      SetChannelFields(content.Data.Channels, content.Data.Options, rows, values, context);
  if (!created.refused.empty()) return std::nullopt;
  if (key != ChannelKey::Rx) {
    values = {{key == ChannelKey::Tx ? ChannelField::TxFreq : ChannelField::Name, {value, 0}}};
    if (!SetChannelFields(content.Data.Channels, content.Data.Options, rows, values, context)
             .refused.empty()) {
      return std::nullopt;
    }
  }
  return content.Data.Channels.records[std::size_t(FindChannel(content.Data.Channels, kChannel))];
}

// A CSV row's cells for the value: a transmit frequency as the duplex and offset a list holds.
std::map<std::string, std::string> CsvCells(ChannelKey key, const std::string& value) {
  std::map<std::string, std::string> cells{{"Frequency", kRx}, {"Duplex", ""}, {"Offset", "0"}, {"Name", ""}};
  if (key == ChannelKey::Rx) cells["Frequency"] = value;
  if (key == ChannelKey::Name) cells["Name"] = value;
  if (key == ChannelKey::Tx) {
    const std::optional<double> tx = ParseDecimal(value);
    const double rx = *ParseDecimal(kRx);
    cells["Duplex"] = !tx ? "+" : *tx >= rx ? "+" : "-";
    cells["Offset"] = tx ? FormatDecimal(std::abs(*tx - rx), 1, 5) : value;
  }
  return cells;
}

Outcome ThroughCsv(ChannelKey key, const std::string& value, bool pasted) {
  DataFileContent content = NewContent();
  const BandState band;
  const auto cells = CsvCells(key, value);
  const char separator = pasted ? '\t' : ',';
  std::string header = pasted ? "" : std::string("Location") + separator;
  std::string row = pasted ? "" : std::to_string(kChannel) + separator;
  bool first = true;
  for (const auto& [column, cell] : cells) {
    header += (first ? "" : std::string(1, separator)) + column;
    row += (first ? "" : std::string(1, separator)) + cell;
    first = false;
  }
  const std::string text = header + "\n" + row + "\n";
  const ChannelCsvImport import =
      pasted ? ReadChannelRowsText(text, kChannel, band.limits, content.Data.Channels)
             : ReadChannelCsv(text, band.limits, content.Data.Channels);
  if (import.rows.size() != 1 || import.rows[0].status == CsvRowStatus::Refused) return std::nullopt;
  ApplyChannelCsv(import, content.Data.Channels);
  return content.Data.Channels.records[std::size_t(FindChannel(content.Data.Channels, kChannel))];
}

Outcome ThroughText(ChannelKey key, const std::string& value) {
  const std::string rx = key == ChannelKey::Rx ? value : kRx;
  std::string channel = "rx: \"" + rx + "\"";
  if (key == ChannelKey::Tx) channel += ", tx: \"" + value + "\"";
  if (key == ChannelKey::Name) channel += ", name: \"" + value + "\"";
  const ConfigurationTextImport import = ImportConfigurationText(
      "channels:\n  VFO1: {}\n  VFO2: {}\n  TRF: {}\n  1: {}\n  " + std::to_string(kChannel) +
          ": {" + channel + "}\n",
      English());
  if (!import.ok) return std::nullopt;
  const ChannelTable& table = import.content.Data.Channels;
  return table.records[std::size_t(FindChannel(table, kChannel))];
}

Outcome Through(Door door, ChannelKey key, const std::string& value) {
  switch (door) {
    case Door::Dialog: return ThroughDialog(key, value);
    case Door::GridCell: return ThroughGridCell(key, value);
    case Door::PastedRow: return ThroughCsv(key, value, true);
    case Door::CsvRow: return ThroughCsv(key, value, false);
    case Door::Text: return ThroughText(key, value);
    case Door::FleetSet: break;
  }
  return std::nullopt;
}

// The bytes of the field the value set.
std::string FieldBytes(ChannelKey key, const ChannelRecord& r) {
  switch (key) {
    case ChannelKey::Rx: return std::string(r.RxFreq.begin(), r.RxFreq.end());
    case ChannelKey::Tx:
      return std::to_string(r.OffsetDir) + "/" + std::string(r.TxFreq.begin(), r.TxFreq.end());
    case ChannelKey::Name: return std::string(r.Name.begin(), r.Name.end());
  }
  return {};
}

struct ValueCase {
  ChannelKey key;
  std::string value;
  bool accepted;
};

TEST(Doors, EveryDoorAcceptsAndRefusesAChannelValueAlikeAndStoresTheSameBytes) {
  const std::vector<ValueCase> cases{
      {ChannelKey::Rx, "145.5", true},       {ChannelKey::Rx, "144", true},
      {ChannelKey::Rx, "440.00000", true},   {ChannelKey::Rx, "143.99999", false},
      {ChannelKey::Rx, "440.00001", false},  {ChannelKey::Rx, "520", false},
      {ChannelKey::Rx, "abc", false},        {ChannelKey::Tx, "146.1", true},
      {ChannelKey::Tx, "144.9", true},       {ChannelKey::Tx, "148", true},
      {ChannelKey::Tx, "148.00001", false},  {ChannelKey::Tx, "143.99999", false},
      {ChannelKey::Tx, "195.6", false},      {ChannelKey::Tx, "x", false},
      {ChannelKey::Name, "CALL", true},      {ChannelKey::Name, "ABCDE", true},
      {ChannelKey::Name, "R-2", true},       {ChannelKey::Name, "ABCDEF", false},
      {ChannelKey::Name, "A<B", false},      {ChannelKey::Name, "A\tB", false},
  };
  const std::vector<Door> doors{Door::Dialog, Door::GridCell, Door::PastedRow, Door::CsvRow,
                                Door::Text};
  for (const ValueCase& c : cases) {
    std::optional<std::string> bytes;
    for (const Door door : doors) {
      // A CSV list from another program has its names fitted to the radio, and says so
      // (docs/csv.md): the two list doors are left out of the name's refusals.
      const bool fitsNames = door == Door::PastedRow || door == Door::CsvRow;
      if (c.key == ChannelKey::Name && !c.accepted && fitsNames) continue;
      const Outcome made = Through(door, c.key, c.value);
      EXPECT_EQ(made.has_value(), c.accepted) << DoorName(door) << ": " << c.value;
      if (!made) continue;
      const std::string stored = FieldBytes(c.key, *made);
      if (!bytes) bytes = stored;
      EXPECT_EQ(stored, *bytes) << DoorName(door) << ": " << c.value;
    }
  }
}

// The identity values: the dialogs' boxes and OK rules, the text form and the fleet's --set.
TEST(Doors, EveryDoorTakesTheSameIdentityValues) {
  struct Case {
    IdentityKey key;
    std::string value;
    bool accepted;
  };
  const std::vector<Case> cases{
      {IdentityKey::FiveToneSelfId, "12345", true}, {IdentityKey::FiveToneSelfId, "00000", true},
      {IdentityKey::FiveToneSelfId, "12", false},   {IdentityKey::FiveToneSelfId, "123456", false},
      {IdentityKey::FiveToneSelfId, "12a45", false}, {IdentityKey::PowerOnText, "HELLO", true},
      {IdentityKey::PowerOnText, "ABCDEFG", true},  {IdentityKey::PowerOnText, "ABCDEFGH", false},
      {IdentityKey::PowerOnText, "A B", true},      {IdentityKey::PowerOnText, "A<B", false},
  };
  for (const Case& c : cases) {
    // The fleet: the value as its editor's rule takes it, applied as the editor's OK does.
    const std::optional<std::string> fleetValue = AcceptedIdentityValue(c.key, c.value);
    EXPECT_EQ(fleetValue.has_value(), c.accepted) << "fleet: " << c.value;
    DataFileContent fleet = NewContent();
    if (fleetValue) {
      RadioIdentityValues identity;
      identity[c.key] = *fleetValue;
      ApplyIdentity(identity, fleet.Data, English());
    }
    // The text form.
    const std::string text = c.key == IdentityKey::FiveToneSelfId
                                 ? "five_tone: {self_id: \"" + c.value + "\"}\n"
                                 : "function_settings: {power_on_message: \"" + c.value + "\"}\n";
    const ConfigurationTextImport import = ImportConfigurationText(text, English());
    EXPECT_EQ(import.ok, c.accepted) << "text: " << c.value << " " << import.message;
    // The dialogs: the box's rule and length, then the OK's rule.
    bool dialogTook = false;
    RadioData dialog = NewContent().Data;
    if (c.key == IdentityKey::FiveToneSelfId) {
      testing::ScriptedPrompt prompt;
      FiveToneForm form = LoadFiveToneForm(dialog.FiveTone, English());
      const auto fields = FiveToneFields(English());
      const FormField<FiveToneForm>& box = *FindField(fields, kFiveToneSelfIdBox);
      const std::optional<std::string> kept = FilterText(box.rule, c.value);
      bool back = false;
      if (kept && (box.maxLength == 0 || kept->size() <= std::size_t(box.maxLength))) {
        box.setText(form, *kept);
        dialogTook = AcceptFiveToneSelfId(form, English(), prompt) &&
                     FiveToneFormAcceptable(form, English(), prompt, back);
        if (dialogTook) StoreFiveToneForm(form, dialog);
      }
    } else {
      // Seven one-character boxes: each takes a character of the rule, or stays empty (a blank).
      FunctionSettingsForm form = LoadFunctionSettings(dialog.Options);
      const auto fields = FunctionSettingsFields(dialog.Channels);
      const FormField<FunctionSettingsForm>& box = *FindField(fields, "TextPowerOn");
      std::string kept;
      for (const char ch : c.value) {
        const std::optional<char> one = ch == ' ' ? std::optional<char>(' ') : FilterChar(box.rule, ch);
        if (!one) break;
        kept.push_back(*one);
      }
      if (kept.size() == c.value.size() && kept.size() <= std::size_t(box.maxLength)) {
        box.setText(form, kept);
        SaveFunctionSettings(form);
        dialog.Options = form.options;
        dialogTook = true;
      }
    }
    EXPECT_EQ(dialogTook, c.accepted) << "dialog: " << c.value;
    if (!c.accepted || !import.ok) continue;
    if (c.key == IdentityKey::FiveToneSelfId) {
      EXPECT_EQ(import.content.Data.FiveTone.SelfId, fleet.Data.FiveTone.SelfId) << c.value;
      EXPECT_EQ(dialog.FiveTone.SelfId, fleet.Data.FiveTone.SelfId) << c.value;
    } else {
      EXPECT_EQ(import.content.Data.Options.PowerOnText, fleet.Data.Options.PowerOnText) << c.value;
      EXPECT_EQ(dialog.Options.PowerOnText, fleet.Data.Options.PowerOnText) << c.value;
    }
  }
}

// Whatever a door makes passes the whole check; a frequency outside the band, however stored,
// is refused by it.
TEST(Doors, WhatTheDoorsMakePassesTheCheckAndAnyOutOfBandFrequencyIsRefused) {
  std::mt19937 random(34);
  const std::vector<std::string> names{"", "CALL", "R-2", "ABCDE"};
  for (int round = 0; round < 200; ++round) {
    // A channel typed into the grid: any receive and transmit frequency of 100 to 500 MHz.
    const double rx = 100 + double(random() % 40000000) / 100000;
    const double tx = 100 + double(random() % 40000000) / 100000;
    DataFileContent content = NewContent();
    testing::ScriptedPrompt prompt;
    const BandState band;
    const ChannelEditorContext context{{band.limits, prompt, English()}, true, {}, {}};
    const std::vector<int> rows{int(1 + random() % 200)};
    const std::vector<ChannelFieldSetting> values{
        {ChannelField::RxFreq, {FormatDecimal(rx, 1, 5), 0}},
        {ChannelField::TxFreq, {FormatDecimal(tx, 1, 5), 0}},
        {ChannelField::Name, {names[random() % names.size()], 0}}};
    SetChannelFields(content.Data.Channels, content.Data.Options, rows, values, context);
    EXPECT_EQ(CheckConfiguration(content, English()), std::vector<ConfigurationProblem>{})
        << FormatDecimal(rx, 1, 5) << " " << FormatDecimal(tx, 1, 5);
    // The same channel's bytes set directly: in band exactly when the check passes it.
    ChannelRecord& r = content.Data.Channels.records[0];
    const int direction = int(random() % 4);
    r.OffsetDir = std::int16_t(direction);
    SetFixed(r.RxFreq, FrequencyToStored(FormatDecimal(rx, 1, 5)));
    const double second = direction == 3 ? tx : std::abs(tx - rx);
    SetFixed(r.TxFreq, FrequencyToStored(FormatDecimal(second, 1, 5)));
    const double sent = direction == 0 ? rx : direction == 1 ? rx + second : direction == 2 ? rx - second : tx;
    auto within = [](double f, double low, double high) { return f >= low && f <= high; };
    const bool rxInBand = within(rx, 430, 440) || within(rx, 144, 148);
    const bool rxUhf = within(rx, 430, 440);
    const bool txInBand = direction == 3 ? within(sent, 430, 440) || within(sent, 144, 148)
                                         : rxUhf ? within(sent, 430, 440) : within(sent, 144, 148);
    const bool offsetFits = direction == 0 || direction == 3 || second <= 80;
    const std::vector<ConfigurationProblem> problems = CheckConfiguration(content, English());
    EXPECT_EQ(problems.empty(), rxInBand && txInBand && offsetFits)
        << FormatDecimal(rx, 1, 5) << " " << direction << " " << FormatDecimal(second, 1, 5)
        << ": " << ConfigurationRefusal(problems, English());
  }
}

}  // namespace
}  // namespace zrk71
