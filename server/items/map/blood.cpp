/*
 * Leaves the trace of a hit on the ground through modItem_Place_Item, within one cell of the spot
 * and stacked. A monster that breaks leaves a short-lived fragment; anything else leaves a blood
 * item. Light hits, three draws in four and siege monsters leave nothing.
 */
#include "items/map/blood.h"

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_placement.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "platform/random.h"
#include "players/player_record.h"

namespace {

constexpr std::int16_t kNotForced = 0;
constexpr std::int16_t kRadius = 1;
constexpr std::int16_t kStack = -1;
constexpr std::int16_t kFragmentLifetime = 3;

}  // namespace

void modItem_Drop_Blood(std::int16_t Damage, std::int16_t X, std::int16_t Y, std::int16_t Z, std::int16_t Victim) {
  Guard("modItem_Drop_Blood", [&] {
    if (Damage < 5) return;
    // Draws up to and including 0.25 pass.
    if (static_cast<float>(platform::Rnd()) > 0.25f) return;
    if (Victim != 0) {
      const PlayerRecord& v = PlayerAt(Victim);
      // Only a victim without a connection is looked up as a monster; a connected character always
      // gets blood.
      if (v.ConnectionIndex == NoConnection) {
        if (Monsters.at(v.MonsterIndex).WarMonster != 0) return;
        const std::int16_t fragment = MonsterDefOrBlank(v.MonsterNo).DamageFragments;
        if (fragment != 0) {
          const std::int32_t k = modItem_Place_Item(fragment, X, Y, Z, 1, kNotForced, kRadius, kStack);
          if (k > 0) Items.at(k).Lifetime = kFragmentLifetime;
          return;
        }
      }
    }
    // BloodItems is searched in order for the first entry whose Blood reaches the damage; damage
    // above every entry leaves nothing.
    for (std::int16_t id : BloodItems) {
      if (ItemDefOrBlank(id).Blood < Damage) continue;
      modItem_Place_Item(id, X, Y, Z, 1, kNotForced, kRadius, kStack);
      return;
    }
  });
}
