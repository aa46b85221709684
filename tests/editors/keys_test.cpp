/*
 * Tests the key-function table that maps codes 1 to 17 to their names and back, the key-mode and
 * shortcut choice lists built from it, and how key bytes decoded from a radio image show in the
 * key dialog and store back. Codes outside the table show "NULL", and unknown names give code 0.
 * The shortcut dialog shows an empty entry for any code its list does not offer.
 */
#include "editors/keys.h"

#include <gtest/gtest.h>

#include "image/option_codec.h"
#include "image/dtmf_codec.h"

namespace zrk71 {
namespace {

TEST(KeyFunctions, NamesAndCodesFollowTheTable) {
  const char* names[] = {"A/B",  "V/M", "SQL", "VOL", "POW", "CDT", "REV", "SCN", "CAL",
                         "TALK", "BND", "SFT", "MON", "DIR", "TRF", "RDW", "NULL"};
  // The 17th name "NULL" is itself a real code, so names[code - 1] covers indexes 0 to 16.
  for (int code = 1; code <= 17; ++code) {
    EXPECT_EQ(KeyFunctionName(code), names[code - 1]) << code;
    EXPECT_EQ(KeyFunctionCode(names[code - 1]), code);
  }
  // An out-of-range code shows the same "NULL" text as code 17, so the name alone cannot tell them
  // apart.
  for (int code : {-1, 0, 18, 255}) EXPECT_EQ(KeyFunctionName(code), "NULL") << code;
  // Lookup is exact: lower case or a trailing space gives 0.
  for (const char* name : {"", "scn", "SCN ", "XYZ"}) EXPECT_EQ(KeyFunctionCode(name), 0) << name;
}

TEST(KeyFunctions, ListsOfferTheirCodesInCodeOrder) {
  const std::vector<std::int16_t> keyMode = KeyModeChoices();
  ASSERT_EQ(keyMode.size(), 17u);
  EXPECT_EQ(keyMode.front(), 1);
  EXPECT_EQ(keyMode.back(), 17);
  const std::vector<std::int16_t> shortcut = ShortcutChoices();
  // Two fewer than the key-mode list: it starts at V/M, leaving out A/B (code 1), and ends at RDW
  // (16), leaving out NULL (17).
  ASSERT_EQ(shortcut.size(), 15u);
  EXPECT_EQ(KeyFunctionName(shortcut.front()), "V/M");
  EXPECT_EQ(KeyFunctionName(shortcut.back()), "RDW");
}

TEST(KeyFunctions, StoredKeyBytesShowAndStoreBackAsTheDialogDoes) {
  RadioImage image;
  image[12880] = 8;  // P1 of key mode 1
  image[12891] = 0;  // P6 of key mode 2
  image[12820] = 1;  // PA: "A/B" is not offered for a shortcut
  image[12823] = 16;
  OptionSettings options;
  DtmfSettings dtmf;
  DecodeOptions(image, options, dtmf);

  EXPECT_EQ(KeyModeShownName(options.KeyModeKeys[0]), "SCN");
  EXPECT_EQ(KeyModeShownName(options.KeyModeKeys[11]), "NULL");
  // A stored 0 shows as "NULL" and so stores back as 17, not as the 0 that was read.
  EXPECT_EQ(KeyFunctionCode(KeyModeShownName(options.KeyModeKeys[11])), 17);
  // Stored 1 (A/B) has no shortcut entry, so it shows blank and stores back as 0.
  EXPECT_EQ(ShortcutShownName(options.ShortcutKeys[0]), "");
  EXPECT_EQ(ShortcutStoredCode(ShortcutShownName(options.ShortcutKeys[0])), 0);
  EXPECT_EQ(ShortcutShownName(options.ShortcutKeys[3]), "RDW");
  EXPECT_EQ(ShortcutStoredCode("RDW"), 16);
  EXPECT_EQ(ShortcutShownName(17), "");
}

}  // namespace
}  // namespace zrk71
