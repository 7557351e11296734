// Stand-in until the carry checks are built with auto-stacking: the two
// answers the move-item request asks, over the pack, its containers and the
// worn spots.
#include "items/carried/carry_checks.h"

#include <functional>

#include "base/error_guard.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"

namespace {

// Calls visit for every item the character holds, stopping at the first true.
bool Any_Held(std::int16_t index, bool skipContainers, const std::function<bool(const ItemRecord&)>& visit) {
  const PlayerRecord& p = PlayerAt(index);
  const auto inside = [&](const ItemRecord& item) {
    if (skipContainers || item.ContainerIndex <= 0 || item.ContainerIndex > Containers.Upper()) return false;
    const ContainerRecord& box = Containers.at(item.ContainerIndex);
    for (int s = 1; s <= 20; ++s) {
      if (box.Slots[s].ItemID != 0 && visit(box.Slots[s])) return true;
    }
    return false;
  };
  for (int s = 1; s <= 50; ++s) {
    const ItemRecord& item = p.Inventory[s];
    if (item.ItemID != 0 && (visit(item) || inside(item))) return true;
  }
  for (const ItemRecord* worn : {&p.HeadArmor, &p.ChestArmor, &p.Ammo, &p.LegArmor, &p.Clothes, &p.Weapon, &p.Shield,
                                 &p.Jewelry1, &p.Jewelry2, &p.Jewelry3, &p.Jewelry4, &p.Jewelry5}) {
    if (worn->ItemID != 0 && visit(*worn)) return true;
  }
  return false;
}

}  // namespace

bool modItem_Check_Exclusion(std::int16_t Index, const ItemRecord& Candidate, bool SkipContainers) {
  return Guard("modItem_Check_Exclusion", false, [&] {
    return Any_Held(Index, SkipContainers, [&](const ItemRecord& held) {
      const ItemDef& d = ItemDefOrBlank(held.ItemID);
      for (int k = 1; k <= 5; ++k) {
        if (d.ExcludeItem[k] != 0 && d.ExcludeItem[k] == Candidate.ItemID) return true;
      }
      return false;
    });
  });
}

bool modItem_Currently_Holding(std::int16_t Index, std::int16_t ItemID, bool SkipContainers) {
  return Guard("modItem_Currently_Holding", false, [&] {
    return Any_Held(Index, SkipContainers, [&](const ItemRecord& held) { return held.ItemID == ItemID; });
  });
}
