/*
 * Builds the list of serial ports to choose from. The machine's ports are sorted in natural name
 * order, existing paths not already listed are appended, and each entry is then numbered.
 */
#include "serial/port_list.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>

namespace zrk71 {

int ComPortNumber(const QString& name) {
  // The prefix check ignores case and the rest is trimmed, so "com 12" gives 12 while "COM0" and
  // "COMX" give 0.
  if (!name.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive)) return 0;
  bool ok = false;
  const int number = name.mid(3).trimmed().toInt(&ok);
  return ok && number > 0 ? number : 0;
}

QString SerialPortEntry::Label() const {
  if (ComPortNumber(name) > 0) return QStringLiteral("COM%1").arg(number);
  return description.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, description);
}

QList<SerialPortEntry> ListSerialPorts(const QStringList& paths) {
  QList<SerialPortEntry> entries = MachineSerialPorts();
  QCollator natural;
  natural.setNumericMode(true);
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const SerialPortEntry& a, const SerialPortEntry& b) {
                     return natural.compare(a.name, b.name) < 0;
                   });
  // A path counts as listed when a port's location matches either the path itself or the path's
  // canonical target.
  for (const QString& path : paths) {
    const QFileInfo file(path);
    if (!file.exists()) continue;
    const QString target = file.canonicalFilePath();
    const bool listed = std::any_of(entries.begin(), entries.end(), [&](const SerialPortEntry& e) {
      return e.location == path || e.location == target;
    });
    if (!listed) entries.append({0, path, path, QString()});
  }
  // COM names keep their number and others get their position from 1; for example, [COM3, ttyUSB0]
  // become 3 and 2.
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const int com = ComPortNumber(entries[i].name);
    entries[i].number = com > 0 ? com : static_cast<int>(i + 1);
  }
  return entries;
}

}  // namespace zrk71
