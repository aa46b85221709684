/*
 * Works out where the shipped files and the user's settings live. InstallationFolder looks for the
 * setup file's folder beside the program, then under the sibling share/zrk71. LocateProgramFolders
 * chooses the settings folder from that result. PrepareSettingsFolder runs after it to seed a
 * separate settings folder with the shipped setup file.
 */
#include "app/program_folders.h"

#include "app/run_settings.h"

namespace zrk71 {

std::filesystem::path SharedFilesSubfolder() {
  return std::filesystem::path("share") / "zrk71";
}

std::filesystem::path InstallationFolder(const std::filesystem::path& programFolder,
                                         const FileSystem& files) {
  const std::filesystem::path languageFolder = SetupFilePath().parent_path();
  if (files.Kind(programFolder / languageFolder) == FileKind::Directory) return programFolder;
  // For example, a program in /usr/bin gives /usr/share/zrk71.
  const std::filesystem::path shared = programFolder.parent_path() / SharedFilesSubfolder();
  if (files.Kind(shared / languageFolder) == FileKind::Directory) return shared;
  // When neither place holds the folder, the program folder is used anyway.
  return programFolder;
}

ProgramFolders LocateProgramFolders(const std::filesystem::path& programFolder,
                                    bool programFolderWritable,
                                    const std::filesystem::path& userSettingsFolder,
                                    const FileSystem& files) {
  ProgramFolders folders;
  folders.Installation = InstallationFolder(programFolder, files);
  const bool filesBesideProgram =
      files.Kind(programFolder / SetupFilePath().parent_path()) == FileKind::Directory;
  // Settings stay with the installation only when the files sit beside a writable program, or when
  // no user folder is given.
  if ((filesBesideProgram && programFolderWritable) || userSettingsFolder.empty()) {
    folders.Settings = folders.Installation;
  } else {
    folders.Settings = userSettingsFolder;
  }
  return folders;
}

bool PrepareSettingsFolder(const ProgramFolders& folders, FileSystem& files) {
  if (folders.Settings == folders.Installation) return true;
  const std::filesystem::path target = folders.Settings / SetupFilePath();
  // Any existing entry at the target is kept, so the user's settings are copied over at most once.
  if (files.Kind(target) != FileKind::Missing) return true;
  if (!files.CreateDirectories(target.parent_path())) return false;
  const FileContent shipped =
      files.ReadFile(folders.Installation / SetupFilePath(), kMaxSettingsFileSize);
  // Without a shipped file the defaults of a missing setup file apply; nothing to copy.
  if (!shipped) return true;
  return static_cast<bool>(files.WriteFileAtomically(target, shipped.Bytes));
}

}  // namespace zrk71
