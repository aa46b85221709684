#pragma once
// The language-file texts of the radio link, by id (the texts named by key are in base/fixed_messages.h).
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/texts.h"

namespace zrk71 {

// Language-file ids of section "OTHER".
inline constexpr int kTextPortFailure = 2002;
inline constexpr int kTextNoAnswer = 2003;
inline constexpr int kTextReadDone = 2004;
inline constexpr int kTextWriteDone = 2005;
inline constexpr int kTextReadFailed = 2006;
inline constexpr int kTextWriteFailed = 2007;
inline constexpr int kTextInfoReadFailed = 2008;
inline constexpr int kTextNoAnswerOnPort = 2009;  // %1: the port asked
inline constexpr int kTextPhaseBackup = 2020;
inline constexpr int kTextPhaseWrite = 2021;
inline constexpr int kTextPhaseCheck = 2022;
inline constexpr int kTextCheckFailed = 2023;   // %1: addresses, %2: the backup
inline constexpr int kTextBackupFailed = 2024;  // %1: the folder
inline constexpr int kTextNoBackup = 2025;
inline constexpr int kTextPasswordCaption = 3100;
inline constexpr int kTextPasswordLabel = 3101;

}  // namespace zrk71
