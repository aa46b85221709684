#pragma once
// Stand-ins for core pieces that are still being written elsewhere; each goes away when the
// core's own version lands.
#include <QString>
#include <array>
#include <string>

#include "app/texts.h"
#include "image/radio_data.h"

namespace zrk71 {

struct Workspace {
  RadioData data;
  std::int16_t BandCode = 0;
  std::string BandText =
      "UHF{Rx(430 - 440 MHz) Tx(430 - 440 MHz)} VHF{Rx(144 - 148 MHz) Tx(144 - 148 MHz)}";
  std::string ModelDisplayName = "ZR-K71TAX";
  std::string CurrentFilePath = "new.dat";
  bool Untitled = true;
};

void PendingNewData(Workspace& workspace);

// Texts of columns 1 to 10 of a channel row.
std::array<std::string, 10> PendingChannelCells(const ChannelRecord& record,
                                                const TextSource& texts);
std::string PendingStoredToBroadcast(const std::string& stored);

// Reads english.ini / chinese.ini with QSettings.
class PendingLanguageTexts : public TextSource {
 public:
  PendingLanguageTexts(QString folder, Language language) : folder_(std::move(folder)), language_(language) {}
  Language ActiveLanguage() const override { return language_; }
  void SetActiveLanguage(Language language) { language_ = language; }
  std::string LookupText(int id) const override;
  std::string LookupSectionText(std::string_view section, int id) const override;

 private:
  QString folder_;
  Language language_;
};

}  // namespace zrk71
