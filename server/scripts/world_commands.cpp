/*
 * Carries out the world-changing script commands. Each command copies its compiled line and
 * evaluates the argument fields it uses in the event's context. It then acts on land parcels, the
 * surface map, ore reveal, animations or the monsters around a point. AREAEFFECT and DAMAGE share
 * Ring_Walk, which visits cells around a centre ring by ring and calls a per-cell helper; the
 * helper strikes only the wild hostile monster that Struck_Slot picks. A helper answers -1 for a
 * struck cell, so the walk can stop at the line's limit. DAMAGE also sums experience over all its
 * strikes and grants it to the attacker once, after the walk.
 */
#include "scripts/world_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "combat/armor_level.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_lookup.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "platform/random.h"
#include "players/experience.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "protocol/text_colors.h"
#include "scripts/script_expressions.h"
#include "scripts/script_records.h"
#include "scripts/tagged_monsters.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/mining_reports.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

// Cells per side of a land parcel: cell (45, 19) lies on parcel (2, 0).
constexpr int kParcelSide = 20;
// The owner that LANDOWNER reports for a faction-held parcel under faction rules.
constexpr std::int16_t kFactionLand = -2;
// A struck monster that lives on turns on its attacker; one killed leaves
// the world this much later, when its corpse has been seen.
constexpr double kRemovalDelay = 0.2;
// The cap on Blind and Ice after an area effect adds to them.
constexpr int kMostBlindOrIce = 15;
// Added to SkillPenaltyTime on each penalty strike; the sum is capped at 255.
constexpr int kPenaltyTime = 30;

// Both helpers evaluate one argument field in event e's context; Value16 narrows the result
// through CInt16.
std::int32_t Value(std::int16_t e, const std::string& argument) { return modPlotEvent_Evaluate(e, argument); }
std::int16_t Value16(std::int16_t e, const std::string& argument) {
  return CInt16(modPlotEvent_Evaluate(e, argument));
}

// The parcel of a cell: the quotient truncated toward zero, so the cells
// just left of the map still fall on parcel 0.
LandParcel& Parcel(std::int16_t x, std::int16_t y) {
  // For example, x = -5 gives -0.25, which truncates to 0, where a floor would give -1.
  return Land_Owner_Map.at(static_cast<int>(std::trunc(x / static_cast<double>(kParcelSide))),
                           static_cast<int>(std::trunc(y / static_cast<double>(kParcelSide))));
}

// The monster slot a strike on the cell may hit: a wild hostile monster; 0
// for anything else (nobody, a character, a tame, an NPC, guard or trader).
std::int16_t Struck_Slot(std::int16_t x, std::int16_t y, std::int16_t z) {
  // A cell that fails Map_Check ends the look before Presence_Map is indexed.
  if (Map_Check(x, y, z) == 0) return 0;
  const std::int16_t mark = Presence_Map.at(x, y, z);
  // Marks hold the slot plus 1, so mark 101 is slot 100; marks below 2 name no slot.
  if (mark < 2) return 0;
  const std::int16_t slot = static_cast<std::int16_t>(mark - 1);
  const PlayerRecord& p = Player.at(slot);
  // A connection marks a character, and a tame owner marks a tame.
  if (p.ConnectionIndex != NoConnection || p.TameOwnerIndex != 0) return 0;
  if (MonsterDefs.at(p.MonsterNo).Type != MonsterTypeMonster) return 0;
  return slot;
}

// Ring by ring from distance 1 to the radius, each cell once, never the
// centre; ends as soon as `most` monsters were struck. A radius beyond the
// map is the map: no monster stands further off, and no radius stalls.
template <class Strike>
void Ring_Walk(std::int16_t most, std::int16_t x, std::int16_t y, std::int16_t radius, Strike&& strike) {
  // The clamp bounds the loop: a radius of 32767 on a 200-cell map walks 200 rings.
  const int r = std::min<int>(radius, Settings.MAPSIZE);
  // A most of 0 or less strikes nothing, since the loop test fails at once.
  int struck = 0;
  const auto visit = [&](int cx, int cy) {
    // This is tested per cell because one j step visits up to four cells, while the loops test
    // only between steps.
    if (struck >= most) return;
    // Cells beyond 16 bits lie off every map: nothing stands there.
    if (cx < -32768 || cx > 32767 || cy < -32768 || cy > 32767) return;
    if (strike(static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy))) ++struck;
  };
  for (int d = 1; d <= r && struck < most; ++d) {
    for (int j = -d; j <= d && struck < most; ++j) {
      visit(x + j, y + d);
      visit(x + j, y - d);
      // Side columns skip j = ±d, whose corners the rows already took. Ring d therefore has
      // 2(2d+1) + 2(2d-1) = 8d cells, which is 8 for d = 1.
      if (std::abs(j) != d) {
        visit(x + d, y + j);
        visit(x - d, y + j);
      }
    }
  }
}

}  // namespace

void modPlotEvent_LandOwner(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_LandOwner", [&] {
    // The line is copied so its fields stay valid should evaluation or Let move the pool's lines.
    const ScriptLine line = ScriptLines(l);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    // -1 is stored before the parcel lookup, so the variable holds -1 rather than an older value
    // should that lookup fail.
    modPlotEvent_Let(e, line.Arg1, "-1");
    const LandParcel& parcel = Parcel(x, y);
    // Under faction rules, a faction-held parcel reports -2 instead of its OwnerUUID.
    if (Settings.FACTIONRULES != 0 && parcel.FactionID > 0) {
      modPlotEvent_Let(e, line.Arg1, std::to_string(kFactionLand));
    } else {
      modPlotEvent_Let(e, line.Arg1, std::to_string(parcel.OwnerUUID));
    }
  });
}

void modPlotEvent_SetLandPK(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_SetLandPK", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    // The mode is narrowed to 16 bits and stored as it stands.
    const std::int16_t mode = Value16(e, line.Arg1);
    Parcel(x, y).PkMode = mode;
  });
}

void modPlotEvent_SetSurface(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_SetSurface", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    const std::int32_t value = Value(e, line.Arg1);
    std::uint8_t& cell = Grass_Map.at(x, y, z);
    // CByte narrows the 32-bit value to the byte the surface map holds.
    cell = CByte(value);
    // The background is rebuilt after the write so it can reflect the new value, and only then is
    // the cell sent.
    modWorld_Update_Background(x, y, z);
    modWorld_Send_Update(x, y, z, 0);
  });
}

void modPlotEvent_MiningReveal(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_MiningReveal", [&] {
    // kWholeTable searches every slot, unlike DAMAGE, which searches the character slots only; an
    // unknown UUID does nothing.
    const std::int16_t slot = Script_Player_Slot(Value(e, ScriptLines(l).Arg1), kWholeTable);
    if (slot == 0) return;
    modWorld_Ore_Reveal(Player.at(slot).ConnectionIndex);
  });
}

void modPlotEvent_Animation(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_Animation", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    // The animation number is the line's compile-time Value; only the position is evaluated.
    modMisc_Send_Animation(CInt16(line.Value), x, y, z, 0);
  });
}

std::int16_t modPlotEvent_AreaEffect_Helper(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t kind,
                                            std::int16_t amount, std::int16_t animation) {
  return Guard<std::int16_t>("modPlotEvent_AreaEffect_Helper", 0, [&]() -> std::int16_t {
    const std::int16_t slot = Struck_Slot(x, y, z);
    if (slot == 0) return 0;
    PlayerRecord& p = Player.at(slot);
    switch (kind) {
      case 1:
        // Add16, then clamp: Blind 12 plus 5 gives 17, which is stored as 15, and a negative
        // amount can lower Blind to 0 but not below.
        p.Blind = static_cast<std::int16_t>(std::clamp<int>(Add16(p.Blind, amount), 0, kMostBlindOrIce));
        break;
      case 2:
        p.Ice = static_cast<std::int16_t>(std::clamp<int>(Add16(p.Ice, amount), 0, kMostBlindOrIce));
        break;
      // Only undead kinds are affected. A draw above the Undead value flags the monster for
      // removal, so a higher Undead value makes removal less likely. A kind that is not undead
      // returns 0 and is neither counted nor animated.
      case 3: {
        const std::int16_t undead = MonsterDefs.at(p.MonsterNo).Undead;
        if (undead == 0) return 0;
        const float draw = static_cast<float>(platform::Rnd()) * 100.0f;
        if (draw > undead) Monsters.at(p.MonsterIndex).RemoveFlag = -1;
        break;
      }
      case 4:
        // Poison is capped by the MAXPOISON setting rather than by 15.
        p.Poison = static_cast<std::int16_t>(std::clamp<int>(Add16(p.Poison, amount), 0, Settings.MAXPOISON));
        break;
      case 5: {
        const int magnitude = std::abs(static_cast<int>(amount));
        // The penalty becomes |amount| when that exceeds the current penalty, and otherwise drops
        // by one: a penalty of 4 with amount -6 becomes 6, and with amount 2 becomes 3.
        const std::uint8_t penalty = p.SkillPenalty < magnitude ? CByte(magnitude) : CByte(p.SkillPenalty - 1);
        p.SkillPenalty = penalty;
        // For example, a time of 240 becomes 255.
        p.SkillPenaltyTime = static_cast<std::uint8_t>(std::min(255, p.SkillPenaltyTime + kPenaltyTime));
        break;
      }
      default:
        break;
    }
    // Every struck cell plays the animation; an unknown kind still counts as struck.
    modMisc_Send_Animation(animation, x, y, z, 0);
    return -1;
  });
}

std::int16_t modPlotEvent_Damage_Helper(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t least,
                                        std::int16_t greatest, std::int16_t type, std::int16_t animation,
                                        std::int32_t& xp, std::int32_t, std::int16_t attacker) {
  return Guard<std::int16_t>("modPlotEvent_Damage_Helper", 0, [&]() -> std::int16_t {
    const std::int16_t slot = Struck_Slot(x, y, z);
    if (slot == 0) return 0;
    // For example, least 5, greatest 15 and a draw of 0.5 give a roll of 10.0.
    const float roll = static_cast<float>(platform::Rnd()) * static_cast<float>(greatest - least) + least;
    // The armour level for this damage type is taken off the rolled damage.
    const std::int16_t damage = Sub16(CInt16(roll), modPlayer_Armor_Level(slot, type));
    // A non-zero answer is treated as a kill, and the slot's Resurrect event is queued with no
    // connection.
    if (modPlayer_Reduce_Life(slot, damage, 0, 0) != 0) {
      modEvent_Add_Event(Resurrect, GetTime() + kRemovalDelay, NoConnection, slot, 0, 0, 0, 0);
    } else if (attacker >= 1) {
      PlayerRecord& p = Player.at(slot);
      // A monster that is already chasing keeps its target; otherwise it turns on the attacker's
      // character for MONSTERCHASE ticks.
      if (p.ChaseCounter < 1) {
        p.Target = ClientAt(attacker).PlayerIndex;
        p.ChaseCounter = Settings.MONSTERCHASE;
      }
    }
    const PlayerRecord& p = Player.at(slot);
    // Kills and survivors both add experience: level 3 and damage 7 add 21.
    xp = Add32(xp, Mul16(p.Level, damage));
    if (attacker >= 1) {
      Send_Text(attacker,
                "You " + modItem_Damage_Type_Attack(type, damage) + " " + p.Name.Trimmed() + " for " +
                    std::to_string(damage) + " " + modItem_Damage_Type_Name(type) + " damage",
                kTextGreen);
    }
    modMisc_Send_Animation(animation, x, y, z, 0);
    return -1;
  });
}

void modPlotEvent_AreaEffect(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_AreaEffect", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t most = Value16(e, line.Arg1);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    // The radius comes from Arg15 and the most from Arg1; every strike stays on the line's z.
    const std::int16_t radius = Value16(e, line.Arg15);
    const std::int16_t kind = Value16(e, line.Arg2);
    const std::int16_t amount = Value16(e, line.Arg3);
    const std::int16_t animation = Value16(e, line.Arg4);
    Ring_Walk(most, x, y, radius, [&](std::int16_t cx, std::int16_t cy) {
      return modPlotEvent_AreaEffect_Helper(cx, cy, z, kind, amount, animation) != 0;
    });
  });
}

void modPlotEvent_Damage(std::int16_t e, std::int32_t l) {
  Guard("modPlotEvent_Damage", [&] {
    const ScriptLine line = ScriptLines(l);
    const std::int16_t most = Value16(e, line.Arg1);
    const std::int16_t x = Value16(e, line.Arg9);
    const std::int16_t y = Value16(e, line.Arg10);
    const std::int16_t z = Value16(e, line.Arg11);
    const std::int16_t radius = Value16(e, line.Arg15);
    const std::int16_t least = Value16(e, line.Arg2);
    const std::int16_t greatest = Value16(e, line.Arg3);
    const std::int16_t type = Value16(e, line.Arg4);
    const std::int16_t animation = Value16(e, line.Arg5);
    const std::int32_t uuid = Value(e, line.Arg6);
    // Only slots 1 to 99 are searched. An unknown UUID leaves attacker at 0, so strikes still land
    // but with no chase, text or experience.
    const std::int16_t by = Script_Player_Slot(uuid, kCharacterSlots);
    const std::int16_t attacker = by != 0 ? Player.at(by).ConnectionIndex : 0;
    std::int32_t xp = 0;
    Ring_Walk(most, x, y, radius, [&](std::int16_t cx, std::int16_t cy) {
      return modPlotEvent_Damage_Helper(cx, cy, z, least, greatest, type, animation, xp, uuid, attacker) != 0;
    });
    // Experience is granted once for the whole walk, and only to a connected attacker.
    if (xp < 1 || attacker < 1) return;
    // The attacker's slot is read back from its connection.
    const std::int16_t slot = ClientAt(attacker).PlayerIndex;
    modPlayer_Raise_Exp(slot, xp);
    modPlayer_Send_Stats(slot);
    // The sum as the strikes made it, before the experience rules scale it.
    Send_V_Text(attacker, "You have gained " + std::to_string(xp) + " XP!", kTextCream, 0);
  });
}
