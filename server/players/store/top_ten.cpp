/*
 * Scans every stored character record once and writes TopTen.txt in the data folder, naming the
 * highest figure and its holder for each of nine values. Each Best entry pairs a label with a
 * pointer to the PlayerRecord field it tracks, so one inner loop updates all nine per record.
 */
#include "players/store/top_ten.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error_guard.h"
#include "base/errors.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "players/store/player_dat.h"

namespace {

struct Best {
  Best(const char* l, std::int16_t PlayerRecord::*f) : label(l), field(f) {}
  const char* label;
  std::int16_t PlayerRecord::*field;
  std::int16_t value = 0;
  std::string holder;
};

}  // namespace

bool modPlayer_TopTen() {
  return Guard("modPlayer_TopTen", false, [] {
    Best best[] = {
        {"Max Level: ", &PlayerRecord::Level},         {"Max Life: ", &PlayerRecord::MaxLife},
        {"Max Stamina: ", &PlayerRecord::MaxStamina},  {"Max Mana: ", &PlayerRecord::MaxMana},
        {"Max STR: ", &PlayerRecord::Strength},        {"Max DEX: ", &PlayerRecord::Dexterity},
        {"Max QUICK: ", &PlayerRecord::Quickness},     {"Max INT: ", &PlayerRecord::Intelligence},
        {"Max WIS: ", &PlayerRecord::Wisdom},
    };
    PlayerDat file;
    for (std::int64_t r = 1; r <= file.Count(); ++r) {
      PlayerRecord p;
      file.Read(r, p);
      if (p.ClientName.Trimmed().empty() || p.Name.Trimmed().empty()) continue;
      // Any one of the three flags at -1 makes the OR -1 and leaves the record out.
      if ((p.Admin | p.Cheater | p.Reserved1) == -1) continue;
      for (Best& b : best) {
        // The comparison is strict, so ties keep the earlier record. A maximum of 0 or below
        // leaves the holder empty, which gives lines like "Max DEX:  : 0".
        if (p.*b.field > b.value) {
          b.value = p.*b.field;
          b.holder = p.Name.Trimmed();
        }
      }
    }
    std::string report;
    for (std::size_t i = 0; i < std::size(best); ++i) {
      // A blank line separates the four pool values from the five attributes.
      if (i == 4) report += "\r\n";
      report += std::string(best[i].label).append(best[i].holder).append(" : ").append(std::to_string(best[i].value));
      report += "\r\n";
    }
    if (!platform::WriteFileAtomic(platform::DataPath("TopTen.txt"), std::string_view(report))) {
      RaiseError(ErrorKind::Other, platform::LastFileError());
    }
    return true;
  });
}
