#pragma once
// Where the window and the command-line tool keep the backups of the radio: "backups" in the
// user's data folder for this program.
#include <QStandardPaths>
#include <filesystem>

namespace zrk71 {

inline std::filesystem::path DefaultBackupFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return {};
  return std::filesystem::path(data.toStdString()) / "ZR-K71TAX" / "backups";
}

}  // namespace zrk71
