#include "text/configuration_merge.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <set>

#include "base/language_texts.h"
#include "text/configuration_text.h"

namespace zrk71 {

namespace {

constexpr const char* kChannelsKey = "channels";
constexpr int kFirstChannel = 1;
constexpr int kLastNormalChannel = 200;
// The channels that are no numbers in the text.
const std::set<std::string>& NamedChannels() {
  static const std::set<std::string> names{"VFO1", "VFO2", "TRF"};
  return names;
}
// The keys no take changes: the header stays the configuration's own, and a damaged channel
// table is taken only as `channels`.
const std::set<std::string>& KeptKeys() {
  static const std::set<std::string> keys{"model", "band", "version", "channel_table"};
  return keys;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

bool IsNumber(const std::string& text) {
  return !text.empty() && text.size() <= 4 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The node at `path`, or an invalid one; never adds a key (lookups go through const nodes).
YAML::Node Find(const YAML::Node& tree, const std::vector<std::string>& path) {
  YAML::Node node = tree;
  for (const std::string& key : path) {
    if (!node.IsMap()) return YAML::Node(YAML::NodeType::Undefined);
    const YAML::Node& parent = node;
    const YAML::Node child = parent[key];
    if (!child) return YAML::Node(YAML::NodeType::Undefined);
    node.reset(child);
  }
  return node;
}

// Puts `value` (a copy) at `path`, making the maps on the way; an invalid `value` removes the
// key, so that the import gives it new data's value.
void Put(YAML::Node& tree, const std::vector<std::string>& path, const YAML::Node& value) {
  YAML::Node node;
  node.reset(tree);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const YAML::Node& parent = node;
    const YAML::Node child = parent[path[i]];
    const bool map = child && child.IsMap();
    if (!map) {
      if (!value) return;  // nothing there to remove
      node[path[i]] = YAML::Node(YAML::NodeType::Map);
    }
    // A node looked up is rebound with reset: assigning it would write into the tree.
    node.reset(static_cast<const YAML::Node&>(node)[path[i]]);
  }
  if (!node.IsMap()) return;
  if (value) {
    node[path.back()] = YAML::Clone(value);
  } else {
    node.remove(path.back());
  }
}

std::vector<std::string> KeysOf(const YAML::Node& node) {
  std::vector<std::string> keys;
  if (!node || !node.IsMap()) return keys;
  for (const auto& item : node) keys.push_back(item.first.Scalar());
  return keys;
}

// The keys of both maps, `first`'s in its order, then those only `second` has.
std::vector<std::string> UnionOfKeys(const YAML::Node& first, const YAML::Node& second) {
  std::vector<std::string> keys = KeysOf(first);
  for (const std::string& key : KeysOf(second)) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return keys;
}

std::string ChannelKeyText(int number) { return std::to_string(number); }

// A channel of a spec: 1 to 200, VFO1, VFO2 or TRF.
bool IsChannelKey(const std::string& key) {
  if (NamedChannels().contains(key)) return true;
  if (!IsNumber(key)) return false;
  const int number = std::stoi(key);
  return number >= kFirstChannel && number <= kLastNormalChannel && key == ChannelKeyText(number);
}

// Whether the text form knows the keys of `path` below the top: a text that gives a value there
// is refused for anything but an unknown key. The text form is the one that knows its keys.
bool TextFormKnows(const std::vector<std::string>& path) {
  static const LanguageTexts english;  // the built-in texts, whatever the user's language
  YAML::Node root(YAML::NodeType::Map);
  YAML::Node node;
  node.reset(root);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    node[path[i]] = YAML::Node(YAML::NodeType::Map);
    node.reset(static_cast<const YAML::Node&>(node)[path[i]]);
  }
  node[path.back()] = "?";
  const ConfigurationTextImport read = ImportConfigurationText(YAML::Dump(root), english);
  return read.ok || read.problem != english.LookupText(kTextFormUnknownKeyId);
}

}  // namespace

std::string TakeUnit::Text() const {
  if (path.empty()) return {};
  std::string text = path[0];
  for (std::size_t i = 1; i < path.size(); ++i) {
    text += (i == 1 && path[0] == kChannelsKey) ? ":" : ".";
    text += path[i];
  }
  return text;
}

TakeSpecs ParseTakeSpecs(const std::vector<std::string>& specs, const TextSource& texts) {
  TakeSpecs result;
  auto refuse = [&](int textId, const std::string& spec, const std::string& item = {}) {
    result.units.clear();
    result.error = FillText(texts.LookupText(textId), {spec, item});
    return result;
  };
  std::set<std::string> areas;
  for (const std::string& key : ConfigurationTextKeys()) {
    if (!KeptKeys().contains(key)) areas.insert(key);
  }
  for (const std::string& given : specs) {
    const std::string spec = Trimmed(given);
    if (spec.empty()) return refuse(kTextTakeUnknownKeyId, given);
    const std::size_t colon = spec.find(':');
    if (colon != std::string::npos) {
      if (spec.substr(0, colon) != kChannelsKey) return refuse(kTextTakeUnknownKeyId, spec);
      const std::string rest = spec.substr(colon + 1);
      const std::size_t dot = rest.find('.');
      if (dot != std::string::npos) {
        // One field of one channel: "channels:12.name".
        const std::string channel = rest.substr(0, dot);
        const std::string field = rest.substr(dot + 1);
        if (!IsChannelKey(channel)) return refuse(kTextTakeBadChannelId, spec, channel);
        if (field.empty() || field.find('.') != std::string::npos ||
            !TextFormKnows({kChannelsKey, channel, field})) {
          return refuse(kTextTakeUnknownKeyId, spec);
        }
        result.units.push_back({{kChannelsKey, channel, field}});
        continue;
      }
      if (rest.empty()) return refuse(kTextTakeEmptyRangeId, spec);
      for (const std::string& rawItem : Split(rest, ',')) {
        const std::string item = Trimmed(rawItem);
        if (item.empty()) return refuse(kTextTakeEmptyRangeId, spec);
        const std::size_t dash = item.find('-');
        if (dash == std::string::npos) {
          if (!IsChannelKey(item)) return refuse(kTextTakeBadChannelId, spec, item);
          result.units.push_back({{kChannelsKey, item}});
          continue;
        }
        const std::string low = Trimmed(item.substr(0, dash));
        const std::string high = Trimmed(item.substr(dash + 1));
        for (const std::string& end : {low, high}) {
          if (!IsNumber(end) || !IsChannelKey(end)) return refuse(kTextTakeBadChannelId, spec, end);
        }
        const int first = std::stoi(low);
        const int last = std::stoi(high);
        if (first > last) return refuse(kTextTakeEmptyRangeId, spec);
        for (int number = first; number <= last; ++number) {
          result.units.push_back({{kChannelsKey, ChannelKeyText(number)}});
        }
      }
      continue;
    }
    const std::vector<std::string> path = Split(spec, '.');
    if (std::any_of(path.begin(), path.end(), [](const std::string& p) { return p.empty(); }) ||
        !areas.contains(path[0])) {
      return refuse(kTextTakeUnknownKeyId, spec);
    }
    if (path[0] == kChannelsKey) {
      if (path.size() != 1) return refuse(kTextTakeUnknownKeyId, spec);
      result.units.push_back({path});
      continue;
    }
    if (path.size() >= 2 && !TextFormKnows(path)) return refuse(kTextTakeUnknownKeyId, spec);
    result.units.push_back({path});
  }
  return result;
}

TakeResult TakeFromConfiguration(const DataFileContent& into, const DataFileContent& from,
                                 const std::vector<TakeUnit>& units, const TextSource& texts) {
  TakeResult result;
  YAML::Node intoTree = YAML::Load(ExportConfigurationText(into));
  const YAML::Node fromTree = YAML::Load(ExportConfigurationText(from));
  const YAML::Node original = YAML::Clone(intoTree);

  // What is taken, one unit a channel, an entry or a field, so that a refusal leaves out no more
  // than the value refused: an area is taken key by key, `channels` channel by channel.
  std::vector<TakeUnit> wanted = units;
  if (wanted.empty()) {
    for (const std::string& key : UnionOfKeys(original, fromTree)) {
      if (!KeptKeys().contains(key)) wanted.push_back({{key}});
    }
  }
  std::vector<TakeUnit> expanded;
  auto add = [&](TakeUnit unit) {
    const auto same = [&](const TakeUnit& u) { return u.path == unit.path; };
    if (std::none_of(expanded.begin(), expanded.end(), same)) expanded.push_back(std::move(unit));
  };
  for (const TakeUnit& unit : wanted) {
    const bool channels = unit.path[0] == kChannelsKey;
    if (channels && (Find(original, {"channel_table"}) || Find(fromTree, {"channel_table"}))) {
      result.refused.push_back({unit.Text(), texts.LookupText(kTextTakeDamagedTableId)});
      continue;
    }
    if (unit.path.size() == 1) {
      const YAML::Node mine = Find(original, unit.path);
      const YAML::Node theirs = Find(fromTree, unit.path);
      if ((mine && mine.IsMap()) || (theirs && theirs.IsMap())) {
        for (const std::string& key : UnionOfKeys(mine, theirs)) add({{unit.path[0], key}});
        continue;
      }
    }
    add(unit);
  }

  // Applied units, in order; a refused one gets its original value back.
  std::vector<TakeUnit> applied;
  for (const TakeUnit& unit : expanded) {
    const bool channelField = unit.path[0] == kChannelsKey && unit.path.size() > 2;
    if (channelField && !Find(original, {kChannelsKey, unit.path[1]})) {
      result.refused.push_back({unit.Text(), texts.LookupText(kTextTakeNotInUseId)});
      continue;
    }
    Put(intoTree, unit.path, Find(fromTree, unit.path));
    applied.push_back(unit);
  }

  while (true) {
    const ConfigurationTextImport read = ImportConfigurationText(YAML::Dump(intoTree), texts);
    if (read.ok) {
      result.ok = true;
      result.content = read.content;
      return result;
    }
    if (applied.empty()) {
      result.message = FillText(texts.LookupText(kTextTakeIntoRefusedId), {read.message});
      return result;
    }
    // The unit refused: the one whose key holds the refused field, else (a rule across fields,
    // a refusal without a field) the last one taken of the refused area, else the last taken.
    const std::vector<std::string> field = read.field.empty() ? std::vector<std::string>{}
                                                              : Split(read.field, '.');
    auto holds = [&](const TakeUnit& unit) {
      return unit.path.size() <= field.size() &&
             std::equal(unit.path.begin(), unit.path.end(), field.begin());
    };
    auto within = [&](const TakeUnit& unit) {
      return !field.empty() && field.size() < unit.path.size() &&
             std::equal(field.begin(), field.end(), unit.path.begin());
    };
    auto refused = std::find_if(applied.rbegin(), applied.rend(), holds);
    if (refused == applied.rend()) refused = std::find_if(applied.rbegin(), applied.rend(), within);
    if (refused == applied.rend()) refused = applied.rbegin();
    const TakeUnit unit = *refused;
    applied.erase(std::next(refused).base());
    Put(intoTree, unit.path, Find(original, unit.path));
    result.refused.push_back({unit.Text(), read.problem.empty() ? read.message : read.problem});
  }
}

}  // namespace zrk71
