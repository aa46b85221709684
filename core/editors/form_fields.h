#pragma once
// The shape every editing dialog is declared in: one table of fields over the dialog's working
// copy. A field names its widget, its label's text id, what it shows (choices with their stored
// values, or a text with its character rule), how it reads and writes the working copy, and
// when it is enabled and visible. The window layer builds widgets, labels, filters and the
// binding from such a table; the couplings and checks stay plain functions over the working
// copy.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/field_choice.h"
#include "base/texts.h"

namespace zrk71 {

// What a text box accepts. Each rule is one filter, used for typed and pasted text alike.
enum class CharRule {
  Any,        // any character up to 127
  Frequency,  // "0" to "9" and "."
  Digits,     // "0" to "9"
  Name,       // "0" to "9", "A" to "Z", "-"; lower case becomes upper case
  DtmfCode,   // "0" to "9", "A" to "D", "*", "#"; lower case becomes upper case
  HexCode,    // "0" to "9", "A" to "F"; lower case becomes upper case (5-tone codes)
  Path,       // a file's path: any character (UTF-8) but control characters
};

// The character a box keeps for a typed one (upper-cased where the rule says so), or nullopt
// when the rule drops it. Characters above 127 are dropped by every rule but Path.
std::optional<char> FilterChar(CharRule rule, char typed);
// A whole text through the rule: nullopt when any character is dropped.
std::optional<std::string> FilterText(CharRule rule, std::string_view text);
// A text for a row of one-character boxes: each character as its box keeps it, a blank as a
// box left empty; nullopt when a box drops a character.
std::optional<std::string> FilterBoxesText(CharRule rule, std::string_view text);

enum class FieldKind {
  List,      // a drop-down list of choices
  Check,     // a check box: 0 or 1
  Text,      // a text box
  CharBoxes  // a row of one-character boxes, each moving on to the next
};

// When a stored value matches no choice of a list.
enum class Unmatched {
  ShowFirst,    // show the first entry; the value stays until the user picks one
  ShowNothing,  // show no entry
};

template <class Record>
struct FormField {
  std::string name;  // the widget's object name
  FieldKind kind = FieldKind::Text;
  int labelId = 0;  // the label's (or check box's) language text; 0: no label
  std::string labelText;  // a fixed label, for a field without a language text
  int groupId = 0;  // the language text of the group the field sits in; 0: none
  int groupNumber = 0;  // shown after the group's text ("Key Mode 2"); 0: none
  // Lists and check boxes.
  std::vector<FieldChoice> choices;
  Unmatched unmatched = Unmatched::ShowFirst;
  std::function<int(const Record&)> value;
  std::function<void(Record&, int)> setValue;
  // Which choices are offered now, by position in `choices`; empty function: all of them.
  std::function<std::vector<std::size_t>(const Record&)> offered;
  // Text boxes and character boxes.
  CharRule rule = CharRule::Any;
  int maxLength = 0;  // text boxes: 0 for no limit; character boxes: how many boxes
  std::function<std::string(const Record&)> text;
  std::function<void(Record&, const std::string&)> setText;
  // Couplings: after the user changed the field, and when a text box loses the focus.
  std::function<void(Record&)> changed;
  std::function<void(Record&)> left;
  std::function<bool(const Record&)> enabled;  // empty: always
  std::function<bool(const Record&)> visible;  // empty: always
};

// A list storing a 16-bit member of the working copy.
template <class Record, class Member>
FormField<Record> ListField(std::string name, int labelId, Member Record::*member,
                            std::vector<FieldChoice> choices) {
  FormField<Record> field;
  field.name = std::move(name);
  field.kind = FieldKind::List;
  field.labelId = labelId;
  field.choices = std::move(choices);
  field.value = [member](const Record& r) { return static_cast<int>(r.*member); };
  field.setValue = [member](Record& r, int v) { r.*member = static_cast<Member>(v); };
  return field;
}

// A check box storing 0 or 1 in a 16-bit member.
template <class Record, class Member>
FormField<Record> CheckField(std::string name, int labelId, Member Record::*member) {
  FormField<Record> field = ListField<Record, Member>(std::move(name), labelId, member, {});
  field.kind = FieldKind::Check;
  return field;
}

// A check box over a 16-bit member of a record inside the working copy.
template <class Record, class Inner>
FormField<Record> CheckField(std::string name, int labelId, Inner Record::*record,
                             std::int16_t Inner::*member) {
  FormField<Record> field;
  field.name = std::move(name);
  field.kind = FieldKind::Check;
  field.labelId = labelId;
  field.value = [record, member](const Record& r) { return int((r.*record).*member != 0); };
  field.setValue = [record, member](Record& r, int v) { (r.*record).*member = std::int16_t(v); };
  return field;
}

// A text box over a text member of the working copy.
template <class Record>
FormField<Record> TextField(std::string name, int labelId, std::string Record::*member,
                            CharRule rule, int maxLength = 0) {
  FormField<Record> field;
  field.name = std::move(name);
  field.kind = FieldKind::Text;
  field.labelId = labelId;
  field.rule = rule;
  field.maxLength = maxLength;
  field.text = [member](const Record& r) { return r.*member; };
  field.setText = [member](Record& r, const std::string& t) { r.*member = t; };
  return field;
}

// A table of fields bound to one working copy, for a window layer that knows no record types.
struct BoundField {
  std::string name;
  FieldKind kind = FieldKind::Text;
  int labelId = 0;
  std::string labelText;
  int groupId = 0;
  int groupNumber = 0;
  std::vector<FieldChoice> choices;
  Unmatched unmatched = Unmatched::ShowFirst;
  CharRule rule = CharRule::Any;
  int maxLength = 0;
  std::function<int()> value;
  std::function<void(int)> setValue;
  std::function<std::vector<std::size_t>()> offered;
  std::function<std::string()> text;
  std::function<void(const std::string&)> setText;
  std::function<void()> changed;
  std::function<void()> left;
  std::function<bool()> enabled;
  std::function<bool()> visible;
};

template <class Record>
std::vector<BoundField> BindFields(const std::vector<FormField<Record>>& fields, Record& working) {
  std::vector<BoundField> bound;
  bound.reserve(fields.size());
  Record* w = &working;
  for (const FormField<Record>& f : fields) {
    BoundField b;
    b.name = f.name;
    b.kind = f.kind;
    b.labelId = f.labelId;
    b.labelText = f.labelText;
    b.groupId = f.groupId;
    b.groupNumber = f.groupNumber;
    b.choices = f.choices;
    b.unmatched = f.unmatched;
    b.rule = f.rule;
    b.maxLength = f.maxLength;
    if (f.value) b.value = [w, g = f.value] { return g(*w); };
    if (f.setValue) b.setValue = [w, s = f.setValue](int v) { s(*w, v); };
    if (f.offered) b.offered = [w, o = f.offered] { return o(*w); };
    if (f.text) b.text = [w, g = f.text] { return g(*w); };
    if (f.setText) b.setText = [w, s = f.setText](const std::string& t) { s(*w, t); };
    if (f.changed) b.changed = [w, c = f.changed] { c(*w); };
    if (f.left) b.left = [w, l = f.left] { l(*w); };
    if (f.enabled) b.enabled = [w, e = f.enabled] { return e(*w); };
    if (f.visible) b.visible = [w, v = f.visible] { return v(*w); };
    bound.push_back(std::move(b));
  }
  return bound;
}

// OK of a dialog: every check box's value stored as the box shows it, ticked 1 and clear 0 (a
// stored 2 to 255 shows as one or the other and must not survive the OK that showed it).
template <class Record>
void StoreChecksAsShown(const std::vector<FormField<Record>>& fields, Record& working) {
  for (const FormField<Record>& f : fields) {
    if (f.kind == FieldKind::Check && f.value && f.setValue) {
      f.setValue(working, f.value(working) != 0 ? 1 : 0);
    }
  }
}

// A field of a table by its name; nullptr when there is none.
template <class Record>
const FormField<Record>* FindField(const std::vector<FormField<Record>>& fields,
                                   std::string_view name) {
  for (const FormField<Record>& f : fields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

}  // namespace zrk71
