// A character who left the game lying on a rest item (a bed) and comes back
// later is refreshed: full life, stamina and mana, and renewals that run for
// the game hours he was away, at most 255 upkeep passes.
#include <algorithm>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/transport/send.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"

namespace {

constexpr std::int32_t kMostPasses = 255;

std::uint8_t Longer(std::uint8_t passes, std::int32_t hours) {
  return static_cast<std::uint8_t>(std::min<std::int64_t>(std::int64_t{passes} + hours, kMostPasses));
}

}  // namespace

std::int32_t modItem_On_Rest_Gain_Item(std::int16_t slot) {
  return Guard<std::int32_t>("modItem_On_Rest_Gain_Item", 0, [&]() -> std::int32_t {
    const PlayerRecord& p = PlayerAt(slot);
    const std::int32_t item = MapItems.at(p.Xpos, p.Ypos, p.Zpos);
    if (item == 0) return 0;
    return ItemDefs.at(Items.at(item).ItemID).RestGain > 0 ? item : 0;
  });
}

void modItem_Check_Rest_Gain(std::int16_t slot) {
  Guard("modItem_Check_Rest_Gain", [&] {
    const std::int32_t bed = modItem_On_Rest_Gain_Item(slot);
    if (bed == 0) return;
    const std::int32_t hours = modPlayer_Get_Vhours_Last_Onlnine(slot);
    if (hours <= 0) return;
    const ItemDef& d = ItemDefs.at(Items.at(bed).ItemID);
    const double gain = d.RestGain;
    PlayerRecord& p = PlayerAt(slot);

    p.ManaRenewal = p.ManaRenewal != 0 ? CByte((p.ManaRenewal + gain) / 2.0) : CByte(gain);
    p.ManaRenewalTime = Longer(p.ManaRenewalTime, hours);
    p.Mana = p.MaxMana;

    // Life renews at half the rate of mana and stamina.
    p.LifeRenewal = p.LifeRenewal != 0 ? CByte((gain / 2.0 + p.LifeRenewal) / 2.0) : CByte(gain / 2.0);
    p.LifeRenewalTime = Longer(p.LifeRenewalTime, hours);
    p.Life = p.MaxLife;

    p.StaminaRenewal = p.StaminaRenewal != 0 ? CByte((p.StaminaRenewal + gain) / 2.0) : CByte(gain);
    p.StaminaRenewalTime = Longer(p.StaminaRenewalTime, hours);
    p.Stamina = p.MaxStamina;

    Send_Text(p.ConnectionIndex, "The " + d.Name.Trimmed() + " has renewed you.", 18);
  });
}
