/*
 * Works out the hurt done by the item on a victim's cell. It returns 0 for an off-map position, an
 * empty cell, a definition with StandDamage below 1, a PK-only item under a peaceful character and
 * an immune monster kind. Otherwise it takes off the victim's armour level against the item's
 * damage type, may send a text, and lowers life by the rest.
 */
#include "items/map/stand_damage.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/armor_level.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_defs.h"
#include "players/life.h"
#include "players/player_record.h"
#include "world/world_maps.h"

namespace {
constexpr std::int32_t kStandDamageColor = 3;
}

std::int16_t modItem_Stand_Damage(std::int16_t PlayerSlot, std::int16_t ShowMessage) {
  return Guard<std::int16_t>("modItem_Stand_Damage", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = PlayerAt(PlayerSlot);
    if (Map_Check(p.Xpos, p.Ypos, p.Zpos) == 0) return 0;
    const std::int32_t index = MapItems.at(p.Xpos, p.Ypos, p.Zpos);
    if (index == 0) return 0;
    const ItemDef& d = ItemDefs.at(Items.at(index).ItemID);
    if (d.StandDamage < 1) return 0;
    // A slot with no connection is a monster.
    const bool monster = p.ConnectionIndex == NoConnection;
    // A PKDamage item spares characters who are not player killers.
    if (!monster && p.PK == 0 && d.PKDamage != 0) return 0;
    if (monster && MonsterDefs.at(p.MonsterNo).ItemDamageImmune != 0) return 0;
    // E.g. StandDamage 10: armour 4 leaves 6, armour 10 leaves 0, and armour 12 leaves -2, which
    // becomes 1 below.
    const std::int32_t left = Sub32(d.StandDamage, modPlayer_Armor_Level(PlayerSlot, d.WeaponDamageType));
    // Armour never turns a hurt into a heal: a negative rest still stings by one.
    const std::int16_t damage = left < 0 ? std::int16_t{1} : CInt16(left);
    // The text is sent before the zero check, so a damage of 0 is still reported.
    if (ShowMessage != 0) {
      Send_V_Text(p.ConnectionIndex,
                  d.Name.Trimmed() + " " + modItem_Damage_Type_Name(d.WeaponDamageType) + " you for " +
                      std::to_string(damage) + " LIFE!",
                  kStandDamageColor, 0);
    }
    // A rest of exactly 0 hurts nobody and returns 0.
    if (damage <= 0) return 0;
    modPlayer_Reduce_Life(PlayerSlot, damage, 0, 0);
    return damage;
  });
}
