#include "monsters/monster_armor_level.h"

#include <algorithm>

#include "base/error_guard.h"
#include "monsters/monster_defs.h"

std::int16_t modMonster_Type_Armor_Level(std::int16_t monsterNo, std::int16_t damageType) {
  return Guard<std::int16_t>("modMonster_Type_Armor_Level", 0, [&]() -> std::int16_t {
    const MonsterDef& d = MonsterDefs.at(monsterNo);
    switch (damageType) {
      case 1:
        return d.CutAL;
      case 2:
        return d.BashAL;
      case 3:
        return d.ThrustAL;
      case 4:
        return d.FireAL;
      case 5:
        return d.ColdAL;
      case 6:
        return d.ElectricAL;
      case 7:
        return std::min(d.CutAL, d.ThrustAL);
      case 8:
        return d.MagicAL;
      default:
        return 0;
    }
  });
}
