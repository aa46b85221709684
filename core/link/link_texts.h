#pragma once
// The language-file texts of the radio link, by id (the fixed pairs are in app/fixed_messages.h).
#include <string>

#include "base/texts.h"

namespace zrk71 {

// Language-file ids (section "OTHER") and the data-changed question (section "MSG").
inline constexpr int kTextPortFailure = 2002;
inline constexpr int kTextNoAnswer = 2003;
inline constexpr int kTextReadDone = 2004;
inline constexpr int kTextWriteDone = 2005;
inline constexpr int kTextReadFailed = 2006;
inline constexpr int kTextWriteFailed = 2007;
inline constexpr int kTextInfoReadFailed = 2008;
inline constexpr int kTextPasswordCaption = 3100;
inline constexpr int kTextPasswordLabel = 3101;
inline constexpr int kMsgSaveChangedData = 9001;
inline constexpr const char* kMsgSection = "MSG";

// English wording of the ids above, for the command-line tool, which has no language file.
std::string EnglishLinkText(int id);

}  // namespace zrk71
