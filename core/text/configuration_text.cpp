/*
 * Turns a radio configuration into a YAML text and reads such a text back into one, record by
 * record. Each record type has a table of Field descriptors (key, get, set, always, hidden).
 * Writing starts from the new data of the configuration's band and emits a field only when it is
 * always written or differs from that base. Each written value is replayed into a rebuilt copy,
 * and the record's stored bytes are added in hex when the fields cannot rebuild it. Reading checks
 * documents, tags and keys, builds the defaults of the text's band, applies stored bytes first and
 * then fields, and finally runs the whole-configuration check. Every refusal is thrown with a mark
 * and a dotted path and is caught once in ImportConfigurationText, which turns it into a located
 * message.
 */
#include "text/configuration_text.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "base/language_texts.h"
#include "base/decimal_text.h"
#include "base/fixed_messages.h"
#include "base/fixed_text.h"
#include "base/user_prompt.h"
#include "document/data_file.h"
#include "document/new_data.h"
#include "document/workspace.h"
#include "editors/channel_editor.h"
#include "editors/commu_book_form.h"
#include "image/commu_book_codec.h"
#include "editors/configuration_check.h"
#include "editors/dtmf_form.h"
#include "editors/five_tone_form.h"
#include "editors/five_tone_lists.h"
#include "editors/five_tone_rules.h"
#include "editors/function_settings_form.h"
#include "editors/form_fields.h"
#include "editors/keys.h"
#include "editors/option_first_texts.h"
#include "editors/option_lists.h"
#include "image/dtmf_codec.h"
#include "records/channel_texts.h"
#include "records/frequency_text.h"
#include "records/tone_standards.h"

namespace zrk71 {

namespace {

// Text ids of the Off and On labels, looked up in the built-in English texts so that on/off values
// read the same in every user language.
constexpr int kOnTextId = 1756;
constexpr int kOffTextId = 1755;
// Tag of a stored value: EmitScalar writes it as a local tag, ScalarOf marks a node raw when its
// tag equals it, and CheckNodes refuses every other explicit tag.
constexpr const char* kRawTag = "!raw";
// Key of a record's whole stored bytes in hex; a reader applies them before the record's fields,
// so any field the text also gives changes what the bytes set.
constexpr const char* kStoredKey = "stored";
// Limits of a broadcast frequency in MHz, checked by the broadcast entry's frequency field and
// shown with one decimal in its refusal.
constexpr double kBroadcastLow = 76;
constexpr double kBroadcastHigh = 108;
// Most digits that a typed remote kill or stun code may have.
constexpr std::size_t kDtmfShortCodeDigits = 14;

// Built on first use and kept; field tables, list names and the on/off texts come from it, so keys
// and values in the text do not follow the user's language.
const TextSource& English() {
  static const LanguageTexts texts;  // the built-in english.ini
  return texts;
}

// Answers each prompt with its first button and shows nothing, so editor routines that would ask
// the user (frequency conversion, leaving the transmit box) run unattended here.
class SilentPrompt : public UserPrompt {
 public:
  PromptAnswer Ask(const std::string&, const std::string&, PromptButtons buttons,
                   PromptIcon) override {
    return FirstButtonAnswer(buttons);
  }
};

// The message an editor's rule shows, kept for the refusal.
class KeptMessage : public UserPrompt {
 public:
  // Keeps the first message only, so a rule that prompts more than once is reported by its first
  // problem.
  PromptAnswer Ask(const std::string& text, const std::string&, PromptButtons buttons,
                   PromptIcon) override {
    if (message.empty()) message = text;
    return FirstButtonAnswer(buttons);
  }
  std::string message;
};

// No file is there: the built-in defaults, never a default file of the machine.
class NoFiles : public FileSystem {
 public:
  // Every file is missing and every write fails as read-only, so NewData neither finds a default
  // file of the machine nor stores anything.
  FileKind Kind(const std::filesystem::path&) const override { return FileKind::Missing; }
  FileContent ReadFile(const std::filesystem::path&, std::size_t) const override {
    return {{}, std::make_error_code(std::errc::no_such_file_or_directory)};
  }
  FileStatus WriteFileAtomically(const std::filesystem::path&,
                                 std::span<const std::uint8_t>) override {
    return {std::make_error_code(std::errc::read_only_file_system)};
  }
  FileStatus WriteFileAtomicallyInChunks(const std::filesystem::path&,
                                         const FileChunks&) override {
    return {std::make_error_code(std::errc::read_only_file_system)};
  }
  FileStatus CreateNewFile(const std::filesystem::path&, std::span<const std::uint8_t>) override {
    return {std::make_error_code(std::errc::read_only_file_system)};
  }
  bool IsStream(const std::filesystem::path&) const override { return false; }
  FileStatus WriteStream(const std::filesystem::path&, std::span<const std::uint8_t>) override {
    return {std::make_error_code(std::errc::read_only_file_system)};
  }
  FileStatus WriteStreamInChunks(const std::filesystem::path&, const FileChunks&) override {
    return {std::make_error_code(std::errc::read_only_file_system)};
  }
  FileStatus CreateDirectories(const std::filesystem::path&) override {
    return {std::make_error_code(std::errc::read_only_file_system)};
  }
  std::vector<std::filesystem::path> ListFiles(const std::filesystem::path&) const override {
    return {};
  }
  FileStatus RemoveFile(const std::filesystem::path&) override { return {}; }
};

// ---- Values ----

// A value as the text holds it: a name or number, or a stored value tagged "!raw".
struct Scalar {
  // The value's text as the YAML holds it, without its tag.
  std::string text;
  // True for a "!raw" value: a stored integer or hex bytes, read by the field's raw path instead
  // of its names or number rules.
  bool raw = false;
  // Compared by WriteFields against the value the base shows, and by ReadFields against what
  // stored bytes already show.
  bool operator==(const Scalar&) const = default;
};

// A value the text cannot take: thrown by the readers, caught once at the top.
struct Refusal {
  // Place in the text; ImportConfigurationText reports its 0-based line and column plus one.
  YAML::Mark mark;
  // Dotted key path such as "channels.12.rx"; empty when the refusal concerns the text as a whole.
  std::string path;
  std::string problem;
};

// What the readers need: the messages' language and the band of the configuration.
struct Context {
  // Language of the messages only; keys and list names come from English().
  const TextSource& texts;
  // Receive limits used by the frequency checks; ImportConfigurationText replaces them once the
  // text's band is known.
  BandTable bands;
};

// Two upper-case digits per byte, high nibble first: bytes 0x0A and 0xFF give "0AFF". The reserve
// avoids regrowth.
std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 15]);
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text, std::size_t size) {
  // The text must hold exactly two digits per byte: for size 2, "0aff" gives 10 and 255
  // (from_chars takes either case), while "0AF" or "0AFF00" gives nothing.
  if (text.size() != size * 2) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, value, 16);
    // Each pair must parse completely; a pair such as "G1" gives nothing for the whole text.
    if (error != std::errc() || end != text.data() + 2 * i + 2) return std::nullopt;
    bytes[i] = std::uint8_t(value);
  }
  return bytes;
}

std::optional<long> ParseInteger(std::string_view text) {
  long value = 0;
  // from_chars skips no blanks and takes no plus sign, so " 12", "+12", "12a" and the empty text
  // all give nothing; a number beyond long's range fails too.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Whether two texts are equal but for the case of their letters.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII A to Z are folded; every other byte, non-ASCII ones included, must match exactly.
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
    const char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

std::string Lower(std::string_view text) {
  // ASCII-only lowering, used for comparing file extensions.
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return lower;
}

std::string Joined(const std::vector<std::string>& items) {
  // Items separated by ", ": {"Off", "On"} gives "Off, On".
  std::string joined;
  for (const std::string& item : items) {
    if (!joined.empty()) joined += ", ";
    joined += item;
  }
  return joined;
}

std::string NotOneOf(const Context& c, const std::string& text, const std::vector<std::string>& names) {
  // The refusal for a name that no list entry matches, with the allowed names listed.
  return FillText(c.texts.LookupText(kTextFormNotOneOfId), {text, Joined(names)});
}
std::string NotNumber(const Context& c, const std::string& text, const std::string& low,
                      const std::string& high) {
  // The refusal for a number outside the range; low and high arrive already in shown form, not
  // stored form.
  return FillText(c.texts.LookupText(kTextFormNotNumberId), {text, low, high});
}
// A text the field's rule refuses, with what the rule takes: "A B" in a name says that a name
// has no blank.
std::string BadText(const Context& c, const std::string& text, std::size_t maxLength,
                    int ruleTextId) {
  // Fills the text, the length limit and the rule's own description into the bad-text message.
  return FillText(c.texts.LookupText(kTextFormBadTextRuleId),
                  {text, std::to_string(maxLength), c.texts.LookupText(ruleTextId)});
}
std::string BadText(const Context& c, const std::string& text, std::size_t maxLength,
                    CharRule rule) {
  // A rule's description id is kTextFormCharRuleId plus the rule's enum value, so those texts must
  // sit in the enum's order.
  return BadText(c, text, maxLength, kTextFormCharRuleId + static_cast<int>(rule));
}

std::string BadRaw(const Context& c, const std::string& text, std::size_t digits) {
  // digits is the number of hex digits the raw value must have, twice the byte count.
  return FillText(c.texts.LookupText(kTextFormBadRawId), {text, std::to_string(digits)});
}

// A stored integer of the member's width, from a "!raw" value.
template <class M>
std::optional<std::string> ReadRaw(const Context& c, const Scalar& s, M& member) {
  // The range is the member type's own: for a 16-bit member "!raw 40000" is refused with -32768 to
  // 32767, so an accepted raw value fits its storage.
  const std::optional<long> value = ParseInteger(s.text);
  if (!value || *value < std::numeric_limits<M>::min() || *value > std::numeric_limits<M>::max()) {
    return NotNumber(c, s.text, std::to_string(std::numeric_limits<M>::min()),
                     std::to_string(std::numeric_limits<M>::max()));
  }
  member = M(*value);
  return std::nullopt;
}

// ---- Fields ----

template <class R>
struct Field {
  // Map key in the record's YAML map; ReadFields takes the first field with a matching key, so
  // keys must differ within one table.
  std::string key;
  // The value as the text shows it; raw when no shown form would store back the same value.
  std::function<Scalar(const R&)> get;
  // Stores a value; the problem when the value is refused.
  std::function<std::optional<std::string>(R&, const Scalar&, const Context&)> set;
  // Written always, or (false) only when the value differs from the default data's.
  std::function<bool(const R&)> always;
  // Not written at all (another field shows the value).
  std::function<bool(const R&)> hidden;
};

// One entry of a list: the text the YAML uses and the value stored for it.
struct Name {
  std::string text;
  int value;
};

// A list: a value of the list by its name, any other stored value as "!raw N".
template <class R, class Ref>
Field<R> ChoiceField(std::string key, Ref ref, std::vector<Name> names, bool always = true) {
  Field<R> field;
  field.key = std::move(key);
  // The first name with the stored value is shown; a value no name has goes out as its number
  // tagged raw, so it survives a round trip. With On/Off, stored 1 gives "On" and stored 7 gives
  // "!raw 7".
  field.get = [ref, names](const R& r) {
    const int value = int(ref(r));
    for (const Name& n : names) {
      if (n.value == value) return Scalar{n.text, false};
    }
    return Scalar{std::to_string(value), true};
  };
  // A raw value is range-checked against the member's width; a name matches without regard to
  // case, so "on" stores 1; anything else is refused with the list of names.
  field.set = [ref, names](R& r, const Scalar& s, const Context& c) -> std::optional<std::string> {
    auto& member = ref(r);
    if (s.raw) return ReadRaw(c, s, member);
    for (const Name& n : names) {
      if (SameIgnoringCase(n.text, s.text)) {
        member = std::remove_reference_t<decltype(member)>(n.value);
        return std::nullopt;
      }
    }
    std::vector<std::string> allowed;
    for (const Name& n : names) allowed.push_back(n.text);
    return NotOneOf(c, s.text, allowed);
  };
  // Left empty, always counts as true in WriteFields, so the field is written for every record;
  // set to false, it is written only when its shown value differs from the base's.
  if (!always) field.always = [](const R&) { return false; };
  return field;
}

std::vector<Name> NamesOf(const std::vector<FieldChoice>& choices, const TextSource& texts) {
  std::vector<Name> names;
  // Each choice's label in the given language, paired with its stored value.
  for (const FieldChoice& choice : choices) names.push_back({ChoiceLabel(choice, texts), choice.value});
  return names;
}

std::vector<Name> OnOff() {
  // Off stores 0 and On stores 1.
  return {{English().LookupText(kOffTextId), 0}, {English().LookupText(kOnTextId), 1}};
}

// A number: shown = stored × factor + offset with `decimals` places, the stored value within
// low..high; others as "!raw N".
template <class R, class Ref>
Field<R> NumberField(std::string key, Ref ref, long low, long high, double factor = 1,
                     double offset = 0, int decimals = 0, bool always = true) {
  Field<R> field;
  field.key = std::move(key);
  // Stored to shown: own_ctcss (factor 0.1, one decimal) shows stored 885 as "88.5"; channel_a
  // (offset 1) shows stored 0 as "1".
  auto shown = [=](long stored) {
    const double value = double(stored) * factor + offset;
    return decimals == 0 ? std::to_string(std::lround(value)) : FormatDecimal(value, 1, decimals);
  };
  field.get = [ref, low, high, shown](const R& r) {
    const long value = long(ref(r));
    // A stored value outside low..high goes out raw, so a reader stores it unchanged instead of
    // refusing it as out of range.
    if (value < low || value > high) return Scalar{std::to_string(value), true};
    return Scalar{shown(value), false};
  };
  field.set = [=](R& r, const Scalar& s, const Context& c) -> std::optional<std::string> {
    auto& member = ref(r);
    if (s.raw) return ReadRaw(c, s, member);
    std::optional<double> number;
    // Without decimals only a whole number is taken, so "12.0" is refused for such a field.
    if (decimals == 0) {
      if (const std::optional<long> whole = ParseInteger(s.text)) number = double(*whole);
    } else {
      number = ParseDecimal(s.text);
    }
    // The refusal shows the range in shown form, for channel_a starting at 1 rather than 0.
    const std::string problem = NotNumber(c, s.text, shown(low), shown(high));
    if (!number) return problem;
    // Back to stored units, rounded; the test below refuses a value that is no exact step. With
    // factor 10, "25" rounds to 3, which shows 30, so it is refused, while "30" stores 3. The
    // tolerance grows with the factor.
    const double stored = std::round((*number - offset) / factor);
    if (stored < double(low) || stored > double(high) ||
        std::fabs(double(stored) * factor + offset - *number) > 1e-6 * std::max(1.0, factor)) {
      return problem;
    }
    member = std::remove_reference_t<decltype(member)>(stored);
    return std::nullopt;
  };
  if (!always) field.always = [](const R&) { return false; };
  return field;
}

// A text of a fixed field: the characters a rule lets through, at most maxLength; a field whose
// bytes the text cannot give back (a NUL inside, other padding) as "!raw HEX".
template <class R, class Ref>
Field<R> TextField(std::string key, Ref ref, CharRule rule, std::size_t maxLength,
                   bool always = true) {
  Field<R> field;
  field.key = std::move(key);
  // Shown as text only when storing the trimmed text again gives the same bytes, fits maxLength
  // and passes the rule unchanged; otherwise every byte goes out as hex, e.g. a NUL inside the
  // field or padding that SetFixed would not produce.
  field.get = [ref, rule, maxLength](const R& r) {
    const auto& bytes = ref(r);
    const std::string text = TrimFixed(bytes);
    auto rebuilt = bytes;
    SetFixed(rebuilt, text);
    if (rebuilt == bytes && text.size() <= maxLength && FilterText(rule, text) == text) {
      return Scalar{text, false};
    }
    return Scalar{Hex({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}), true};
  };
  field.set = [ref, rule, maxLength](R& r, const Scalar& s,
                                     const Context& c) -> std::optional<std::string> {
    auto& bytes = ref(r);
    if (s.raw) {
      // A raw value must cover the whole field, two digits per byte.
      const auto raw = FromHex(s.text, bytes.size());
      if (!raw) return BadRaw(c, s.text, bytes.size() * 2);
      std::copy(raw->begin(), raw->end(), reinterpret_cast<std::uint8_t*>(bytes.data()));
      return std::nullopt;
    }
    // FilterText gives nothing for a text the rule refuses; a text it only changes is stored in
    // its changed form.
    const std::optional<std::string> kept = FilterText(rule, s.text);
    if (!kept || kept->size() > maxLength) {
      return BadText(c, s.text, maxLength, rule);
    }
    SetFixed(bytes, *kept);
    return std::nullopt;
  };
  if (!always) field.always = [](const R&) { return false; };
  return field;
}

// Bytes no name holds (reserved bytes): "!raw HEX", written when not the default's.
template <class R, class Ref>
Field<R> BytesField(std::string key, Ref ref) {
  Field<R> field;
  field.key = std::move(key);
  // Always raw; since always is false, the bytes are written only when they differ from the
  // base's.
  field.get = [ref](const R& r) {
    const auto& bytes = ref(r);
    return Scalar{Hex({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}), true};
  };
  field.set = [ref](R& r, const Scalar& s, const Context& c) -> std::optional<std::string> {
    auto& bytes = ref(r);
    const auto raw = FromHex(s.text, bytes.size());
    if (!raw) return BadRaw(c, s.text, bytes.size() * 2);
    std::copy(raw->begin(), raw->end(), reinterpret_cast<std::uint8_t*>(bytes.data()));
    return std::nullopt;
  };
  field.always = [](const R&) { return false; };
  return field;
}

// A record's bytes as the data file keeps them.
template <class R>
std::string StoredHex(const R& record) {
  // The record's bytes through the data file's writer, so the hex equals what the data file holds
  // for it.
  std::vector<std::uint8_t> bytes(FileSize<R>());
  FileWriter writer(bytes);
  writer.Put(record);
  return Hex(bytes);
}

// The record with the stored bytes read over `start` (which keeps what the bytes do not hold:
// the 2-tone data of the DTMF record).
template <class R>
std::optional<R> FromStoredHex(std::string_view text, const R& start = R{}) {
  // The hex must give exactly the record's file size; members the stored layout does not cover
  // keep start's values.
  const auto bytes = FromHex(text, FileSize<R>());
  if (!bytes) return std::nullopt;
  R record = start;
  FileReader reader(*bytes);
  reader.Get(record);
  return record;
}

// ---- Writing ----

void EmitScalar(YAML::Emitter& out, const Scalar& s) {
  if (s.raw) {
    // LocalTag("raw") puts "!raw" before the text, which ScalarOf recognises when reading.
    out << YAML::LocalTag("raw") << s.text;
  } else {
    out << s.text;
  }
}

// The fields of a record into the open map (none without an emitter): those always written and
// those that differ from the default's. Each written value is also stored into `rebuilt`, as a
// reader would.
template <class R>
void WriteFields(YAML::Emitter* out, const std::vector<Field<R>>& fields, const R& record,
                 const R& base, R& rebuilt, const Context& context) {
  // Each step mirrors the reader: hidden fields are skipped, non-always values equal to the base's
  // are left out because the reader starts from the base, and the value is stored into a probe
  // copy of rebuilt.
  for (const Field<R>& field : fields) {
    if (field.hidden && field.hidden(record)) continue;
    const Scalar value = field.get(record);
    const bool always = field.always ? field.always(record) : true;
    // The test is on shown values, so a change that shows the same (within rounding, say) is left
    // out here and reaches the text through the stored bytes, since rebuilt then differs from the
    // record.
    if (!always && value == field.get(base)) continue;
    // A value its own field would refuse (bytes no box can hold) is left to the stored bytes.
    R probe = rebuilt;
    // set returns a message when it refuses; the field is then neither written nor applied, so
    // rebuilt misses it and the caller writes the stored bytes instead.
    if (field.set(probe, value, context)) continue;
    rebuilt = std::move(probe);
    // A null emitter only replays the values into rebuilt; WriteOptions uses this for the key
    // fields.
    if (out != nullptr) {
      *out << YAML::Key << field.key << YAML::Value;
      EmitScalar(*out, value);
    }
  }
}

// A whole record as a map: its fields, then its stored bytes when the fields do not rebuild it.
template <class R>
void WriteRecord(YAML::Emitter& out, const std::vector<Field<R>>& fields, const R& record,
                 const R& base, const Context& context) {
  out << YAML::BeginMap;
  // Starts from the base because the reader does; once all written values are replayed, any
  // difference from record means the fields alone cannot give it back.
  R rebuilt = base;
  WriteFields(&out, fields, record, base, rebuilt, context);
  // The stored key goes after the fields, yet ReadRecord applies it first wherever it stands.
  if (!(rebuilt == record)) {
    out << YAML::Key << kStoredKey << YAML::Value;
    EmitScalar(out, {StoredHex(record), true});
  }
  out << YAML::EndMap;
}

// ---- Reading ----

std::string Path(const std::string& parent, const std::string& key) {
  // Dotted path: ("", "dtmf") gives "dtmf" and ("dtmf", "id") gives "dtmf.id".
  return parent.empty() ? key : parent + "." + key;
}

Scalar ScalarOf(const YAML::Node& node, const std::string& path, const Context& context) {
  // Maps and sequences are refused where a single value belongs.
  if (!node.IsScalar()) {
    throw Refusal{node.Mark(), path, context.texts.LookupText(kTextFormNotScalarId)};
  }
  // Only the exact tag "!raw" marks a raw value; CheckNodes has refused other tags before.
  return {node.Scalar(), node.Tag() == kRawTag};
}

void RequireMap(const YAML::Node& node, const std::string& path, const Context& context) {
  // Refuses any node that is not a map, a scalar given where a section belongs included.
  if (!node.IsMap()) throw Refusal{node.Mark(), path, context.texts.LookupText(kTextFormNotMapId)};
}

// Every key of the map must be one of `known`.
void CheckKeys(const YAML::Node& node, const std::string& path, const std::set<std::string>& known,
               const Context& context) {
  // The refusal's path ends in the unknown key, and its mark is the key's place.
  for (const auto& item : node) {
    const std::string key = item.first.Scalar();
    if (!known.contains(key)) {
      throw Refusal{item.first.Mark(), Path(path, key),
                    context.texts.LookupText(kTextFormUnknownKeyId)};
    }
  }
}

// Every key of the map must be a field's key or one of `more`.
template <class R>
void CheckFieldKeys(const YAML::Node& node, const std::string& path,
                    const std::vector<Field<R>>& fields, const std::set<std::string>& more,
                    const Context& context) {
  for (const auto& item : node) {
    const std::string& key = item.first.Scalar();
    // Known when it is a field key or one of the extra keys the caller allows, such as "stored" or
    // the names of sub-sections.
    const bool known = more.contains(key) ||
                       std::any_of(fields.begin(), fields.end(),
                                   [&key](const Field<R>& field) { return field.key == key; });
    if (!known) {
      throw Refusal{item.first.Mark(), Path(path, key),
                    context.texts.LookupText(kTextFormUnknownKeyId)};
    }
  }
}

template <class R>
std::set<std::string> KeysOf(const std::vector<Field<R>>& fields, std::set<std::string> more = {}) {
  // Field keys added to more, e.g. the channel fields' keys plus "stored".
  for (const Field<R>& field : fields) more.insert(field.key);
  return more;
}

// The fields the map gives, in the table's order. After stored bytes, a value equal to what the
// stored record shows changes nothing (it may be one the bytes hold more exactly).
template <class R>
void ReadFields(const YAML::Node& node, const std::string& path,
                const std::vector<Field<R>>& fields, R& record, bool fromStored,
                const Context& context) {
  // One walk over the map: a lookup by key walks the whole map, turning each key into a string.
  std::vector<std::optional<YAML::Node>> given(fields.size());
  // given[i] holds the node for field i; CheckNodes has refused duplicate keys already, so each
  // field has at most one node.
  for (const auto& item : node) {
    const std::string& key = item.first.Scalar();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].key == key) {
        given[i].emplace(item.second);
        break;
      }
    }
  }
  // Fields apply in table order, not the text's: in a channel rx is read before tx, and the hidden
  // tone lists before their tone field.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field<R>& field = fields[i];
    if (!given[i]) continue;
    const YAML::Node& value = *given[i];
    const std::string at = Path(path, field.key);
    const Scalar s = ScalarOf(value, at, context);
    // After stored bytes, a value equal to what those bytes show is skipped, so a rounded shown
    // value cannot overwrite the exact stored one.
    if (fromStored && s == field.get(record)) continue;
    // The refusal points at the value, not at its key.
    if (auto problem = field.set(record, s, context)) throw Refusal{value.Mark(), at, *problem};
  }
}

// A record's map: stored bytes first, when given, then its fields.
template <class R>
void ReadRecord(const YAML::Node& node, const std::string& path,
                const std::vector<Field<R>>& fields, R& record, const Context& context,
                std::set<std::string> more = {}) {
  // No node, or a null value, leaves record as it was, which for the reader is the base's.
  if (!node || node.IsNull()) return;
  RequireMap(node, path, context);
  // Every record map may also hold its stored bytes.
  more.insert(kStoredKey);
  CheckFieldKeys(node, path, fields, more, context);
  bool fromStored = false;
  // Stored bytes are read over the current record before any field, so fields the text gives
  // change what they set.
  if (const YAML::Node stored = node[kStoredKey]) {
    const std::string at = Path(path, kStoredKey);
    const Scalar s = ScalarOf(stored, at, context);
    const std::optional<R> bytes = FromStoredHex<R>(s.text, record);
    // Bad hex is refused with the digit count that the record's bytes need.
    if (!bytes) throw Refusal{stored.Mark(), at, BadRaw(context, s.text, FileSize<R>() * 2)};
    record = *bytes;
    fromStored = true;
  }
  ReadFields(node, path, fields, record, fromStored, context);
}

// A list of entries by number: only the entries that differ from the default's are written.
template <class R>
void WriteEntries(YAML::Emitter& out, const char* key, std::span<const R> entries,
                  std::span<const R> base, const std::vector<Field<R>>& fields,
                  const std::function<std::string(std::size_t)>& entryKey,
                  const Context& context) {
  // The section key is written only once an entry differs, so a list equal to the base writes
  // nothing; base must have at least as many entries as entries.
  bool open = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Equal entries are left out; the reader keeps the base's entry for each number the text does
    // not name.
    if (entries[i] == base[i]) continue;
    if (!open) {
      out << YAML::Key << key << YAML::Value << YAML::BeginMap;
      open = true;
    }
    // Numbered gives "1" for index 0; the reader's index function must invert the key function
    // used here.
    out << YAML::Key << entryKey(i) << YAML::Value;
    WriteRecord(out, fields, entries[i], base[i], context);
  }
  if (open) out << YAML::EndMap;
}

template <class R>
void ReadEntries(const YAML::Node& node, const std::string& path, std::span<R> entries,
                 const std::vector<Field<R>>& fields,
                 const std::function<std::optional<std::size_t>(const std::string&)>& entryIndex,
                 const Context& context) {
  // Absent or null: every entry keeps its value.
  if (!node || node.IsNull()) return;
  RequireMap(node, path, context);
  for (const auto& item : node) {
    const std::string key = item.first.Scalar();
    const std::optional<std::size_t> index = entryIndex(key);
    // A key the index function rejects, or one past the span, is refused as an unknown key.
    if (!index || *index >= entries.size()) {
      throw Refusal{item.first.Mark(), Path(path, key),
                    context.texts.LookupText(kTextFormUnknownKeyId)};
    }
    ReadRecord(item.second, Path(path, key), fields, entries[*index], context);
  }
}

std::function<std::string(std::size_t)> Numbered() {
  // Index 0 is written as "1".
  return [](std::size_t i) { return std::to_string(i + 1); };
}
std::function<std::optional<std::size_t>(const std::string&)> ByNumber() {
  // Inverse of Numbered: "1" gives 0, while "0", "-3" and "x" give nothing; too large a number is
  // refused by ReadEntries.
  return [](const std::string& key) -> std::optional<std::size_t> {
    const std::optional<long> n = ParseInteger(key);
    if (!n || *n < 1) return std::nullopt;
    return std::size_t(*n - 1);
  };
}

// ---- Channels ----

// The channel being read: the record, and what the text says of the shift and offset, which
// count only when they agree with the transmit frequency (an edited one wins).
struct ChannelWork {
  // Wraps a copy of the record; shift and offset stay pending until FinishChannel.
  explicit ChannelWork(const ChannelRecord& r) : record(r) {}
  ChannelRecord record;
  // Shift read from the text, applied only by FinishChannel.
  std::optional<std::int16_t> shift;
  std::optional<std::string> offset;  // stored form
  // Set by the tx field; makes FinishChannel keep a shift and offset only when they give the same
  // transmit frequency.
  bool txGiven = false;
  // Equality ignores the pending shift, offset and txGiven.
  bool operator==(const ChannelWork& other) const { return record == other.record; }
};

std::string ShownMhz(std::string_view stored) {
  // Stored frequency text to the MHz text the editor shows; any prompt the conversion raises is
  // answered silently.
  SilentPrompt silent;
  return StoredToFrequency(stored, silent);
}

std::string BandRanges(const Context& c) {
  // Receive ranges of the UHF and VHF band joined, for the outside-band message.
  return Joined({c.bands[kUhfBand].RxRangeText, c.bands[kVhfBand].RxRangeText});
}

// A frequency typed for a channel: in one of the receive ranges, as the stored text.
std::optional<std::string> ChannelMhz(const Context& c, const std::string& text, std::string& stored) {
  const std::optional<double> mhz = ParseDecimal(text);
  bool inBand = false;
  // In range of any band of the context, so the limits of the text's band are the ones that count.
  for (const BandLimits& band : c.bands) {
    if (mhz && *mhz >= band.RxLow && *mhz <= band.RxHigh) inBand = true;
  }
  // "145.6 MHz" or "true" is no number: said so, never "145.6 MHz MHz lies outside".
  if (!mhz) return FillText(c.texts.LookupText(kTextFormNotFrequencyId), {text});
  if (!inBand) return FillText(c.texts.LookupText(kTextFormOutsideBandId), {text, BandRanges(c)});
  // Stored through a five-decimal text, so "145.6" and "145.60000" store the same bytes.
  stored = FrequencyToStored(FormatDecimal(*mhz, 1, 5));
  return std::nullopt;
}

std::string TxShown(const ChannelRecord& r) {
  // Transmit frequency as the editor shows it, from the receive frequency, the offset direction
  // and the stored transmit text, which tx and offset both write.
  return TxFrequencyText(ShownMhz(TrimFixed(r.RxFreq)), r.OffsetDir,
                         ShownMhz(TrimFixed(r.TxFreq)));
}

std::vector<Name> ToneNames(bool dcs) {
  // DCS names are every code from 0 to kDcsMaxValue; CTCSS names are the table's tones by index,
  // then the channel's own tone at kCustomCtcssIndex, placed last.
  std::vector<Name> names;
  if (dcs) {
    for (int v = 0; v <= kDcsMaxValue; ++v) names.push_back({DcsText(v), v});
  } else {
    for (std::size_t i = 0; i < CtcssTable.size(); ++i) names.push_back({std::string(CtcssTable[i]), int(i)});
    names.push_back({English().LookupText(kTextOwnCtcssChoice), kCustomCtcssIndex});
  }
  return names;
}

// Tone type values of a channel's receive and transmit tone.
constexpr int kToneOff = 0;
constexpr int kToneCtcss = 1;
constexpr int kToneDcs = 2;

// The receive or transmit tone as one value: "Off", a CTCSS tone ("88.5", "Define" for the
// channel's own), or a DCS code ("D023N"); the list hidden behind the other type keeps its
// value in the fields before it.
Field<ChannelWork> ToneField(std::string key, std::int16_t ChannelRecord::*type,
                             std::int16_t ChannelRecord::*ctcss, std::int16_t ChannelRecord::*dcs) {
  // Built once and shared by the decode and encode fields.
  static const std::vector<Name> ctcssNames = ToneNames(false);
  static const std::vector<Name> dcsNames = ToneNames(true);
  const std::string off = English().LookupText(kToneOffTextId);
  Field<ChannelWork> field;
  field.key = std::move(key);
  // Off, else the name of the CTCSS or DCS value the type selects; any other type, or a value no
  // name has, goes out as the type number tagged raw and the stored bytes carry the rest.
  field.get = [=](const ChannelWork& w) {
    const ChannelRecord& r = w.record;
    const int t = r.*type;
    if (t == kToneOff) return Scalar{off, false};
    const std::vector<Name>& names = t == kToneCtcss ? ctcssNames : dcsNames;
    if (t == kToneCtcss || t == kToneDcs) {
      for (const Name& n : names) {
        if (n.value == (t == kToneCtcss ? r.*ctcss : r.*dcs)) return Scalar{n.text, false};
      }
    }
    return Scalar{std::to_string(t), true};
  };
  field.set = [=](ChannelWork& w, const Scalar& s, const Context& c) -> std::optional<std::string> {
    ChannelRecord& r = w.record;
    // A raw value sets the type alone; the tone values stay as the lists before left them.
    if (s.raw) return ReadRaw(c, s, r.*type);
    if (SameIgnoringCase(off, s.text)) {
      r.*type = kToneOff;
      return std::nullopt;
    }
    // CTCSS names are tried before DCS names, each without regard to case; a match sets both the
    // type and the matching list's value.
    for (const Name& n : ctcssNames) {
      if (SameIgnoringCase(n.text, s.text)) {
        r.*type = kToneCtcss;
        r.*ctcss = std::int16_t(n.value);
        return std::nullopt;
      }
    }
    for (const Name& n : dcsNames) {
      if (SameIgnoringCase(n.text, s.text)) {
        r.*type = kToneDcs;
        r.*dcs = std::int16_t(n.value);
        return std::nullopt;
      }
    }
    // What the grid's tone cell takes besides: an own tone of 50.0 to 260.0 Hz, "D23".
    if (const std::optional<ToneValue> tone = ParseToneText(s.text, c.texts)) {
      r.*type = std::int16_t(tone->type);
      if (tone->type == kToneCtcss) r.*ctcss = std::int16_t(tone->ctcss);
      if (tone->type == kToneDcs) r.*dcs = std::int16_t(tone->dcs);
      // An own tone sets CustomCtcss in tenths of a hertz, rounded half to even: "151.4" stores
      // 1514.
      if (!tone->ownTone.empty()) {
        r.CustomCtcss = std::int16_t(RoundHalfEven(ParseDecimal(tone->ownTone).value_or(0) * 10));
      }
      return std::nullopt;
    }
    // The allowed values are described as ranges: Off, the CTCSS tones up to the one before last,
    // the own-tone name (last in its list) and the DCS codes.
    return NotOneOf(c, s.text,
                    {off, ctcssNames.front().text + " ... " + ctcssNames[ctcssNames.size() - 2].text,
                     ctcssNames.back().text, dcsNames.front().text + " ... " + dcsNames.back().text});
  };
  return field;
}

// A character of a name box, or the blank of an empty box.
bool IsNameBoxCharacter(char c) { return c == ' ' || FilterChar(CharRule::Name, c) == c; }

// The name as the five boxes show it: the radio's form ("CALL" and a NUL) as its characters,
// five characters as they are (an old editor's blanks included, quoted), and bytes no box shows
// as "!raw". Written where it differs from the channel's new data.
Field<ChannelWork> ChannelNameField() {
  Field<ChannelWork> field;
  field.key = "name";
  // Cut at the first NUL; shown as text when every character is one a box shows and the bytes are
  // either all characters with no NUL or the radio's form. Bytes "CALL" and a NUL show "CALL"; a
  // non-blank byte after the NUL sends the whole field out as hex.
  field.get = [](const ChannelWork& w) {
    const auto& bytes = w.record.Name;
    const std::string whole(bytes.begin(), bytes.end());
    const std::size_t nul = whole.find('\0');
    const std::string shown = whole.substr(0, nul);
    const bool boxes = std::all_of(shown.begin(), shown.end(), IsNameBoxCharacter);
    // Radio form: a NUL, only blanks after it, and no blank just before it.
    const bool radioForm = nul != std::string::npos && (shown.empty() || shown.back() != ' ') &&
                           whole.find_first_not_of(' ', nul + 1) == std::string::npos;
    if (boxes && (nul == std::string::npos || radioForm)) return Scalar{shown, false};
    return Scalar{Hex({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}), true};
  };
  field.set = [](ChannelWork& w, const Scalar& s, const Context& c) -> std::optional<std::string> {
    auto& bytes = w.record.Name;
    if (s.raw) {
      const auto raw = FromHex(s.text, bytes.size());
      if (!raw) return BadRaw(c, s.text, bytes.size() * 2);
      std::copy(raw->begin(), raw->end(), reinterpret_cast<std::uint8_t*>(bytes.data()));
      return std::nullopt;
    }
    std::string typed;
    // Each character must be a blank or one the Name rule keeps, stored as the rule keeps it; the
    // first refused one empties typed and stops, so the length test below refuses the text.
    for (const char ch : s.text) {
      const std::optional<char> kept = ch == ' ' ? std::optional<char>(' ') : FilterChar(CharRule::Name, ch);
      if (!kept) typed.clear();
      if (!kept) break;
      typed.push_back(*kept);
    }
    // Refused when a character was dropped or the text is longer than the boxes.
    if (typed.size() != s.text.size() || typed.size() > std::size_t(kChannelNameWidth)) {
      return BadText(c, s.text, std::size_t(kChannelNameWidth), kTextFormNameCharactersId);
    }
    // A full-width name is stored as its characters with no NUL; a shorter one through
    // SetChannelName, the radio's form.
    if (typed.size() == std::size_t(kChannelNameWidth)) {
      SetFixed(bytes, typed);  // the five boxes as they are
    } else {
      SetChannelName(bytes, typed);
    }
    return std::nullopt;
  };
  // Written only where the name's shown value differs from the channel's base.
  field.always = [](const ChannelWork&) { return false; };
  return field;
}

const std::vector<Field<ChannelWork>>& ChannelFields() {
  using W = ChannelWork;
  // Built once. The order is the reading order: rx before tx (tx reads RxFreq), tx before shift
  // and offset, and each hidden tone list before its tone field.
  static const std::vector<Field<W>> fields = [] {
    const TextSource& en = English();
    std::vector<Field<W>> f;
    Field<W> rx;
    rx.key = "rx";
    // A non-empty shown frequency that stores back to the same bytes is written in MHz; otherwise
    // the stored bytes as hex.
    rx.get = [](const W& w) {
      const std::string stored = TrimFixed(w.record.RxFreq);
      const std::string shown = ShownMhz(stored);
      if (!shown.empty() && MakeFixed<kFrequencyTextWidth>(FrequencyToStored(shown)) == w.record.RxFreq) {
        return Scalar{shown, false};
      }
      return Scalar{Hex({reinterpret_cast<const std::uint8_t*>(w.record.RxFreq.data()),
                         w.record.RxFreq.size()}),
                    true};
    };
    rx.set = [](W& w, const Scalar& s, const Context& c) -> std::optional<std::string> {
      if (s.raw) {
        // Raw bytes must cover the whole frequency field.
        const auto raw = FromHex(s.text, kFrequencyTextWidth);
        if (!raw) return BadRaw(c, s.text, kFrequencyTextWidth * 2);
        std::copy(raw->begin(), raw->end(), w.record.RxFreq.begin());
        return std::nullopt;
      }
      std::string stored;
      // Refused unless it is a number within one of the band's receive ranges.
      if (auto problem = ChannelMhz(c, s.text, stored)) return problem;
      SetFixed(w.record.RxFreq, stored);
      return std::nullopt;
    };
    f.push_back(rx);

    // The transmit frequency sets the shift and offset as the channel editor does.
    Field<W> tx;
    tx.key = "tx";
    tx.get = [](const W& w) { return Scalar{TxShown(w.record), false}; };
    // Checks the typed frequency as rx does, then lets the editor's leave-box routine turn receive
    // and transmit into a direction and an offset text, which replace OffsetDir and TxFreq.
    tx.set = [](W& w, const Scalar& s, const Context& c) -> std::optional<std::string> {
      std::string stored;
      if (auto problem = ChannelMhz(c, s.text, stored)) return problem;
      ChannelForm form;
      form.rxText = ShownMhz(TrimFixed(w.record.RxFreq));
      form.txText = ShownMhz(stored);
      form.record = w.record;
      SilentPrompt silent;
      const FrequencyChecks checks{c.bands, silent, c.texts};
      LeaveTxBox(form, checks);
      w.record.OffsetDir = form.record.OffsetDir;
      SetFixed(w.record.TxFreq, FrequencyToStored(form.offsetText));
      // Tells FinishChannel that a typed transmit frequency wins over a shift or offset that
      // disagrees with it.
      w.txGiven = true;
      return std::nullopt;
    };
    f.push_back(tx);

    // Shift stores 0 to 3 and is written only when it differs from the channel's base.
    Field<W> shift = ChoiceField<W>("shift", [](auto& w) -> auto& { return w.record.OffsetDir; },
                                    {{en.LookupText(1210), 0}, {"+", 1}, {"-", 2}, {"TX", 3}},
                                    false);
    // The value is checked on a probe and kept only as pending; FinishChannel decides whether it
    // reaches the record.
    shift.set = [inner = shift.set](W& w, const Scalar& s, const Context& c) -> std::optional<std::string> {
      W probe = w;
      if (auto problem = inner(probe, s, c)) return problem;
      w.shift = probe.record.OffsetDir;
      return std::nullopt;
    };
    f.push_back(shift);
    Field<W> offset;
    offset.key = "offset";
    // The transmit field's stored text shown as an offset in MHz when it stores back to the same
    // bytes; otherwise hex.
    offset.get = [](const W& w) {
      const std::string stored = TrimFixed(w.record.TxFreq);
      const std::string shown = ShownMhz(stored);
      if (MakeFixed<kFrequencyTextWidth>(FrequencyToStored(shown)) == w.record.TxFreq) {
        return Scalar{shown, false};
      }
      return Scalar{Hex({reinterpret_cast<const std::uint8_t*>(w.record.TxFreq.data()),
                         w.record.TxFreq.size()}),
                    true};
    };
    offset.set = [](W& w, const Scalar& s, const Context& c) -> std::optional<std::string> {
      if (s.raw) {
        const auto raw = FromHex(s.text, kFrequencyTextWidth);
        if (!raw) return BadRaw(c, s.text, kFrequencyTextWidth * 2);
        // Raw bytes become the pending offset as they are.
        w.offset = std::string(raw->begin(), raw->end());
        return std::nullopt;
      }
      const std::optional<double> mhz = ParseDecimal(s.text);
      // Any value from 0 to the UHF band's highest receive frequency is taken as an offset.
      if (!mhz || *mhz < 0 || *mhz > c.bands[kUhfBand].RxHigh) {
        return NotNumber(c, s.text, "0", FormatDecimal(c.bands[kUhfBand].RxHigh, 1, 5));
      }
      // The pending offset in the field's fixed stored form, ready to be copied over TxFreq.
      const auto stored = MakeFixed<kFrequencyTextWidth>(FrequencyToStored(FormatDecimal(*mhz, 1, 5)));
      w.offset = std::string(stored.begin(), stored.end());
      return std::nullopt;
    };
    // Written only when it differs from the base's.
    offset.always = [](const W&) { return false; };
    f.push_back(offset);

    f.push_back(ChannelNameField());
    // Step, bandwidth and power names are the channel grid columns' choices.
    f.push_back(ChoiceField<W>("step", [](auto& w) -> auto& { return w.record.Step; },
                               NamesOf(ChannelColumnChoices("Step"), en)));
    f.push_back(ChoiceField<W>("bandwidth", [](auto& w) -> auto& { return w.record.Bandwidth; },
                               NamesOf(ChannelColumnChoices("WN"), en)));
    f.push_back(ChoiceField<W>("power", [](auto& w) -> auto& { return w.record.Power; },
                               NamesOf(ChannelColumnChoices("Power"), en)));

    // The lists of the channel editor, with every code a record may hold.
    SilentPrompt silent;
    // The channel editor's field table supplies the list names below; it is built once with a
    // default band, silent prompts, 2-tone offered and empty code lists.
    const BandState band;
    ChannelEditorContext context{.checks = {band.limits, silent, en},
                                 .twoToneOffered = true,
                                 .twoToneCodes = {},
                                 .fiveToneCodes = {}};
    const auto editor = ChannelEditorFields(context);
    // The names of an editor field's choices in English; FindField must find the name given.
    auto choices = [&](const char* name) { return NamesOf(FindField(editor, name)->choices, en); };
    f.push_back(ChoiceField<W>("signalling", [](auto& w) -> auto& { return w.record.OptSignal; },
                               choices("ComboOptSignal")));
    Field<W> dtmf = ChoiceField<W>("dtmf_code", [](auto& w) -> auto& { return w.record.DtmfCode; },
                                   choices("ComboDtmfCode"));
    // Written whenever the signalling list holds 1; otherwise only when it differs from the base.
    dtmf.always = [](const W& w) { return w.record.OptSignal == 1; };
    f.push_back(dtmf);
    Field<W> twoTone = NumberField<W>(
        "two_tone_code", [](auto& w) -> auto& { return w.record.TwoToneCode; }, 0, kTwoToneCodeCount - 1);
    // The same for the 2-tone code with signalling 2; the code runs from 0 to kTwoToneCodeCount -
    // 1.
    twoTone.always = [](const W& w) { return w.record.OptSignal == 2; };
    f.push_back(twoTone);
    Field<W> fiveTone = NumberField<W>(
        "five_tone_code", [](auto& w) -> auto& { return w.record.FiveToneCode; }, 0, long(kCallCount) - 1);
    // The same for the 5-tone code with signalling 3, from 0 to kCallCount - 1.
    fiveTone.always = [](const W& w) { return w.record.OptSignal == 3; };
    f.push_back(fiveTone);

    const std::vector<Name> ctcss = ToneNames(false);
    const std::vector<Name> dcs = ToneNames(true);
    // The list the tone type hides keeps its value; the one it shows is the tone itself.
    auto hiddenList = [&](const char* key, auto ref, const std::vector<Name>& names,
                          std::int16_t ChannelRecord::*type, int shownType) {
      // Hidden while the tone type shows this list's value, since the tone field writes it then;
      // otherwise written when it differs from the base, keeping the value another type hides.
      Field<W> field = ChoiceField<W>(key, ref, names, false);
      field.hidden = [type, shownType](const W& w) { return w.record.*type == shownType; };
      f.push_back(field);
    };
    hiddenList("decode_ctcss", [](auto& w) -> auto& { return w.record.RxCtcss; }, ctcss,
               &ChannelRecord::RxToneType, kToneCtcss);
    hiddenList("decode_dcs", [](auto& w) -> auto& { return w.record.RxDcs; }, dcs,
               &ChannelRecord::RxToneType, kToneDcs);
    // The tone field follows its lists, so a tone the text gives overrides the list value it
    // selects.
    f.push_back(ToneField("decode", &ChannelRecord::RxToneType, &ChannelRecord::RxCtcss,
                          &ChannelRecord::RxDcs));
    hiddenList("encode_ctcss", [](auto& w) -> auto& { return w.record.TxCtcss; }, ctcss,
               &ChannelRecord::TxToneType, kToneCtcss);
    hiddenList("encode_dcs", [](auto& w) -> auto& { return w.record.TxDcs; }, dcs,
               &ChannelRecord::TxToneType, kToneDcs);
    f.push_back(ToneField("encode", &ChannelRecord::TxToneType, &ChannelRecord::TxCtcss,
                          &ChannelRecord::TxDcs));
    // Stored in tenths of a hertz: stored 885 shows "88.5"; "88.55" is refused as no whole number
    // of tenths.
    f.push_back(NumberField<W>("own_ctcss", [](auto& w) -> auto& { return w.record.CustomCtcss; },
                               kCustomCtcssLow, kCustomCtcssHigh, 0.1, 0, 1, false));

    f.push_back(ChoiceField<W>("dtmf_ptt_id", [](auto& w) -> auto& { return w.record.DtmfPttId; },
                               choices("ComboDtmfPttId")));
    f.push_back(ChoiceField<W>("five_tone_ptt_id", [](auto& w) -> auto& { return w.record.FiveTonePttId; },
                               choices("ComboFiveTonePttId")));
    f.push_back(ChoiceField<W>("squelch_mode", [](auto& w) -> auto& { return w.record.SquelchMode; },
                               choices("ComboSquelchMode")));
    f.push_back(ChoiceField<W>("busy_lock", [](auto& w) -> auto& { return w.record.BusyLock; },
                               choices("ComboBusyLock")));
    f.push_back(ChoiceField<W>("tx_forbid", [](auto& w) -> auto& { return w.record.TxForbid; }, OnOff()));
    f.push_back(ChoiceField<W>("talk_around", [](auto& w) -> auto& { return w.record.TalkAround; }, OnOff()));
    f.push_back(ChoiceField<W>("reverse", [](auto& w) -> auto& { return w.record.Reverse; }, OnOff()));
    f.push_back(ChoiceField<W>("scrambler", [](auto& w) -> auto& { return w.record.Scramble; }, OnOff()));
    // The editor offers scan add for channels 1 to 200 only: a VFO or TRF takes none.
    Field<W> scan = ChoiceField<W>("scan_add", [](auto& w) -> auto& { return w.record.ScanAdd; }, OnOff());
    scan.set = [inner = scan.set](W& w, const Scalar& s, const Context& c) -> std::optional<std::string> {
      W probe = w;
      if (auto problem = inner(probe, s, c)) return problem;
      // For a number above the normal channels, a named value other than 0 is refused; a raw value
      // passes, so stored data survives.
      if (w.record.Number > kNormalChannelCount && probe.record.ScanAdd != 0 && !s.raw) {
        return c.texts.LookupText(kTextFormNormalChannelsOnlyId);
      }
      // Only an accepted value leaves the probe.
      w = std::move(probe);
      return std::nullopt;
    };
    // Always written for normal channels; for the VFOs and TRF only when it differs from the base.
    scan.always = [](const W& w) { return w.record.Number <= kNormalChannelCount; };
    f.push_back(scan);
    f.push_back(BytesField<W>("reserved", [](auto& w) -> auto& { return w.record.Reserved; }));
    return f;
  }();
  return fields;
}

// The shift and offset the text gives count when the transmit frequency they make is the one
// the text gives (or it gives none).
void FinishChannel(ChannelWork& w) {
  // Nothing pending: the record stays as the fields left it.
  if (!w.shift && !w.offset) return;
  ChannelRecord candidate = w.record;
  if (w.shift) candidate.OffsetDir = *w.shift;
  if (w.offset) std::copy(w.offset->begin(), w.offset->end(), candidate.TxFreq.begin());
  // When tx was given and the candidate shows another transmit frequency, the shift and offset are
  // dropped; without tx they apply as given.
  if (!w.txGiven || TxShown(candidate) == TxShown(w.record)) w.record = candidate;
  // Cleared after use, so a second call changes nothing.
  w.shift.reset();
  w.offset.reset();
}

std::string ChannelKey(int number) {
  // Channels 1 to kNormalChannelCount use their number as key; any other number its list label.
  return number >= 1 && number <= kNormalChannelCount ? std::to_string(number)
                                                       : ChannelListLabel(number);
}

std::optional<int> ChannelNumber(const std::string& key) {
  // The labels of VFO1, VFO2 and TRF first, then a number within the normal channels; anything
  // else, "0" for one, gives nothing.
  for (const int special : {kVfo1Number, kVfo2Number, kTrfNumber}) {
    if (key == ChannelListLabel(special)) return special;
  }
  const std::optional<long> n = ParseInteger(key);
  if (n && *n >= 1 && *n <= kNormalChannelCount) return int(*n);
  return std::nullopt;
}

// What a channel of this number starts from: the default's channel, else a new one.
ChannelRecord ChannelBase(const RadioData& defaults, int number) {
  const ChannelTable& table = defaults.Channels;
  // The first record of the defaults' table with this number wins; slots past ChannelCount are not
  // searched.
  for (int i = 0; i < table.ChannelCount; ++i) {
    if (table.records[std::size_t(i)].Number == number) return table.records[std::size_t(i)];
  }
  // No default channel of that number: the template, marked in use.
  ChannelRecord record = ChannelTemplate(number);
  record.Used = 1;
  return record;
}

// The whole table's bytes: the count, then the 203 records.
std::string ChannelTableHex(const ChannelTable& table) {
  // A 2-byte count followed by every slot of the table, filled or not.
  std::vector<std::uint8_t> bytes(2 + kChannelTableSize * FileSize<ChannelRecord>());
  FileWriter writer(bytes);
  writer.Put(table.ChannelCount);
  for (const ChannelRecord& record : table.records) writer.Put(record);
  return Hex(bytes);
}

std::optional<ChannelTable> ChannelTableFromHex(std::string_view text) {
  const auto bytes = FromHex(text, 2 + kChannelTableSize * FileSize<ChannelRecord>());
  // Hex of the wrong length gives nothing.
  if (!bytes) return std::nullopt;
  ChannelTable table;
  FileReader reader(*bytes);
  reader.Get(table.ChannelCount);
  for (ChannelRecord& record : table.records) reader.Get(record);
  return table;
}

// Whether every channel of the table can be named by its key, once.
bool ChannelsHaveKeys(const ChannelTable& table) {
  // A count outside the table, a number that is neither a normal channel nor VFO1, VFO2 or TRF, or
  // a number given twice makes channel keys unusable.
  if (table.ChannelCount < 0 || table.ChannelCount > kChannelTableSize) return false;
  std::set<int> seen;
  for (int i = 0; i < table.ChannelCount; ++i) {
    const int number = table.records[std::size_t(i)].Number;
    const bool valid = (number >= 1 && number <= kNormalChannelCount) || number == kVfo1Number ||
                       number == kVfo2Number || number == kTrfNumber;
    if (!valid || !seen.insert(number).second) return false;
  }
  // VFO1, VFO2 and TRF are never emptied; a text that leaves them out keeps new data's.
  return seen.contains(kVfo1Number) && seen.contains(kVfo2Number) && seen.contains(kTrfNumber);
}

void WriteChannels(YAML::Emitter& out, const ChannelTable& table, const RadioData& defaults,
                   const Context& context) {
  // A table the keys cannot name is written whole as one raw value, which the reader takes as it
  // is.
  if (!ChannelsHaveKeys(table)) {
    out << YAML::Key << "channel_table" << YAML::Value;
    EmitScalar(out, {ChannelTableHex(table), true});
    return;
  }
  out << YAML::Key << "channels" << YAML::Value << YAML::BeginMap;
  const int count = std::clamp<int>(table.ChannelCount, 0, kChannelTableSize);
  for (int i = 0; i < count; ++i) {
    const ChannelRecord& record = table.records[std::size_t(i)];
    // Each channel is compared with the base of its own number, which the reader starts from too.
    const ChannelWork base{ChannelBase(defaults, record.Number)};
    ChannelWork rebuilt = base;
    out << YAML::Key << ChannelKey(record.Number) << YAML::Value << YAML::BeginMap;
    WriteFields(&out, ChannelFields(), ChannelWork{record}, base, rebuilt, context);
    // Applies the shift and offset written into rebuilt, as the reader does, so the comparison
    // sees them; without it, channels written with a shift or offset would also carry stored
    // bytes.
    FinishChannel(rebuilt);
    // A channel the written fields cannot rebuild also gets its whole record as stored bytes.
    if (!(rebuilt.record == record)) {
      out << YAML::Key << kStoredKey << YAML::Value;
      EmitScalar(out, {StoredHex(record), true});
    }
    out << YAML::EndMap;
  }
  out << YAML::EndMap;
  // The slots after the last channel keep what they held.
  bool open = false;
  // Slots past the count are written only when they differ from the defaults' slot at the same
  // position, keyed by their 1-based position.
  for (int i = count; i < kChannelTableSize; ++i) {
    const ChannelRecord& slot = table.records[std::size_t(i)];
    if (slot == defaults.Channels.records[std::size_t(i)]) continue;
    if (!open) {
      out << YAML::Key << "unused_channel_slots" << YAML::Value << YAML::BeginMap;
      open = true;
    }
    out << YAML::Key << std::to_string(i + 1) << YAML::Value;
    EmitScalar(out, {StoredHex(slot), true});
  }
  if (open) out << YAML::EndMap;
}

void ReadChannels(const YAML::Node& root, ChannelTable& table, const RadioData& defaults,
                  const Context& context) {
  const YAML::Node channels = root["channels"];
  // A whole-table value replaces everything, and giving channels beside it is refused.
  if (const YAML::Node whole = root["channel_table"]) {
    if (channels) {
      throw Refusal{channels.Mark(), "channels", context.texts.LookupText(kTextFormTwiceId)};
    }
    const Scalar s = ScalarOf(whole, "channel_table", context);
    const std::optional<ChannelTable> read = ChannelTableFromHex(s.text);
    if (!read) {
      throw Refusal{whole.Mark(), "channel_table",
                    BadRaw(context, s.text, (2 + kChannelTableSize * FileSize<ChannelRecord>()) * 2)};
    }
    table = *read;
    // The whole-table case returns before unused_channel_slots is looked at.
    return;
  }
  if (channels && !channels.IsNull()) {
    RequireMap(channels, "channels", context);
    // Starts from the defaults' slots with no channels, so slots after the read channels keep the
    // defaults' bytes.
    ChannelTable read = defaults.Channels;
    read.ChannelCount = 0;
    std::set<int> seen;
    const std::set<std::string> known = KeysOf(ChannelFields(), {kStoredKey});
    for (const auto& item : channels) {
      const std::string key = item.first.Scalar();
      const std::string path = Path("channels", key);
      const std::optional<int> number = ChannelNumber(key);
      // A key that is no channel number or label is refused; a number given twice, such as "12"
      // and "012", is refused as twice.
      if (!number) throw Refusal{item.first.Mark(), path, context.texts.LookupText(kTextFormBadChannelId)};
      if (!seen.insert(*number).second) {
        throw Refusal{item.first.Mark(), path, context.texts.LookupText(kTextFormTwiceId)};
      }
      ChannelWork work{ChannelBase(defaults, *number)};
      const YAML::Node node = item.second;
      // A channel given with no value ("12:") is its base as it is.
      if (node && !node.IsNull()) {
        RequireMap(node, path, context);
        CheckKeys(node, path, known, context);
        bool fromStored = false;
        if (const YAML::Node stored = node[kStoredKey]) {
          const Scalar s = ScalarOf(stored, Path(path, kStoredKey), context);
          // A channel's stored bytes are read over an empty record, not over its base.
          const auto bytes = FromStoredHex<ChannelRecord>(s.text);
          if (!bytes) {
            throw Refusal{stored.Mark(), Path(path, kStoredKey),
                          BadRaw(context, s.text, FileSize<ChannelRecord>() * 2)};
          }
          work.record = *bytes;
          fromStored = true;
        }
        // Fields after the stored bytes; a value equal to what they show is skipped.
        ReadFields(node, path, ChannelFields(), work, fromStored, context);
        FinishChannel(work);
      }
      // Channels go into the table in the text's order.
      read.records[std::size_t(read.ChannelCount++)] = work.record;
    }
    // VFO1, VFO2 and TRF, when the text leaves them out, as new data has them, first.
    std::vector<ChannelRecord> kept;
    // Missing VFO1, VFO2 and TRF are taken from the defaults and go first, in that order, before
    // the text's channels.
    for (const int special : {kVfo1Number, kVfo2Number, kTrfNumber}) {
      if (!seen.contains(special)) kept.push_back(ChannelBase(defaults, special));
    }
    if (!kept.empty()) {
      if (read.ChannelCount + int(kept.size()) > kChannelTableSize) {
        throw Refusal{channels.Mark(), "channels", context.texts.LookupText(kTextFormBadChannelId)};
      }
      // Backward copy because the ranges overlap: the read channels move up by the number of
      // channels kept.
      std::copy_backward(read.records.begin(), read.records.begin() + read.ChannelCount,
                         read.records.begin() + read.ChannelCount + int(kept.size()));
      std::copy(kept.begin(), kept.end(), read.records.begin());
      read.ChannelCount = std::int16_t(read.ChannelCount + int(kept.size()));
    }
    table = read;
  }
  const YAML::Node slots = root["unused_channel_slots"];
  if (!slots || slots.IsNull()) return;
  RequireMap(slots, "unused_channel_slots", context);
  for (const auto& item : slots) {
    const std::string key = item.first.Scalar();
    const std::string path = Path("unused_channel_slots", key);
    const std::optional<long> position = ParseInteger(key);
    // A slot position must lie after the channels and within the table: with 10 channels, keys 11
    // to kChannelTableSize are taken.
    if (!position || *position <= table.ChannelCount || *position > kChannelTableSize) {
      throw Refusal{item.first.Mark(), path,
                    NotNumber(context, key, std::to_string(table.ChannelCount + 1),
                              std::to_string(kChannelTableSize))};
    }
    const Scalar s = ScalarOf(item.second, path, context);
    const auto bytes = FromStoredHex<ChannelRecord>(s.text);
    if (!bytes) throw Refusal{item.second.Mark(), path, BadRaw(context, s.text, FileSize<ChannelRecord>() * 2)};
    // Each slot takes a whole record's stored bytes.
    table.records[std::size_t(*position - 1)] = *bytes;
  }
}

// ---- Function settings and keys ----

std::string KeyOfLabel(std::string_view label) {
  std::string key;
  // Letters and digits kept in lower case, every run of other characters one underscore, none at
  // the start or end: "Beep Prompt:" gives "beep_prompt".
  for (const char c : label) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alnum) {
      key.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
    } else if (!key.empty() && key.back() != '_') {
      key.push_back('_');
    }
  }
  while (!key.empty() && key.back() == '_') key.pop_back();
  return key;
}

// The power-on text as the dialog's seven boxes show it (an empty box a blank), stored as its
// OK stores it.
Field<OptionSettings> PowerOnTextField() {
  using O = OptionSettings;
  // What OK stores for a typed text (a text left as it was keeps its bytes there).
  auto stored = [](const O& o, const std::string& typed) {
    // Runs the dialog's load and save with the typed text and returns the bytes its OK would
    // store.
    FunctionSettingsForm form = LoadFunctionSettings(o);
    form.powerOnText = typed;
    SaveFunctionSettings(form);
    return form.options.PowerOnText;
  };
  // Each character a blank or one the Name rule keeps, at most kPowerOnTextLength in all; any
  // other character refuses the whole text.
  auto boxes = [](const std::string& text) -> std::optional<std::string> {
    std::string kept;
    for (const char c : text) {
      const std::optional<char> one = c == ' ' ? std::optional<char>(' ') : FilterChar(CharRule::Name, c);
      if (!one) return std::nullopt;
      kept.push_back(*one);
    }
    if (kept.size() > kPowerOnTextLength) return std::nullopt;
    return kept;
  };
  Field<O> field;
  field.key = "power_on_message";
  field.get = [=](const O& o) {
    const std::string shown = LoadFunctionSettings(o).powerOnText;
    O typedOver = o;
    typedOver.PowerOnText.fill('\x7f');  // no text shows so: the typed text is stored afresh
    // Shown as text only when it passes the box rule unchanged and storing it afresh gives exactly
    // the stored bytes; otherwise the bytes as hex.
    if (boxes(shown) == shown && stored(typedOver, shown) == o.PowerOnText) return Scalar{shown, false};
    return Scalar{Hex({reinterpret_cast<const std::uint8_t*>(o.PowerOnText.data()), o.PowerOnText.size()}), true};
  };
  field.set = [=](O& o, const Scalar& s, const Context& c) -> std::optional<std::string> {
    if (s.raw) {
      const auto raw = FromHex(s.text, o.PowerOnText.size());
      if (!raw) return BadRaw(c, s.text, o.PowerOnText.size() * 2);
      std::copy(raw->begin(), raw->end(), reinterpret_cast<std::uint8_t*>(o.PowerOnText.data()));
      return std::nullopt;
    }
    const std::optional<std::string> kept = boxes(s.text);
    if (!kept) {
      return BadText(c, s.text, std::size_t(kPowerOnTextLength), kTextFormNameCharactersId);
    }
    // Stored through the dialog from the current record, so a text left as it was keeps the
    // record's bytes.
    o.PowerOnText = stored(o, *kept);
    return std::nullopt;
  };
  return field;
}

const std::vector<Field<OptionSettings>>& FunctionFields() {
  using O = OptionSettings;
  static const std::vector<Field<O>> fields = [] {
    const TextSource& en = English();
    std::vector<Field<O>> f;
    // One list field per option list that names a member, keyed by its English label through
    // KeyOfLabel, in the lists' order.
    for (const OptionList& list : FunctionOptionLists()) {
      if (list.field == nullptr) continue;
      std::vector<Name> names;
      for (const OptionEntry& entry : list.entries) names.push_back({EntryText(entry, en), entry.value});
      const auto member = list.field;
      f.push_back(ChoiceField<O>(KeyOfLabel(en.LookupText(list.labelId)),
                                 [member](auto& o) -> auto& { return o.*member; }, names));
    }
    // Channel indexes are stored from 0 and shown from 1.
    f.push_back(NumberField<O>("channel_a", [](auto& o) -> auto& { return o.ChannelIndexA; }, 0,
                               kNormalChannelCount - 1, 1, 1));
    f.push_back(NumberField<O>("channel_b", [](auto& o) -> auto& { return o.ChannelIndexB; }, 0,
                               kNormalChannelCount - 1, 1, 1));
    f.push_back(PowerOnTextField());
    f.push_back(ChoiceField<O>("power_on_password_enabled",
                               [](auto& o) -> auto& { return o.PowerOnPasswordEnabled; }, OnOff()));
    f.push_back(TextField<O>("power_on_password", [](auto& o) -> auto& { return o.PowerOnPassword; },
                             CharRule::Digits, kPowerOnPasswordLength));
    f.push_back(BytesField<O>("reserved", [](auto& o) -> auto& { return o.Reserved; }));
    return f;
  }();
  return fields;
}

const std::vector<Field<OptionSettings>>& KeyFields() {
  using O = OptionSettings;
  static const std::vector<Field<O>> fields = [] {
    std::vector<Field<O>> f;
    // No function stored (0): the key editor shows it as "NULL" or an empty list, but "NULL"
    // is 17; "" is what a name outside the table converts to.
    auto names = [](const std::vector<std::int16_t>& codes) {
      // Each code by its function name, with "" for 0 added last; since get shows the first name
      // of a value, 0 shows "" only when no listed code is 0.
      std::vector<Name> n;
      for (const std::int16_t code : codes) n.push_back({KeyFunctionName(code), code});
      n.push_back({"", 0});
      return n;
    };
    const std::vector<Name> keyNames = names(KeyModeChoices());
    for (std::size_t i = 0; i < kKeyModeKeyCount; ++i) {
      // Six keys per mode: index 0 gives mode_1_p1 and index 7 gives mode_2_p2.
      const std::string key = "mode_" + std::to_string(i / 6 + 1) + "_p" + std::to_string(i % 6 + 1);
      f.push_back(ChoiceField<O>(key, [i](auto& o) -> auto& { return o.KeyModeKeys[i]; }, keyNames));
    }
    const std::vector<Name> shortcutNames = names(ShortcutChoices());
    for (std::size_t i = 0; i < kShortcutKeyCount; ++i) {
      // The keys run shortcut_pa, shortcut_pb and on.
      const std::string key = std::string("shortcut_p") + char('a' + i);
      f.push_back(ChoiceField<O>(key, [i](auto& o) -> auto& { return o.ShortcutKeys[i]; }, shortcutNames));
    }
    return f;
  }();
  return fields;
}

// ---- DTMF ----

template <std::size_t N>
Field<DtmfSettings> DtmfCodeField(std::string key,
                                  std::function<DtmfCodeText<N>&(DtmfSettings&)> ref,
                                  std::size_t maxDigits) {
  Field<DtmfSettings> field;
  field.key = std::move(key);
  // The code as the dialog shows it, or the code's stored bytes when typing it would not give
  // them back.
  field.get = [ref, maxDigits](const DtmfSettings& d) {
    // The const_cast only lets the shared accessor be used for reading; nothing is written through
    // it.
    const DtmfCodeText<N>& code = ref(const_cast<DtmfSettings&>(d));
    // The code's digits as the dialog shows them; written so when storing that text gives the same
    // bytes, fits maxDigits and passes the DTMF rule unchanged.
    const std::string shown = DtmfToDisplay(DtmfCodeDigits(code));
    DtmfCodeText<N> typed = code;
    SetDtmfCode(typed, shown);
    if (typed == code && shown.size() <= maxDigits && FilterText(CharRule::DtmfCode, shown) == shown) {
      return Scalar{shown, false};
    }
    return Scalar{StoredHex(code), true};
  };
  field.set = [ref, maxDigits](DtmfSettings& d, const Scalar& s,
                               const Context& c) -> std::optional<std::string> {
    if (s.raw) {
      // A raw code must give the code's full stored bytes.
      const std::optional<DtmfCodeText<N>> code = FromStoredHex<DtmfCodeText<N>>(s.text);
      if (!code) return BadRaw(c, s.text, FileSize<DtmfCodeText<N>>() * 2);
      ref(d) = *code;
      return std::nullopt;
    }
    const std::optional<std::string> kept = FilterText(CharRule::DtmfCode, s.text);
    if (!kept || kept->size() > maxDigits) {
      return BadText(c, s.text, maxDigits, CharRule::DtmfCode);
    }
    // Typed digits stored as the dialog stores them.
    SetDtmfCode(ref(d), *kept);
    return std::nullopt;
  };
  return field;
}

const std::vector<Field<DtmfSettings>>& DtmfTextFields() {
  using D = DtmfSettings;
  static const std::vector<Field<D>> fields = [] {
    const TextSource& en = English();
    std::vector<Field<D>> f;
    // Stored codes keyed m1, m2 and on.
    for (std::size_t i = 0; i < kDtmfStoredCodeCount; ++i) {
      f.push_back(DtmfCodeField<kDtmfLongCodeChars>(
          "m" + std::to_string(i + 1), [i](D& d) -> DtmfLongCode& { return d.StoredCodes[i]; },
          kDtmfCodeDigits));
    }
    f.push_back(DtmfCodeField<kDtmfLongCodeChars>(
        "ptt_id_begin", [](D& d) -> DtmfLongCode& { return d.PttIdBeginCode; }, kDtmfCodeDigits));
    f.push_back(DtmfCodeField<kDtmfLongCodeChars>(
        "ptt_id_end", [](D& d) -> DtmfLongCode& { return d.PttIdEndCode; }, kDtmfCodeDigits));
    f.push_back(DtmfCodeField<kDtmfShortCodeChars>(
        "remote_kill", [](D& d) -> DtmfShortCode& { return d.KillCode; }, kDtmfShortCodeDigits));
    f.push_back(DtmfCodeField<kDtmfShortCodeChars>(
        "remote_stun", [](D& d) -> DtmfShortCode& { return d.StunCode; }, kDtmfShortCodeDigits));
    Field<D> id = TextField<D>("id", [](auto& d) -> auto& { return d.DtmfId; }, CharRule::Digits,
                               kDtmfIdChars);
    // The ID box's rule: up to five digits, a shorter ID than three filled up with "0" as leaving
    // the box does (the fleet's --set dtmf.id takes the same).
    id.set = [inner = id.set](D& d, const Scalar& s, const Context& c) -> std::optional<std::string> {
      // A raw ID goes to the text field as it is and leaves IdLength alone.
      if (s.raw) return inner(d, s, c);
      const std::optional<std::string> typed = FilterText(CharRule::Digits, s.text);
      if (!typed || typed->size() > kDtmfIdChars) {
        return FillText(c.texts.LookupText(kTextFormDtmfIdId), {s.text});
      }
      // A shorter ID is padded as leaving the box does, and IdLength takes the padded length: a
      // one-digit ID gives three.
      const std::string padded = PadDtmfId(*typed);
      if (auto problem = inner(d, Scalar{padded, false}, c)) return problem;
      d.IdLength = std::int16_t(padded.size());
      return std::nullopt;
    };
    f.push_back(id);
    // Read after id, so an id_length the text gives overrides the length id set; written only when
    // it differs from the base.
    f.push_back(NumberField<D>("id_length", [](auto& d) -> auto& { return d.IdLength; }, 3, 5, 1, 0, 0, false));
    // The DTMF dialog's field table supplies the names of the list fields below.
    const auto dialog = DtmfFields();
    auto list = [&](const char* key, const char* name, auto ref) {
      f.push_back(ChoiceField<D>(key, ref, NamesOf(FindField(dialog, name)->choices, en)));
    };
    f.push_back(ChoiceField<D>("side_tone", [](auto& d) -> auto& { return d.SideTone; }, OnOff()));
    list("answer", "ComboAnswer", [](auto& d) -> auto& { return d.AnswerSetting; });
    list("send_time", "ComboSendTime", [](auto& d) -> auto& { return d.SendTime; });
    list("ptt_id", "ComboPttId", [](auto& d) -> auto& { return d.PttIdMode; });
    list("separator", "ComboSeparator", [](auto& d) -> auto& { return d.SeparatorDigit; });
    list("group", "ComboGroup", [](auto& d) -> auto& { return d.GroupDigit; });
    list("decode_answer", "ComboDecodeAnswer", [](auto& d) -> auto& { return d.DecodeAnswer; });
    list("first_digit_delay", "ComboFirstDigitDelay", [](auto& d) -> auto& { return d.FirstDigitDelay; });
    list("pre_send_delay", "ComboPreSendDelay", [](auto& d) -> auto& { return d.PreSendDelay; });
    list("reset_time", "ComboResetTime", [](auto& d) -> auto& { return d.ResetTime; });
    list("post_send_delay", "ComboPostSendDelay", [](auto& d) -> auto& { return d.PostSendDelay; });
    list("pause_time", "ComboPauseTime", [](auto& d) -> auto& { return d.PauseTime; });
    return f;
  }();
  return fields;
}

// ---- 2-tone ----

std::vector<Name> PositionNames(const std::vector<std::string>& texts, int offset = 0) {
  std::vector<Name> names;
  // Names by position: with offset 1, the first text stores 1.
  for (std::size_t i = 0; i < texts.size(); ++i) names.push_back({texts[i], int(i) + offset});
  return names;
}

// A tone in hertz through the record's own accessors (value and divider together).
Field<TwoToneSettings> SettingsToneField(std::string key, std::function<double(const TwoToneSettings&)> get,
                                         std::function<void(TwoToneSettings&, double)> set) {
  Field<TwoToneSettings> field;
  field.key = std::move(key);
  // Shown in hertz with one decimal.
  field.get = [get](const TwoToneSettings& t) { return Scalar{FormatDecimal(get(t), 1, 1), false}; };
  field.set = [set](TwoToneSettings& t, const Scalar& s, const Context& c) -> std::optional<std::string> {
    const std::optional<double> hz = ParseDecimal(s.text);
    // 0 is a tone not set: the block of new data holds none.
    if (s.raw || !hz || (*hz != 0 && (*hz < kSettingsToneLow || *hz > kSettingsToneHigh))) {
      return NotNumber(c, s.text, FormatDecimal(kSettingsToneLow, 1, 1),
                       FormatDecimal(kSettingsToneHigh, 1, 1));
    }
    set(t, *hz);
    return std::nullopt;
  };
  return field;
}

const std::vector<Field<TwoToneSettings>>& TwoToneFields() {
  using T = TwoToneSettings;
  namespace at = two_tone_settings;
  static const std::vector<Field<T>> fields = [] {
    std::vector<Field<T>> f;
    // The two settings tones, then formats, time, side tone, the frequency table, the durations
    // and the delay; tones go through the record's accessors.
    f.push_back(SettingsToneField("first_tone", [](const T& t) { return SettingsTone(t, 0); },
                                  [](T& t, double hz) { SetSettingsTone(t, 0, hz); }));
    f.push_back(SettingsToneField("second_tone", [](const T& t) { return SettingsTone(t, 1); },
                                  [](T& t, double hz) { SetSettingsTone(t, 1, hz); }));
    std::vector<std::string> formats;
    for (const std::string_view format : CallFormatTexts()) formats.emplace_back(format);
    // Format, time, durations and delay store the position of their text in the list.
    f.push_back(ChoiceField<T>("call_format", [](auto& t) -> auto& { return t.Settings[at::kCallFormat]; },
                               PositionNames(formats)));
    f.push_back(ChoiceField<T>("second_call_format",
                               [](auto& t) -> auto& { return t.Settings[at::kSecondCallFormat]; },
                               PositionNames(formats)));
    f.push_back(ChoiceField<T>("time", [](auto& t) -> auto& { return t.Settings[at::kTimeSelector]; },
                               PositionNames(TimeSelectorTexts())));
    // Side tone is a plain 0 or 1.
    f.push_back(NumberField<T>("side_tone", [](auto& t) -> auto& { return t.Settings[at::kSideTone]; }, 0, 1));
    for (int i = 0; i < int(at::kFrequencies.size()); ++i) {
      f.push_back(SettingsToneField("frequency_" + std::to_string(i + 1),
                                    [i](const T& t) { return SettingsFrequency(t, i); },
                                    [i](T& t, double hz) { SetSettingsFrequency(t, i, hz); }));
    }
    for (std::size_t i = 0; i < at::kDurations.size(); ++i) {
      // Durations store their position plus kDurationPositionOffset.
      f.push_back(ChoiceField<T>("duration_" + std::to_string(i + 1),
                                 [i](auto& t) -> auto& { return t.Settings[at::kDurations[i]]; },
                                 PositionNames(DurationTexts(), kDurationPositionOffset)));
    }
    f.push_back(ChoiceField<T>("delay", [](auto& t) -> auto& { return t.Settings[at::kDelaySelector]; },
                               PositionNames(DelayTexts())));
    return f;
  }();
  return fields;
}

Field<TwoToneCodeEntry> CodeToneField(std::string key, int which) {
  Field<TwoToneCodeEntry> field;
  field.key = std::move(key);
  field.get = [which](const TwoToneCodeEntry& e) { return Scalar{CodeToneText(e, which), false}; };
  field.set = [which](TwoToneCodeEntry& e, const Scalar& s, const Context& c) -> std::optional<std::string> {
    // An empty typed tone clears the whole code when it is the first tone and changes nothing when
    // it is the second.
    if (s.text.empty() && !s.raw) {
      if (which == 0) ClearCode(e);
      return std::nullopt;
    }
    const std::optional<double> hz = ParseDecimal(s.text);
    // There is no raw form; a tone outside kCodeToneLow to kCodeToneHigh is refused.
    if (s.raw || !hz || *hz < kCodeToneLow || *hz > kCodeToneHigh) {
      return NotNumber(c, s.text, FormatDecimal(kCodeToneLow, 1, 1), FormatDecimal(kCodeToneHigh, 1, 1));
    }
    SetCodeTone(e, which, *hz);
    return std::nullopt;
  };
  return field;
}

const std::vector<Field<TwoToneCodeEntry>>& TwoToneCodeFields() {
  static const std::vector<Field<TwoToneCodeEntry>> fields{
      CodeToneField("first_tone", 0), CodeToneField("second_tone", 1),
      TextField<TwoToneCodeEntry>("name", [](auto& e) -> auto& { return e.Name; }, CharRule::Any,
                                  kTwoToneCodeNameWidth)};
  return fields;
}

// ---- 5-tone ----

std::vector<Name> FiveToneNames(FiveToneList list) {
  // The 5-tone list's entries with their stored values, in English.
  const OptionFirstTexts texts(English());
  std::vector<Name> names;
  for (const FiveToneEntry& entry : FiveToneListEntries(list, texts)) names.push_back({entry.text, entry.stored});
  return names;
}

const std::vector<Field<FiveToneSettings>>& FiveToneHeaderFields() {
  using S = FiveToneSettings;
  static const std::vector<Field<S>> fields = [] {
    std::vector<Field<S>> f;
    Field<S> self = TextField<S>("self_id", [](auto& s) -> auto& { return s.SelfId; }, CharRule::Digits,
                                 kSelfIdDigits);
    // A typed, non-empty ID first passes the editor's five-digit check, whose first message is the
    // refusal; then the digit rule and length, and then SetSelfId stores it as the editor does.
    self.set = [inner = self.set](S& s, const Scalar& v, const Context& c) -> std::optional<std::string> {
      if (!v.raw && !v.text.empty()) {
        KeptMessage said;
        if (!CheckFiveDigitId(v.text, c.texts, said)) return said.message;
      }
      if (auto problem = inner(s, v, c)) return problem;
      if (!v.raw) SetSelfId(s, v.text);  // as the editor and a read store it
      return std::nullopt;
    };
    // The digits as the editor shows them when the bytes are the form the radio gives back;
    // written where they differ from new data's.
    self.get = [raw = self.get](const S& s) {
      // Digits shown when SetSelfId of them gives back the same bytes; otherwise the inner field's
      // raw hex, or the bytes as hex where the inner field would show text.
      const std::string shown = TrimFixed(s.SelfId);
      S stored = s;
      SetSelfId(stored, shown);
      if (stored.SelfId == s.SelfId && shown.size() <= kSelfIdDigits &&
          FilterText(CharRule::Digits, shown) == shown) {
        return Scalar{shown, false};
      }
      const Scalar bytes = raw(s);
      return bytes.raw ? bytes : Scalar{Hex({reinterpret_cast<const std::uint8_t*>(s.SelfId.data()), s.SelfId.size()}), true};
    };
    self.always = [](const S&) { return false; };
    f.push_back(self);
    // Read after self_id, so a length given in the text has the last word.
    f.push_back(NumberField<S>("self_id_length", [](auto& s) -> auto& { return s.SelfIdLength; }, 0,
                               long(kSelfIdWidth), 1, 0, 0, false));
    auto list = [&](const char* key, FiveToneList which, auto ref) {
      f.push_back(ChoiceField<S>(key, ref, FiveToneNames(which)));
    };
    list("standard", FiveToneList::SystemStandard, [](auto& s) -> auto& { return s.SystemStandard; });
    list("answer", FiveToneList::AnswerMode, [](auto& s) -> auto& { return s.AnswerMode; });
    list("tone_time", FiveToneList::ToneDuration, [](auto& s) -> auto& { return s.ToneDuration; });
    list("setting_a", FiveToneList::SettingA, [](auto& s) -> auto& { return s.SettingA; });
    list("setting_b", FiveToneList::SettingB, [](auto& s) -> auto& { return s.SettingB; });
    list("setting_c", FiveToneList::SettingC, [](auto& s) -> auto& { return s.SettingC; });
    list("setting_d", FiveToneList::SettingD, [](auto& s) -> auto& { return s.SettingD; });
    list("first_digit_delay", FiveToneList::FirstDigitDelay, [](auto& s) -> auto& { return s.FirstDigitDelay; });
    list("pause_digit", FiveToneList::PauseDigit, [](auto& s) -> auto& { return s.PauseDigit; });
    list("pause_time", FiveToneList::PauseTime, [](auto& s) -> auto& { return s.PauseTime; });
    f.push_back(ChoiceField<S>("side_tone", [](auto& s) -> auto& { return s.SideTone; }, OnOff()));
    // Reserved values, written only when they differ from new data's.
    f.push_back(NumberField<S>("reserved_0", [](auto& s) -> auto& { return s.Reserved0; }, 0, 255, 1, 0, 0, false));
    f.push_back(NumberField<S>("reserved_1", [](auto& s) -> auto& { return s.Reserved1; }, -32768, 32767, 1, 0, 0, false));
    return f;
  }();
  return fields;
}

// A call or PTT ID frame; `grid` calls are in use exactly when they hold a code.
std::vector<Field<CallRecord>> CallFields(bool grid) {
  using C = CallRecord;
  std::vector<Field<C>> f;
  // The code as the grid shows it, or its length and stored digits when typing it would not
  // give them back.
  auto store = [grid](C& call, std::string_view typed) {
    // Grid calls commit as the grid does; PTT frames store as the frame editor does.
    if (grid) {
      CommitCallCode(call, typed, {});
    } else {
      StoreTypedCode(call, typed, {});
    }
  };
  Field<C> code;
  code.key = "code";
  // Kept as text when storing the shown code again gives the same code and length; otherwise one
  // length byte, then the digits, as hex.
  code.get = [store](const C& c) {
    const std::string shown = ShownCallCode(c);
    C typed = c;
    store(typed, shown);
    if (typed.Code == c.Code && typed.CodeLength == c.CodeLength &&
        FilterText(CharRule::HexCode, shown) == shown) {
      return Scalar{shown, false};
    }
    std::vector<std::uint8_t> bytes{c.CodeLength};
    bytes.insert(bytes.end(), c.Code.begin(), c.Code.end());
    return Scalar{Hex(bytes), true};
  };
  code.set = [store](C& call, const Scalar& s, const Context& c) -> std::optional<std::string> {
    if (s.raw) {
      const auto bytes = FromHex(s.text, 1 + kCallCodeDigits);
      if (!bytes) return BadRaw(c, s.text, (1 + kCallCodeDigits) * 2);
      // First byte the length, the rest the code digits.
      call.CodeLength = (*bytes)[0];
      std::copy(bytes->begin() + 1, bytes->end(), call.Code.begin());
      return std::nullopt;
    }
    const std::optional<std::string> kept = FilterText(CharRule::HexCode, s.text);
    if (!kept || kept->size() > kCallCodeDigits) {
      return BadText(c, s.text, kCallCodeDigits, CharRule::HexCode);
    }
    store(call, *kept);
    return std::nullopt;
  };
  f.push_back(code);
  // Inverted: On stores 0 in Empty and Off stores 1; written only when it differs from the base.
  f.push_back(ChoiceField<C>("in_use", [](auto& c) -> auto& { return c.Empty; },
                             {{English().LookupText(kOnTextId), 0}, {English().LookupText(kOffTextId), 1}},
                             false));
  f.push_back(ChoiceField<C>("standard", [](auto& c) -> auto& { return c.Standard; },
                             FiveToneNames(FiveToneList::SystemStandard)));
  f.push_back(ChoiceField<C>("tone_time", [](auto& c) -> auto& { return c.ToneTime; },
                             FiveToneNames(FiveToneList::ToneDuration)));
  Field<C> name = TextField<C>("name", [](auto& c) -> auto& { return c.Name; }, CharRule::Any,
                               kFiveToneNameWidth);
  if (!grid) {
    // A PTT ID frame's name is in no editor and not in the radio: a read leaves it empty (all
    // NULs), written "", and new data's blanks are left out of the text as new data's.
    name.get = [inner = name.get](const C& c) {
      const bool empty = std::all_of(c.Name.begin(), c.Name.end(), [](char ch) { return ch == '\0'; });
      if (empty) return Scalar{"", false};
      const Scalar shown = inner(c);
      if (!shown.raw && shown.text.empty()) {
        return Scalar{Hex({reinterpret_cast<const std::uint8_t*>(c.Name.data()), c.Name.size()}), true};
      }
      return shown;
    };
    name.set = [inner = name.set](C& c, const Scalar& s, const Context& context) -> std::optional<std::string> {
      // An empty typed name sets every byte to NUL.
      if (s.raw || !s.text.empty()) return inner(c, s, context);
      c.Name = {};
      return std::nullopt;
    };
    name.always = [](const C&) { return false; };
  }
  f.push_back(name);
  return f;
}

const std::vector<Field<InfoCodeRecord>>& InfoCodeFields() {
  using I = InfoCodeRecord;
  static const std::vector<Field<I>> fields = [] {
    std::vector<Field<I>> f;
    f.push_back(ChoiceField<I>("type", [](auto& i) -> auto& { return i.Function; },
                               FiveToneNames(FiveToneList::InfoFunction)));
    f.push_back(ChoiceField<I>("answer", [](auto& i) -> auto& { return i.Answer; },
                               FiveToneNames(FiveToneList::AnswerMode)));
    Field<I> code;
    code.key = "code";
    // The code alone is stored; the name keeps its bytes.
    auto store = [](I& i, const std::string& typed) {
      // The name's bytes are saved and put back, so storing a code leaves them as they were.
      const auto name = i.Name;
      StoreInfoCode(i, i.Function, i.Answer, typed, TrimFixed(i.Name));
      i.Name = name;
    };
    code.get = [store](const I& i) {
      const std::string shown = ShownInfoCode(i);
      I typed = i;
      store(typed, shown);
      // Shown as text only when storing it again leaves the whole record unchanged.
      if (typed == i && FilterText(CharRule::HexCode, shown) == shown) return Scalar{shown, false};
      std::vector<std::uint8_t> bytes{i.CodeLength};
      bytes.insert(bytes.end(), i.Code.begin(), i.Code.end());
      return Scalar{Hex(bytes), true};
    };
    code.set = [store](I& i, const Scalar& s, const Context& c) -> std::optional<std::string> {
      if (s.raw) {
        // Raw: one length byte, then kInfoCodeDigits code bytes.
        const auto bytes = FromHex(s.text, 1 + kInfoCodeDigits);
        if (!bytes) return BadRaw(c, s.text, (1 + kInfoCodeDigits) * 2);
        i.CodeLength = (*bytes)[0];
        std::copy(bytes->begin() + 1, bytes->end(), i.Code.begin());
        return std::nullopt;
      }
      const std::optional<std::string> kept = FilterText(CharRule::HexCode, s.text);
      if (!kept || kept->size() > kInfoCodeDigits) {
        return BadText(c, s.text, kInfoCodeDigits, CharRule::HexCode);
      }
      store(i, *kept);
      return std::nullopt;
    };
    f.push_back(code);
    f.push_back(TextField<I>("name", [](auto& i) -> auto& { return i.Name; }, CharRule::Any,
                             kFiveToneNameWidth));
    return f;
  }();
  return fields;
}

// ---- Book, broadcast, scan, alert, roger beep ----

// A cell of the book's grid: the characters its editor takes (a name's lower case made upper
// case), as many as it takes, stored as its commit stores them.
Field<CommuBookEntry> BookCellField(std::string key, BookColumn column) {
  using E = CommuBookEntry;
  // The column's bytes: the call ID or the name.
  auto bytesOf = [column](E& e) -> std::span<char> {
    if (column == BookColumn::CallId) return {e.CallId.data(), e.CallId.size()};
    return {e.Name.data(), e.Name.size()};
  };
  // As the cell's commit stores it; an empty name as the radio gives it back (a NUL, then
  // blanks), since the commit's all-NUL empty name is new data's and never written.
  auto commit = [column](E& e, std::string_view typed) {
    if (column == BookColumn::CallId) CommitBookCallId(e, typed);
    if (column == BookColumn::Name) CommitBookName(e, typed);
    // An empty name is stored as a NUL followed by blanks, not as the commit's all-NUL form.
    if (column == BookColumn::Name && typed.empty()) SetFixed(e.Name, std::string(1, '\0'));
  };
  auto typed = [column](std::string_view text) -> std::optional<std::string> {
    std::string kept;
    for (const char c : text) {
      const std::optional<char> key = FilterBookCellKey(column, c);
      // Each character goes through the cell's key filter; a refused or control character (below
      // 32) refuses the text, and the kept form, upper case for a name, is stored.
      if (!key || static_cast<unsigned char>(*key) < 32) return std::nullopt;
      kept.push_back(*key);
    }
    if (kept.size() > std::size_t(BookCellMaxLength(column))) return std::nullopt;
    return kept;
  };
  Field<E> field;
  field.key = std::move(key);
  field.always = [](const E&) { return false; };
  field.get = [=](const E& e) {
    // A copy because bytesOf needs a mutable entry.
    E copy = e;
    const std::span<char> bytes = bytesOf(copy);
    const std::string shown = TrimFixed(std::string_view(bytes.data(), bytes.size()));
    E probe = e;
    commit(probe, shown);
    // Text when committing it reproduces the entry and it passes the cell's filter unchanged.
    if (probe == e && typed(shown) == shown) return Scalar{shown, false};
    // Otherwise the bytes as stored (an all-NUL empty name is new data's, and never written).
    return Scalar{Hex({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}), true};
  };
  field.set = [=](E& e, const Scalar& s, const Context& c) -> std::optional<std::string> {
    const std::span<char> bytes = bytesOf(e);
    if (s.raw) {
      const auto raw = FromHex(s.text, bytes.size());
      if (!raw) return BadRaw(c, s.text, bytes.size() * 2);
      std::copy(raw->begin(), raw->end(), reinterpret_cast<std::uint8_t*>(bytes.data()));
      return std::nullopt;
    }
    const std::optional<std::string> kept = typed(s.text);
    if (!kept) {
      // Refused with the column's maximum length.
      return FillText(c.texts.LookupText(kTextFormBadTextId),
                      {s.text, std::to_string(BookCellMaxLength(column))});
    }
    commit(e, *kept);
    return std::nullopt;
  };
  return field;
}

const std::vector<Field<CommuBookEntry>>& BookFields() {
  static const std::vector<Field<CommuBookEntry>> fields{
      BookCellField("call_id", BookColumn::CallId), BookCellField("name", BookColumn::Name)};
  return fields;
}

const std::vector<Field<BroadcastChannelEntry>>& BroadcastFields() {
  using B = BroadcastChannelEntry;
  static const std::vector<Field<B>> fields = [] {
    std::vector<Field<B>> f;
    Field<B> frequency;
    frequency.key = "frequency";
    // Shown when the broadcast frequency text stores back to the same bytes; otherwise hex.
    frequency.get = [](const B& b) {
      SilentPrompt silent;
      const std::string stored = TrimFixed(b.Frequency);
      const std::string shown = StoredToBroadcast(stored, silent);
      if (MakeFixed<kBroadcastFrequencyWidth>(BroadcastToStored(shown)) == b.Frequency) {
        return Scalar{shown, false};
      }
      return Scalar{Hex({reinterpret_cast<const std::uint8_t*>(b.Frequency.data()), b.Frequency.size()}), true};
    };
    frequency.set = [](B& b, const Scalar& s, const Context& c) -> std::optional<std::string> {
      if (s.raw) {
        const auto raw = FromHex(s.text, kBroadcastFrequencyWidth);
        if (!raw) return BadRaw(c, s.text, kBroadcastFrequencyWidth * 2);
        std::copy(raw->begin(), raw->end(), b.Frequency.begin());
        return std::nullopt;
      }
      const std::optional<double> mhz = ParseDecimal(s.text);
      if (!mhz || *mhz < kBroadcastLow || *mhz > kBroadcastHigh) {
        return NotNumber(c, s.text, FormatDecimal(kBroadcastLow, 1, 1), FormatDecimal(kBroadcastHigh, 1, 1));
      }
      // Stored with two decimals and the entry marked in use; in_use, read after it, can still set
      // it off.
      SetFixed(b.Frequency, BroadcastToStored(FormatDecimal(*mhz, 1, 2)));
      b.Used = 1;
      return std::nullopt;
    };
    f.push_back(frequency);
    // Scan's two choices are texts looked up in English, storing 0 and 1.
    f.push_back(ChoiceField<B>("scan", [](auto& b) -> auto& { return b.Scan; },
                               {{English().LookupText(1144), 0}, {English().LookupText(1145), 1}}));
    // Written only when it differs from the base's.
    f.push_back(ChoiceField<B>("in_use", [](auto& b) -> auto& { return b.Used; }, OnOff(), false));
    return f;
  }();
  return fields;
}

template <class R, class Ref>
Field<R> Byte(std::string key, Ref ref) {
  // A plain stored number from 0 to 255, written on every export.
  return NumberField<R>(std::move(key), ref, 0, 255);
}

const std::vector<Field<ScanSettings>>& ScanFields() {
  using S = ScanSettings;
  // Every scan value is such a byte, so the whole record is written each time.
  static const std::vector<Field<S>> fields{
      Byte<S>("scan_mode", [](auto& s) -> auto& { return s.ScanModeSetting; }),
      Byte<S>("priority_mode", [](auto& s) -> auto& { return s.PriorityMode; }),
      Byte<S>("revert_channel", [](auto& s) -> auto& { return s.RevertChannel; }),
      Byte<S>("scan_back_time_a", [](auto& s) -> auto& { return s.ScanBackTimeA; }),
      Byte<S>("scan_back_time_b", [](auto& s) -> auto& { return s.ScanBackTimeB; }),
      Byte<S>("rx_resume_delay", [](auto& s) -> auto& { return s.RxResumeDelay; }),
      Byte<S>("tx_resume_delay", [](auto& s) -> auto& { return s.TxResumeDelay; }),
      Byte<S>("scan_entry_beep", [](auto& s) -> auto& { return s.ScanEntryBeep; }),
      Byte<S>("priority_1_group_1", [](auto& s) -> auto& { return s.Priority1Group1; }),
      Byte<S>("priority_2_group_1", [](auto& s) -> auto& { return s.Priority2Group1; }),
      Byte<S>("priority_1_group_2", [](auto& s) -> auto& { return s.Priority1Group2; }),
      Byte<S>("priority_2_group_2", [](auto& s) -> auto& { return s.Priority2Group2; }),
      Byte<S>("priority_1_group_3", [](auto& s) -> auto& { return s.Priority1Group3; }),
      Byte<S>("priority_2_group_3", [](auto& s) -> auto& { return s.Priority2Group3; }),
  };
  return fields;
}

const std::vector<Field<AlertSettings>>& AlertFields() {
  using A = AlertSettings;
  // Every alert value is likewise a byte written each time.
  static const std::vector<Field<A>> fields{
      Byte<A>("alarm_mode", [](auto& a) -> auto& { return a.AlarmMode; }),
      Byte<A>("id_type", [](auto& a) -> auto& { return a.AlarmIdType; }),
      Byte<A>("id_code", [](auto& a) -> auto& { return a.AlarmIdCode; }),
      Byte<A>("alarm_time", [](auto& a) -> auto& { return a.AlarmTime; }),
      Byte<A>("tx_time", [](auto& a) -> auto& { return a.AlarmTxTime; }),
      Byte<A>("rx_time", [](auto& a) -> auto& { return a.AlarmRxTime; }),
      Byte<A>("channel_select", [](auto& a) -> auto& { return a.AlarmChannelSelect; }),
      Byte<A>("alarm_channel", [](auto& a) -> auto& { return a.AlarmChannel; }),
      Byte<A>("cycles", [](auto& a) -> auto& { return a.AlarmCycles; }),
      Byte<A>("auto_detect", [](auto& a) -> auto& { return a.AutoDetect; }),
      Byte<A>("pre_alert_time", [](auto& a) -> auto& { return a.PreAlertTime; }),
      Byte<A>("lone_worker_time", [](auto& a) -> auto& { return a.LoneWorkerTime; }),
  };
  return fields;
}

const std::vector<Field<RogerBeepSet>>& RogerBeepFields() {
  using R = RogerBeepSet;
  static const std::vector<Field<R>> fields = [] {
    std::vector<Field<R>> f;
    // Repeat count from 0 to kMaxRecycleTimes.
    f.push_back(NumberField<R>("recycle_times", [](auto& r) -> auto& { return r.RecycleTimes; }, 0,
                               kMaxRecycleTimes));
    // Stored in tens of milliseconds: stored 5 shows "50", while "55" is refused.
    f.push_back(NumberField<R>("inter_time_ms", [](auto& r) -> auto& { return r.InterTime; }, 0, 32767, 10));
    for (std::size_t i = 0; i < kRogerBeepToneCount; ++i) {
      const std::string tone = "tone_" + std::to_string(i + 1);
      // Each tone's frequency and length likewise in steps of 10, written only when they differ
      // from the base.
      f.push_back(NumberField<R>(tone + "_hz", [i](auto& r) -> auto& { return r.Tones[i].Frequency; },
                                 0, 32767, 10, 0, 0, false));
      f.push_back(NumberField<R>(tone + "_ms", [i](auto& r) -> auto& { return r.Tones[i].Length; },
                                 0, 32767, 10, 0, 0, false));
    }
    return f;
  }();
  return fields;
}

// ---- The whole text ----

struct Header {
  // The file header with the data's value6962, so the top-level single values form one record.
  DataFileHeader header;
  std::int16_t value6962 = 0;
  bool operator==(const Header&) const = default;
};

const std::vector<Field<Header>>& HeaderFields() {
  using H = Header;
  // The band field must stay second: ImportConfigurationText reads it by position before the rest.
  // It is stored from 0 and shown from 1.
  static const std::vector<Field<H>> fields{
      TextField<H>("model", [](auto& h) -> auto& { return h.header.FileModelId; }, CharRule::Any, kModelIdWidth),
      NumberField<H>("band", [](auto& h) -> auto& { return h.header.BandCode; }, 0, kBandVariantCount - 1, 1, 1),
      TextField<H>("version", [](auto& h) -> auto& { return h.header.FileVersion; }, CharRule::Any,
                   kVersionWidth, false),
      NumberField<H>("value_6962", [](auto& h) -> auto& { return h.value6962; }, -32768, 32767, 1, 0, 0, false),
  };
  return fields;
}

const std::vector<Field<CallRecord>>& PttFrameFields() {
  // Each table is built once; the frame and grid variants differ in how a code is stored and in
  // the frame's name rule.
  static const std::vector<Field<CallRecord>> fields = CallFields(false);
  return fields;
}
const std::vector<Field<CallRecord>>& GridCallFields() {
  static const std::vector<Field<CallRecord>> fields = CallFields(true);
  return fields;
}

// The 5-tone record: its header fields, the two PTT ID frames, the information codes and the
// calls; the stored bytes of the header alone when its fields cannot rebuild it.
void WriteFiveTone(YAML::Emitter& out, const FiveToneSettings& record, const FiveToneSettings& base,
                   const Context& context) {
  out << YAML::Key << "five_tone" << YAML::Value << YAML::BeginMap;
  // The sub-lists are copied from record before comparing, so only header differences force the
  // stored bytes; the sub-lists go to their own sections.
  FiveToneSettings rebuilt = base;
  WriteFields(&out, FiveToneHeaderFields(), record, base, rebuilt, context);
  rebuilt.InfoCodes = record.InfoCodes;
  rebuilt.PttIdBegin = record.PttIdBegin;
  rebuilt.PttIdEnd = record.PttIdEnd;
  rebuilt.Calls = record.Calls;
  if (!(rebuilt == record)) {
    out << YAML::Key << kStoredKey << YAML::Value;
    EmitScalar(out, {StoredHex(record), true});
  }
  // Each PTT frame is written only when it differs from the base's.
  if (!(record.PttIdBegin == base.PttIdBegin)) {
    out << YAML::Key << "ptt_id_begin" << YAML::Value;
    WriteRecord(out, PttFrameFields(), record.PttIdBegin, base.PttIdBegin, context);
  }
  if (!(record.PttIdEnd == base.PttIdEnd)) {
    out << YAML::Key << "ptt_id_end" << YAML::Value;
    WriteRecord(out, PttFrameFields(), record.PttIdEnd, base.PttIdEnd, context);
  }
  WriteEntries<InfoCodeRecord>(out, "info_codes", record.InfoCodes, base.InfoCodes, InfoCodeFields(),
                               Numbered(), context);
  WriteEntries<CallRecord>(out, "calls", record.Calls, base.Calls, GridCallFields(), Numbered(), context);
  out << YAML::EndMap;
}

void ReadFiveTone(const YAML::Node& node, FiveToneSettings& record, const Context& context) {
  if (!node || node.IsNull()) return;
  // The header's stored bytes, covering the whole record, apply first; the frames, information
  // codes and calls are then read over them.
  ReadRecord(node, "five_tone", FiveToneHeaderFields(), record, context,
             {"ptt_id_begin", "ptt_id_end", "info_codes", "calls"});
  ReadRecord(node["ptt_id_begin"], "five_tone.ptt_id_begin", PttFrameFields(), record.PttIdBegin, context);
  ReadRecord(node["ptt_id_end"], "five_tone.ptt_id_end", PttFrameFields(), record.PttIdEnd, context);
  ReadEntries<InfoCodeRecord>(node["info_codes"], "five_tone.info_codes", record.InfoCodes, InfoCodeFields(),
                              ByNumber(), context);
  ReadEntries<CallRecord>(node["calls"], "five_tone.calls", record.Calls, GridCallFields(), ByNumber(), context);
}

// The 2-tone settings block and its codes.
void WriteTwoTone(YAML::Emitter& out, const TwoToneSettings& record, const TwoToneSettings& base,
                  const Context& context) {
  out << YAML::Key << "two_tone" << YAML::Value << YAML::BeginMap;
  TwoToneSettings rebuilt = base;
  WriteFields(&out, TwoToneFields(), record, base, rebuilt, context);
  // Codes are copied before comparing, since they are written in their own section.
  rebuilt.Codes = record.Codes;
  if (!(rebuilt == record)) {
    out << YAML::Key << kStoredKey << YAML::Value;
    EmitScalar(out, {StoredHex(record), true});
  }
  WriteEntries<TwoToneCodeEntry>(out, "codes", record.Codes, base.Codes, TwoToneCodeFields(), Numbered(),
                                 context);
  out << YAML::EndMap;
}

void ReadTwoTone(const YAML::Node& node, TwoToneSettings& record, const Context& context) {
  if (!node || node.IsNull()) return;
  // Codes are read after the settings and their stored bytes.
  ReadRecord(node, "two_tone", TwoToneFields(), record, context, {"codes"});
  ReadEntries<TwoToneCodeEntry>(node["codes"], "two_tone.codes", record.Codes, TwoToneCodeFields(),
                                ByNumber(), context);
}

// The option record in two sections: the function settings (with the stored bytes when needed)
// and the keys.
void WriteOptions(YAML::Emitter& out, const OptionSettings& record, const OptionSettings& base,
                  const Context& context) {
  // Both sections describe one record: the function fields are replayed first, then the key fields
  // into a copy without writing, and stored bytes go under function_settings only when both
  // together cannot rebuild it.
  OptionSettings rebuilt = base;
  out << YAML::Key << "function_settings" << YAML::Value << YAML::BeginMap;
  WriteFields(&out, FunctionFields(), record, base, rebuilt, context);
  OptionSettings keysRebuilt = rebuilt;
  WriteFields<OptionSettings>(nullptr, KeyFields(), record, base, keysRebuilt, context);
  if (!(keysRebuilt == record)) {
    out << YAML::Key << kStoredKey << YAML::Value;
    EmitScalar(out, {StoredHex(record), true});
  }
  out << YAML::EndMap;
  out << YAML::Key << "keys" << YAML::Value << YAML::BeginMap;
  OptionSettings unused = base;
  // The keys go in their own section; unused only takes the replay.
  WriteFields(&out, KeyFields(), record, base, unused, context);
  out << YAML::EndMap;
}

void ReadOptions(const YAML::Node& root, OptionSettings& record, const Context& context) {
  // Function settings first, with any stored bytes, then the keys over the same record.
  const YAML::Node functions = root["function_settings"];
  bool fromStored = false;
  if (functions && !functions.IsNull()) {
    ReadRecord(functions, "function_settings", FunctionFields(), record, context);
    fromStored = bool(functions[kStoredKey]);
  }
  const YAML::Node keys = root["keys"];
  if (!keys || keys.IsNull()) return;
  RequireMap(keys, "keys", context);
  CheckKeys(keys, "keys", KeysOf(KeyFields()), context);
  // fromStored carries over, so key values equal to what the stored bytes show are skipped.
  ReadFields(keys, "keys", KeyFields(), record, fromStored, context);
}

// Where the second document of a text begins: its node's place, or the line of the second
// "---" when it is empty (yaml-cpp gives an empty document no place). Without a marker, none.
std::optional<YAML::Mark> SecondDocumentMark(std::string_view text) {
  YAML::Mark mark = YAML::Mark::null_mark();
  int line = 0;
  int markers = 0;
  bool content = false;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view row = text.substr(start, end - start);
    if (row.starts_with("---") || row.starts_with("...")) {
      if (content || ++markers > 1 || row.starts_with("...")) {
        mark.line = line;
        mark.column = 0;
        return mark;
      }
    } else if (!row.empty() && row.front() != '#') {
      content = true;
    }
    ++line;
    start = end + 1;
  }
  return std::nullopt;
}

// The first line that holds something other than blanks and comments: where a text that
// yaml-cpp cannot take apart into documents goes wrong.
YAML::Mark FirstContentMark(std::string_view text) {
  YAML::Mark mark = YAML::Mark::null_mark();
  int line = 0;
  for (std::size_t start = 0; start < text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view row = text.substr(start, end - start);
    const std::size_t first = row.find_first_not_of(" \t\r");
    if (first != std::string_view::npos && row[first] != '#') {
      mark.line = line;
      mark.column = static_cast<int>(first);
      return mark;
    }
    start = end + 1;
  }
  mark.line = 0;
  mark.column = 0;
  return mark;
}

// Listens to the parser only to count documents.
class DocumentCounter final : public YAML::EventHandler {
 public:
  // Every event is ignored; only whether HandleNextDocument finds a document matters.
  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
  void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
  void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t, const std::string&) override {}
  void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {}
  void OnSequenceEnd() override {}
  void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {}
  void OnMapEnd() override {}
};

// Whether the text holds more than one document. yaml-cpp starts a document at a line that
// begins with "---", "..." or "%", and on some damaged texts it returns empty documents without
// end (loading them all exhausts memory), so the parser is asked for two documents at most, and
// only when the first came out empty or such a line is there.
bool HoldsSecondDocument(std::string_view text, const YAML::Node& first) {
  bool marker = false;
  // Looks for a line starting with "---", "..." or "%".
  for (std::size_t start = 0; start < text.size() && !marker;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view row = text.substr(start, end - start);
    marker = row.starts_with("---") || row.starts_with("...") || row.starts_with("%");
    start = end + 1;
  }
  // No such line and a non-empty first document: one document, without parsing again.
  if (!marker && !first.IsNull()) return false;
  std::istringstream stream{std::string(text)};
  YAML::Parser parser(stream);
  DocumentCounter counter;
  // Parses from the start again; the second call succeeds only when a second document follows, so
  // at most two documents are handled.
  return parser.HandleNextDocument(counter) && parser.HandleNextDocument(counter);
}

// What yaml-cpp lets through without a word: a key given twice (the last would win), and a tag
// no field takes (only "!raw" is one). The path is made only for a refusal.
void CheckNodes(const YAML::Node& node, std::vector<std::string_view>& keys, const Context& context) {
  // Builds the path only when a refusal needs it.
  auto path = [&keys] {
    std::string joined;
    for (const std::string_view key : keys) joined = Path(joined, std::string(key));
    return joined;
  };
  const std::string& tag = node.Tag();
  // No tag and the non-specific tags "?" and "!" pass; "!raw" passes on a scalar only.
  if (!tag.empty() && tag != "?" && tag != "!" && !(tag == kRawTag && node.IsScalar())) {
    throw Refusal{node.Mark(), path(), FillText(context.texts.LookupText(kTextFormUnknownTagId), {tag})};
  }
  if (node.IsSequence()) {
    // Sequences are walked too, so a bad tag inside one is found although no field takes
    // sequences.
    for (const auto& item : node) CheckNodes(item, keys, context);
  }
  if (!node.IsMap()) return;
  std::vector<std::string_view> seen;
  for (const auto& item : node) {
    // A non-scalar key takes an empty path part and skips the duplicate test.
    const std::string_view key = item.first.IsScalar() ? std::string_view(item.first.Scalar()) : "";
    keys.push_back(key);
    // The second occurrence of a key is refused at its place, with the path ending in that key.
    if (item.first.IsScalar() && std::find(seen.begin(), seen.end(), key) != seen.end()) {
      throw Refusal{item.first.Mark(), path(), context.texts.LookupText(kTextFormTwiceId)};
    }
    seen.push_back(key);
    // Keys and values are both checked, so a tag on a key is refused as well.
    CheckNodes(item.first, keys, context);
    CheckNodes(item.second, keys, context);
    keys.pop_back();
  }
}

// The node a check's path names in the text, or the nearest one the text gives: a channel's
// transmit frequency may have been made by its offset or shift, and a key left out names its
// map.
std::pair<YAML::Node, std::string> NodeAt(const YAML::Node& root, const std::string& path) {
  std::vector<std::string> keys;
  // Split at dots: "channels.12.tx" gives channels, 12 and tx.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t dot = std::min(path.find('.', start), path.size());
    keys.push_back(path.substr(start, dot - start));
    start = dot + 1;
  }
  YAML::Node node = root;
  std::string reached;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::vector<std::string> tried{keys[i]};
    // A missing tx is looked for as offset, shift, then rx, the keys that may have made the
    // transmit frequency.
    if (i + 1 == keys.size() && keys[i] == "tx") tried = {"tx", "offset", "shift", "rx"};
    bool found = false;
    for (const std::string& key : tried) {
      if (!node.IsMap()) break;
      const YAML::Node next = node[key];
      // A node without a place in the text (line below 0) is not used.
      if (next && next.Mark().line >= 0) {
        node = next;
        reached = Path(reached, key);
        found = true;
        break;
      }
    }
    // Stops at the first key the text does not give; the map reached so far carries the mark.
    if (!found) break;
  }
  // The path reached is reported, or the check's own path when nothing was reached.
  return {node, reached.empty() ? path : reached};
}

const std::set<std::string>& TopKeys() {
  // Every key the top level may hold; CheckKeys refuses any other.
  static const std::set<std::string> keys{
      "model",        "band",    "version",          "value_6962", "channels", "unused_channel_slots",
      "channel_table",
      "broadcast",    "function_settings", "keys",   "dtmf",       "two_tone", "five_tone",
      "communication_book", "scan", "alert", "roger_beep"};
  return keys;
}

}  // namespace

// The top-level keys for callers, such as the take specs' areas.
const std::set<std::string>& ConfigurationTextKeys() { return TopKeys(); }

DataFileContent DefaultConfiguration(int bandCode) {
  // An unknown band code falls back to the default band; new data is made with no files, so only
  // built-in defaults count.
  Workspace workspace;
  workspace.Band.Select(std::int16_t(IsKnownBandCode(bandCode) ? bandCode : kDefaultBandCode));
  NoFiles none;
  NewData(workspace, {}, none);
  return workspace.FileCopy;
}

std::string ExportConfigurationText(const DataFileContent& content) {
  // Unknown band codes use the default band for defaults and limits; the header still writes the
  // content's own code.
  const int band = IsKnownBandCode(content.Header.BandCode) ? content.Header.BandCode : kDefaultBandCode;
  const DataFileContent defaults = DefaultConfiguration(band);
  BandState bandState;
  bandState.Select(std::int16_t(band));
  // Names and messages in English, so the text is the same in every user language.
  const Context context{English(), bandState.limits};
  const RadioData& data = content.Data;
  const RadioData& base = defaults.Data;

  YAML::Emitter out;
  out << YAML::BeginMap;
  {
    // Header values are written against the defaults' header; rebuilt serves only the replay here.
    const Header header{content.Header, data.Value6962};
    const Header baseHeader{defaults.Header, base.Value6962};
    Header rebuilt = baseHeader;
    WriteFields(&out, HeaderFields(), header, baseHeader, rebuilt, context);
  }
  WriteChannels(out, data.Channels, base, context);
  // The last broadcast entry is keyed "VFO", the others by number from 1.
  WriteEntries<BroadcastChannelEntry>(
      out, "broadcast", data.Broadcast, base.Broadcast, BroadcastFields(),
      [](std::size_t i) { return i + 1 == std::size_t(kBroadcastEntryCount) ? std::string("VFO") : std::to_string(i + 1); },
      context);
  WriteOptions(out, data.Options, base.Options, context);
  out << YAML::Key << "dtmf" << YAML::Value;
  {
    DtmfSettings baseDtmf = base.Dtmf;
    // The base takes the content's 2-tone data so the DTMF comparison ignores it; 2-tone is
    // written in its own section.
    baseDtmf.TwoTone = data.Dtmf.TwoTone;
    WriteRecord(out, DtmfTextFields(), data.Dtmf, baseDtmf, context);
  }
  WriteTwoTone(out, data.Dtmf.TwoTone, base.Dtmf.TwoTone, context);
  WriteFiveTone(out, data.FiveTone, base.FiveTone, context);
  WriteEntries<CommuBookEntry>(out, "communication_book", data.Book.Entries, base.Book.Entries, BookFields(),
                               Numbered(), context);
  out << YAML::Key << "scan" << YAML::Value;
  WriteRecord(out, ScanFields(), data.Scan, base.Scan, context);
  out << YAML::Key << "alert" << YAML::Value;
  WriteRecord(out, AlertFields(), data.Alert, base.Alert, context);
  WriteEntries<RogerBeepSet>(out, "roger_beep", data.RogerBeep.Sets, base.RogerBeep.Sets, RogerBeepFields(),
                             Numbered(), context);
  out << YAML::EndMap;

  // Two comment lines lead the text: the version line and a hint.
  const std::string comment = FillText(English().LookupText(kTextFormCommentId), {ZRK71_VERSION});
  return "# " + comment + "\n# " + English().LookupText(kTextFormCommentHintId) + "\n" + out.c_str() + "\n";
}

ConfigurationTextImport ImportConfigurationText(std::string_view text, const TextSource& texts) {
  ConfigurationTextImport result;
  BandState bandState;
  // Messages in the caller's language; band limits start as BandState's default until the text's
  // band is read.
  Context context{texts, bandState.limits};
  try {
    YAML::Node root;
    try {
      // A second document is refused at its marker, or, when no marker line places it, as
      // unreadable at the first content line.
      root = YAML::Load(std::string(text));
      if (HoldsSecondDocument(text, root)) {
        if (const std::optional<YAML::Mark> mark = SecondDocumentMark(text)) {
          throw Refusal{*mark, {}, texts.LookupText(kTextFormSecondDocumentId)};
        }
        throw Refusal{FirstContentMark(text), {}, texts.LookupText(kTextFormUnreadableId)};
      }
    } catch (const YAML::DeepRecursion& error) {
      // yaml-cpp calls this "bad file"; it is a text nested far deeper than any configuration.
      throw Refusal{error.mark, {}, texts.LookupText(kTextFormTooDeepId)};
    } catch (const YAML::Exception& error) {
      // Any other yaml-cpp error while loading carries its own mark and message.
      throw Refusal{error.mark, {}, FillText(texts.LookupText(kTextFormNotYamlId), {error.msg})};
    }
    std::vector<std::string_view> keys;
    // Tags and duplicate keys are checked before anything is read.
    CheckNodes(root, keys, context);
    // An empty text reads as an empty map, giving the default configuration.
    if (root.IsNull()) root = YAML::Node(YAML::NodeType::Map);
    const YAML::Node& top = root;  // looked up, never changed
    RequireMap(top, {}, context);
    CheckKeys(top, {}, TopKeys(), context);

    // The band first: the defaults and the frequency checks follow it.
    Header header;
    header.header.BandCode = kDefaultBandCode;
    if (const YAML::Node band = top["band"]) {
      // Band is the second header field; it is read alone first because the defaults and the
      // frequency limits depend on it.
      const Field<Header>& field = HeaderFields()[1];
      if (auto problem = field.set(header, ScalarOf(band, "band", context), context)) {
        throw Refusal{band.Mark(), "band", *problem};
      }
    }
    // An unknown band code still loads the default band's defaults.
    const int bandCode = IsKnownBandCode(header.header.BandCode) ? header.header.BandCode : kDefaultBandCode;
    DataFileContent content = DefaultConfiguration(bandCode);
    bandState.Select(std::int16_t(bandCode));
    context.bands = bandState.limits;
    header = {content.Header, content.Data.Value6962};
    // The header is read again over the defaults' header, so the text's band code is kept even
    // when unknown.
    ReadFields(top, {}, HeaderFields(), header, false, context);
    content.Header = header.header;
    RadioData& data = content.Data;
    data.Value6962 = header.value6962;

    // Channels start from a fresh default configuration of the band.
    ReadChannels(top, data.Channels, DefaultConfiguration(bandCode).Data, context);
    ReadEntries<BroadcastChannelEntry>(
        top["broadcast"], "broadcast", data.Broadcast, BroadcastFields(),
        [](const std::string& key) -> std::optional<std::size_t> {
          // "VFO" names the last entry; numbers from 1 name the others but never the last.
          if (key == "VFO") return std::size_t(kBroadcastEntryCount - 1);
          const std::optional<long> n = ParseInteger(key);
          if (!n || *n < 1 || *n >= kBroadcastEntryCount) return std::nullopt;
          return std::size_t(*n - 1);
        },
        context);
    ReadOptions(top, data.Options, context);
    ReadRecord(top["dtmf"], "dtmf", DtmfTextFields(), data.Dtmf, context);
    // 2-tone is read into the DTMF record's 2-tone part after DTMF; DTMF stored bytes leave that
    // part as it was.
    ReadTwoTone(top["two_tone"], data.Dtmf.TwoTone, context);
    ReadFiveTone(top["five_tone"], data.FiveTone, context);
    ReadEntries<CommuBookEntry>(top["communication_book"], "communication_book", data.Book.Entries,
                                BookFields(), ByNumber(), context);
    ReadRecord(top["scan"], "scan", ScanFields(), data.Scan, context);
    ReadRecord(top["alert"], "alert", AlertFields(), data.Alert, context);
    ReadEntries<RogerBeepSet>(top["roger_beep"], "roger_beep", data.RogerBeep.Sets, RogerBeepFields(),
                              ByNumber(), context);
    // The rules that span fields and records, as every save and write asks them.
    const std::vector<ConfigurationProblem> problems = CheckConfiguration(content, texts);
    // Only the first problem is reported, placed at the nearest node its path names.
    if (!problems.empty()) {
      const auto [node, path] = NodeAt(top, problems.front().path);
      throw Refusal{node.Mark(), path, problems.front().rule};
    }
    result.ok = true;
    result.content = std::move(content);
  } catch (const Refusal& refusal) {
    // yaml-cpp marks count from 0; lines and columns are reported from 1.
    const std::string line = std::to_string(refusal.mark.line + 1);
    const std::string column = std::to_string(refusal.mark.column + 1);
    // field and problem are kept apart from the message, so callers such as the take code can find
    // the refused key.
    result.field = refusal.path;
    result.problem = refusal.problem;
    result.message =
        refusal.path.empty()
            ? FillText(texts.LookupText(kTextFormAtTextId), {line, column, refusal.problem})
            : FillText(texts.LookupText(kTextFormAtId), {line, column, refusal.path, refusal.problem});
  } catch (const YAML::Exception& error) {
    result.message = FillText(texts.LookupText(kTextFormAtTextId),
                              {std::to_string(error.mark.line + 1), std::to_string(error.mark.column + 1),
                               FillText(texts.LookupText(kTextFormNotYamlId), {error.msg})});
  }
  return result;
}

bool IsConfigurationTextName(const std::string& path) {
  // ".YAML" and ".Yml" count too, since the extension is lowered first.
  const std::string extension = Lower(std::filesystem::path(path).extension().string());
  return extension == ".yaml" || extension == ".yml";
}

ConfigurationTextImport ReadConfigurationTextFile(const std::string& path, const TextSource& texts,
                                                  FileSystem& files) {
  // At most 16 MiB is read; a larger file is refused with the limit in MiB.
  constexpr std::size_t kMaxTextSize = 16u << 20;
  const FileContent read = files.ReadFile(path, kMaxTextSize);
  if (!read) {
    ConfigurationTextImport failed;
    // The message follows the file's name, as a refusal's line and column do.
    failed.message = read.Error == make_error_code(FileErrc::TooLarge)
                         ? FillText(texts.LookupText(kTextFormTooLargeId),
                                    {std::to_string(kMaxTextSize >> 20)})
                         : read.Error.message();
    return failed;
  }
  return ImportConfigurationText(
      std::string_view(reinterpret_cast<const char*>(read.Bytes.data()), read.Bytes.size()), texts);
}

ConfigurationTextImport ReadConfigurationFile(const std::string& path, const TextSource& texts,
                                              FileSystem& files) {
  // YAML names go to the text import; any other file opens as a data file through a scratch
  // workspace.
  if (IsConfigurationTextName(path)) return ReadConfigurationTextFile(path, texts, files);
  ConfigurationTextImport result;
  Workspace workspace;
  workspace.CurrentFilePath = path;
  const DataFileResult opened = OpenDataFile(workspace, texts, files);
  if (!opened) {
    result.message = opened.Message;
    return result;
  }
  result.ok = true;
  result.content = workspace.FileCopy;
  return result;
}

}  // namespace zrk71
