// The printout's layout: the channel list's pages (every channel once, in order, rows whole
// within the body, a header and a page number on each page), the pocket cards (every text
// within its card and as wide as its box allows, the font chosen to fit, cut marks outside the
// cards, backs behind their fronts) and the settings page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/language_texts.h"
#include "print/print_form.h"
#include "print/print_layout.h"
#include "base/fixed_text.h"
#include "editors/channel_list.h"

namespace zrk71 {
namespace {

// Channels 1 to `count` with a name, a frequency, tones and an offset on every third.
RadioData PlanOf(int count) {
  RadioData data{};
  for (int i = 0; i < count; ++i) {
    ChannelRecord record = NewChannelRecord(i + 1, i % 2 ? "146.12500" : "438.62500");
    SetFixed(record.Name, "C" + std::to_string(i + 1));
    record.TxToneType = 1;
    record.TxCtcss = std::int16_t(i % 51);
    if (i % 3 == 1) {
      record.OffsetDir = 2;
      SetFixed(record.TxFreq, "000060000");
    }
    data.Channels.records[std::size_t(i)] = record;
  }
  data.Channels.ChannelCount = std::int16_t(count);
  return data;
}

const PrintHeader kHeader{"ZR-K71TAX", 0, "club.dat", "2026-12-13"};

struct Texts {
  LanguageTexts texts;  // the built-in English texts
  EstimatedTextMeasure measure;
};

PrintLayout LayOut(const RadioData& data, const PrintOptions& options) {
  static const Texts t;
  return LayOutPrint(data, options, kHeader, t.texts, t.measure);
}

MmRect PageRect(const PrintLayout& layout) {
  return {0, 0, layout.page.width, layout.page.height};
}

bool HasText(const PrintPage& page, const std::string& text) {
  return std::any_of(page.texts.begin(), page.texts.end(),
                     [&](const PrintText& t) { return t.text == text; });
}

TEST(PrintOptionsTest, ChannelRangesAndColumnsAreReadOrRefused) {
  struct Case {
    const char* text;
    std::optional<std::vector<int>> numbers;
  };
  const std::vector<Case> cases = {
      {"1-3", std::vector<int>{1, 2, 3}},
      {"5, 2-3,2", std::vector<int>{2, 3, 5}},
      {"200-203", std::vector<int>{200, 201, 202, 203}},
      {"0-4", std::nullopt},
      {"1-204", std::nullopt},
      {"9-3", std::nullopt},
      {"1,,2", std::nullopt},
      {"1-", std::nullopt},
      {"x", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseChannelRanges(c.text), c.numbers) << c.text;

  std::string unknown;
  const auto columns = ParsePrintColumns("Name,number, rx", &unknown);
  ASSERT_TRUE(columns.has_value());
  for (std::size_t i = 0; i < kPrintColumnCount; ++i) {
    const std::string_view key = kPrintColumns[i].key;
    EXPECT_EQ((*columns)[i], key == "name" || key == "number" || key == "rx") << key;
  }
  EXPECT_FALSE(ParsePrintColumns("name,frequency", &unknown).has_value());
  EXPECT_EQ(unknown, "frequency");
  EXPECT_FALSE(ParsePrintColumns("").has_value());
}

TEST(PrintOptionsTest, TheDialogsChoicesMakeTheOptionsAndKeepOneColumn) {
  const LanguageTexts texts;
  PrintChoices choices = DefaultPrintChoices();
  std::vector<FormField<PrintChoices>> fields = PrintFields(texts);
  const FormField<PrintChoices>* decode = FindField(fields, "CheckColumn_decode");
  ASSERT_NE(decode, nullptr);
  EXPECT_EQ(decode->labelText, "CTCSS/DCS Decode");
  // Every column but the name unticked: the name's box cannot be unticked.
  for (const FormField<PrintChoices>& field : fields) {
    if (field.name.starts_with("CheckColumn_") && field.name != "CheckColumn_name") {
      field.setValue(choices, 0);
    }
  }
  EXPECT_FALSE(FindField(fields, "CheckColumn_name")->enabled(choices));
  EXPECT_TRUE(FindField(fields, "CheckColumn_rx")->enabled(choices));

  // The selected rows count only where the grid has a selection.
  choices.selectedRows = 1;
  FindField(fields, "ComboPaper")->setValue(choices, 1);
  FindField(fields, "ComboOrientation")->setValue(choices, 1);
  FindField(fields, "CheckCard")->setValue(choices, 1);
  FindField(fields, "ComboCardSize")->setValue(choices, 1);
  EXPECT_FALSE(FindField(fields, "ComboRows")->enabled(choices));
  EXPECT_TRUE(PrintOptionsFrom(choices, {4, 9}).channels.empty());
  choices.rowsSelected = true;
  const PrintOptions options = PrintOptionsFrom(choices, {4, 9});
  EXPECT_EQ(options.channels, (std::vector<int>{4, 9}));
  EXPECT_EQ(options.paper, PaperSize::Letter);
  EXPECT_EQ(options.orientation, PageOrientation::Landscape);
  EXPECT_TRUE(options.card);
  EXPECT_EQ(options.cardSize, CardSize::A6);
  EXPECT_FALSE(options.settingsPage);
  for (std::size_t i = 0; i < kPrintColumnCount; ++i) {
    EXPECT_EQ(options.columns[i], kPrintColumns[i].key == "name") << kPrintColumns[i].key;
  }
}

TEST(PrintListTest, EveryChannelOnceInOrderOnWholeRowsWithHeaderAndPageNumbers) {
  RadioData data = PlanOf(200);
  // An unused record and a VFO: the first is left out, the second printed after channel 200.
  data.Channels.records[5].Used = 0;
  data.Channels.records[200] = NewChannelRecord(201, "145.50000");
  data.Channels.ChannelCount = 201;
  for (const PaperSize paper : {PaperSize::A4, PaperSize::Letter}) {
    for (const PageOrientation orientation :
         {PageOrientation::Portrait, PageOrientation::Landscape}) {
      PrintOptions options;
      options.paper = paper;
      options.orientation = orientation;
      const PrintLayout layout = LayOut(data, options);
      std::vector<int> expected;
      for (int n = 1; n <= 201; ++n) {
        if (n != 6) expected.push_back(n);
      }
      ASSERT_EQ(layout.channels, expected);
      ASSERT_EQ(layout.rows.size(), expected.size());
      ASSERT_GT(layout.rowsPerPage, 0);
      const std::size_t pages =
          (expected.size() + std::size_t(layout.rowsPerPage) - 1) / std::size_t(layout.rowsPerPage);
      ASSERT_EQ(layout.pages.size(), pages);

      const std::string total = std::to_string(pages);
      for (std::size_t p = 0; p < pages; ++p) {
        const PrintPage& page = layout.pages[p];
        EXPECT_TRUE(HasText(page, "ZR-K71TAX Channel Plan"));
        EXPECT_TRUE(HasText(page, "File: club.dat"));
        EXPECT_TRUE(HasText(page, "Printed 2026-12-13"));
        EXPECT_TRUE(HasText(page, "Page " + std::to_string(p + 1) + " of " + total));
        for (const PrintText& text : page.texts) {
          EXPECT_TRUE(PageRect(layout).Contains(text.box)) << text.text;
        }
      }
      // Rows lie one below the other, each whole on its page and clear of the footer.
      for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        const auto& [page, box] = layout.rows[i];
        EXPECT_EQ(page, i / std::size_t(layout.rowsPerPage));
        const PrintPage& on = layout.pages[page];
        const auto footer = std::find_if(on.texts.begin(), on.texts.end(), [](const PrintText& t) {
          return t.text.rfind("Page ", 0) == 0;
        });
        ASSERT_NE(footer, on.texts.end());
        EXPECT_LE(box.Bottom(), footer->box.y);
        if (i > 0 && layout.rows[i - 1].first == page) {
          EXPECT_NEAR(box.y, layout.rows[i - 1].second.Bottom(), 1e-9);
        }
      }
    }
  }
}

TEST(PrintListTest, TheRowShowsTheChosenColumnsInTableOrder) {
  PrintOptions options;
  options.columns = *ParsePrintColumns("offset,rx,name");
  options.channels = {2, 3, 150};
  const RadioData data = PlanOf(3);
  const PrintLayout layout = LayOut(data, options);
  ASSERT_EQ(layout.channels, (std::vector<int>{2, 3}));  // 150 is not in use
  // The row of channel 2: its cells are the texts whose boxes lie in the row, left to right.
  const MmRect row = layout.rows[0].second;
  std::vector<PrintText> cells;
  for (const PrintText& text : layout.pages[0].texts) {
    if (row.Contains(text.box)) cells.push_back(text);
  }
  std::sort(cells.begin(), cells.end(),
            [](const PrintText& a, const PrintText& b) { return a.box.x < b.box.x; });
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].text, "C2");
  EXPECT_EQ(cells[1].text, "146.12500");
  EXPECT_EQ(cells[2].text, "-0.60000");
  EXPECT_EQ(cells[2].align, TextAlign::Right);
}

// Every text of a card lies inside it, is no wider than its box, and touches no other text.
void ExpectCardFits(const PrintLayout& layout, const PrintCard& card) {
  static const EstimatedTextMeasure measure;
  EXPECT_TRUE(card.outer.Contains(card.inner));
  EXPECT_TRUE(PageRect(layout).Contains(card.outer));
  ASSERT_GT(card.textCount, 0u);
  const PrintPage& page = layout.pages[card.page];
  for (std::size_t i = card.firstText; i < card.firstText + card.textCount; ++i) {
    const PrintText& text = page.texts[i];
    EXPECT_TRUE(card.inner.Contains(text.box)) << text.text;
    EXPECT_LE(measure.WidthMm(text.text, text.pointSize, text.bold), text.box.width + 1e-9)
        << text.text;
    for (std::size_t j = i + 1; j < card.firstText + card.textCount; ++j) {
      EXPECT_FALSE(text.box.Overlaps(page.texts[j].box)) << text.text << " / " << page.texts[j].text;
    }
  }
}

TEST(PrintCardTest, CardsHoldEveryChannelInOrderAndFitTheirRectangle) {
  for (const CardSize size : {CardSize::Pocket, CardSize::A6}) {
    for (const int count : {1, 12, 40, 200}) {
      PrintOptions options;
      options.card = true;
      options.cardSize = size;
      const PrintLayout layout = LayOut(PlanOf(count), options);
      ASSERT_FALSE(layout.cards.empty());
      const MmSize dimensions = CardDimensions(size);
      // The fronts of the first set of cards hold the channels in order, each once.
      std::vector<int> printed;
      int set = 0;
      for (const PrintCard& card : layout.cards) {
        EXPECT_NEAR(card.outer.width, dimensions.width, 1e-9);
        EXPECT_NEAR(card.outer.height, dimensions.height, 1e-9);
        ExpectCardFits(layout, card);
        if (card.back || int(printed.size()) == count) continue;
        ++set;
        printed.insert(printed.end(), card.channels.begin(), card.channels.end());
      }
      std::vector<int> all(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) all[std::size_t(i)] = i + 1;
      EXPECT_EQ(printed, all) << count;
      // Cards on one page never overlap, and the cut marks stay off every card.
      for (const PrintCard& a : layout.cards) {
        for (const PrintCard& b : layout.cards) {
          if (&a != &b && a.page == b.page) {
            EXPECT_FALSE(a.outer.Overlaps(b.outer));
          }
        }
        for (const PrintLine& line : layout.pages[a.page].lines) {
          const MmRect mark{std::min(line.x1, line.x2), std::min(line.y1, line.y2),
                            std::abs(line.x2 - line.x1), std::abs(line.y2 - line.y1)};
          if (line.widthMm > 0.15) {
            EXPECT_FALSE(a.outer.Overlaps(mark));
          }
        }
      }
      if (count == 1) {
        EXPECT_EQ(set, 1);
      }
    }
  }
}

TEST(PrintCardTest, TheVfosComeOnACardOnlyWhenChosen) {
  RadioData data = PlanOf(3);
  data.Channels.records[3] = NewChannelRecord(201, "145.50000");
  data.Channels.records[4] = NewChannelRecord(203, "433.50000");
  data.Channels.ChannelCount = 5;
  PrintOptions options;
  options.card = true;
  EXPECT_EQ(LayOut(data, options).channels, (std::vector<int>{1, 2, 3}));
  options.channels = {3, 201, 203};
  EXPECT_EQ(LayOut(data, options).channels, (std::vector<int>{3, 201, 203}));
  options.card = false;
  options.channels.clear();
  EXPECT_EQ(LayOut(data, options).channels, (std::vector<int>{1, 2, 3, 201, 203}));
}

TEST(PrintCardTest, FewerChannelsPrintLargerAndAPocketPageIsFilledWithCopies) {
  PrintOptions options;
  options.card = true;
  const PrintLayout few = LayOut(PlanOf(8), options);
  const PrintLayout many = LayOut(PlanOf(60), options);
  EXPECT_GT(few.cards.front().pointSize, many.cards.front().pointSize);
  // A4 portrait holds two columns of five pocket cards; the set of one card fills them all,
  // and the page of backs follows with as many backs.
  ASSERT_EQ(few.pages.size(), 2u);
  EXPECT_EQ(few.kinds[0], PageKind::CardFronts);
  EXPECT_EQ(few.kinds[1], PageKind::CardBacks);
  std::vector<const PrintCard*> fronts;
  std::vector<const PrintCard*> backs;
  for (const PrintCard& card : few.cards) (card.back ? backs : fronts).push_back(&card);
  ASSERT_EQ(fronts.size(), 10u);
  ASSERT_EQ(backs.size(), 10u);
  // A back lies where its front lies when the sheet is turned over its long edge.
  for (std::size_t i = 0; i < fronts.size(); ++i) {
    EXPECT_NEAR(backs[i]->outer.x, few.page.width - fronts[i]->outer.Right(), 1e-9);
    EXPECT_NEAR(backs[i]->outer.y, fronts[i]->outer.y, 1e-9);
  }
  // The back carries the keys of both modes.
  const PrintPage& back = few.pages[1];
  EXPECT_TRUE(HasText(back, "P1"));
  EXPECT_TRUE(HasText(back, "PD"));
}

TEST(PrintCardTest, ChannelsThatDoNotFitOneCardAreSplitEvenly) {
  PrintOptions options;
  options.card = true;
  const PrintLayout layout = LayOut(PlanOf(200), options);
  std::vector<std::size_t> sizes;
  for (const PrintCard& card : layout.cards) {
    if (card.back) continue;
    if (!sizes.empty() && card.channels.front() == 1) break;  // the next copy of the set
    sizes.push_back(card.channels.size());
  }
  ASSERT_GT(sizes.size(), 1u);
  const auto [smallest, largest] = std::minmax_element(sizes.begin(), sizes.end());
  EXPECT_LE(*largest - *smallest, 1u);
  EXPECT_TRUE(HasText(layout.pages[0], "ZR-K71TAX  club.dat (card 1 of " +
                                           std::to_string(sizes.size()) + ")"));
}

TEST(PrintSettingsTest, TheSettingsPagesFollowWithEverySection) {
  PrintOptions options;
  options.settingsPage = true;
  const PrintLayout layout = LayOut(PlanOf(3), options);
  ASSERT_GE(layout.pages.size(), 2u);
  EXPECT_EQ(layout.kinds.front(), PageKind::List);
  std::vector<std::string> all;
  for (std::size_t p = 1; p < layout.pages.size(); ++p) {
    EXPECT_EQ(layout.kinds[p], PageKind::Settings);
    EXPECT_TRUE(HasText(layout.pages[p], "ZR-K71TAX Settings"));
    for (const PrintText& text : layout.pages[p].texts) {
      EXPECT_TRUE(PageRect(layout).Contains(text.box)) << text.text;
      all.push_back(text.text);
    }
  }
  const LanguageTexts texts;
  for (const int title : {1021, 5000, 1023, kPrintFiveToneIdentityTextId}) {
    EXPECT_NE(std::find(all.begin(), all.end(), texts.LookupText(title)), all.end()) << title;
  }
}

}  // namespace
}  // namespace zrk71
