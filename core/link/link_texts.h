#pragma once
// The language-file texts of the radio link, by id (the texts named by key are in
// base/fixed_messages.h).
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
inline constexpr int kTextNoAnswerOnPort = 2009;  // %1: the port asked; the window's menu
inline constexpr int kTextNoAnswerOnPortGiven = 2010;  // %1: the port; --port of the tool
inline constexpr int kTextNoAnswerOnFleetPort = 2011;  // %1: the port; one of a fleet
inline constexpr int kTextPhaseBackup = 2020;
inline constexpr int kTextPhaseWrite = 2021;
inline constexpr int kTextPhaseCheck = 2022;
inline constexpr int kTextCheckFailed = 2023;   // %1: addresses, %2: the backup
inline constexpr int kTextBackupFailed = 2024;  // %1: the folder
inline constexpr int kTextNoBackup = 2025;
inline constexpr int kTextBackupBeforeWrite = 2026;  // the write confirmation's check boxes
inline constexpr int kTextCheckAfterWrite = 2027;
inline constexpr int kTextPhaseCompare = 2028;  // a dry run's read
inline constexpr int kTextBandMismatchDetail = 2029;  // %1, %2 the radio's band, %3, %4 the data's
// The serial port, by the window's link, the port dialogs and the command-line tool.
inline constexpr int kTextVirtualPort = 2030;  // the virtual radio's entry in port lists
inline constexpr int kTextNoPortChosen = 2031;
inline constexpr int kTextNoAnswerAdvice = 2032;
inline constexpr int kTextPortNotThere = 2033;      // %1: the port
inline constexpr int kTextPortNoPermission = 2034;  // %1: the port
inline constexpr int kTextPortBusy = 2035;          // %1: the port
inline constexpr int kTextPortAlreadyOpen = 2036;   // %1: the port
inline constexpr int kTextPortCannotOpen = 2037;    // %1: the port, %2: the system's reason
inline constexpr int kTextPortStopped = 2038;       // %1: the port
inline constexpr int kTextPortRefusedData = 2039;
inline constexpr int kTextInitialSetupCaption = 2040;
inline constexpr int kTextCannotOpenPort = 2041;      // the initial setup dialog's link test
inline constexpr int kTextCommunicationError = 2042;  // the same, when the radio does not answer
// File > Restore Backup...
inline constexpr int kTextRestoreBackupMenu = 7070;
inline constexpr int kTextRestoreBackupCaption = 7071;
inline constexpr int kTextBackupDateHeading = 7072;
inline constexpr int kTextBackupTimeHeading = 7073;
inline constexpr int kTextBackupRadioHeading = 7074;
inline constexpr int kTextBackupChannelsHeading = 7075;
inline constexpr int kTextNoBackupsYet = 7076;  // %1: the backups folder
inline constexpr int kTextBackupUnreadable = 7077;
// Writing only what changed.
inline constexpr int kTextBlocksChanged = 7200;  // %1 of %2 blocks changed
inline constexpr int kTextRadioHoldsConfiguration = 7201;
inline constexpr int kTextWriteEveryBlock = 7202;  // the write confirmation's third check box
// A write that failed after it began to change the radio, and a read whose backup failed.
inline constexpr int kTextPartialWrite = 7100;          // %1: the backup, %2: how to restore it
inline constexpr int kTextPartialWriteNoBackup = 7101;
inline constexpr int kTextRestoreInWindow = 7102;       // the window's way to restore a backup
inline constexpr int kTextReadBackupFailed = 7103;      // %1: the folder, %2: the reason
inline constexpr int kTextPasswordCaption = 3100;
inline constexpr int kTextPasswordLabel = 3101;

}  // namespace zrk71
