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
#include "editors/dtmf_form.h"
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

// The channel fields a door sets. A value is given as the editor shows it ("145.50000",
// "High", "On", "D023N", "Off"); each door takes it in its own words: the dialog's list entry
// or box, the grid's cell, the CSV format's columns, the text form's keys.
enum class ChannelKey { Rx, Tx, Name, Step, Bandwidth, Power, ScanAdd, RxTone, TxTone };
const char* KeyName(ChannelKey key) {
  switch (key) {
    case ChannelKey::Rx: return "rx";
    case ChannelKey::Tx: return "tx";
    case ChannelKey::Name: return "name";
    case ChannelKey::Step: return "step";
    case ChannelKey::Bandwidth: return "bandwidth";
    case ChannelKey::Power: return "power";
    case ChannelKey::ScanAdd: return "scan_add";
    case ChannelKey::RxTone: return "decode";
    case ChannelKey::TxTone: return "encode";
  }
  return "";
}

// What a door made of the configuration: nullopt when it refused the value.
using Outcome = std::optional<DataFileContent>;

const ChannelRecord& MadeChannel(const DataFileContent& content) {
  const ChannelTable& table = content.Data.Channels;
  return table.records[std::size_t(FindChannel(table, kChannel))];
}

DataFileContent NewContent() { return DefaultConfiguration(0); }

// The editor's list behind a list key, and the grid's field of each key.
const char* DialogList(ChannelKey key) {
  switch (key) {
    case ChannelKey::Step: return "ComboStep";
    case ChannelKey::Bandwidth: return "ComboBandwidth";
    case ChannelKey::Power: return "ComboPower";
    default: return "";
  }
}
ChannelField GridField(ChannelKey key) {
  switch (key) {
    case ChannelKey::Rx: return ChannelField::RxFreq;
    case ChannelKey::Tx: return ChannelField::TxFreq;
    case ChannelKey::Name: return ChannelField::Name;
    case ChannelKey::Step: return ChannelField::Step;
    case ChannelKey::Bandwidth: return ChannelField::Bandwidth;
    case ChannelKey::Power: return ChannelField::Power;
    case ChannelKey::ScanAdd: return ChannelField::ScanAdd;
    case ChannelKey::RxTone: return ChannelField::RxTone;
    case ChannelKey::TxTone: return ChannelField::TxTone;
  }
  return ChannelField::RxFreq;
}

// The stored value of a list entry as a user picks it by its text; nullopt when no entry
// shows that text (a list cannot be given another value).
std::optional<int> Pick(const std::vector<FieldChoice>& choices, const std::string& shown) {
  for (const FieldChoice& choice : choices) {
    if (ChoiceLabel(choice, English()) == shown) return choice.value;
  }
  return std::nullopt;
}
std::optional<int> PickOnOff(const std::string& shown) {
  if (shown == English().LookupText(1756)) return 1;  // On
  if (shown == English().LookupText(1755)) return 0;  // Off
  return std::nullopt;
}

// A tone as the editor's lists hold it: off, a table tone, a DCS code with its inverted box,
// or the channel's own tone typed into its box.
struct DialogTone {
  int type = 0;
  int ctcss = 0;
  int dcs = 0;
  bool inverted = false;
  std::string ownTone;
};
std::optional<DialogTone> ToneAsPicked(const std::string& value) {
  if (value == English().LookupText(1206)) return DialogTone{};
  for (std::size_t i = 0; i < CtcssTable.size(); ++i) {
    if (CtcssTable[i] == value) return DialogTone{1, int(i), 0, false, {}};
  }
  if (value.size() == 5 && value[0] == 'D' && (value[4] == 'N' || value[4] == 'I') &&
      value.find_first_not_of("01234567", 1) == 4) {
    return DialogTone{2, 0, std::stoi(value.substr(1, 3), nullptr, 8), value[4] == 'I', {}};
  }
  if (ParseDecimal(value)) return DialogTone{1, kCustomCtcssIndex, 0, false, value};
  return std::nullopt;
}

// The channel editor over the field table, typed and picked as a user does (the box's rule and
// length first), OK pressed. A warning of the editor counts as a refusal, and so does a box that
// does not keep what was typed (the own tone made to fit its range).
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
    // A blank in a row of boxes is a box left empty.
    const std::optional<std::string> kept = field.kind == FieldKind::CharBoxes
                                                ? FilterBoxesText(field.rule, text)
                                                : FilterText(field.rule, text);
    if (!kept || (field.maxLength > 0 && kept->size() > std::size_t(field.maxLength))) return false;
    field.setText(form, *kept);
    if (field.left) field.left(form);
    return true;
  };
  auto choose = [&](const std::string& name, std::optional<int> stored) {
    if (!stored) return false;
    const FormField<ChannelForm>& field = *FindField(fields, name);
    if (field.enabled && !field.enabled(form)) return false;
    field.setValue(form, *stored);
    if (field.changed) field.changed(form);
    return true;
  };
  bool typed = type("TextRxFreq", key == ChannelKey::Rx ? value : kRx);
  switch (key) {
    case ChannelKey::Rx: break;
    case ChannelKey::Tx: typed = typed && type("TextTxFreq", value); break;
    case ChannelKey::Name: typed = typed && type("TextName", value); break;
    case ChannelKey::Step:
    case ChannelKey::Bandwidth:
    case ChannelKey::Power: {
      const std::string list = DialogList(key);
      typed = typed && choose(list, Pick(FindField(fields, list)->choices, value));
      break;
    }
    case ChannelKey::ScanAdd: typed = typed && choose("CheckScanAdd", PickOnOff(value)); break;
    case ChannelKey::RxTone:
    case ChannelKey::TxTone: {
      const std::string side = key == ChannelKey::RxTone ? "Rx" : "Tx";
      const std::optional<DialogTone> tone = ToneAsPicked(value);
      typed = typed && tone && choose("Combo" + side + "ToneType", tone->type);
      if (typed && tone->type == 1) typed = choose("Combo" + side + "Ctcss", tone->ctcss);
      if (typed && tone->type == 2) {
        typed = choose("Combo" + side + "Dcs", tone->dcs) &&
                choose("Check" + side + "DcsInverted", tone->inverted ? 1 : 0);
      }
      if (typed && !tone->ownTone.empty()) {
        typed = type("TextDefineCtcss", tone->ownTone) &&
                ParseDecimal(form.ownToneText) == ParseDecimal(tone->ownTone);
      }
      break;
    }
  }
  if (!typed || !prompt.shown.empty()) return std::nullopt;
  if (ApplyChannelEditor(form, table, content.Data.Options, checks) != ChannelOkResult::Stored ||
      !prompt.shown.empty()) {
    return std::nullopt;
  }
  return content;
}

// A grid cell, or the set-for-selected dialog for a column the grid does not edit (the step):
// list cells hand over the entry the user picked, text cells the text typed.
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
    ChannelFieldValue cell{value, 0};
    if (key == ChannelKey::Step || key == ChannelKey::Bandwidth || key == ChannelKey::Power) {
      const char* column = key == ChannelKey::Step ? "Step" : key == ChannelKey::Bandwidth ? "WN" : "Power";
      const std::optional<int> picked = Pick(ChannelColumnChoices(column), value);
      if (!picked) return std::nullopt;
      cell = {{}, *picked};
    } else if (key == ChannelKey::ScanAdd) {
      // The column's entries "Del" and "Add" are the editor's box off and on.
      const std::optional<int> picked = PickOnOff(value);
      if (!picked) return std::nullopt;
      cell = {{}, *picked};
    }
    values = {{GridField(key), cell}};
    if (!SetChannelFields(content.Data.Channels, content.Data.Options, rows, values, context)
             .refused.empty()) {
      return std::nullopt;
    }
  }
  return content;
}

// A CSV row's cells for the value, in the format's own words: a transmit frequency as the
// duplex and offset a list holds, a power as "Low", "Mid" or "High", a bandwidth as the mode,
// scan add as the skip, a tone as the tone mode and its columns. A value the format has no
// word for is put in its column as it is.
std::map<std::string, std::string> CsvCells(ChannelKey key, const std::string& value) {
  std::map<std::string, std::string> cells{{"Frequency", kRx}, {"Duplex", ""}, {"Offset", "0"}, {"Name", ""}};
  const double rx = *ParseDecimal(kRx);
  auto word = [&](const std::map<std::string, std::string>& words) {
    const auto it = words.find(value);
    return it == words.end() ? value : it->second;
  };
  switch (key) {
    case ChannelKey::Rx: cells["Frequency"] = value; break;
    case ChannelKey::Name: cells["Name"] = value; break;
    case ChannelKey::Tx: {
      const std::optional<double> tx = ParseDecimal(value);
      const bool otherBand = tx && std::abs(*tx - rx) > 100;
      cells["Duplex"] = !tx ? "+" : otherBand ? "split" : *tx == rx ? "" : *tx > rx ? "+" : "-";
      cells["Offset"] = !tx ? value : otherBand ? value : FormatDecimal(std::abs(*tx - rx), 1, 5);
      break;
    }
    case ChannelKey::Step:
      cells["TStep"] = value.size() > 1 && value.back() == 'K' ? value.substr(0, value.size() - 1) : value;
      break;
    case ChannelKey::Bandwidth: cells["Mode"] = word({{"12.5KHz", "NFM"}, {"25KHz", "FM"}}); break;
    case ChannelKey::Power: cells["Power"] = word({{"Middle", "Mid"}}); break;
    case ChannelKey::ScanAdd: cells["Skip"] = word({{"On", ""}, {"Off", "S"}}); break;
    case ChannelKey::RxTone:
    case ChannelKey::TxTone: {
      const bool rxSide = key == ChannelKey::RxTone;
      const std::optional<DialogTone> tone = ToneAsPicked(value);
      const bool dcs = (tone && tone->type == 2) || (!tone && !value.empty() && value[0] == 'D');
      if (tone && tone->type == 0) break;
      cells["Tone"] = "Cross";
      if (dcs) {
        cells["CrossMode"] = rxSide ? "->DTCS" : "DTCS->";
        cells[rxSide ? "RxDtcsCode" : "DtcsCode"] = value.substr(1, 3);
        const std::string polarity = tone && tone->inverted ? "R" : "N";
        cells["DtcsPolarity"] = rxSide ? "N" + polarity : polarity + "N";
      } else if (rxSide) {
        cells["CrossMode"] = "->Tone";
        cells["cToneFreq"] = value;
      } else {
        cells["Tone"] = "Tone";
        cells["rToneFreq"] = value;
      }
      break;
    }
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
  return content;
}

// The text form: the key and value as export writes them; a transmit frequency also as the
// shift and offset, which must come to the same.
Outcome ThroughText(ChannelKey key, const std::string& value, bool asShift) {
  const std::string rx = key == ChannelKey::Rx ? value : kRx;
  std::string channel = "rx: \"" + rx + "\"";
  if (key == ChannelKey::Tx && asShift) {
    const std::optional<double> tx = ParseDecimal(value);
    const double from = *ParseDecimal(kRx);
    const bool otherBand = tx && std::abs(*tx - from) > 100;
    const std::string shift = otherBand            ? "TX"
                              : tx && *tx == from  ? English().LookupText(1210)
                              : tx && *tx < from   ? "-"
                                                   : "+";
    const std::string offset = !tx || otherBand ? value : FormatDecimal(std::abs(*tx - from), 1, 5);
    channel += ", shift: \"" + shift + "\", offset: \"" + offset + "\"";
  } else if (key != ChannelKey::Rx) {
    channel += std::string(", ") + KeyName(key) + ": \"" + value + "\"";
  }
  const ConfigurationTextImport import = ImportConfigurationText(
      "channels:\n  VFO1: {}\n  VFO2: {}\n  TRF: {}\n  1: {}\n  " + std::to_string(kChannel) +
          ": {" + channel + "}\n",
      English());
  if (!import.ok) return std::nullopt;
  return import.content;
}

enum class Door { Dialog, GridCell, PastedRow, CsvRow, Text, TextShift };
const char* DoorName(Door door) {
  switch (door) {
    case Door::Dialog: return "dialog";
    case Door::GridCell: return "grid cell";
    case Door::PastedRow: return "pasted row";
    case Door::CsvRow: return "CSV row";
    case Door::Text: return "text";
    case Door::TextShift: return "text (shift, offset)";
  }
  return "";
}

Outcome Through(Door door, ChannelKey key, const std::string& value) {
  switch (door) {
    case Door::Dialog: return ThroughDialog(key, value);
    case Door::GridCell: return ThroughGridCell(key, value);
    case Door::PastedRow: return ThroughCsv(key, value, true);
    case Door::CsvRow: return ThroughCsv(key, value, false);
    case Door::Text: return ThroughText(key, value, false);
    case Door::TextShift: return ThroughText(key, value, true);
  }
  return std::nullopt;
}

// The bytes of the fields the value set.
std::string FieldBytes(ChannelKey key, const ChannelRecord& r) {
  auto tone = [&r](std::int16_t type, std::int16_t ctcss, std::int16_t dcs) {
    std::string bytes = std::to_string(type);
    if (type == 1) bytes += "/" + std::to_string(ctcss);
    if (type == 1 && ctcss == kCustomCtcssIndex) bytes += "/" + std::to_string(r.CustomCtcss);
    if (type == 2) bytes += "/" + std::to_string(dcs);
    return bytes;
  };
  switch (key) {
    case ChannelKey::Rx: return std::string(r.RxFreq.begin(), r.RxFreq.end());
    case ChannelKey::Tx:
      return std::to_string(r.OffsetDir) + "/" + std::string(r.TxFreq.begin(), r.TxFreq.end());
    case ChannelKey::Name: return std::string(r.Name.begin(), r.Name.end());
    case ChannelKey::Step: return std::to_string(r.Step);
    case ChannelKey::Bandwidth: return std::to_string(r.Bandwidth);
    case ChannelKey::Power: return std::to_string(r.Power);
    case ChannelKey::ScanAdd: return std::to_string(r.ScanAdd);
    case ChannelKey::RxTone: return tone(r.RxToneType, r.RxCtcss, r.RxDcs);
    case ChannelKey::TxTone: return tone(r.TxToneType, r.TxCtcss, r.TxDcs);
  }
  return {};
}

struct ValueCase {
  ChannelKey key;
  std::string value;
  bool accepted;
};

// For each field: values inside, on the edges, outside the range and of the wrong kind. A step
// the radio lacks (7 kHz) is left out: no list of the editors holds it, while a CSV row from
// another radio's list has its step fitted to the nearest, and says so (docs/csv.md).
TEST(Doors, EveryDoorAcceptsAndRefusesAChannelValueAlikeAndStoresTheSameBytes) {
  using K = ChannelKey;
  const std::vector<ValueCase> cases{
      {K::Rx, "145.5", true},          {K::Rx, "144", true},            {K::Rx, "440.00000", true},
      {K::Rx, "143.99999", false},     {K::Rx, "440.00001", false},     {K::Rx, "520", false},
      {K::Rx, "abc", false},           {K::Tx, "146.1", true},          {K::Tx, "144.9", true},
      {K::Tx, "148", true},            {K::Tx, "145.5", true},          {K::Tx, "435.125", true},
      {K::Tx, "148.00001", false},     {K::Tx, "143.99999", false},     {K::Tx, "195.6", false},
      {K::Tx, "x", false},             {K::Name, "CALL", true},         {K::Name, "ABCDE", true},
      {K::Name, "R-2", true},          {K::Name, "call", true},         {K::Name, "ABCDEF", false},
      {K::Name, "A<B", false},         {K::Name, "A\tB", false},        {K::Name, "CAFÉ", false},
      {K::Name, "A B", true},
      {K::Step, "2.5K", true},         {K::Step, "12.5K", true},        {K::Step, "50K", true},
      {K::Step, "fast", false},        {K::Bandwidth, "12.5KHz", true},
      {K::Bandwidth, "25KHz", true},   {K::Bandwidth, "wide", false},   {K::Power, "Low", true},
      {K::Power, "Middle", true},      {K::Power, "High", true},        {K::Power, "Huge", false},
      {K::ScanAdd, "On", true},        {K::ScanAdd, "Off", true},       {K::ScanAdd, "maybe", false},
      {K::RxTone, "Off", true},        {K::RxTone, "67.0", true},       {K::RxTone, "254.1", true},
      {K::RxTone, "D023N", true},      {K::RxTone, "D777I", true},      {K::RxTone, "101.0", true},
      {K::RxTone, "45.0", false},      {K::RxTone, "300.0", false},     {K::RxTone, "D999N", false},
      {K::RxTone, "loud", false},      {K::TxTone, "88.5", true},       {K::TxTone, "D754I", true},
      {K::TxTone, "Off", true},        {K::TxTone, "260.0", true},      {K::TxTone, "D8N", false},
      {K::TxTone, "tone", false},
  };
  const std::vector<Door> doors{Door::Dialog, Door::GridCell, Door::PastedRow,
                                Door::CsvRow, Door::Text,     Door::TextShift};
  for (const ValueCase& c : cases) {
    std::optional<std::string> bytes;
    for (const Door door : doors) {
      if (door == Door::TextShift && c.key != ChannelKey::Tx) continue;
      // A tab ends a pasted cell: no pasted row holds one inside a value.
      if (door == Door::PastedRow && c.value.find('\t') != std::string::npos) continue;
      const Outcome made = Through(door, c.key, c.value);
      EXPECT_EQ(made.has_value(), c.accepted) << DoorName(door) << ": " << KeyName(c.key) << " " << c.value;
      if (!made) continue;
      const std::string stored = FieldBytes(c.key, MadeChannel(*made));
      if (!bytes) bytes = stored;
      EXPECT_EQ(stored, *bytes) << DoorName(door) << ": " << KeyName(c.key) << " " << c.value;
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
  // The DTMF ID box takes up to five digits and fills a shorter ID than three with "0"; the
  // radio sends the first three.
  const std::vector<Case> cases{
      {IdentityKey::DtmfId, "123", true},            {IdentityKey::DtmfId, "12345", true},
      {IdentityKey::DtmfId, "1234", true},           {IdentityKey::DtmfId, "12", true},
      {IdentityKey::DtmfId, "123456", false},        {IdentityKey::DtmfId, "12a", false},
      {IdentityKey::DtmfId, "-12", false},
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
    const std::string text =
        c.key == IdentityKey::DtmfId           ? "dtmf: {id: \"" + c.value + "\"}\n"
        : c.key == IdentityKey::FiveToneSelfId ? "five_tone: {self_id: \"" + c.value + "\"}\n"
                                               : "function_settings: {power_on_message: \"" + c.value + "\"}\n";
    const ConfigurationTextImport import = ImportConfigurationText(text, English());
    EXPECT_EQ(import.ok, c.accepted) << "text: " << c.value << " " << import.message;
    // The dialogs: the box's rule and length, then the OK's rule.
    bool dialogTook = false;
    RadioData dialog = NewContent().Data;
    if (c.key == IdentityKey::DtmfId) {
      DtmfForm form = LoadDtmfForm(dialog.Dtmf);
      const auto fields = DtmfFields();
      const FormField<DtmfForm>& box = *FindField(fields, kDtmfIdBox);
      const std::optional<std::string> kept = FilterText(box.rule, c.value);
      if (kept && kept->size() <= std::size_t(box.maxLength)) {
        box.setText(form, *kept);
        box.left(form);
        dialogTook = !DtmfFormRefusal(form);
        if (dialogTook) {
          SaveDtmfForm(form);
          dialog.Dtmf = form.settings;
        }
      }
    } else if (c.key == IdentityKey::FiveToneSelfId) {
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
    if (c.key == IdentityKey::DtmfId) {
      const DtmfSettings& fleetDtmf = fleet.Data.Dtmf;
      EXPECT_EQ(import.content.Data.Dtmf.DtmfId, fleetDtmf.DtmfId) << c.value;
      EXPECT_EQ(import.content.Data.Dtmf.IdLength, fleetDtmf.IdLength) << c.value;
      EXPECT_EQ(dialog.Dtmf.DtmfId, fleetDtmf.DtmfId) << c.value;
      EXPECT_EQ(dialog.Dtmf.IdLength, fleetDtmf.IdLength) << c.value;
      EXPECT_EQ(TrimFixed(fleetDtmf.DtmfId), c.value.size() < 3 ? c.value + "0" : c.value);
    } else if (c.key == IdentityKey::FiveToneSelfId) {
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
  // Any door, a receive or a transmit frequency (and so a shift and offset in the text and the
  // CSV rows) of 100 to 500 MHz, or near a band's edges, where the doors' rules are tested.
  const std::vector<Door> doors{Door::Dialog, Door::GridCell, Door::PastedRow,
                                Door::CsvRow, Door::Text,     Door::TextShift};
  const std::vector<std::pair<double, double>> near{{100, 500}, {143, 149}, {429, 441}};
  int made = 0;
  for (int round = 0; round < 150; ++round) {
    const ChannelKey key = random() % 2 == 0 ? ChannelKey::Rx : ChannelKey::Tx;
    const auto [low, high] = near[random() % near.size()];
    const long units = long((high - low) * 100000);
    const std::string value = FormatDecimal(low + double(random() % units) / 100000, 1, 5);
    const Door door = doors[random() % doors.size()];
    const Outcome outcome = Through(door, key, value);
    if (!outcome) continue;
    ++made;
    const std::vector<ConfigurationProblem> problems = CheckConfiguration(*outcome, English());
    EXPECT_TRUE(problems.empty()) << DoorName(door) << ": " << KeyName(key) << " " << value
                                  << ": " << ConfigurationRefusal(problems, English());
  }
  EXPECT_GT(made, 10);  // the band's values are a tenth of the range: some must be taken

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
