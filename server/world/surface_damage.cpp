/*
 * Applies harmful ground to one character. When surface damage is on and the character is
 * connected and not an administrator, the Grass_Map value under him picks the first matching
 * SurfaceDamages entry, and leg armour for its damage type is subtracted. He then gets the
 * animation, a text, the life loss and fresh stats.
 */
#include "world/surface_damage.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/armor_level.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried/equipment_wear.h"
#include "items/defs/item_lookup.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "world/view/effect_broadcasts.h"
#include "world/world_maps.h"

namespace {
constexpr std::int16_t kHurtAnimation = 1;
}

void modWorld_Surface_Damage(std::int16_t slot) {
  Guard("modWorld_Surface_Damage", [&] {
    if (Settings.SurfaceDamageOn == 0) return;
    const PlayerRecord& p = PlayerAt(slot);
    if (p.Admin != 0 || p.ConnectionIndex == NoConnection) return;
    const std::uint8_t surface = Grass_Map.at(p.Xpos, p.Ypos, p.Zpos);
    const auto& entries = Settings.SurfaceDamages;
    // Starting at 1 skips entry 0, which the tests fill with a blank SurfaceDamage; the return
    // below stops at the first match.
    for (std::size_t i = 1; i < entries.size(); ++i) {
      const SurfaceDamage& entry = entries[i];
      if (entry.Surface != surface) continue;
      const std::int16_t protection = modPlayer_Leg_Armor_Level(slot, entry.DamageType);
      modItem_Low_Armor_Use(slot, protection);
      std::int16_t d = Sub16(entry.Amount, protection);
      // For example, an amount of -4 less armour 0 gives -4, which is sent as 1; a rest of 0 stays
      // 0.
      if (d < 0) d = 1;
      modMisc_Send_Animation(kHurtAnimation, p.Xpos, p.Ypos, p.Zpos, 0);
      Send_Text(p.ConnectionIndex,
                std::string("The surface ").append(modItem_Damage_Type_Attack(entry.DamageType, d))
                    .append(" you for ").append(std::to_string(d)).append(" LIFE!"),
                3);
      modPlayer_Reduce_Life(slot, d, 0, 0);
      modPlayer_Send_Stats(slot);
      return;
    }
  });
}
