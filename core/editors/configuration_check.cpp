/*
 * Checks a whole configuration against the rules that span fields or records, and collects every
 * problem instead of stopping at the first. Check drives one Checker through the header, the
 * channels, DTMF, 5-tone and, for files only, the roger-beep sets. The Checker appends to the
 * caller's vector, so problems come out in that area order. Channel frequencies are parsed from
 * their stored texts into units of 10 Hz and compared with band limits converted to the same
 * units. Rules owned by other editors run through a prompt that keeps their messages instead of
 * showing them.
 */
#include "editors/configuration_check.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <set>

#include "base/band.h"
#include "base/decimal_text.h"
#include "base/fixed_text.h"
#include "base/model_identity.h"
#include "base/user_prompt.h"
#include "document/workspace.h"
#include "editors/dtmf_form.h"
#include "editors/frequency.h"
#include "editors/five_tone_rules.h"
#include "records/channel_texts.h"
#include "records/roger_beep.h"

namespace zrk71 {

namespace {

constexpr long long kUnitsPerMhz = 100000;  // the records keep frequencies in units of 10 Hz
// The largest allowed offset in record units; kMaxOffset is in MHz, so 80 would give 8000000.
constexpr long long kMaxOffsetUnits = static_cast<long long>(kMaxOffset) * kUnitsPerMhz;
// Values of a record's OffsetDir; Channel reads the transmit text as an offset for Plus and Minus,
// and as the frequency itself for Split.
constexpr int kDirectionNone = 0;
constexpr int kDirectionPlus = 1;
constexpr int kDirectionMinus = 2;
constexpr int kDirectionSplit = 3;

// The messages an editor's rule shows, kept instead of shown.
class KeptMessages : public UserPrompt {
 public:
  PromptAnswer Ask(const std::string& text, const std::string&, PromptButtons buttons,
                   PromptIcon) override {
    messages.push_back(text);
    // Answers as if the first button were pressed, so the rule runs to its end and reports every
    // message it would have shown.
    return FirstButtonAnswer(buttons);
  }
  std::vector<std::string> messages;
};

// The units of a 9-digit frequency text: digits, then nothing but the blanks or NULs that pad
// a field; nullopt for anything else. Digits after a NUL count: the encoder sends them.
std::optional<long long> Units(std::string_view stored) {
  const std::size_t end = stored.find_first_not_of("0123456789");
  // A text that starts with a non-digit is no frequency; an all-digit text has no end position and
  // is read whole.
  if (end == 0) return std::nullopt;
  if (end != std::string_view::npos &&
      stored.find_first_not_of(std::string_view(" \0", 2), end) != std::string_view::npos) {
    return std::nullopt;
  }
  long long units = 0;
  // Accumulates the digits in base 10, so "14500000" gives 14500000 units, which is 145 MHz.
  for (const char c : stored.substr(0, end)) units = units * 10 + (c - '0');
  return units;
}

// A stored text as a message shows it: the padding left off, control characters as \xHH.
std::string Shown(std::string_view stored) {
  // Trims trailing blanks and NULs; a text made only of padding shows as empty.
  const std::size_t end = stored.find_last_not_of(std::string_view(" \0", 2));
  return EscapeControlCharacters(stored.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// Rounds instead of truncating, so a limit such as 144.0 MHz becomes exactly 14400000 units
// despite floating-point error.
long long LimitUnits(double mhz) { return std::llround(mhz * double(kUnitsPerMhz)); }

std::string Mhz(long long units) {
  // Converts back to MHz for messages, so 19560000 units reads as 195.6 MHz in the decimal format.
  return FormatDecimal(double(units) / double(kUnitsPerMhz), 1, 5);
}

// The first band whose receive (or transmit) range holds `units`, or -1.
int BandOf(long long units, const BandTable& bands, bool transmit) {
  // Bands are tried in table order and the first match wins, so overlapping ranges report the
  // lower-indexed band.
  for (int band = 0; band < kBandCount; ++band) {
    const BandLimits& limits = bands[std::size_t(band)];
    const long long low = LimitUnits(transmit ? limits.TxLow : limits.RxLow);
    const long long high = LimitUnits(transmit ? limits.TxHigh : limits.RxHigh);
    if (units >= low && units <= high) return band;
  }
  return -1;
}

std::string Ranges(const BandTable& bands, bool transmit, const TextSource& texts) {
  std::string ranges;
  for (const BandLimits& limits : bands) {
    const std::string& range = transmit ? limits.TxRangeText : limits.RxRangeText;
    // The first range is taken as is; each later one is joined to the text so far through the
    // pattern of text 7315.
    ranges = ranges.empty() ? range : FillText(texts.LookupText(7315), {ranges, range});
  }
  return ranges;
}

class Checker {
 public:
  Checker(const TextSource& texts, std::vector<ConfigurationProblem>& problems)
      : texts_(texts), problems_(problems) {}

  // Compares the stored model and version, trimmed of padding, with this program's own, and tests
  // that the band code is one the radio knows.
  void Header(const DataFileHeader& header) {
    const std::string model = TrimFixed(header.FileModelId);
    if (model != kModelId) {
      HeaderProblem("model", Fill(kCheckModelId, {model, std::string(kModelId)}));
    }
    if (!IsKnownBandCode(header.BandCode)) {
      HeaderProblem("band", Fill(kCheckBandId, {std::to_string(header.BandCode)}));
    }
    const std::string version = TrimFixed(header.FileVersion);
    if (version != kVersionText) {
      HeaderProblem("version", Fill(kCheckVersionId, {version, std::string(kVersionText)}));
    }
  }

  void Channels(const ChannelTable& table, const BandTable& bands) {
    // A count outside the table means the records cannot be walked, so this single problem ends
    // the channel check.
    if (table.ChannelCount < 0 || table.ChannelCount > kChannelTableSize) {
      Add({CheckArea::Channels, 0, 0, "channels",
           Fill(kCheckChannelCountId, {std::to_string(table.ChannelCount)}), {}});
      return;
    }
    std::set<int> seen;
    bool normal = false;
    // Only the first ChannelCount records are real; the rest of the table is not looked at.
    for (int i = 0; i < table.ChannelCount; ++i) {
      const ChannelRecord& r = table.records[std::size_t(i)];
      const bool known = (r.Number >= 1 && r.Number <= kNormalChannelCount) ||
                         r.Number == kVfo1Number || r.Number == kVfo2Number ||
                         r.Number == kTrfNumber;
      // An unknown number, or the second record with a number already seen, is reported and
      // skipped, so only its first record gets frequency checks.
      if (!known || !seen.insert(r.Number).second) {
        Add({CheckArea::Channels, 0, 0, "channels",
             Fill(kCheckChannelNumberId, {std::to_string(r.Number)}), {}});
        continue;
      }
      // VFO and other special numbers lie above the normal range, so only channels 1 to
      // kNormalChannelCount satisfy the rule of at least one normal channel.
      if (r.Number <= kNormalChannelCount) normal = true;
      Channel(r, bands);
    }
    if (!normal) {
      Add({CheckArea::Channels, 0, 0, "channels", texts_.LookupText(kCheckNoNormalChannelId), {}});
    }
  }

  void Dtmf(const DtmfSettings& dtmf) {
    // The DTMF form's own refusal is reused; any refusal is reported as the kill-equals-stun rule
    // text.
    if (!DtmfFormRefusal(LoadDtmfForm(dtmf))) return;
    const std::string rule = texts_.LookupText(kDtmfKillEqualsStunTextId);
    Add({CheckArea::Dtmf, 0, 0, "dtmf.remote_kill", Fill(kCheckDtmfId, {rule}), rule});
  }

  void FiveTone(const FiveToneSettings& settings) {
    KeptMessages said;
    // Each message the 5-tone rule would have shown becomes its own problem, with the message as
    // the rule.
    if (IsInfoKillStunWakenOK(settings, texts_, said)) return;
    for (const std::string& message : said.messages) {
      Add({CheckArea::FiveTone, 0, 0, "five_tone.info_codes", Fill(kCheckFiveToneId, {message}),
           message});
    }
  }

  void RogerBeep(const RogerBeepSets& sets) {
    // Only reached for file checks; a single defined set is enough.
    if (CountDefinedSets(sets) > 0) return;
    Add({CheckArea::RogerBeep, 0, 0, "roger_beep", texts_.LookupText(kCheckRogerBeepId), {}});
  }

 private:
  std::string Fill(int id, std::initializer_list<std::string> values) const {
    return FillText(texts_.LookupText(id), values);
  }

  void Add(ConfigurationProblem problem) {
    // Problems built with an empty rule use their whole message as the rule.
    if (problem.rule.empty()) problem.rule = problem.message;
    problems_.push_back(std::move(problem));
  }

  void HeaderProblem(const char* key, const std::string& rule) {
    Add({CheckArea::Header, 0, 0, key, Fill(kCheckHeaderId, {rule}), rule});
  }

  void ChannelProblem(const ChannelRecord& r, const char* key, const std::string& rule) {
    // Normal channels are keyed by number ("channels.12.rx"); special ones by their list label.
    const std::string path = "channels." + (r.Number <= kNormalChannelCount
                                                ? std::to_string(r.Number)
                                                : ChannelListLabel(r.Number)) +
                             "." + key;
    Add({CheckArea::Channels, r.Number, 0, path,
         Fill(kCheckChannelId, {ChannelListLabel(r.Number), rule}), rule});
  }

  // The transmit frequency the radio uses, however the record holds it.
  void Channel(const ChannelRecord& r, const BandTable& bands) {
    // The receive text must parse and fall inside some band's receive range; the band found there
    // fixes the transmit limits for offset channels.
    const std::optional<long long> rx = Units(FixedView(r.RxFreq));
    if (!rx) {
      ChannelProblem(r, "rx", Fill(kCheckNotFrequencyId, {texts_.LookupText(kCheckReceive),
                                                          Shown(FixedView(r.RxFreq))}));
      return;
    }
    const int band = BandOf(*rx, bands, false);
    if (band < 0) {
      ChannelProblem(r, "rx", Fill(kCheckRxOutsideId, {Mhz(*rx), Ranges(bands, false, texts_)}));
      return;
    }
    // With no direction, the radio transmits on the receive frequency, which was already found in
    // a band.
    if (r.OffsetDir == kDirectionNone) return;  // transmits on the receive frequency
    const std::optional<long long> second = Units(FixedView(r.TxFreq));
    if (!second) {
      ChannelProblem(r, "tx", Fill(kCheckNotFrequencyId, {texts_.LookupText(kCheckTransmit),
                                                          Shown(FixedView(r.TxFreq))}));
      return;
    }
    if (r.OffsetDir == kDirectionSplit) {
      // A split transmit frequency may lie in any band's transmit range, not only the receive
      // band's.
      if (BandOf(*second, bands, true) < 0) {
        ChannelProblem(r, "tx", Fill(kCheckTxOutsideId, {Mhz(*second), Ranges(bands, true, texts_)}));
      }
      return;
    }
    if (r.OffsetDir != kDirectionPlus && r.OffsetDir != kDirectionMinus) return;  // the encoder's
    // Plus or minus applies the offset to the receive frequency: 14500000 units plus 60000 gives
    // 14560000, or 145.6 MHz.
    const long long tx = r.OffsetDir == kDirectionPlus ? *rx + *second : *rx - *second;
    const BandLimits& limits = bands[std::size_t(band)];
    // The transmit frequency must stay within the receive band's transmit limits; the offset size
    // is checked only when it does, so one channel gives at most one transmit problem.
    if (tx < LimitUnits(limits.TxLow) || tx > LimitUnits(limits.TxHigh)) {
      ChannelProblem(r, "tx", Fill(kCheckTxOutsideId, {Mhz(tx), limits.TxRangeText}));
    } else if (*second > kMaxOffsetUnits) {
      ChannelProblem(r, "offset", Fill(kCheckOffsetTooLargeId, {Mhz(*second)}));
    }
  }

  const TextSource& texts_;
  std::vector<ConfigurationProblem>& problems_;
};

std::vector<ConfigurationProblem> Check(const DataFileHeader& header, const RadioData& data,
                                        const TextSource& texts, CheckFor purpose) {
  std::vector<ConfigurationProblem> problems;
  Checker checker(texts, problems);
  checker.Header(header);
  BandState band;
  // For an unknown band code the header problem is already recorded, and the channels are checked
  // against the limits of a BandState that was never selected.
  if (IsKnownBandCode(header.BandCode)) band.Select(header.BandCode);
  checker.Channels(data.Channels, band.limits);
  checker.Dtmf(data.Dtmf);
  checker.FiveTone(data.FiveTone);
  // Radio checks leave out the roger-beep rule, since a backup read from a radio holds no sets.
  if (purpose == CheckFor::File) checker.RogerBeep(data.RogerBeep);
  return problems;
}

}  // namespace

std::vector<ConfigurationProblem> CheckConfiguration(const DataFileContent& content,
                                                     const TextSource& texts, CheckFor purpose) {
  return Check(content.Header, content.Data, texts, purpose);
}

std::vector<ConfigurationProblem> CheckWorkspace(const Workspace& workspace,
                                                 const TextSource& texts, CheckFor purpose) {
  DataFileHeader header;
  // The model and version are set to the values the header rule compares with, so for a workspace
  // only the band code can raise a header problem.
  SetFixed(header.FileModelId, kModelId);
  SetFixed(header.FileVersion, kVersionText);
  header.BandCode = workspace.Band.BandCode;
  return Check(header, workspace.Data, texts, purpose);
}

std::string ConfigurationRefusal(const std::vector<ConfigurationProblem>& problems,
                                 const TextSource& texts) {
  if (problems.empty()) return {};
  // Several problems give the first message and the count of the rest: three problems produce the
  // first message filled with "2".
  if (problems.size() == 1) return problems.front().message;
  return FillText(texts.LookupText(kCheckMoreId),
                  {problems.front().message, std::to_string(problems.size() - 1)});
}

}  // namespace zrk71
