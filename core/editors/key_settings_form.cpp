/*
 * Builds the programmable-keys dialog over a working copy of OptionSettings. LoadKeySettings
 * passes every key code through the name its list shows, so each value matches one of the list's
 * choices or becomes the list's fallback. KeySettingsFields makes one list field for each P-key
 * and each shortcut key. Each field reads and writes a single element of its array, through a
 * member pointer and an index.
 */
#include "editors/key_settings_form.h"

#include <array>
#include <string>

#include "editors/keys.h"

namespace zrk71 {

namespace {

// Field i belongs to mode i / 6 + 1 as key P(i % 6 + 1). For example, i = 7 gives mode 2, key "P2"
// and the name "ComboKey2P2".
constexpr std::size_t kKeysPerMode = 6;

std::vector<FieldChoice> KeyChoices(const std::vector<std::int16_t>& codes) {
  std::vector<FieldChoice> choices;
  for (const std::int16_t code : codes) choices.push_back({KeyFunctionName(code), 0, code});
  return choices;
}

// Templated on the array size, so one builder serves both the P-key array and the shortcut array.
template <std::size_t N>
FormField<OptionSettings> KeyField(std::string name, std::string label, int groupId,
                                   int groupNumber,
                                   std::array<std::int16_t, N> OptionSettings::*keys,
                                   std::size_t index, std::vector<FieldChoice> choices) {
  FormField<OptionSettings> field;
  field.name = std::move(name);
  field.kind = FieldKind::List;
  field.labelText = std::move(label);
  field.groupId = groupId;
  field.groupNumber = groupNumber;
  field.choices = std::move(choices);
  field.value = [keys, index](const OptionSettings& o) { return int((o.*keys)[index]); };
  field.setValue = [keys, index](OptionSettings& o, int v) { (o.*keys)[index] = std::int16_t(v); };
  return field;
}

}  // namespace

OptionSettings LoadKeySettings(const OptionSettings& options) {
  OptionSettings working = options;
  // A code outside 1 to 17, such as 0, shows "NULL" and so becomes 17.
  for (std::int16_t& code : working.KeyModeKeys) code = KeyFunctionCode(KeyModeShownName(code));
  for (std::int16_t& code : working.ShortcutKeys) {
    // A code outside 2 to 16, such as 1 ("A/B"), shows an empty name and so becomes 0.
    code = ShortcutStoredCode(ShortcutShownName(code));
  }
  return working;
}

std::vector<FormField<OptionSettings>> KeySettingsFields() {
  std::vector<FormField<OptionSettings>> fields;
  const std::vector<FieldChoice> keyChoices = KeyChoices(KeyModeChoices());
  for (std::size_t i = 0; i < kKeyModeKeyCount; ++i) {
    const int mode = int(i / kKeysPerMode) + 1;
    const std::string key = "P" + std::to_string(i % kKeysPerMode + 1);
    fields.push_back(KeyField("ComboKey" + std::to_string(mode) + key, key, kKeyModeGroupId, mode,
                              &OptionSettings::KeyModeKeys, i, keyChoices));
  }
  const std::vector<FieldChoice> shortcutChoices = KeyChoices(ShortcutChoices());
  for (std::size_t i = 0; i < kShortcutKeyCount; ++i) {
    // Index 0 gives "PA", index 1 gives "PB", and so on; the field name is "ComboShortcut" plus
    // the key.
    const std::string key = std::string("P") + char('A' + i);
    FormField<OptionSettings> field = KeyField("ComboShortcut" + key, key, kShortcutGroupId, 0,
                                               &OptionSettings::ShortcutKeys, i, shortcutChoices);
    field.unmatched = Unmatched::ShowNothing;
    fields.push_back(field);
  }
  return fields;
}

}  // namespace zrk71
