#include "npcs/race_allies.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "monsters/monster_defs.h"
#include "npcs/race_files.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

CheckedTable<RaceAlly> RaceAllies(1);

namespace {

// Set while raceally.dat could neither be read nor moved aside: the table is
// then no image of the file, and no save writes it over the file.
bool g_held = false;
constexpr std::size_t kLongestLine = 200;
constexpr char kAllyUsage[] = "Usage: /ally <race> [, <playername>] | [, <monstername>]";
constexpr char kFixUsage[] = "Usage: /fixally [<index>, catagory]";

void Result(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextPaleGreen, 0); }
void Refuse(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// Who a name given to ALLY stands for: a character (by UUID) or a monster kind.
struct Named {
  std::int32_t uuid = 0;
  std::int16_t monster = 0;
};

bool Find_Named(const std::string& name, Named& found) {
  for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
    const DirectoryEntry& e = PlayerDirectory.at(u);
    if (e.InUse != 0 && e.Deleted == 0 && UCaseAscii(e.Name.Trimmed()) == name) {
      found.uuid = u;
      return true;
    }
  }
  for (int d = 1; d <= MonsterDefs.Upper(); ++d) {
    const MonsterDef& def = MonsterDefs.at(d);
    if (def.Active != 0 && UCaseAscii(def.Name.Trimmed()) == name) {
      found.monster = static_cast<std::int16_t>(d);
      return true;
    }
  }
  return false;
}

// The category of the first defined monster whose name, as its 20-character
// field, holds the race word with a blank after it (ORC finds GREAT ORC); 0 for none.
std::int16_t Race_Catagory(const std::string& race) {
  const std::string wanted = race + " ";
  for (int d = 1; d <= MonsterDefs.Upper(); ++d) {
    const MonsterDef& def = MonsterDefs.at(d);
    if (def.Active == 0) continue;
    std::string field = UCaseAscii(def.Name.Value());
    field.resize(20, ' ');
    if (field.find(wanted) != std::string::npos) return def.Catagory;
  }
  return 0;
}

// Empties entry k and moves the list's last value into it, so the list keeps no hole.
template <class List>
void Remove_At(List& list, int k) {
  list.at(k) = 0;
  for (int j = List::Upper; j > k; --j) {
    if (list.at(j) != 0) {
      list.at(k) = list.at(j);
      list.at(j) = 0;
      return;
    }
  }
}

// Appends piece; past 200 characters the line is sent and the next one starts with next.
void Append(std::int16_t index, std::string& line, const std::string& piece, const std::string& next) {
  line += piece;
  if (line.size() > kLongestLine) {
    Result(index, line);
    line = next;
  }
}

void List_Entry(std::int16_t index, const std::string& race, const RaceAlly& e) {
  std::string line = race + " race player ally list: ";
  for (int k = 1; k <= 100 && e.AllyUUID.at(k) != 0; ++k) {
    Append(index, line, PlayerDirectory.at(e.AllyUUID.at(k)).Name.Trimmed() + ", ", "    ");
  }
  Result(index, line);
  line = race + " race monster enemy list: ";
  for (int k = 1; k <= 100 && e.EnemyCatagory.at(k) != 0; ++k) {
    for (int d = 1; d <= MonsterDefs.Upper(); ++d) {
      const MonsterDef& def = MonsterDefs.at(d);
      if (def.Active != 0 && def.Catagory == e.EnemyCatagory.at(k)) {
        Append(index, line, def.Name.Trimmed() + ", ", "    ");
      }
    }
  }
  Result(index, line);
}

// Toggles value on list: removed where it stands, else put in the first free
// place. False when the list is full of other values.
template <class List, class T>
bool Toggle(List& list, T value, bool& added) {
  for (int k = 1; k <= List::Upper; ++k) {
    if (list.at(k) == value) {
      Remove_At(list, k);
      added = false;
      return true;
    }
    if (list.at(k) == 0) {
      list.at(k) = value;
      added = true;
      return true;
    }
  }
  return false;
}

void Ally_Command(std::int16_t index, const std::string& text) {
  if (TrimBlanks(text).size() == 5) {
    Refuse(index, kAllyUsage);
    return;
  }
  std::string race;
  std::string name;
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) {
    race = UCaseAscii(TrimBlanks(Text_Rest(text, 6)));
  } else {
    race = UCaseAscii(TrimBlanks(text.substr(5, comma - 5)));
    name = UCaseAscii(TrimBlanks(text.substr(comma + 1)));
  }
  const bool named = comma != std::string::npos;
  Named who;
  if (named && !Find_Named(name, who)) {
    Refuse(index, "Player/monster not found: " + name);
    return;
  }
  const std::int16_t catagory = Race_Catagory(race);
  if (catagory == 0) {
    Refuse(index, "Race not found: " + race);
    return;
  }
  for (int j = 1; j <= RaceAllies.Upper(); ++j) {
    RaceAlly& e = RaceAllies.at(j);
    if (e.Catagory != 0 && e.Catagory != catagory) continue;
    if (e.Catagory == 0 && !named) {
      Refuse(index, "No entries for " + race);
      return;
    }
    if (!named) {
      List_Entry(index, race, e);
      return;
    }
    if (e.Catagory == 0) {
      // A free entry becomes the race's, holding the name first.
      e.Catagory = catagory;
      if (who.uuid != 0) {
        e.AllyUUID.at(1) = who.uuid;
        Result(index, name + " added to ally list for " + race);
      } else {
        e.EnemyCatagory.at(1) = MonsterDefs.at(who.monster).Catagory;
        Result(index, name + " added to enemy list for " + race);
      }
      return;
    }
    bool added = false;
    if (who.uuid != 0) {
      // A full list sends the player on to a further entry of the race.
      if (!Toggle(e.AllyUUID, who.uuid, added)) continue;
      Result(index, name + (added ? " added to ally list for " : " removed from ally list for ") + race);
    } else {
      if (!Toggle(e.EnemyCatagory, MonsterDefs.at(who.monster).Catagory, added)) return;
      Result(index, name + (added ? " added to enemy list for " : " removed from enemy list for ") + race);
    }
    return;
  }
}

void Ally_Fix(std::int16_t index, const std::string& text) {
  if (text.size() == 8) {
    std::string line = "Ally List (index, catagory): ";
    for (int j = 1; j <= RaceAllies.Upper(); ++j) {
      const RaceAlly& e = RaceAllies.at(j);
      if (e.Catagory <= 0) continue;
      line += "(" + std::to_string(j) + ", " + std::to_string(e.Catagory) + "), ";
      if (line.size() > kLongestLine) {
        Result(index, line);
        line.clear();
      }
    }
    if (!line.empty()) Result(index, line);
    return;
  }
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos || comma < 8) RaiseError(ErrorKind::InvalidArgument);
  const std::int16_t entry = CInt16(ParseNumber(text.substr(8, comma - 8)));
  const std::int16_t catagory = CInt16(ParseNumber(text.substr(comma + 1, 10)));
  RaceAllies.at(entry).Catagory = catagory;
  Refuse(index, "Fixed... Index= " + std::to_string(entry) + " : catagory= " + std::to_string(catagory));
}

}  // namespace

void modMonster_Init_Ally() {
  g_held = true;
  Guard("modMonster_Init_Ally", [] {
    CheckedTable<RaceAlly> read(1);
    read.Redim(kRaceAllyMinimum, false);
    Read_Race_Store("modMonster_Init_Ally", kRaceAllyFile,
                    [&](std::span<const std::uint8_t> bytes) { Read_Race_Ally_Image(bytes, read); });
    RaceAllies = read;
    g_held = false;
  });
}

std::optional<std::vector<std::uint8_t>> Race_Allies_Save_Image() {
  if (g_held) {
    Add_Log(std::string("Error: the world save : ") + kRaceAllyFile +
            " could not be read and was not moved aside; it is not written over");
    return std::nullopt;
  }
  return Race_Ally_Image(RaceAllies);
}

void modMonster_Ally_Save() {}

void modMonster_Ally_Command(std::int16_t index, const std::string& text) {
  try {
    Ally_Command(index, text);
  } catch (...) {
    LogErrorLine("Error_modMonster_Ally_Command : " + CurrentErrorDescription());
    Refuse(index, kAllyUsage);
  }
}

void modMonster_Ally_Fix(std::int16_t index, const std::string& text) {
  try {
    Ally_Fix(index, text);
  } catch (...) {
    LogErrorLine("Error_modMonster_Ally_Fix : " + CurrentErrorDescription());
    Refuse(index, kFixUsage);
  }
}
