// The warp point of a caster: remembered where he stands, and used to send
// him or his target back there.
#include <string>

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "items/map/item_cell_tests.h"
#include "magic/magic_defs.h"
#include "magic/spell_effects.h"
#include "magic/warps.h"
#include "players/player_record.h"
#include "world/view/effect_broadcasts.h"
#include "world/world_maps.h"

namespace {

// Colour of the caster's and the target's texts after a cast.
constexpr std::int32_t kCastColour = 11;
// Colour of the texts that refuse a warp.
constexpr std::int32_t kWarpRefusalColour = 7;

void Tell(std::int16_t slot, const std::string& text, std::int32_t colour) {
  Send_V_Text(PlayerAt(slot).ConnectionIndex, text, colour, 0);
}

// The animation plays where the caster stands, even when someone else is the one warped.
void Play_At_Caster(const SpellDef& def, std::int16_t caster) {
  const PlayerRecord& p = PlayerAt(caster);
  modMisc_Send_Animation(def.Animation[0], p.Xpos, p.Ypos, p.Zpos, 0);
}

// True when every cell of the 3 x 3 square around the point is blocked by an item.
bool Fully_Blocked(std::int16_t x, std::int16_t y, std::int16_t z) {
  // Nine cells, dx and dy each running from -1 to 1. One cell for which modItem_Block returns 0 is
  // enough to count the square as open; for example, a free centre with all eight neighbours
  // blocked returns false.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (modItem_Block(static_cast<std::int16_t>(x + dx), static_cast<std::int16_t>(y + dy), z, -1) == 0) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// Overwrites any earlier point: only the last memorized location is kept.
void modMagic_Effect_Warp_Memorize(std::int16_t caster, std::int16_t spell) {
  Guard("modMagic_Effect_Warp_Memorize", [&] {
    const SpellDef& def = SpellDefs.at(spell);
    PlayerRecord& p = PlayerAt(caster);
    p.MemXpos = p.Xpos;
    p.MemYpos = p.Ypos;
    p.MemZpos = p.Zpos;
    Tell(caster, "You cast " + def.Name.Trimmed() + " and memorize your location.", kCastColour);
    Play_At_Caster(def, caster);
  });
}

void modMagic_Effect_Warp(std::int16_t caster, std::int16_t spell, std::int16_t target) {
  Guard("modMagic_Effect_Warp", [&] {
    // A spell aimed at a place or an item has nobody to send.
    if (target < 1) return;
    // at() checks the spell number against the table.
    const SpellDef& def = SpellDefs.at(spell);
    const PlayerRecord& p = PlayerAt(caster);
    // The destination is read from the caster's record, not the target's, so a target is always
    // sent to the caster's point.
    std::int16_t x = p.MemXpos, y = p.MemYpos;
    const std::int16_t z = p.MemZpos;
    // A MemXpos of 0 counts as no point memorized, and a point that Map_Check rejects is refused
    // in the same way.
    if (x == 0 || Map_Check(x, y, z) == 0) {
      Tell(caster, "Warp destination invalid.", kWarpRefusalColour);
      return;
    }
    // Refused only when all nine cells are blocked; a partly blocked square is left to
    // modMagic_Do_Warp.
    if (Fully_Blocked(x, y, z)) {
      Tell(caster, "Warp destination blocked.", kWarpRefusalColour);
      return;
    }
    // A false return is reported with the same blocked text as the square check above.
    if (modMagic_Do_Warp(target, x, y, z, -1, -1, -1, -1)) {
      const std::string name = def.Name.Trimmed();
      if (target == caster) {
        Tell(caster, "You cast " + name + " and warped yourself", kCastColour);
      } else {
        Tell(caster, "You cast " + name + " and warped " + PlayerAt(target).Name.Trimmed(), kCastColour);
        Tell(target, PlayerAt(caster).Name.Trimmed() + " cast " + name + " on you", kCastColour);
      }
    } else {
      Tell(caster, "Warp destination blocked.", kWarpRefusalColour);
    }
    // Plays after a successful or a failed move, but not after the two early refusals, which
    // return before this line.
    Play_At_Caster(def, caster);
  });
}
