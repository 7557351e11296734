#include "players/store/player_export.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "players/store/player_dat.h"

namespace {

// Items as the lists have always been written: texts in double quotes,
// numbers in decimal, truth values as #TRUE# and #FALSE#, commas between.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
std::string Truth(std::int16_t flag) { return flag != 0 ? "#TRUE#" : "#FALSE#"; }

std::string Line(const PlayerRecord& p) {
  std::string line = Quoted(p.ClientName.Raw()) + "," + Quoted(p.Name.Raw()) + "," + Truth(p.Perks);
  // Appended, not "," + a temporary: g++ 12 warns falsely (-Wrestrict) on that at -O2.
  auto add = [&](std::int64_t v) { line.append(",").append(std::to_string(v)); };
  add(p.Deaths);
  add(p.Kills);
  for (std::int16_t v : {p.Level, p.MaxLife, p.MaxStamina, p.MaxMana, p.Strength, p.Dexterity, p.Quickness,
                         p.Intelligence, p.Wisdom}) {
    add(v);
  }
  add(p.TotalExp);
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17}) add(Add16(p.Skill[n].Base, p.Skill[n].Raised));
  return line + "\r\n";
}

}  // namespace

long long modPlayer_Export() {
  long long written = 0;
  std::string csv =
      "\"ClientName\",\"PlayerName\",\"Perks\",\"Deaths\",\"Kills\",\"Level\",\"MaxLife\",\"MaxStamina\","
      "\"MaxMana\",\"Strength\",\"Dexterity\",\"Quickness\",\"Intelligence\",\"Wisdom\",\"TotalExp\","
      "\"Melee Defense\",\"Unarmed\",\"Dagger\",\"Sword\",\"Axe\",\"Mace\",\"Spear\",\"Staff\",\"Flail\","
      "\"Missle Def\",\"Bow\",\"X-Bow\",\"Cast Spell\",\"Mag Def\",\"Mana Conv\"\r\n";
  Guard("modPlayer_Export", [&] {
    PlayerDat file;
    for (std::int64_t r = 1; r <= file.Count(); ++r) {
      PlayerRecord p;
      file.Read(r, p);
      if (p.ClientName.Raw()[0] == '\0') continue;  // never written
      csv += Line(p);
      ++written;
    }
  });
  // After an error the list keeps the lines made so far.
  // Every account's name beside its characters: the owner's alone, as the stores it comes from.
  if (!platform::WriteFileAtomic(platform::DataPath("player.csv"), csv, true)) {
    LogErrorLine("Error_modPlayer_Export : " + platform::LastFileError());
    return -1;
  }
  return written;
}
