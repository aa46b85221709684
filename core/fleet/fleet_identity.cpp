/*
 * Turns --set templates and an optional per-radio CSV into a checked FleetPlan, and later writes
 * an accepted identity into a radio's RadioData through the editors' own load, check and store
 * functions. PlanFleet parses the templates, reads the file's rows, chooses the ports, refuses
 * repeated names and names of one device, then computes each radio's values and passes them
 * through AcceptedIdentityValue, refusing values two radios would share. ApplyIdentity expects
 * values that have already been accepted. SilentPrompt and NoTexts let the editors' checks run
 * with no user and no text, leaving only their verdict.
 */
#include "fleet/fleet_identity.h"

#include <algorithm>
#include <map>
#include "base/ini_file.h"

#include "document/csv_table.h"
#include "document/workspace.h"
#include "editors/dtmf_form.h"
#include "editors/five_tone_form.h"
#include "editors/five_tone_rules.h"
#include "editors/function_settings_form.h"
#include "editors/option_first_texts.h"
#include "image/dtmf_codec.h"

namespace zrk71 {

namespace {

// The editors' checks speak through a prompt; here only their verdict counts.
class SilentPrompt : public UserPrompt {
 public:
  // Every question is answered with what FirstButtonAnswer gives for its buttons; the title and
  // message are dropped.
  PromptAnswer Ask(const std::string&, const std::string&, PromptButtons buttons,
                   PromptIcon) override {
    return FirstButtonAnswer(buttons);
  }
};

// ... and no text.
class NoTexts : public TextSource {
 public:
  Language ActiveLanguage() const override { return Language::English; }
  // Messages are thrown away, so every lookup gives an empty text.
  std::string LookupText(int) const override { return {}; }
  std::string LookupSectionText(std::string_view, int) const override { return {}; }
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The decimal digits `digits` plus `count`, as many digits as they had or more.
std::string AddToDigits(std::string digits, int count) {
  // Schoolbook addition from the rightmost digit: the loop runs while digits of either number or a
  // carry remain. "09" plus 1: 9+1=10 writes "0" and carries 1, then 0+1 gives "10". "99" plus 1
  // outgrows the width, so a "0" is put in front and the result is "100".
  std::string addend = std::to_string(count);
  int carry = 0;
  for (std::size_t k = 0; k < digits.size() || k < addend.size() || carry != 0; ++k) {
    // After inserting at the front, `at` is worked out from the new size, so k still counts
    // positions from the right.
    if (k == digits.size()) digits.insert(digits.begin(), '0');
    const std::size_t at = digits.size() - 1 - k;
    int sum = (digits[at] - '0') + carry;
    if (k < addend.size()) sum += addend[addend.size() - 1 - k] - '0';
    digits[at] = static_cast<char>('0' + sum % 10);
    carry = sum / 10;
  }
  return digits;
}

std::string Number(int value) {
  return std::to_string(value);
}

int RuleTextId(IdentityKey key) {
  // The rule texts follow kTextIdentityDtmfIdRule in key order: 7623, 7624, 7625.
  return kTextIdentityDtmfIdRule + static_cast<int>(key);
}

}  // namespace

std::string_view IdentityKeyName(IdentityKey key) {
  return kIdentityKeyNames[static_cast<std::size_t>(key)];
}

std::optional<IdentityKey> IdentityKeyByName(std::string_view name) {
  // The names are compared in lower case, so "DTMF.ID" finds the DTMF ID key.
  const std::string lower = LowerAscii(name);
  for (const IdentityKey key : kIdentityKeys) {
    if (IdentityKeyName(key) == lower) return key;
  }
  return std::nullopt;
}

std::string IdentityKeyText(IdentityKey key, const TextSource& texts) {
  return texts.LookupText(kTextIdentityDtmfIdName + static_cast<int>(key));
}

bool RadioIdentityValues::Empty() const {
  // True only when no key holds a value; a value that is an empty string still counts as set.
  return std::none_of(values.begin(), values.end(),
                      [](const std::optional<std::string>& value) { return value.has_value(); });
}

std::optional<std::string> TemplateValue(const IdentityTemplate& pattern, int index) {
  // A template that does not count gives its start unchanged for every index.
  if (!pattern.counts) return pattern.start;
  std::size_t digitsFrom = pattern.start.size();
  while (digitsFrom > 0 && IsDigit(pattern.start[digitsFrom - 1])) --digitsFrom;
  if (digitsFrom == pattern.start.size()) return std::nullopt;
  return pattern.start.substr(0, digitsFrom) + AddToDigits(pattern.start.substr(digitsFrom), index);
}

std::optional<std::string> AcceptedIdentityValue(IdentityKey key, std::string_view value) {
  switch (key) {
    case IdentityKey::DtmfId: {
      // The ID box takes up to five digits; leaving it fills a shorter ID than three with "0".
      const std::optional<std::string> typed = FilterText(CharRule::Digits, value);
      // A value FilterText refuses, or one longer than kDtmfIdChars, is refused; a shorter one is
      // padded by PadDtmfId.
      if (!typed || typed->size() > kDtmfIdChars) return std::nullopt;
      return PadDtmfId(*typed);
    }
    case IdentityKey::FiveToneSelfId: {
      SilentPrompt prompt;
      const std::optional<std::string> typed = FilterText(CharRule::Digits, value);
      // Only the bool from CheckFiveDigitId matters: NoTexts and SilentPrompt swallow whatever it
      // would show.
      if (!typed || !CheckFiveDigitId(*typed, NoTexts(), prompt)) return std::nullopt;
      return typed;
    }
    case IdentityKey::PowerOnText: {
      // Seven boxes of letters, digits and "-" (lower case made upper case); an empty box is a
      // blank.
      if (value.size() > kPowerOnTextLength) return std::nullopt;
      std::string boxes;
      for (const char c : value) {
        if (c == ' ') {
          boxes += c;
          continue;
        }
        const std::optional<char> kept = FilterChar(CharRule::Name, c);
        if (!kept) return std::nullopt;
        boxes += *kept;
      }
      return boxes;
    }
  }
  return std::nullopt;
}

// Only set keys are applied, in key order, each through its own editor form loaded from the
// current record and copied back after saving.
void ApplyIdentity(const RadioIdentityValues& identity, RadioData& data, const TextSource& texts) {
  if (const auto& id = identity[IdentityKey::DtmfId]) {
    DtmfForm form = LoadDtmfForm(data.Dtmf);
    form.id = *id;
    // The ID box's leave step runs before SaveDtmfForm, as it does in the dialog when the box is
    // left.
    DtmfIdLeft(form);
    SaveDtmfForm(form);
    data.Dtmf = form.settings;
  }
  if (const auto& selfId = identity[IdentityKey::FiveToneSelfId]) {
    const OptionFirstTexts optionTexts(texts);
    FiveToneForm form = LoadFiveToneForm(data.FiveTone, optionTexts);
    form.selfId = *selfId;
    SilentPrompt prompt;
    // When AcceptFiveToneSelfId refuses, data.FiveTone stays as it was and nothing is reported.
    if (AcceptFiveToneSelfId(form, optionTexts, prompt)) StoreFiveToneForm(form, data);
  }
  if (const auto& text = identity[IdentityKey::PowerOnText]) {
    FunctionSettingsForm form = LoadFunctionSettings(data.Options);
    form.powerOnText = *text;
    SaveFunctionSettings(form);
    data.Options = form.options;
  }
}

std::optional<PerRadioFile> ReadPerRadioFile(const std::filesystem::path& path,
                                             const TextSource& texts, std::string& error,
                                             const FileSystem& files) {
  // The read stops at kMaxPerRadioFileSize; a TooLarge error gets its own message, any other error
  // the generic one.
  const FileContent content = files.ReadFile(path, kMaxPerRadioFileSize);
  if (content.Error == make_error_code(FileErrc::TooLarge)) {
    constexpr std::size_t kMegabyte = 1024 * 1024;
    error = FillText(texts.LookupText(kTextPerRadioTooLarge),
                     {path.string(), Number(int(kMaxPerRadioFileSize / kMegabyte))});
    return std::nullopt;
  }
  if (!content) {
    error = FillText(texts.LookupText(kTextCannotReadDataFile),
                     {path.string(), content.Error.message()});
    return std::nullopt;
  }
  // The bytes are kept as they are; ReadCsv decides later whether they form a CSV.
  return PerRadioFile{path.string(), std::string(content.Bytes.begin(), content.Bytes.end())};
}

std::filesystem::path PortDevicePath(const std::string& port) {
  // Names starting with "/", "./" or "../" are used as given; on Windows every name is. Elsewhere
  // a bare name goes under /dev: "ttyUSB0" opens "/dev/ttyUSB0".
  if (port.starts_with('/') || port.starts_with("./") || port.starts_with("../")) return port;
#if defined(_WIN32)
  return port;
#else
  return std::filesystem::path("/dev") / port;
#endif
}

FleetPlan PlanFleet(const std::vector<std::string>& ports, const std::vector<std::string>& sets,
                    const std::optional<PerRadioFile>& perRadio, const TextSource& texts) {
  FleetPlan plan;
  // A refused plan carries no radios, only the message, so a caller cannot use half of a plan.
  const auto refuse = [&plan](std::string message) {
    plan.error = std::move(message);
    plan.radios.clear();
    return plan;
  };
  const auto text = [&texts](int id, std::initializer_list<std::string> arguments) {
    return FillText(texts.LookupText(id), arguments);
  };

  // The templates of --set KEY=VALUE.
  std::array<bool, kIdentityKeyCount> keyGiven{};
  std::vector<IdentityTemplate> templates;
  for (const std::string& set : sets) {
    // The split is at the first "=", so a value may itself hold "="; "dtmf.id" with no "=" and
    // "=5" with no key are refused.
    const std::size_t equals = set.find('=');
    if (equals == std::string::npos || equals == 0)
      return refuse(text(kTextIdentitySetForm, {set}));
    const std::string name = set.substr(0, equals);
    const std::optional<IdentityKey> key = IdentityKeyByName(name);
    if (!key) return refuse(text(kTextIdentityUnknownKey, {name}));
    // keyGiven is shared with the file's columns below, so one key cannot come from both --set and
    // the file.
    if (keyGiven[static_cast<std::size_t>(*key)]) {
      return refuse(text(kTextIdentityKeyTwice, {std::string(IdentityKeyName(*key))}));
    }
    keyGiven[static_cast<std::size_t>(*key)] = true;
    IdentityTemplate pattern{*key, set.substr(equals + 1), false};
    // The trailing "+" is stripped and the template counts; index 0 is tried at once so "UNIT+" is
    // refused before any radio, and the message puts the "+" back to show what was typed.
    if (pattern.start.ends_with('+')) {
      pattern.start.pop_back();
      pattern.counts = true;
      if (!TemplateValue(pattern, 0)) {
        return refuse(text(kTextIdentityNoNumber, {name, pattern.start + "+"}));
      }
    }
    templates.push_back(pattern);
  }

  // The per-radio file: a port column and identity columns, a row per port.
  struct Row {
    // The file's own row number, kept for messages.
    int row = 0;
    std::vector<std::pair<IdentityKey, std::string>> values;
  };
  std::map<std::string, Row> rows;
  std::vector<std::string> filePorts;
  if (perRadio) {
    const std::optional<std::vector<CsvRecord>> records = ReadCsv(perRadio->text);
    if (!records) return refuse(text(kTextPerRadioNotCsv, {perRadio->name}));
    std::optional<std::size_t> portColumn;
    std::vector<std::pair<std::size_t, IdentityKey>> columns;
    // An empty file has no header, so portColumn stays unset and the file is refused as having no
    // port column.
    if (!records->empty()) {
      const std::vector<std::string>& header = records->front().fields;
      for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = LowerAscii(TrimBlanks(header[i]));
        // Header names are trimmed and lower-cased. Only the first "port" column is taken; a
        // second one falls through to IdentityKeyByName and is refused as an unknown column.
        if (name == kPortColumn && !portColumn) {
          portColumn = i;
          continue;
        }
        const std::optional<IdentityKey> key = IdentityKeyByName(name);
        if (!key) return refuse(text(kTextPerRadioUnknownColumn, {perRadio->name, header[i]}));
        if (keyGiven[static_cast<std::size_t>(*key)]) {
          return refuse(text(kTextIdentityKeyTwice, {std::string(IdentityKeyName(*key))}));
        }
        keyGiven[static_cast<std::size_t>(*key)] = true;
        columns.emplace_back(i, *key);
      }
    }
    if (!portColumn) return refuse(text(kTextPerRadioNoPortColumn, {perRadio->name}));
    // Row 0 is the header; data rows start at 1.
    for (std::size_t r = 1; r < records->size(); ++r) {
      const CsvRecord& record = (*records)[r];
      // A record shorter than the header gives empty cells for its missing columns.
      const auto cell = [&record](std::size_t column) {
        return column < record.fields.size() ? std::string(TrimBlanks(record.fields[column]))
                                             : std::string();
      };
      // Rows whose fields are all blank, or that have no fields, are skipped rather than refused
      // for lacking a port.
      if (std::all_of(record.fields.begin(), record.fields.end(),
                      [](const std::string& field) { return TrimBlanks(field).empty(); })) {
        continue;
      }
      const std::string port = cell(*portColumn);
      const std::string rowNumber = Number(record.row);
      if (port.empty()) {
        return refuse(text(kTextPerRadioRow,
                           {perRadio->name, rowNumber, texts.LookupText(kTextFleetNoPort)}));
      }
      if (rows.contains(port))
        return refuse(text(kTextPerRadioPortTwice, {perRadio->name, rowNumber, port}));
      Row row{record.row, {}};
      for (const auto& [column, key] : columns) {
        // An empty cell leaves the key unset for that radio, so the radio keeps the
        // configuration's own value.
        if (std::string value = cell(column); !value.empty()) row.values.emplace_back(key, value);
      }
      rows.emplace(port, std::move(row));
      filePorts.push_back(port);
    }
  }

  // The ports: as given, or the file's.
  const std::vector<std::string>& chosen = ports.empty() ? filePorts : ports;
  if (chosen.empty()) return refuse(texts.LookupText(kTextFleetNoPort));
  if (chosen.size() > kMaxFleetRadios) {
    return refuse(text(kTextFleetTooManyRadios,
                       {Number(static_cast<int>(chosen.size())), Number(static_cast<int>(kMaxFleetRadios))}));
  }
  // Each port is compared with those before it, so the later of two equal spellings is the one
  // reported.
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    if (std::find(chosen.begin(), chosen.begin() + static_cast<long>(i), chosen[i]) !=
        chosen.begin() + static_cast<long>(i)) {
      return refuse(text(kTextFleetPortTwice, {chosen[i]}));
    }
  }
  // One device under two names would be opened twice: the second open fails as a cable that
  // stopped working, and the radio is logged twice. Device and inode decide, not the spelling.
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    for (std::size_t k = 0; k < i; ++k) {
      if (SameFileObject(PortDevicePath(chosen[k]), PortDevicePath(chosen[i]))) {
        return refuse(text(kTextFleetSameDevice, {chosen[k], chosen[i]}));
      }
    }
  }
  // With a file, every chosen port needs a row and every row's port must be chosen: the given
  // ports must be exactly the file's, in any order.
  if (perRadio) {
    for (const std::string& port : chosen) {
      if (!rows.contains(port))
        return refuse(text(kTextPerRadioPortMissing, {port, perRadio->name}));
    }
    for (const std::string& port : filePorts) {
      if (std::find(chosen.begin(), chosen.end(), port) == chosen.end()) {
        return refuse(
            text(kTextPerRadioPortNotGiven, {perRadio->name, Number(rows.at(port).row), port}));
      }
    }
  }

  // Each radio's values, checked by their editors' rules; the IDs differ from radio to radio.
  std::map<std::pair<IdentityKey, std::string>, int> firstRadioWith;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    FleetRadio radio{chosen[i], {}};
    for (const IdentityTemplate& pattern : templates) {
      // The template index is the port's position, so the order of the ports decides the count:
      // the third port gets the start plus 2.
      radio.identity[pattern.key] = TemplateValue(pattern, static_cast<int>(i));
    }
    if (const auto row = rows.find(chosen[i]); row != rows.end()) {
      for (const auto& [key, value] : row->second.values) radio.identity[key] = value;
    }
    const int number = static_cast<int>(i) + 1;
    // Keys are checked in key order and the first refusal is the one reported.
    for (const IdentityKey key : kIdentityKeys) {
      std::optional<std::string>& value = radio.identity[key];
      if (!value) continue;
      const std::optional<std::string> accepted = AcceptedIdentityValue(key, *value);
      if (!accepted) {
        return refuse(
            text(kTextIdentityRefused, {Number(number), radio.port, IdentityKeyText(key, texts),
                                        *value, texts.LookupText(RuleTextId(key))}));
      }
      // The accepted form (a padded DTMF ID, a changed power-on text) replaces the raw value, so
      // ApplyIdentity later gets these forms.
      value = accepted;
      if (key == IdentityKey::PowerOnText) continue;  // a company's name on every radio is fine
      // The radio keeps the first three digits of a DTMF ID: 1000 and 1001 are one ID there.
      const std::string kept =
          key == IdentityKey::DtmfId ? value->substr(0, kDtmfImageIdDigits) : *value;
      // emplace fails when the pair is already there, and `first` then gives the earlier radio's
      // number for the message.
      const auto [first, isNew] = firstRadioWith.emplace(std::pair{key, kept}, number);
      if (!isNew) {
        return refuse(text(kTextIdentitySame, {Number(first->second), Number(number),
                                               IdentityKeyText(key, texts), kept}));
      }
    }
    plan.radios.push_back(std::move(radio));
  }
  return plan;
}

}  // namespace zrk71
