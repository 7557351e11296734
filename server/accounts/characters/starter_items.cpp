/*
 * Gives a new character its starting goods unless CONQUEST is set. It first gives one of each
 * defined item that names a trained skill, then works through the ten configured item and spell
 * slots in the settings. Each item is created in the global item pool, copied into the first empty
 * inventory slot, and then deleted from the pool.
 */
#include "accounts/characters/starter_items.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "magic/magic_defs.h"
#include "players/player_record.h"

namespace {

// True when any inventory slot already holds the definition, so an item named by two trained
// skills is given only once.
bool Holds_Item(const PlayerRecord& p, std::int16_t id) {
  for (const ItemRecord& item : p.Inventory) {
    if (item.ItemID == id) return true;
  }
  return false;
}

// A pool item of the definition goes into the first free slot; the pool slot
// is freed again either way, so a full inventory costs nothing.
void Give(PlayerRecord& p, std::int16_t id, std::int32_t qty) {
  const std::int32_t index = modItem_Create_Item(id, 0);
  // If pool creation fails and returns 0, nothing is given.
  if (index == 0) return;
  for (ItemRecord& slot : p.Inventory) {
    if (slot.ItemID != 0) continue;
    slot = Items.at(index);
    // A quantity of 0 keeps the pool item's own quantity.
    if (qty != 0) slot.Quantity = qty;
    break;
  }
  modItem_Del_Item(index, -1);  // the copy keeps whatever hangs off the item
}

bool Names_Skill(const ItemDef& d, int s) {
  return d.StarterSkill1 == s || d.StarterSkill2 == s || d.StarterSkill3 == s || d.StarterSkill4 == s;
}

}  // namespace

void modPlayer_Give_Starter_Items(PlayerRecord& record) {
  Guard("modPlayer_Give_Starter_Items", [&] {
    if (Settings.CONQUEST != 0) return;
    // Skill slots 0 to 50 are scanned; a skill counts when its Trained value is not 0.
    for (int s = 0; s <= 50; ++s) {
      if (record.Skill[s].Trained == 0) continue;
      for (int a = 0; a <= ItemDefs.Upper(); ++a) {
        const ItemDef& d = ItemDefs.at(a);
        if (d.Defined == 0 || !Names_Skill(d, s)) continue;
        const auto id = static_cast<std::int16_t>(a);
        if (!Holds_Item(record, id)) Give(record, id, d.StarterQty);
      }
    }
    for (int n = 0; n <= 9; ++n) {
      const StarterItem& item = Settings.StarterItems.at(n);
      if (item.ItemID != 0) Give(record, item.ItemID, item.Qty);
      const std::int16_t spell = Settings.StarterSpells.at(n);
      if (spell == 0) continue;
      // A spell number outside 1..300 raises an error that ends the whole grant, so later slots
      // are not processed.
      if (spell < 1 || spell > 300) RaiseError(ErrorKind::SubscriptOutOfRange);
      const SpellDef& def = SpellDefs.at(spell);
      // A spell whose skill is untrained is skipped. Otherwise the spell is learnt, and each of
      // its up to five runes sets the rune bag slot one above the rune item's Rarity to 5; for
      // example, Rarity 7 sets RuneBag[8] to 5.
      if (record.Skill.at(def.Skill).Trained == 0) continue;
      record.KnownSpells.at(spell) = 1;
      for (int r = 1; r <= 5; ++r) {
        const std::int16_t rune = def.Rune.at(r);
        if (rune == 0) continue;
        const std::int16_t number = ItemDefs.at(rune).Rarity;
        if (number < 0 || number > 99) RaiseError(ErrorKind::SubscriptOutOfRange);
        record.RuneBag.at(number + 1) = 5;
      }
    }
  });
}
