#include "link/link_texts.h"

#include <array>

namespace zrk71 {

namespace {

struct Pair {
  LinkPair use;
  const char* english;
  const char* chinese;
};

constexpr std::array<Pair, 8> kPairs{{
    {LinkPair::ReadConfirmation, "Read data from radio.\r\nDo you wish continue?",
     "从对讲机读取数据。\r\n是否继续？"},
    {LinkPair::WriteConfirmation, "Write data to radio.\r\nDo you wish continue?",
     "向对讲机写入数据。\r\n是否继续？"},
    {LinkPair::WrongModel, "Model type is wrong. Overwrite?", "机型类型错误。"},
    {LinkPair::WrongVersion, "Version is wrong.", "版本错误。"},
    {LinkPair::WrongBand, "Band Error!", "频段错误！"},
    {LinkPair::ProgressTitleRead, "Read data from radio", "从对讲机读取数据"},
    {LinkPair::ProgressTitleWrite, "Write data to radio", "向对讲机写入数据"},
    {LinkPair::ProgressLabel, "Completion percentage:", "完成进度:"},
}};

struct IdText {
  int id;
  const char* text;
};

constexpr std::array<IdText, 10> kEnglish{{
    {kTextPortFailure, "Cannot open the communication port."},
    {kTextNoAnswer,
     "The radio does not answer. Check that it is switched on, in programming mode, and that the "
     "cable is seated. Retry?"},
    {kTextReadDone, "Read data from radio finished."},
    {kTextWriteDone, "Write data to radio finished."},
    {kTextReadFailed, "Read data from radio failed."},
    {kTextWriteFailed, "Write data to radio failed."},
    {kTextInfoReadFailed, "Reading the radio information failed."},
    {kTextPasswordCaption, "Password"},
    {kTextPasswordLabel, "Please enter the radio password:"},
    {kMsgSaveChangedData, "The data has been changed. Save it first?"},
}};

}  // namespace

std::string LinkPairText(LinkPair pair, Language language) {
  for (const Pair& entry : kPairs) {
    if (entry.use == pair) return language == Language::Chinese ? entry.chinese : entry.english;
  }
  return {};
}

std::string EnglishLinkText(int id) {
  for (const IdText& entry : kEnglish) {
    if (entry.id == id) return entry.text;
  }
  return {};
}

}  // namespace zrk71
