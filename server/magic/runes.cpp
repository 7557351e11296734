#include "magic/runes.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/transport/send.h"
#include "items/carried/rune_bag.h"
#include "items/defs/item_defs.h"
#include "magic/magic_defs.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "protocol/messages/magic_messages.h"

namespace {

constexpr int kUsesCap = 255;

// The rune number a rune item carries in its definition's Rarity; an item
// that is no rune may carry a list weight there, which names no bag entry.
int Rune_Number(std::int16_t runeItem) {
  const int number = ItemDefs.at(runeItem).Rarity;
  if (number < 0 || number >= kRuneKinds) RaiseError(ErrorKind::SubscriptOutOfRange);
  return number;
}

}  // namespace

bool modMagic_Check_Runes(std::int16_t player, std::int16_t spell, std::uint8_t, std::uint8_t, std::uint8_t,
                          std::uint8_t, std::uint8_t) {
  int stage = 0;
  try {
    const PlayerRecord& p = PlayerAt(player);
    const SpellDef& def = SpellDefs.at(spell);
    std::string lacking;
    bool all = true;
    for (int k = 1; k <= 5; ++k) {
      stage = k == 5 ? 5 : k - 1;
      const std::int16_t rune = def.Rune[k];
      // An empty entry asks for nothing, as the use step skips it.
      if (rune == 0) continue;
      if (p.RuneBag.at(Rune_Number(rune) + 1) != 0) continue;
      if (!lacking.empty()) lacking += "  ";
      lacking += ItemDefs.at(rune).Name.Trimmed();
      all = false;
    }
    if (!lacking.empty()) {
      stage = 7;
      Send_V_Text(p.ConnectionIndex, "You lack a rune needed for the spell: " + lacking, 6, 0);
    }
    return all;
  } catch (...) {
    LogErrorLine("Error_modMagic_Check_Runes : " + CurrentErrorDescription() + " : stage=" + std::to_string(stage));
    return false;
  }
}

void modMagic_Rune_Use(std::int16_t player, const clsPktCast& request, std::int16_t factor) {
  Guard("modMagic_Rune_Use", [&] {
    const SpellDef& def = SpellDefs.at(request.SpellID());
    for (int k = 1; k <= 5; ++k) {
      const std::int16_t rune = def.Rune[k];
      const std::int16_t uses = Mul16(def.RuneUse[k], factor);
      const std::int16_t entry = Add16(ItemDefs.at(rune).Rarity, 1);
      modMagic_Rune_Use_Helper(player, entry, uses, rune);
    }
  });
}

void modMagic_Rune_Use_Helper(std::int16_t player, std::int16_t entry, std::int16_t uses, std::int16_t runeItem) {
  Guard("modMagic_Rune_Use_Helper", [&] {
    if (entry < 0 || runeItem == 0) return;
    PlayerRecord& p = PlayerAt(player);
    std::uint8_t& count = p.RuneUses.at(entry);
    const int sum = count + uses;
    count = CByte(sum > kUsesCap ? kUsesCap : sum);
    const ItemDef& rune = ItemDefs.at(runeItem);
    if (count < rune.MagicStability && count != kUsesCap) return;
    // The counter stays just above the stability, so every later cast rolls
    // again; a byte cannot hold more than 255, where a higher stability stops it.
    count = CByte(rune.MagicStability + 1 > kUsesCap ? kUsesCap : rune.MagicStability + 1);
    if (platform::Rnd() > rune.MagicBreakChance) return;
    Send_V_Text(p.ConnectionIndex, "One of your runes has been destroyed: " + rune.Name.Trimmed(), 18, 0);
    std::uint8_t& carried = p.RuneBag.at(entry);
    carried = CByte(carried - 1);
    count = 0;
    modItem_Send_RuneBag(player);
  });
}
