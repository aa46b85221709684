#pragma once
// The printout of a configuration laid out on paper, in millimetres: the channel list (the
// columns chosen, a header with the model, band, file and date on every page, page numbers,
// rows that never split), the pocket card (channels on cards of 85 x 54 mm or A6, as many to a
// page as fit, with cut marks, the font as large as lets the channels fit, and a page of backs
// with the keys and the main settings), and the page of settings. The window and zrk71-cli
// paint the same layout; nothing here knows how.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/texts.h"
#include "records/radio_data.h"

namespace zrk71 {

inline constexpr double kMmPerPoint = 25.4 / 72.0;

// ---- What is printed ----

enum class PrintColumn {
  Number,
  Name,
  RxFreq,
  TxFreq,
  Offset,
  Decode,
  Encode,
  Power,
  Bandwidth,
  Scan,
  Signal,
  Count
};
inline constexpr std::size_t kPrintColumnCount = static_cast<std::size_t>(PrintColumn::Count);

struct PrintColumnSpec {
  std::string_view key;  // the name the command line and the settings use
  int titleId;           // the title's language text
  int secondLineId;      // a second title line, 0 for none
  bool alignRight;       // numbers
  bool shownByDefault;
};

inline constexpr std::array<PrintColumnSpec, kPrintColumnCount> kPrintColumns = {{
    {"number", 3006, 0, true, true},
    {"name", 1103, 0, false, true},
    {"rx", 1101, 0, true, true},
    {"tx", 1140, 0, true, true},
    {"offset", 1102, 0, true, true},
    {"decode", 1107, 1112, false, true},
    {"encode", 1107, 1113, false, true},
    {"power", 1109, 0, false, true},
    {"bandwidth", 1106, 0, false, true},
    {"scan", 1143, 0, false, true},
    {"signal", 1110, 0, false, false},
}};

using PrintColumnSet = std::array<bool, kPrintColumnCount>;
PrintColumnSet DefaultPrintColumns();
// "number,name,rx": the columns named (upper or lower case, in any order; they print in table
// order). nullopt when a name is unknown (put into `unknown`) or none is given.
std::optional<PrintColumnSet> ParsePrintColumns(std::string_view list,
                                                std::string* unknown = nullptr);
// The keys of every column, "number, name, ...", for a usage text.
std::string PrintColumnKeys();

// "1-40,45,201-203": channel numbers from 1 to 203, sorted, each once. nullopt for a text that
// is not such a list (a number outside 1 to 203, a range running backwards, an empty part).
std::optional<std::vector<int>> ParseChannelRanges(std::string_view text);

enum class PaperSize { A4, Letter };
enum class PageOrientation { Portrait, Landscape };
enum class CardSize { Pocket, A6 };  // 85 x 54 mm, 148 x 105 mm (both lying)

struct MmSize {
  double width = 0;
  double height = 0;
};
MmSize PageSize(PaperSize paper, PageOrientation orientation);
MmSize CardDimensions(CardSize size);

struct PrintOptions {
  PrintColumnSet columns = DefaultPrintColumns();
  // The rows chosen; empty: every channel (on a card, channels 1 to 200). Unused rows are left
  // out.
  std::vector<int> channels;
  PaperSize paper = PaperSize::A4;
  PageOrientation orientation = PageOrientation::Portrait;
  bool card = false;  // the pocket card instead of the list
  CardSize cardSize = CardSize::Pocket;
  bool settingsPage = false;  // a page of the settings, keys, DTMF and 5-tone identity after it
};

// The header of every list and settings page.
struct PrintHeader {
  std::string model;     // "ZR-K71TAX"
  int bandCode = 0;
  std::string fileName;  // the file's name without its folder
  std::string date;      // "2026-12-13"
};

// ---- Language texts ("OTHER") ----
inline constexpr int kPrintTitleTextId = 7700;         // "%1 Channel Plan"
inline constexpr int kPrintPageTextId = 7701;          // "Page %1 of %2"
inline constexpr int kPrintFileTextId = 7702;          // "File: %1"
inline constexpr int kPrintDateTextId = 7703;          // "Printed %1"
inline constexpr int kPrintBandTextId = 7704;          // "Band: %1"
inline constexpr int kPrintSettingsTitleTextId = 7705; // "%1 Settings"
inline constexpr int kPrintCardBackTextId = 7706;      // "Keys (mode 1 / mode 2) and settings"
inline constexpr int kPrintCardPartTextId = 7707;      // "%1 (card %2 of %3)"
inline constexpr int kPrintFiveToneIdentityTextId = 7708;  // "5Tone identity"
inline constexpr int kTextPrintMenu = 7710;            // "Print..."
inline constexpr int kTextPrintPreviewMenu = 7711;     // "Print Preview..."
inline constexpr int kTextExportPdfMenu = 7712;        // "Export PDF..."
inline constexpr int kTextPdfFilter = 7713;            // "PDF File"
inline constexpr int kTextPdfNotWritten = 7714;        // the PDF could not be written
inline constexpr int kTextPrintNothing = 7715;         // no channel of the selection is in use
inline constexpr int kTextPrintEmptyColumn = 7716;     // %1 the list given
inline constexpr int kPrintFontTextId = 7799;          // the font family the printout uses

// ---- The layout ----

// How wide a text prints, in millimetres. The painter measures with the font it prints in;
// the estimate serves where no font is at hand.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double WidthMm(std::string_view utf8, double pointSize, bool bold) const = 0;
};
// 0.6 em for an ASCII character (0.65 em bold), 1 em for any other (a Chinese character).
class EstimatedTextMeasure final : public TextMeasure {
 public:
  double WidthMm(std::string_view utf8, double pointSize, bool bold) const override;
};

struct MmRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double Right() const { return x + width; }
  double Bottom() const { return y + height; }
  // Whether `inner` lies within this rectangle (edges may touch).
  bool Contains(const MmRect& inner) const;
  // Whether the two share more than an edge.
  bool Overlaps(const MmRect& other) const;
};

enum class TextAlign { Left, Right, Center };

// One line of text in its box, vertically centred; the painter clips it to the box.
struct PrintText {
  MmRect box;
  std::string text;
  double pointSize = 10;
  bool bold = false;
  TextAlign align = TextAlign::Left;
};

struct PrintLine {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double widthMm = 0.1;
  int gray = 0;  // 0 black to 255 white
};

struct PrintPage {
  std::vector<PrintText> texts;
  std::vector<PrintLine> lines;
};

enum class PageKind { List, Settings, CardFronts, CardBacks };

// A card placed on a page, for those who check the layout.
struct PrintCard {
  std::size_t page = 0;
  MmRect outer;  // the card as it is cut out
  MmRect inner;  // where its texts lie
  double pointSize = 0;
  bool back = false;
  std::vector<int> channels;  // a front's channels, in order
  std::size_t firstText = 0;  // its texts: page.texts[firstText, firstText + textCount)
  std::size_t textCount = 0;
};

struct PrintLayout {
  MmSize page;
  std::vector<PrintPage> pages;
  std::vector<PageKind> kinds;  // one per page
  std::vector<int> channels;    // the channels printed, in order
  // The channel list: its font size, the channel rows a page holds, and on which page each
  // printed channel's row lies with its box.
  double tablePointSize = 0;
  int rowsPerPage = 0;
  std::vector<std::pair<std::size_t, MmRect>> rows;
  std::vector<PrintCard> cards;
};

// The channels of `options.channels` (or all, on a card 1 to 200) that are in use, in number
// order.
std::vector<int> ChannelsToPrint(const RadioData& data, const PrintOptions& options);

// The whole printout. The page header comes from `header`, every text from `texts`.
PrintLayout LayOutPrint(const RadioData& data, const PrintOptions& options,
                        const PrintHeader& header, const TextSource& texts,
                        const TextMeasure& measure);

// A text cut from the end, with "…", so that it fits `widthMm`; the text itself when it fits.
std::string ElideToWidth(const std::string& text, double widthMm, double pointSize, bool bold,
                         const TextMeasure& measure);

}  // namespace zrk71
