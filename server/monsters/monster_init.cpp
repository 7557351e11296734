/*
 * Loads monster definitions from monster.ini into the running game. The file is read whole and
 * parsed by ReadMonsterIni into a separate result, and only when that result carries no error are
 * the definition table, the spawn-category lists and the related globals replaced. Each active
 * definition is then finished with its level, growth time-out and guild flag, the summary file and
 * CSV are written, and the start-up spawn pass runs on the first load only. A failed read logs its
 * error with the line and definition number, and leaves the definitions and spawn lists as they
 * were.
 */
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_ini.h"
#include "monsters/monster_loop.h"
#include "monsters/monster_ratings.h"
#include "monsters/monster_spawn_pass.h"
#include "platform/data_folder.h"

namespace {

// The potions monsters drink; a world without them is fine, so a missing one
// is 0 without a warning.
std::int16_t Item_Named(const std::string& name) {
  // This is a linear scan from the lowest id. The first defined item whose trimmed, upper-cased
  // name equals name wins, so callers must pass the name in upper case.
  for (int id = ItemDefs.Lower(); id <= ItemDefs.Upper(); ++id) {
    const ItemDef& d = ItemDefs.at(id);
    if (d.Defined != 0 && UCaseAscii(d.Name.Trimmed()) == name) return static_cast<std::int16_t>(id);
  }
  return 0;
}

// What every definition gets once the whole file was read. One definition
// whose growth time-out overflows is logged and the others go on.
void Finish_Definition(std::int16_t i) {
  // The level is computed first because the growth time-out below is derived from it.
  modMonster_Calc_Level(i);
  Guard("modMonster_Init", [&] {
    MonsterDef& d = MonsterDefs.at(i);
    if (d.Type == MonsterTypeMonster && d.GrowthMonster > 0 && d.Catagory >= 100) {
      // Mul16 multiplies in 16 bits, so a level above 327 overflows; Guard logs that for this
      // definition only, and the other definitions still get finished.
      d.GrowthMonsterTimeout = Mul16(d.Level, 100);
    }
    const std::string name = UCaseAscii(d.Name.Trimmed());
    for (const std::string& guildNpc : Settings.GuildNpcNames) {
      const std::string wanted = UCaseAscii(TrimBlanks(guildNpc));
      if (!wanted.empty() && wanted == name) d.GuildBuyable = -1;
    }
  });
}

}  // namespace

bool modMonster_Init(std::int16_t) {
  // The potion ids are looked up before the file is read, so they track the current items even
  // when the read fails.
  MinorPotionIds = {Item_Named("MINOR LIFE POTION"), Item_Named("MINOR STAMINA POTION"),
                    Item_Named("MINOR MANA POTION")};
  std::unique_ptr<MonsterIniRead> read;
  std::vector<std::uint8_t> bytes;
  const std::string path = platform::FindFileCaseInsensitive("monster.ini");
  // An unreadable file still yields a result object that carries the FileNotFound description, so
  // a single error path handles both cases.
  if (!platform::ReadWholeFile(path, bytes)) {
    read = std::make_unique<MonsterIniRead>();
    read->Error = ErrorDescription(ErrorKind::FileNotFound);
  } else {
    read = ReadMonsterIni(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  if (!read->Error.empty()) {
    Add_Log("Error_modMonster_Init : " + read->Error + " : s1=" + read->Line + " : MonsterID~ " +
            std::to_string(read->Current));
    return false;
  }
  // Only a whole read replaces what the game runs on.
  modMonster_Reset_Load_Globals();
  MonsterDefs = std::move(read->Defs);
  SpawnCategoryMonsters = read->CategoryMonsters;
  SpawnCategoryCounts = read->CategoryCounts;
  TraderDefNo = read->TraderDefNo;
  MonsterSkipRange = read->SkipRange;
  // MULE and DEFAULTDEADITEM= change the globals only when the file named them; otherwise the
  // earlier values stay.
  if (read->MuleDefNo) MuleDefNo = *read->MuleDefNo;
  if (read->DefaultDeadItem) DefaultDeadItem = *read->DefaultDeadItem;
  const int last = read->Last;
  read.reset();

  for (int i = 1; i <= last; ++i) {
    // Numbers with no active definition, such as gaps between sections, are skipped.
    if (MonsterDefs.at(i).Active != 0) Finish_Definition(static_cast<std::int16_t>(i));
  }
  modMonsterDef_Save();
  modMonster_Export_CSV();
  // FirstLoad 0 marks the first load since start-up; setting it to -1 before the spawn pass stops
  // later reloads from spawning again.
  if (MonsterTickState.FirstLoad == 0) {
    MonsterTickState.FirstLoad = -1;
    modMonster_Process_Spawn(-1);
  }
  Add_Log("monsterdef=" + std::to_string(last));
  return true;
}
