/*
 * Builds the print dialog's field table over PrintChoices and turns the finished choices into
 * PrintOptions. PrintFields gives one check box for each print column, followed by the rows,
 * paper, orientation, card, card size and settings page fields; each field's lambdas read or write
 * one member of the choices. The enabled lambdas keep at least one column ticked, offer the row
 * choice only when the grid has a selection, and offer the card size only when the card is ticked.
 */
#include "print/print_form.h"

#include <string>

namespace zrk71 {

namespace {

// Text ids that the TextSource looks up for the dialog's groups, labels and list entries.
constexpr int kColumnsGroupId = 7721;
constexpr int kChannelsGroupId = 7722;
constexpr int kAllChannelsId = 7723;
constexpr int kSelectedRowsId = 7724;
constexpr int kPaperLabelId = 7725;
constexpr int kOrientationLabelId = 7726;
constexpr int kPortraitId = 7727;
constexpr int kLandscapeId = 7728;
constexpr int kCardLabelId = 7729;
constexpr int kCardSizeLabelId = 7730;
constexpr int kPocketCardId = 7731;
constexpr int kA6CardId = 7732;
constexpr int kSettingsPageLabelId = 7733;
constexpr int kLayoutGroupId = 7734;
constexpr int kA4Id = 7735;
constexpr int kLetterId = 7736;

using C = PrintChoices;

// Takes the field by value and returns it with its group set, so a field can be built and grouped
// in one expression.
FormField<C> Grouped(FormField<C> field, int groupId) {
  field.groupId = groupId;
  return field;
}

}  // namespace

// Only the columns are set here; every other choice keeps its zero default.
PrintChoices DefaultPrintChoices() {
  PrintChoices choices;
  for (std::size_t i = 0; i < kPrintColumnCount; ++i) {
    choices.columns[i] = kPrintColumns[i].shownByDefault ? 1 : 0;
  }
  return choices;
}

std::vector<FormField<C>> PrintFields(const TextSource& texts) {
  std::vector<FormField<C>> fields;
  for (std::size_t i = 0; i < kPrintColumnCount; ++i) {
    const PrintColumnSpec& column = kPrintColumns[i];
    FormField<C> check;
    check.name = "CheckColumn_" + std::string(column.key);
    check.kind = FieldKind::Check;
    // A column of two title lines is named by both ("CTCSS/DCS Decode").
    if (column.secondLineId == 0) {
      check.labelId = column.titleId;
    } else {
      check.labelText =
          texts.LookupText(column.titleId) + " " + texts.LookupText(column.secondLineId);
    }
    check.groupId = kColumnsGroupId;
    check.value = [i](const C& c) { return int(c.columns[i] != 0); };
    check.setValue = [i](C& c, int v) { c.columns[i] = std::int16_t(v != 0); };
    // At least one column stays ticked.
    check.enabled = [i](const C& c) {
      int ticked = 0;
      for (const std::int16_t on : c.columns) ticked += on != 0 ? 1 : 0;
      return c.columns[i] == 0 || ticked > 1;
    };
    fields.push_back(std::move(check));
  }
  FormField<C> rows = Grouped(ListField<C>("ComboRows", kChannelsGroupId, &C::selectedRows,
                                           TextChoices({kAllChannelsId, kSelectedRowsId})),
                              kChannelsGroupId);
  // No label of its own: the group title names this list.
  rows.labelId = 0;
  rows.enabled = [](const C& c) { return c.rowsSelected; };
  fields.push_back(std::move(rows));
  fields.push_back(Grouped(ListField<C>("ComboPaper", kPaperLabelId, &C::paper,
                                        TextChoices({kA4Id, kLetterId})),
                           kLayoutGroupId));
  fields.push_back(Grouped(ListField<C>("ComboOrientation", kOrientationLabelId, &C::orientation,
                                        TextChoices({kPortraitId, kLandscapeId})),
                           kLayoutGroupId));
  fields.push_back(Grouped(CheckField<C>("CheckCard", kCardLabelId, &C::card), kLayoutGroupId));
  FormField<C> size = Grouped(ListField<C>("ComboCardSize", kCardSizeLabelId, &C::cardSize,
                                           TextChoices({kPocketCardId, kA6CardId})),
                              kLayoutGroupId);
  size.enabled = [](const C& c) { return c.card != 0; };
  fields.push_back(std::move(size));
  fields.push_back(Grouped(CheckField<C>("CheckSettingsPage", kSettingsPageLabelId,
                                         &C::settingsPage),
                           kLayoutGroupId));
  return fields;
}

// Maps the integer choices to enums. The value 1 picks Letter, landscape or A6, and any other
// value picks A4, portrait or the pocket card.
PrintOptions PrintOptionsFrom(const PrintChoices& choices, const std::vector<int>& selected) {
  PrintOptions options;
  bool any = false;
  for (std::size_t i = 0; i < kPrintColumnCount; ++i) {
    options.columns[i] = choices.columns[i] != 0;
    any = any || options.columns[i];
  }
  // If no column is ticked, the default columns are printed rather than an empty table.
  if (!any) options.columns = DefaultPrintColumns();
  // The selected rows are used only when the grid has a selection and the choice is to print it.
  // Otherwise options.channels stays empty, which prints every channel.
  if (choices.rowsSelected && choices.selectedRows != 0) options.channels = selected;
  options.paper = choices.paper == 1 ? PaperSize::Letter : PaperSize::A4;
  options.orientation =
      choices.orientation == 1 ? PageOrientation::Landscape : PageOrientation::Portrait;
  options.card = choices.card != 0;
  options.cardSize = choices.cardSize == 1 ? CardSize::A6 : CardSize::Pocket;
  options.settingsPage = choices.settingsPage != 0;
  return options;
}

}  // namespace zrk71
