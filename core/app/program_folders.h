#pragma once
// Where a program finds its installation files and where it keeps what it writes. In a build
// tree (or a copy unpacked anywhere the user may write) both are the program's own folder. An
// installed program (/usr/bin/zrk71) reads its files from "../share/zrk71" beside it and never
// writes there: its settings go to the user's configuration folder.
#include <filesystem>

#include "base/file_system.h"

namespace zrk71 {

// "share/zrk71" under the installation prefix.
std::filesystem::path SharedFilesSubfolder();

struct ProgramFolders {
  std::filesystem::path Installation;  // language files, default data, pictures, examples
  std::filesystem::path Settings;      // "language/mysetup.ini", "Setting.ini", "TestData.ini"
};

// The installation files lie in the program's folder when it has a "language" folder; otherwise
// in "../share/zrk71" when that has one; otherwise the program's folder still serves (English is
// built in).
std::filesystem::path InstallationFolder(const std::filesystem::path& programFolder,
                                         const FileSystem& files = RealFileSystem());

// The settings stay beside the program only when the installation files are there and the user
// may write the folder; otherwise they go to `userSettingsFolder` (the installation folder when
// that is empty).
ProgramFolders LocateProgramFolders(const std::filesystem::path& programFolder,
                                    bool programFolderWritable,
                                    const std::filesystem::path& userSettingsFolder,
                                    const FileSystem& files = RealFileSystem());

// Gives a settings folder of the user's that has no setup file yet the installed one, so that the
// first start begins from the shipped values; a setup file already there (the user's settings,
// kept across upgrades) is never touched. Returns false when the copy could not be written.
bool PrepareSettingsFolder(const ProgramFolders& folders, FileSystem& files = RealFileSystem());

}  // namespace zrk71
