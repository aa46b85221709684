#pragma once
// The print options dialog of Print, Print Preview and Export PDF: the columns to tick, all
// channels or the selected rows, paper and orientation, the pocket card and its size, and the
// settings page, as a field table over the choices.
#include <array>
#include <cstdint>
#include <vector>

#include "print/print_layout.h"
#include "editors/form_fields.h"

namespace zrk71 {

inline constexpr int kPrintDialogCaptionId = 7720;

struct PrintChoices {
  std::array<std::int16_t, kPrintColumnCount> columns{};
  std::int16_t selectedRows = 0;  // 0: every channel, 1: the rows selected in the grid
  std::int16_t paper = 0;         // 0 A4, 1 Letter
  std::int16_t orientation = 0;   // 0 portrait, 1 landscape
  std::int16_t card = 0;
  std::int16_t cardSize = 0;      // 0 85 x 54 mm, 1 A6
  std::int16_t settingsPage = 0;
  bool rowsSelected = false;      // whether the grid has a selection to offer (else every channel)
};

// As the dialog first opens: the default columns, every channel, A4 portrait, the list.
PrintChoices DefaultPrintChoices();
// The table; the column check boxes are named by their titles in `texts`.
std::vector<FormField<PrintChoices>> PrintFields(const TextSource& texts);
// The options the choices make; `selected` are the channel numbers of the selected rows, used
// when the grid has a selection and the choice is to print it.
PrintOptions PrintOptionsFrom(const PrintChoices& choices, const std::vector<int>& selected);

}  // namespace zrk71
