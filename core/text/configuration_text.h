#pragma once
// The whole configuration of a data file as readable text (YAML): every record the file holds,
// named as the editors name it, values in the units and names a user reads ("435.50000",
// "88.5", "D023N", "High", "25KHz", key function names). A value that no name can hold is
// written as its stored value, tagged "!raw"; a record that its named fields cannot rebuild
// exactly carries its stored bytes ("stored: !raw ..."), so that a text gives back the very
// bytes of the file it was made from. docs/text-form.md describes the form.
//
// YAML is read and written through yaml-cpp: its parser gives the line and column of every
// value, which the messages of a refused text name.
#include <set>
#include <string>
#include <string_view>

#include "base/file_system.h"
#include "base/texts.h"
#include "records/data_file_layout.h"

namespace zrk71 {

// Language texts ("OTHER"): the comment at the top and the messages of a refused text.
inline constexpr int kTextFormCommentId = 7340;     // "%1, written by ... %2"
inline constexpr int kTextFormCommentHintId = 7341;
inline constexpr int kTextFormAtId = 7320;          // "line %1, column %2, %3: %4"
inline constexpr int kTextFormAtTextId = 7331;      // "line %1, column %2: %3"
inline constexpr int kTextFormNotOneOfId = 7321;
inline constexpr int kTextFormNotNumberId = 7322;
inline constexpr int kTextFormUnknownKeyId = 7323;
inline constexpr int kTextFormOutsideBandId = 7324;
inline constexpr int kTextFormBadTextId = 7325;
inline constexpr int kTextFormNotYamlId = 7326;
inline constexpr int kTextFormBadRawId = 7327;
inline constexpr int kTextFormNotMapId = 7328;
inline constexpr int kTextFormBadChannelId = 7329;
inline constexpr int kTextFormTwiceId = 7330;
inline constexpr int kTextFormNotScalarId = 7332;
inline constexpr int kTextFormSecondDocumentId = 7333;
inline constexpr int kTextFormUnknownTagId = 7334;
inline constexpr int kTextFormDtmfIdId = 7335;
inline constexpr int kTextFormNormalChannelsOnlyId = 7336;
inline constexpr int kTextFormNotFrequencyId = 7342;  // %1 the value
inline constexpr int kTextFormBadTextRuleId = 7343;   // %1 the value, %2 length, %3 the rule
inline constexpr int kTextFormTooDeepId = 7344;
inline constexpr int kTextFormTooLargeId = 7345;      // %1 megabytes
inline constexpr int kTextFormUnreadableId = 7346;
inline constexpr int kTextFormCharRuleId = 7380;      // the characters of each CharRule, in order
inline constexpr int kTextFormNameCharactersId = 7386;  // of a channel name, a power-on text

// The data a text starts from: the built-in default data of the band, as File > New makes it
// without a default file. A field the text leaves out keeps this value.
DataFileContent DefaultConfiguration(int bandCode);

// The text of a data file's content, with a comment at the top naming the program version.
std::string ExportConfigurationText(const DataFileContent& content);

struct ConfigurationTextImport {
  bool ok = false;
  std::string message;  // why the text was refused: its line, column, field and what is allowed
  std::string field;    // the refused value's key path ("channels.12.tx"), when it has one
  std::string problem;  // the message without its place: what is wrong and what is allowed
  DataFileContent content;
};
// Reads a text: every value is checked with the editors' rules; the first bad value, unknown
// key or YAML fault refuses the whole text (`ok` false, `content` unset).
ConfigurationTextImport ImportConfigurationText(std::string_view text, const TextSource& texts);

// The keys of the text's top level ("model", "channels", "dtmf", ...).
const std::set<std::string>& ConfigurationTextKeys();

// Whether a file name is a text file's: it ends in ".yaml" or ".yml" (in any case).
bool IsConfigurationTextName(const std::string& path);
// A text file read as ImportConfigurationText reads it; a file that cannot be read gives the
// file error message.
ConfigurationTextImport ReadConfigurationTextFile(const std::string& path, const TextSource& texts,
                                                  FileSystem& files = RealFileSystem());
// The configuration of a file: a text file by its name, any other as a data file is opened
// (with the open's message when it is refused).
ConfigurationTextImport ReadConfigurationFile(const std::string& path, const TextSource& texts,
                                              FileSystem& files = RealFileSystem());

}  // namespace zrk71
