#pragma once
// The texts of the radio link: the fixed English/Chinese pairs and the language-file ids.
#include <string>

#include "app/texts.h"

namespace zrk71 {

enum class LinkPair {
  ReadConfirmation,
  WriteConfirmation,
  WrongModel,
  WrongVersion,
  WrongBand,
  ProgressTitleRead,
  ProgressTitleWrite,
  ProgressLabel,
};

std::string LinkPairText(LinkPair pair, Language language);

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
