/*
 * Lays out a printout as pages of positioned texts and lines in millimetres. It produces either a
 * paginated channel table or sheets of cut-out cards, and optionally settings pages after them.
 * LayOutPrint first picks the channels, then appends pages through LayOutList or LayOutCards, and
 * then LayOutSettings; each page gets a matching entry in layout.kinds. Text widths come from a
 * TextMeasure, and the table and the cards step their font size down until the content fits. Page
 * numbers are added last, once the page count is known. The option helpers parse column and
 * channel lists typed as text and give paper and card sizes.
 */
#include "print/print_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "base/band.h"
#include "base/fixed_text.h"
#include "base/user_prompt.h"
#include "editors/channel_list.h"
#include "editors/dtmf_form.h"
#include "editors/five_tone_form.h"
#include "editors/function_settings_form.h"
#include "editors/key_settings_form.h"
#include "editors/keys.h"
#include "editors/option_first_texts.h"
#include "editors/option_lists.h"
#include "records/channel_texts.h"
#include "records/frequency_text.h"

namespace zrk71 {

namespace {

// ---- Paper ----

constexpr MmSize kA4{210.0, 297.0};
constexpr MmSize kLetter{215.9, 279.4};
constexpr MmSize kPocketCard{85.0, 54.0};
constexpr MmSize kA6Card{148.0, 105.0};

// The list and settings pages.
constexpr double kMarginMm = 12.0;
constexpr double kTitlePoints = 13.0;
constexpr double kHeaderPoints = 9.0;
constexpr double kFooterPoints = 8.0;
constexpr double kLineSpacing = 1.45;  // a line's height in em
constexpr double kCellPaddingMm = 1.0;
constexpr double kTableLargestPoints = 10.0;
constexpr double kTableSmallestPoints = 6.0;
constexpr double kPointStep = 0.5;
constexpr double kMaxExtraPerColumnMm = 12.0;  // spare width given to a column of the table
constexpr double kSectionPoints = 11.0;
constexpr double kSettingsPoints = 9.0;
constexpr double kSettingsColumnGapMm = 8.0;
constexpr double kSettingsLabelShare = 0.55;

// The cards.
constexpr double kCardPageMarginMm = 10.0;  // room for the cut marks
constexpr double kCutMarkGapMm = 1.5;
constexpr double kCutMarkLengthMm = 6.0;
constexpr double kCardPaddingMm = 3.0;
constexpr double kCardLargestPoints = 9.0;
constexpr double kCardSmallestPoints = 4.5;
constexpr double kCardPointStep = 0.25;
constexpr double kCardTitleScale = 1.1;
constexpr double kCardLineSpacing = 1.25;
constexpr double kCardCellGapEm = 0.6;
constexpr double kCardColumnGapEm = 1.5;

constexpr int kRuleGray = 0;
constexpr int kRowRuleGray = 190;
constexpr int kCardOutlineGray = 200;

// Converts a font size in points to millimetres by kMmPerPoint.
double Em(double points) {
  return points * kMmPerPoint;
}
double LineHeight(double points) {
  return Em(points) * kLineSpacing;
}

// Frequencies are read for showing, never repaired: nobody is asked anything.
class SilentPrompt : public UserPrompt {
 public:
  // Answers every question with the first button's answer, without showing anything.
  PromptAnswer Ask(const std::string&, const std::string&, PromptButtons buttons,
                   PromptIcon) override {
    return FirstButtonAnswer(buttons);
  }
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Always returns at least one part: empty text gives one empty part, and "a,,b" gives "a", "" and
// "b". Only spaces are trimmed from the parts.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    // When no separator remains, substr with npos takes the rest of the text.
    parts.push_back(Trimmed(text.substr(start, at == std::string_view::npos ? at : at - start)));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// The whole text must be digits (from_chars also accepts a leading minus). Empty text or trailing
// characters give nothing.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

// The title lines of a column.
std::vector<std::string> TitleLines(const PrintColumnSpec& column, const TextSource& texts) {
  std::vector<std::string> lines{texts.LookupText(column.titleId)};
  if (column.secondLineId != 0) lines.push_back(texts.LookupText(column.secondLineId));
  return lines;
}

// Only directions 1 and 2 give a signed offset, and the offset amount is read from the record's
// TxFreq field. Direction 1 gives "+".
std::string OffsetText(const ChannelRecord& record, UserPrompt& prompt) {
  if (record.OffsetDir != 1 && record.OffsetDir != 2) return {};
  const std::string offset = StoredToFrequency(FixedView(record.TxFreq), prompt);
  if (offset.empty()) return {};
  return (record.OffsetDir == 1 ? "+" : "-") + offset;
}

// The texts of a channel's cells in every column.
std::array<std::string, kPrintColumnCount> ChannelCells(const ChannelRecord& stored,
                                                        const TextSource& texts) {
  SilentPrompt silent;
  // The record is copied so that the original table is not changed while the texts are built.
  ChannelRecord record = stored;  // the tone texts repair invalid values in a copy only
  std::array<std::string, kPrintColumnCount> cells;
  auto at = [&](PrintColumn column) -> std::string& { return cells[std::size_t(column)]; };
  at(PrintColumn::Number) = ChannelListLabel(record.Number);
  at(PrintColumn::Name) = TrimFixed(record.Name);
  at(PrintColumn::RxFreq) = StoredToFrequency(FixedView(record.RxFreq), silent);
  at(PrintColumn::TxFreq) = TxDisplayText(record, silent);
  at(PrintColumn::Offset) = OffsetText(record, silent);
  at(PrintColumn::Decode) = ToneText(ToneKind::Decode, record, texts);
  at(PrintColumn::Encode) = ToneText(ToneKind::Encode, record, texts);
  at(PrintColumn::Power) = ChoiceText("Power", record.Power, texts);
  at(PrintColumn::Bandwidth) = ChoiceText("WN", record.Bandwidth, texts);
  at(PrintColumn::Scan) = ChoiceText("Scan", record.ScanAdd, texts);
  at(PrintColumn::Signal) = ToneText(ToneKind::OptSig, record, texts);
  return cells;
}

// Returns null when the channel table has no such number.
const ChannelRecord* FindRecord(const RadioData& data, int number) {
  const int position = FindChannel(data.Channels, number);
  if (position < 0) return nullptr;
  return &data.Channels.records[std::size_t(position)];
}

// The tone a card shows: the transmit tone, and the receive tone after a "/" when it differs;
// nothing for a channel without tones.
std::string CardToneText(const ChannelRecord& stored, const TextSource& texts) {
  ChannelRecord record = stored;
  const bool encodes = record.TxToneType == 1 || record.TxToneType == 2;
  const bool decodes = record.RxToneType == 1 || record.RxToneType == 2;
  const std::string encode = encodes ? ToneText(ToneKind::Encode, record, texts) : "";
  const std::string decode = decodes ? ToneText(ToneKind::Decode, record, texts) : "";
  if (decode.empty() || decode == encode) return encode;
  return (encode.empty() ? "-" : encode) + "/" + decode;
}

// ---- Page furniture ----

void AddText(PrintPage& page, MmRect box, std::string text, double points, bool bold,
             TextAlign align = TextAlign::Left) {
  page.texts.push_back({box, std::move(text), points, bold, align});
}

void AddLine(PrintPage& page, double x1, double y1, double x2, double y2, double width,
             int gray) {
  page.lines.push_back({x1, y1, x2, y2, width, gray});
}

// The header of a list or settings page; returns where the page's body begins.
double AddPageHeader(PrintPage& page, const MmSize& size, const std::string& title,
                     const PrintHeader& header, const TextSource& texts,
                     const TextMeasure& measure) {
  // The date is measured first and right-aligned at the margin. The title gets the rest of the
  // width less one em of gap, elided to fit. The file line and the band line follow, then a rule,
  // and the body starts 2 mm below the rule.
  const double width = size.width - 2 * kMarginMm;
  double y = kMarginMm;
  const std::string date = FillText(texts.LookupText(kPrintDateTextId), {header.date});
  const double dateWidth = measure.WidthMm(date, kHeaderPoints, false);
  const double titleHeight = LineHeight(kTitlePoints);
  AddText(page, {size.width - kMarginMm - dateWidth, y, dateWidth, titleHeight}, date,
          kHeaderPoints, false, TextAlign::Right);
  const double titleWidth = std::max(0.0, width - dateWidth - Em(kTitlePoints));
  AddText(page, {kMarginMm, y, titleWidth, titleHeight},
          ElideToWidth(title, titleWidth, kTitlePoints, true, measure), kTitlePoints, true);
  y += titleHeight;
  for (const std::string& line :
       {FillText(texts.LookupText(kPrintFileTextId), {header.fileName}),
        FillText(texts.LookupText(kPrintBandTextId), {BandTextForCode(header.bandCode)})}) {
    AddText(page, {kMarginMm, y, width, LineHeight(kHeaderPoints)},
            ElideToWidth(line, width, kHeaderPoints, false, measure), kHeaderPoints, false);
    y += LineHeight(kHeaderPoints);
  }
  y += 1.0;
  AddLine(page, kMarginMm, y, size.width - kMarginMm, y, 0.3, kRuleGray);
  return y + 2.0;
}

// The top of the footer line, one footer line above the bottom margin.
double FooterTop(const MmSize& size) {
  return size.height - kMarginMm - LineHeight(kFooterPoints);
}

// ---- The channel list ----

struct TableColumn {
  PrintColumn column;
  std::vector<std::string> title;
  double width = 0;
};

// Only channels that ChannelsToPrint found reach layout.channels, so FindRecord does not return
// null here.
void LayOutList(PrintLayout& layout, const RadioData& data, const PrintOptions& options,
                const PrintHeader& header, const TextSource& texts,
                const TextMeasure& measure) {
  const MmSize size = layout.page;
  const double bodyWidth = size.width - 2 * kMarginMm;
  std::vector<TableColumn> columns;
  for (std::size_t i = 0; i < kPrintColumnCount; ++i) {
    if (options.columns[i]) columns.push_back({PrintColumn(i), TitleLines(kPrintColumns[i], texts)});
  }
  std::vector<std::array<std::string, kPrintColumnCount>> rows;
  for (const int number : layout.channels) rows.push_back(ChannelCells(*FindRecord(data, number), texts));

  // The largest font that lets every column show its widest text.
  double points = kTableLargestPoints;
  double total = 0;
  // Tries 10, 9.5 and so on down to 6 points. At 6 points the loop stops even when the table is
  // still too wide, and the widths are then squeezed.
  for (;; points -= kPointStep) {
    total = 0;
    for (TableColumn& column : columns) {
      double widest = 0;
      for (const std::string& line : column.title) {
        widest = std::max(widest, measure.WidthMm(line, points, true));
      }
      for (const auto& row : rows) {
        widest = std::max(widest, measure.WidthMm(row[std::size_t(column.column)], points, false));
      }
      column.width = widest + 2 * kCellPaddingMm;
      total += column.width;
    }
    if (total <= bodyWidth || points - kPointStep < kTableSmallestPoints - 1e-9) break;
  }
  // A table still too wide has every column scaled by bodyWidth / total. Otherwise the spare width
  // is shared, at most 12 mm per column: on A4 portrait the body is 186 mm, so 150 mm over 6
  // columns gives each column 6 mm more.
  if (!columns.empty()) {
    if (total > bodyWidth) {
      for (TableColumn& column : columns) column.width *= bodyWidth / total;
    } else {
      const double extra =
          std::min(kMaxExtraPerColumnMm, (bodyWidth - total) / double(columns.size()));
      for (TableColumn& column : columns) column.width += extra;
    }
  }
  layout.tablePointSize = points;

  const double rowHeight = LineHeight(points);
  std::size_t titleLines = 1;
  for (const TableColumn& column : columns) titleLines = std::max(titleLines, column.title.size());
  // The title row is as many lines tall as the tallest title, plus 1 mm.
  const double titleRowHeight = double(titleLines) * LineHeight(points) + 1.0;

  const std::string title = FillText(texts.LookupText(kPrintTitleTextId), {header.model});
  std::size_t next = 0;
  // The do-while makes at least one page, with headers and column titles, even when there are no
  // channels.
  do {
    PrintPage page;
    const double top = AddPageHeader(page, size, title, header, texts, measure);
    const double bottom = FooterTop(size) - 2.0;
    // The column titles, then as many whole rows as the page holds.
    double x = kMarginMm;
    for (const TableColumn& column : columns) {
      const bool right = kPrintColumns[std::size_t(column.column)].alignRight;
      // Titles are aligned to the bottom, so a one-line title in a two-line title row sits on the
      // lower line.
      const double lineTop = top + (titleRowHeight - 1.0) - double(column.title.size()) * rowHeight;
      for (std::size_t line = 0; line < column.title.size(); ++line) {
        AddText(page,
                {x + kCellPaddingMm, lineTop + double(line) * rowHeight,
                 column.width - 2 * kCellPaddingMm, rowHeight},
                column.title[line], points, true, right ? TextAlign::Right : TextAlign::Left);
      }
      x += column.width;
    }
    const double tableRight = x;
    double y = top + titleRowHeight;
    AddLine(page, kMarginMm, y, tableRight, y, 0.25, kRuleGray);
    // At least one row goes on a page even if none fits. rowsPerPage is taken from the first page
    // only.
    const int fits = std::max(1, int(std::floor((bottom - y) / rowHeight + 1e-9)));
    if (layout.rowsPerPage == 0) layout.rowsPerPage = fits;
    const std::size_t pageIndex = layout.pages.size();
    for (int r = 0; r < fits && next < rows.size(); ++r, ++next) {
      x = kMarginMm;
      for (const TableColumn& column : columns) {
        const bool right = kPrintColumns[std::size_t(column.column)].alignRight;
        AddText(page, {x + kCellPaddingMm, y, column.width - 2 * kCellPaddingMm, rowHeight},
                rows[next][std::size_t(column.column)], points, false,
                right ? TextAlign::Right : TextAlign::Left);
        x += column.width;
      }
      // One entry per printed row: its page and a rectangle across the whole table.
      layout.rows.push_back({pageIndex, MmRect{kMarginMm, y, tableRight - kMarginMm, rowHeight}});
      y += rowHeight;
      AddLine(page, kMarginMm, y, tableRight, y, 0.1, kRowRuleGray);
    }
    layout.pages.push_back(std::move(page));
    layout.kinds.push_back(PageKind::List);
  } while (next < rows.size());
}

// ---- The settings ----

struct SettingsSection {
  std::string title;
  std::vector<std::pair<std::string, std::string>> entries;
};

// What a field shows for a working copy: a list's entry, a check box's state, a box's text.
template <class Form>
std::string ShownValue(const FormField<Form>& field, const Form& form, const TextSource& texts) {
  constexpr int kOnTextId = 1756;
  constexpr int kOffTextId = 1755;
  switch (field.kind) {
    case FieldKind::List: {
      const int value = field.value(form);
      if (const auto entry = ChoiceFor(field.choices, value)) {
        return ChoiceLabel(field.choices[*entry], texts);
      }
      return field.unmatched == Unmatched::ShowNothing ? std::string() : std::to_string(value);
    }
    case FieldKind::Check:
      return texts.LookupText(field.value(form) != 0 ? kOnTextId : kOffTextId);
    case FieldKind::Text:
    case FieldKind::CharBoxes:
      return field.text(form);
  }
  return {};
}

// Every field of a table that the form shows, as label and value; a field without a label of
// its own carries the one before it, after its group's title when `withGroup`.
template <class Form>
void AddFields(SettingsSection& section, const std::vector<FormField<Form>>& fields,
               const Form& form, const TextSource& texts, bool withGroup,
               const std::function<bool(const FormField<Form>&)>& skip = {}) {
  // The label is passed on before the skip and visibility checks, so a hidden field still lends
  // its label to the field after it.
  std::string lastLabel;
  for (const FormField<Form>& field : fields) {
    std::string label = field.labelId != 0 ? texts.LookupText(field.labelId) : field.labelText;
    if (label.empty()) label = lastLabel;
    lastLabel = label;
    if (skip && skip(field)) continue;
    if (field.visible && !field.visible(form)) continue;
    if (withGroup && field.groupId != 0) {
      std::string group = texts.LookupText(field.groupId);
      if (field.groupNumber != 0) group += " " + std::to_string(field.groupNumber);
      label = group + " " + label;
    }
    section.entries.emplace_back(label, ShownValue(field, form, texts));
  }
}

constexpr int kFunctionSettingsTitleId = 1021;
constexpr int kKeysTitleId = 5000;
constexpr int kDtmfTitleId = 1023;

// Builds four sections: the function settings, the keys (with group titles), the DTMF settings and
// the five-tone identity. The five-tone fields are labelled through OptionFirstTexts, and those in
// the info code group are left out.
std::vector<SettingsSection> SettingsSections(const RadioData& data, const TextSource& texts) {
  std::vector<SettingsSection> sections;
  SettingsSection functions{texts.LookupText(kFunctionSettingsTitleId), {}};
  AddFields(functions, FunctionSettingsFields(data.Channels), LoadFunctionSettings(data.Options),
            texts, false);
  sections.push_back(std::move(functions));

  SettingsSection keys{texts.LookupText(kKeysTitleId), {}};
  AddFields(keys, KeySettingsFields(), LoadKeySettings(data.Options), texts, true);
  sections.push_back(std::move(keys));

  SettingsSection dtmf{texts.LookupText(kDtmfTitleId), {}};
  AddFields(dtmf, DtmfFields(), LoadDtmfForm(data.Dtmf), texts, false);
  sections.push_back(std::move(dtmf));

  const OptionFirstTexts optionTexts(texts);
  SettingsSection fiveTone{texts.LookupText(kPrintFiveToneIdentityTextId), {}};
  AddFields<FiveToneForm>(fiveTone, FiveToneFields(optionTexts),
                          LoadFiveToneForm(data.FiveTone, optionTexts), optionTexts, true,
                          [](const FormField<FiveToneForm>& field) {
                            return field.groupId == kFiveToneInfoCodeLabelId;
                          });
  sections.push_back(std::move(fiveTone));
  return sections;
}

// Prints the sections as label and value pairs, two pairs per row. On A4 portrait each column is
// (186 - 8) / 2 = 89 mm wide, of which 48.95 mm go to the label and 40.05 mm to the value.
void LayOutSettings(PrintLayout& layout, const RadioData& data, const PrintHeader& header,
                    const TextSource& texts, const TextMeasure& measure) {
  const MmSize size = layout.page;
  const double bodyWidth = size.width - 2 * kMarginMm;
  const double columnWidth = (bodyWidth - kSettingsColumnGapMm) / 2;
  const double labelWidth = columnWidth * kSettingsLabelShare;
  const double valueWidth = columnWidth - labelWidth;
  const double rowHeight = LineHeight(kSettingsPoints);
  const double headingHeight = LineHeight(kSectionPoints) + 1.5;
  const std::string title = FillText(texts.LookupText(kPrintSettingsTitleTextId), {header.model});

  PrintPage page;
  double y = 0;
  double bottom = FooterTop(size) - 2.0;
  // Pushes the current page only if it holds texts, so the first call just starts a page. Every
  // page begins with a header.
  auto newPage = [&] {
    if (!page.texts.empty()) {
      layout.pages.push_back(std::move(page));
      layout.kinds.push_back(PageKind::Settings);
      page = PrintPage{};
    }
    y = AddPageHeader(page, size, title, header, texts, measure);
  };
  newPage();
  for (const SettingsSection& section : SettingsSections(data, texts)) {
    // A section's title never stays alone at the foot of a page.
    if (y + headingHeight + rowHeight > bottom) newPage();
    AddText(page, {kMarginMm, y, bodyWidth, LineHeight(kSectionPoints)}, section.title,
            kSectionPoints, true);
    y += headingHeight;
    for (std::size_t i = 0; i < section.entries.size(); i += 2) {
      if (y + rowHeight > bottom) newPage();
      for (std::size_t column = 0; column < 2 && i + column < section.entries.size(); ++column) {
        const auto& [label, value] = section.entries[i + column];
        const double x = kMarginMm + double(column) * (columnWidth + kSettingsColumnGapMm);
        AddText(page, {x, y, labelWidth - kCellPaddingMm, rowHeight},
                ElideToWidth(label, labelWidth - kCellPaddingMm, kSettingsPoints, false, measure),
                kSettingsPoints, false);
        AddText(page, {x + labelWidth, y, valueWidth, rowHeight},
                ElideToWidth(value, valueWidth, kSettingsPoints, true, measure), kSettingsPoints,
                true);
      }
      y += rowHeight;
    }
    y += rowHeight / 2;
  }
  // The last page is always pushed, including a page that holds only its header.
  layout.pages.push_back(std::move(page));
  layout.kinds.push_back(PageKind::Settings);
}

// ---- The cards ----

using Entry = std::vector<std::string>;

struct EntryFit {
  double points = 0;
  double titleHeight = 0;
  // These counts are found in TryFit.
  int rows = 0;        // entries a column can hold
  int perColumn = 0;   // entries each column holds, the last one fewer
  int capacity = 0;    // entries a card holds at this size whatever they are (for splitting)
  // The width of every cell in every column of entries: each column as wide as its own texts.
  std::vector<std::vector<double>> cellWidths;
  bool fits = false;   // every entry fits
};

double CellGap(double points) {
  return Em(points) * kCardCellGapEm;
}
double ColumnGap(double points) {
  return Em(points) * kCardColumnGapEm;
}
double CardRowHeight(double points) {
  return Em(points) * kCardLineSpacing;
}

std::vector<double> CellWidths(const std::vector<Entry>& entries, std::size_t first,
                               std::size_t last, std::size_t cells, double points,
                               const TextMeasure& measure) {
  std::vector<double> widths(cells, 0.0);
  for (std::size_t i = first; i < last && i < entries.size(); ++i) {
    for (std::size_t c = 0; c < entries[i].size() && c < cells; ++c) {
      widths[c] = std::max(widths[c], measure.WidthMm(entries[i][c], points, false));
    }
  }
  return widths;
}

double EntryWidth(const std::vector<double>& widths, double points) {
  // Cells are separated by gaps, one gap fewer than there are cells.
  double width = CellGap(points) * double(widths.size() - 1);
  for (const double cell : widths) width += cell;
  return width;
}

std::optional<EntryFit> TryFit(const MmRect& inner, const std::vector<Entry>& entries,
                               std::size_t cells, double points, const TextMeasure& measure) {
  EntryFit fit;
  fit.points = points;
  fit.titleHeight = Em(points * kCardTitleScale) * kLineSpacing;
  // Rows are what the card's inner height holds below the title. Fewer than one row means this
  // size cannot be used.
  fit.rows = int(std::floor((inner.height - fit.titleHeight) / CardRowHeight(points) + 1e-9));
  if (fit.rows < 1) return std::nullopt;
  // What any entries of these widths would fit: columns as wide as the widest entry.
  const double widest = EntryWidth(CellWidths(entries, 0, entries.size(), cells, points, measure), points);
  // Capacity assumes columns as wide as the widest entry anywhere, so any subset of the entries
  // fits within it.
  const int uniformColumns =
      int(std::floor((inner.width + ColumnGap(points)) / (widest + ColumnGap(points)) + 1e-9));
  fit.capacity = fit.rows * uniformColumns;
  // The entries down as few columns as they need, evenly, each column as wide as its texts.
  const int count = std::max(1, int(entries.size()));
  // The entries go down as few columns as they need and are then spread evenly: 25 entries with 10
  // rows give 3 columns of 9, 9 and 7.
  const int columns = (count + fit.rows - 1) / fit.rows;
  fit.perColumn = (count + columns - 1) / columns;
  // Starting below zero by one gap leaves n - 1 gaps between n columns.
  double total = -ColumnGap(points);
  for (int column = 0; column < columns; ++column) {
    const std::size_t first = std::size_t(column * fit.perColumn);
    fit.cellWidths.push_back(
        CellWidths(entries, first, first + std::size_t(fit.perColumn), cells, points, measure));
    total += EntryWidth(fit.cellWidths.back(), points) + ColumnGap(points);
  }
  fit.fits = total <= inner.width + 1e-9;
  // A size that does not fit and whose capacity is below one is no use even for splitting.
  if (!fit.fits && fit.capacity < 1) return std::nullopt;
  return fit;
}

// The largest font between the card's bounds at which every entry fits; the smallest when
// none does (the caller then splits the entries by its capacity).
std::optional<EntryFit> FitEntries(const MmRect& inner, const std::vector<Entry>& entries,
                                   std::size_t cells, const TextMeasure& measure) {
  // Tries 9 points down to 4.5 in steps of 0.25. The first size that fits is returned; otherwise
  // the last usable size tried, or nothing if no size was usable.
  std::optional<EntryFit> smallest;
  for (double points = kCardLargestPoints; points >= kCardSmallestPoints - 1e-9;
       points -= kCardPointStep) {
    const std::optional<EntryFit> fit = TryFit(inner, entries, cells, points, measure);
    if (fit && fit->fits) return fit;
    if (fit) smallest = fit;
  }
  return smallest;
}

// The texts of one card: its title, then the entries down the columns.
void PlaceEntries(PrintPage& page, PrintCard& card, const std::string& title,
                  const std::vector<Entry>& entries, const std::vector<bool>& rightAligned,
                  const EntryFit& fit, const TextMeasure& measure) {
  card.pointSize = fit.points;
  // firstText and textCount mark this card's texts within page.texts.
  card.firstText = page.texts.size();
  const MmRect& inner = card.inner;
  const double titlePoints = fit.points * kCardTitleScale;
  AddText(page, {inner.x, inner.y, inner.width, fit.titleHeight},
          ElideToWidth(title, inner.width, titlePoints, true, measure), titlePoints, true);
  const double rowHeight = CardRowHeight(fit.points);
  double left = inner.x;
  for (std::size_t column = 0; column < fit.cellWidths.size(); ++column) {
    const std::vector<double>& widths = fit.cellWidths[column];
    for (int row = 0; row < fit.perColumn; ++row) {
      const std::size_t i = column * std::size_t(fit.perColumn) + std::size_t(row);
      if (i >= entries.size()) break;
      double x = left;
      const double y = inner.y + fit.titleHeight + double(row) * rowHeight;
      // An empty cell adds no text but still advances x, so the cells line up.
      for (std::size_t c = 0; c < widths.size(); ++c) {
        const std::string text = c < entries[i].size() ? entries[i][c] : std::string();
        if (!text.empty()) {
          AddText(page, {x, y, widths[c], rowHeight}, text, fit.points, false,
                  rightAligned[c] ? TextAlign::Right : TextAlign::Left);
        }
        x += widths[c] + CellGap(fit.points);
      }
    }
    left += EntryWidth(widths, fit.points) + ColumnGap(fit.points);
  }
  card.textCount = page.texts.size() - card.firstText;
}

struct CardGrid {
  MmSize card;
  int columns = 1;
  int rows = 1;
  double left = 0;
  double top = 0;
  MmRect Slot(int column, int row) const {
    return {left + double(column) * card.width, top + double(row) * card.height, card.width,
            card.height};
  }
};

// Fits whole cards inside a 10 mm margin, at least one each way, and centres the grid on the page.
// On A4 portrait a pocket card gives floor(190 / 85) = 2 columns and floor(277 / 54) = 5 rows,
// with left = 20 mm and top = 13.5 mm.
CardGrid GridFor(const MmSize& page, const MmSize& card) {
  CardGrid grid;
  grid.card = card;
  grid.columns = std::max(1, int(std::floor((page.width - 2 * kCardPageMarginMm) / card.width)));
  grid.rows = std::max(1, int(std::floor((page.height - 2 * kCardPageMarginMm) / card.height)));
  grid.left = (page.width - double(grid.columns) * card.width) / 2;
  grid.top = (page.height - double(grid.rows) * card.height) / 2;
  return grid;
}

// Marks in the margin on the line of every card edge, and a faint outline of each card placed.
void AddCutMarks(PrintPage& page, const CardGrid& grid, const std::vector<MmRect>& placed) {
  // Every grid line gets a 6 mm mark 1.5 mm outside the grid, on both sides.
  const double right = grid.left + double(grid.columns) * grid.card.width;
  const double bottom = grid.top + double(grid.rows) * grid.card.height;
  for (int c = 0; c <= grid.columns; ++c) {
    const double x = grid.left + double(c) * grid.card.width;
    AddLine(page, x, grid.top - kCutMarkGapMm - kCutMarkLengthMm, x, grid.top - kCutMarkGapMm,
            0.2, kRuleGray);
    AddLine(page, x, bottom + kCutMarkGapMm, x, bottom + kCutMarkGapMm + kCutMarkLengthMm, 0.2,
            kRuleGray);
  }
  for (int r = 0; r <= grid.rows; ++r) {
    const double y = grid.top + double(r) * grid.card.height;
    AddLine(page, grid.left - kCutMarkGapMm - kCutMarkLengthMm, y, grid.left - kCutMarkGapMm, y,
            0.2, kRuleGray);
    AddLine(page, right + kCutMarkGapMm, y, right + kCutMarkGapMm + kCutMarkLengthMm, y, 0.2,
            kRuleGray);
  }
  for (const MmRect& card : placed) {
    AddLine(page, card.x, card.y, card.Right(), card.y, 0.1, kCardOutlineGray);
    AddLine(page, card.x, card.Bottom(), card.Right(), card.Bottom(), 0.1, kCardOutlineGray);
    AddLine(page, card.x, card.y, card.x, card.Bottom(), 0.1, kCardOutlineGray);
    AddLine(page, card.Right(), card.y, card.Right(), card.Bottom(), 0.1, kCardOutlineGray);
  }
}

MmRect Inset(const MmRect& rect, double by) {
  return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by};
}

// The back of a card: the keys of both modes and the main settings.
std::vector<Entry> CardBackEntries(const RadioData& data, const TextSource& texts) {
  std::vector<Entry> entries;
  // The first half of KeyModeKeys belongs to one mode and the second half to the other, so key k
  // pairs with key k + kKeysPerMode: P1, P2 and so on.
  constexpr std::size_t kKeysPerMode = kKeyModeKeyCount / 2;
  const OptionSettings& keys = data.Options;
  for (std::size_t key = 0; key < kKeysPerMode; ++key) {
    entries.push_back({"P" + std::to_string(key + 1),
                       KeyModeShownName(keys.KeyModeKeys[key]) + " / " +
                           KeyModeShownName(keys.KeyModeKeys[key + kKeysPerMode])});
  }
  for (std::size_t key = 0; key < keys.ShortcutKeys.size(); ++key) {
    entries.push_back({std::string("P") + char('A' + key), ShortcutShownName(keys.ShortcutKeys[key])});
  }
  const std::size_t keyEntries = entries.size();
  // The settings a user looks up on the way: the working channels, squelch, scan, time-out.
  constexpr std::array<int, 8> kMainSettings = {kChannelIndexALabelId, kChannelIndexBLabelId,
                                                5118, 5119, 5120, 5121, 5124, 5125};
  const FunctionSettingsForm form = LoadFunctionSettings(data.Options);
  const std::vector<FormField<FunctionSettingsForm>> fields = FunctionSettingsFields(data.Channels);
  // Takes the first field with each label id. A setting with no matching field adds no entry.
  for (const int labelId : kMainSettings) {
    for (const FormField<FunctionSettingsForm>& field : fields) {
      if (field.labelId != labelId) continue;
      entries.push_back({texts.LookupText(labelId), ShownValue(field, form, texts)});
      break;
    }
  }
  // Empty entries after the settings, so that when the keys fill a column the settings fill
  // the next.
  while (entries.size() < 2 * keyEntries) entries.push_back({});
  return entries;
}

// Each card shows channel number, name, receive frequency and tone. The channels are split over as
// many cards as needed, and the cards are repeated to fill the page. Each front page is followed
// by a back page with the same number of cards, mirrored.
void LayOutCards(PrintLayout& layout, const RadioData& data, const PrintOptions& options,
                 const PrintHeader& header, const TextSource& texts,
                 const TextMeasure& measure) {
  const CardGrid grid = GridFor(layout.page, CardDimensions(options.cardSize));
  const MmRect inner = Inset(MmRect{0, 0, grid.card.width, grid.card.height}, kCardPaddingMm);

  std::vector<Entry> fronts;
  for (const int number : layout.channels) {
    const ChannelRecord& record = *FindRecord(data, number);
    SilentPrompt silent;
    fronts.push_back({ChannelListLabel(number), TrimFixed(record.Name),
                      StoredToFrequency(FixedView(record.RxFreq), silent),
                      CardToneText(record, texts)});
  }
  const std::vector<bool> frontAlign{true, false, true, false};
  // The channels split into as few cards as hold them at the smallest font, evenly.
  std::vector<std::vector<std::size_t>> cardEntries;
  {
    const std::optional<EntryFit> smallest = FitEntries(inner, fronts, 4, measure);
    // If everything fits at some size, the capacity is every channel and there is one card.
    // Otherwise, with a capacity of 40 at the smallest font, 90 channels give 3 cards of 30.
    const std::size_t capacity = std::max<std::size_t>(
        1, smallest && !smallest->fits ? std::size_t(std::max(1, smallest->capacity))
                                       : fronts.size());
    const std::size_t count = std::max<std::size_t>(1, (fronts.size() + capacity - 1) / capacity);
    const std::size_t each = (fronts.size() + count - 1) / std::max<std::size_t>(1, count);
    // With no channels, `each` is 0 and a single empty card is made.
    for (std::size_t start = 0; start < fronts.size() || cardEntries.empty(); start += each) {
      std::vector<std::size_t> part;
      for (std::size_t i = start; i < std::min(fronts.size(), start + each); ++i) part.push_back(i);
      cardEntries.push_back(std::move(part));
      if (each == 0) break;
    }
  }
  const std::size_t cardCount = cardEntries.size();
  const std::string baseTitle = header.model + "  " + header.fileName;

  const std::vector<Entry> backs = CardBackEntries(data, texts);
  const std::optional<EntryFit> backFit = FitEntries(inner, backs, 2, measure);
  const std::string backTitle = texts.LookupText(kPrintCardBackTextId);

  // A page holds the set of cards as often as it fits whole, or the set runs over pages.
  const std::size_t slots = std::size_t(grid.columns * grid.rows);
  // With 10 slots, 3 cards are repeated 3 times and 9 are placed. 12 cards are placed once, over
  // two sheets of 10 and 2.
  const std::size_t copies = cardCount <= slots ? slots / cardCount : 1;
  const std::size_t placedCount = cardCount <= slots ? copies * cardCount : cardCount;
  for (std::size_t first = 0; first < placedCount; first += slots) {
    const std::size_t onPage = std::min(slots, placedCount - first);
    for (const bool back : {false, true}) {
      PrintPage page;
      const std::size_t pageIndex = layout.pages.size();
      std::vector<MmRect> placed;
      for (std::size_t slot = 0; slot < onPage; ++slot) {
        const int row = int(slot) / grid.columns;
        int column = int(slot) % grid.columns;
        // A back lies behind its front when the sheet is turned over its long edge.
        if (back) column = grid.columns - 1 - column;
        PrintCard card;
        card.page = pageIndex;
        card.back = back;
        card.outer = grid.Slot(column, row);
        card.inner = Inset(card.outer, kCardPaddingMm);
        placed.push_back(card.outer);
        EntryFit fit;
        std::vector<Entry> entries;
        std::string title;
        std::vector<bool> align;
        if (back) {
          entries = backs;
          title = backTitle;
          align = {false, false};
          if (backFit) fit = *backFit;
        } else {
          // The modulo cycles through the card parts when the set is repeated.
          const std::size_t which = (first + slot) % cardCount;
          for (const std::size_t i : cardEntries[which]) {
            entries.push_back(fronts[i]);
            card.channels.push_back(layout.channels[i]);
          }
          title = cardCount == 1 ? baseTitle
                                 : FillText(texts.LookupText(kPrintCardPartTextId),
                                            {baseTitle, std::to_string(which + 1),
                                             std::to_string(cardCount)});
          align = frontAlign;
          if (const std::optional<EntryFit> own = FitEntries(inner, entries, 4, measure)) {
            fit = *own;
          }
        }
        // A card with no usable fit gets no texts, but its outline is still drawn.
        if (!fit.cellWidths.empty()) PlaceEntries(page, card, title, entries, align, fit, measure);
        layout.cards.push_back(std::move(card));
      }
      AddCutMarks(page, grid, placed);
      layout.pages.push_back(std::move(page));
      layout.kinds.push_back(back ? PageKind::CardBacks : PageKind::CardFronts);
    }
  }
}

}  // namespace

// ---- Options ----

PrintColumnSet DefaultPrintColumns() {
  PrintColumnSet set{};
  for (std::size_t i = 0; i < kPrintColumnCount; ++i) set[i] = kPrintColumns[i].shownByDefault;
  return set;
}

// Keys are matched after lowercasing. An unknown key returns nothing and reports the key as typed,
// less spaces. Repeating a key is harmless.
std::optional<PrintColumnSet> ParsePrintColumns(std::string_view list, std::string* unknown) {
  PrintColumnSet set{};
  bool any = false;
  for (const std::string_view part : Split(list, ',')) {
    const std::string key = Lower(part);
    const auto found = std::find_if(kPrintColumns.begin(), kPrintColumns.end(),
                                    [&](const PrintColumnSpec& c) { return c.key == key; });
    if (found == kPrintColumns.end()) {
      if (unknown != nullptr) *unknown = std::string(part);
      return std::nullopt;
    }
    set[std::size_t(found - kPrintColumns.begin())] = true;
    any = true;
  }
  if (!any) return std::nullopt;
  return set;
}

std::string PrintColumnKeys() {
  std::string keys;
  for (const PrintColumnSpec& column : kPrintColumns) {
    if (!keys.empty()) keys += ", ";
    keys += column.key;
  }
  return keys;
}

// Accepts numbers and ranges such as "1-3, 7". Each number must lie in 1 to kChannelTableSize, and
// a range must not run backwards ("5-3" fails). Overlaps are merged, so "1-3,2" gives 1, 2 and 3.
std::optional<std::vector<int>> ParseChannelRanges(std::string_view text) {
  std::vector<int> numbers;
  for (const std::string_view part : Split(text, ',')) {
    const std::size_t dash = part.find('-');
    const std::optional<int> first = WholeNumber(Trimmed(part.substr(0, dash)));
    const std::optional<int> last =
        dash == std::string_view::npos ? first : WholeNumber(Trimmed(part.substr(dash + 1)));
    if (!first || !last || *first < 1 || *last > kChannelTableSize || *first > *last) {
      return std::nullopt;
    }
    for (int n = *first; n <= *last; ++n) numbers.push_back(n);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

MmSize PageSize(PaperSize paper, PageOrientation orientation) {
  const MmSize size = paper == PaperSize::Letter ? kLetter : kA4;
  // Landscape swaps width and height.
  return orientation == PageOrientation::Landscape ? MmSize{size.height, size.width} : size;
}

MmSize CardDimensions(CardSize size) {
  return size == CardSize::A6 ? kA6Card : kPocketCard;
}

// ---- Geometry ----

double EstimatedTextMeasure::WidthMm(std::string_view utf8, double pointSize, bool bold) const {
  double ems = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      ems += bold ? 0.65 : 0.6;
    } else if ((byte & 0xC0) != 0x80) {
      ems += 1.0;  // the first byte of a character outside ASCII
    }
  }
  return ems * Em(pointSize);
}

bool MmRect::Contains(const MmRect& inner) const {
  // The tolerance lets rectangles that meet exactly pass despite rounding.
  constexpr double kTolerance = 1e-6;
  return inner.x >= x - kTolerance && inner.y >= y - kTolerance &&
         inner.Right() <= Right() + kTolerance && inner.Bottom() <= Bottom() + kTolerance;
}

bool MmRect::Overlaps(const MmRect& other) const {
  constexpr double kTolerance = 1e-6;
  return x < other.Right() - kTolerance && other.x < Right() - kTolerance &&
         y < other.Bottom() - kTolerance && other.y < Bottom() - kTolerance;
}

// Drops one whole UTF-8 character at a time, adding the ellipsis each time, until the text fits.
// If even the ellipsis alone does not fit, the result is empty.
std::string ElideToWidth(const std::string& text, double widthMm, double pointSize, bool bold,
                         const TextMeasure& measure) {
  if (measure.WidthMm(text, pointSize, bold) <= widthMm) return text;
  static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
  std::string cut = text;
  while (!cut.empty()) {
    // Drop the last character with its continuation bytes.
    do {
      cut.pop_back();
    } while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80);
    // After its continuation bytes, the lead byte of a multi-byte character is removed too.
    if (!cut.empty() && static_cast<unsigned char>(cut.back()) >= 0xC0) cut.pop_back();
    const std::string shown = cut + std::string(kEllipsis);
    if (measure.WidthMm(shown, pointSize, bold) <= widthMm) return shown;
  }
  return {};
}

// ---- The printout ----

std::vector<int> ChannelsToPrint(const RadioData& data, const PrintOptions& options) {
  const std::vector<int>& chosen = options.channels;
  std::vector<int> numbers;
  auto take = [&](int number) {
    const ChannelRecord* record = FindRecord(data, number);
    if (record != nullptr && record->Used == 1) numbers.push_back(number);
  };
  if (chosen.empty()) {
    for (int number = 1; number <= kChannelTableSize; ++number) take(number);
  } else {
    std::vector<int> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const int number : sorted) take(number);
  }
  // A card is for the memory channels: VFO1, VFO2 and TRF come on it only when chosen.
  if (options.card && chosen.empty()) {
    std::erase_if(numbers, [](int number) { return number > kNormalChannelCount; });
  }
  return numbers;
}

// The page total counts every page, card pages included, but only list and settings pages show a
// number.
PrintLayout LayOutPrint(const RadioData& data, const PrintOptions& options,
                        const PrintHeader& header, const TextSource& texts,
                        const TextMeasure& measure) {
  PrintLayout layout;
  layout.page = PageSize(options.paper, options.orientation);
  layout.channels = ChannelsToPrint(data, options);
  if (options.card) {
    LayOutCards(layout, data, options, header, texts, measure);
  } else {
    LayOutList(layout, data, options, header, texts, measure);
  }
  if (options.settingsPage) LayOutSettings(layout, data, header, texts, measure);
  // Page numbers on the pages that carry a header.
  const std::string total = std::to_string(layout.pages.size());
  for (std::size_t i = 0; i < layout.pages.size(); ++i) {
    if (layout.kinds[i] != PageKind::List && layout.kinds[i] != PageKind::Settings) continue;
    const MmSize size = layout.page;
    AddText(layout.pages[i],
            {kMarginMm, FooterTop(size), size.width - 2 * kMarginMm, LineHeight(kFooterPoints)},
            FillText(texts.LookupText(kPrintPageTextId), {std::to_string(i + 1), total}),
            kFooterPoints, false, TextAlign::Center);
  }
  return layout;
}

}  // namespace zrk71
