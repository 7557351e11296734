/*
 * Springs a trap for a victim. modItem_Trap_Effect finds the item (from the victim's cell when
 * Item is 0) and skips untamed, unconnected monsters unless TRAPSHURTMONSTERS is set. It then
 * calls Spring, which switches on the definition's TrapEffect to one helper or inline case per
 * effect: monster spawns, damage, warps with their restrictions, triggers, spells on skills or
 * status, refills of life, stamina or mana, item spawns and transforms, attunement, texts, the
 * history log and explosions. When StepOn is set and the trap went off, non-administrators also
 * turn the trap into its StepOnID.
 */
#include "items/map/trap_effects.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/armor_level.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/item_pool.h"
#include "items/item_texts.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "items/map/map_items.h"
#include "items/map/step_on_check.h"
#include "magic/warps.h"
#include "moderation/history.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "platform/random.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skills_send.h"
#include "world/explosions.h"
#include "world/view/effect_broadcasts.h"
#include "world/world_state_send.h"

namespace {

// The values of a definition's TrapEffect, numbered from 1 in this order up to TrapExplode at 17;
// 0 and unknown values spring nothing.
enum TrapCode : std::int16_t {
  TrapMonster = 1,
  TrapDamage,
  TrapWarp,
  TrapTrigger,
  TrapHero,
  TrapNova,
  TrapIce,
  TrapBlind,
  TrapHeal,
  TrapRevive,
  TrapItemSpawn,
  TrapItemTransform,
  TrapAttune,
  TrapText,
  TrapMana,
  TrapHistory,
  TrapExplode,
};

constexpr std::int32_t kRefusalColor = 6;
constexpr std::int32_t kDamageColor = 3;
constexpr std::int32_t kAttuneColor = 7;
constexpr std::int32_t kSpellColor = 11;
constexpr std::int32_t kDungeonColor = 14;
constexpr std::int32_t kWritingColor = 17;
// Data8 values that mark apartment warps and dungeon warps.
constexpr std::int32_t kApartmentWarp = 100;
constexpr std::int32_t kDungeonWarp = 400;

void Tell(const PlayerRecord& victim, const std::string& text, std::int32_t color) {
  Send_V_Text(victim.ConnectionIndex, text, color, 0);
}

void Animate(const PlayerRecord& victim, std::int16_t animation) {
  modMisc_Send_Animation(animation, victim.Xpos, victim.Ypos, victim.Zpos, 0);
}

// A base amount and up to as much again.
double Spread(std::int32_t base) { return platform::Rnd() * base + base; }

void Queue_Fast_Process(std::int32_t index) {
  const float due = ItemDefOrBlank(Items.at(index).ItemID).FastProcess;
  // The negated test also turns away a NaN, as well as 0 and negative values.
  if (!(due > 0)) return;
  modEvent_Add_Event(Item_Fast_Process, GetTime() + due, 0, 0, 0, 0, 0, index);
  // The flag records that a fast-process event is pending for this item.
  Items.at(index).FastEventQueued = -1;
}

void Monster_Trap(std::int16_t victim, const ItemRecord& trap) {
  const PlayerRecord& p = PlayerAt(victim);
  // Administrators are only told what would spawn: Data2 monsters of kind Data1.
  if (p.Admin != 0) {
    Tell(p,
         "Monster spawn trap! " + std::to_string(trap.Data2) + " " + MonsterDefs.at(trap.Data1).Name.Trimmed(),
         kRefusalColor);
    return;
  }
  // A Data2 of 0 or less spawns nothing but still sends the text.
  for (int k = 0; k < trap.Data2; ++k) modMonster_Add(trap.Data1, p.Xpos, p.Ypos, p.Zpos);
  Tell(p, "You have stepped on a monster spawn trap!", kRefusalColor);
}

void Damage_Trap(std::int16_t victim, const ItemRecord& trap, const ItemDef& def) {
  const std::int32_t left = Sub32(trap.Data1, modPlayer_Armor_Level(victim, def.WeaponDamageType));
  // E.g. Data1 20 against armour 5 deals 15; armour 25 leaves -5, which becomes 1; armour 20 deals
  // 0 and still sends the text.
  const std::int16_t damage = left < 0 ? std::int16_t{1} : CInt16(left);
  const PlayerRecord& p = PlayerAt(victim);
  Animate(p, 1);
  Tell(p,
       "A trap " + modItem_Damage_Type_Attack(def.WeaponDamageType, damage) + " you for " + std::to_string(damage) +
           " LIFE!",
       kDamageColor);
  // A trap that kills must book the death like any other killer would.
  modPlayer_Reduce_Life(victim, damage, -1, 0);
  modPlayer_Send_Stats(victim);
}

void Warp_Trap(std::int16_t victim, const ItemRecord& trap, const ItemDef& def, std::int16_t portalTest) {
  PlayerRecord& p = PlayerAt(victim);
  const bool admin = p.Admin != 0;
  // The destination is Data1, Data2 on level Data6; an apartment warp may replace it below.
  std::int16_t x = trap.Data1, y = trap.Data2, level = trap.Data6;
  // An off-map target or a level other than 0 or 1 fails without any text.
  bool failed = x < 1 || y < 1 || x > Settings.MAPSIZE || y > Settings.MAPSIZE || (level != 0 && level != 1);
  // A range of 0..0 skips the level test, and administrators skip it too.
  if (!admin && (trap.Data3 != 0 || trap.Data4 != 0) && !Item_Level_Range_Passes(p, trap.Data3, trap.Data4)) {
    failed = true;
    Tell(p, "Warp failed. Level restricted from " + Item_Level_Range_Text(trap.Data3, trap.Data4), kRefusalColor);
  }
  // A nonzero Data5 admits only the character with that UUID.
  if (!admin && trap.Data5 != 0 && trap.Data5 != p.UUID) {
    failed = true;
    Tell(p, "Warp failed. Player restricted", kRefusalColor);
  }
  // A Data7 of -1 admits only characters with perks.
  if (!admin && trap.Data7 == -1 && p.Perks == 0) {
    failed = true;
    Tell(p, "Warp failed. You must have perks to use this warp.", kRefusalColor);
  }
  // Apartment warps apply to administrators too: the victim goes to his own apartment when his
  // Apartment equals Data1.
  if (trap.Data8 == kApartmentWarp) {
    if (p.AptXpos == 0) {
      failed = true;
      Tell(p, "Warp failed. You must have an apartment to use this warp.", kRefusalColor);
    } else if (p.Apartment == trap.Data1) {
      x = p.AptXpos;
      y = p.AptYpos;
      level = p.AptZpos;
    } else {
      failed = true;
      Tell(p, "Warp failed. You do not have an apartment on this warp.", kRefusalColor);
    }
  }
  // Under Tribunal rules an unapproved warp works only with PortalTest set.
  if (portalTest == 0 && Settings.TRIBUNALRULES != 0 && trap.Unapproved != 0) {
    failed = true;
    Tell(p, "Warp failed. Not yet approved by the Tribunal. Type /portal to test.", kRefusalColor);
  }
  // Every check has run before this point and each sends its own text, so one step can produce
  // several refusals.
  if (failed) return;
  // Only a warp actually granted completes its dungeon level; marking it on
  // a refusal would open the next level's warps to whoever was turned away.
  if (trap.Data8 == kDungeonWarp && trap.Data9 > 0) {
    // Data9 is the index of the completed level in DungeonLevels.
    p.DungeonLevels.at(trap.Data9) = 1;
    Tell(p, "You have completed dungeon level " + std::to_string(trap.Data9), kDungeonColor);
  }
  // The text is sent only when the warp reports success.
  if (modMagic_Do_Warp(victim, x, y, level, 0, -1, -1, 0)) {
    Tell(p, "A " + def.Name.Trimmed() + " has warped you!", kRefusalColor);
  }
  // For non-administrators, each warp with a Data8 flips Active between 0 and -1.
  if (!admin && trap.Data8 != 0) p.Active = p.Active == 0 ? std::int16_t{-1} : std::int16_t{0};
}

void Trigger_Trap(const PlayerRecord& p, std::int32_t trapIndex) {
  const std::int16_t t = Items.at(trapIndex).TriggerID;
  // A TriggerID below 1 links the trap to no other item.
  if (t < 1) return;
  // The whole pool is scanned, and every other item in use that shares the TriggerID is changed.
  for (std::int32_t j = Items.Lower(); j <= Items.Upper(); ++j) {
    ItemRecord& item = Items.at(j);
    if (j == trapIndex || item.ItemID == 0 || item.TriggerID != t) continue;
    const std::int16_t next = ItemDefOrBlank(item.ItemID).TriggerID;
    // The new kind is the definition's TriggerID, else Data1, else the kind stays; either way
    // DegradeCount is reset and the item announced.
    if (next > 0) {
      item.ItemID = next;
    } else if (item.Data1 > 0) {
      item.ItemID = item.Data1;
    }
    item.DegradeCount = 0;
    modItem_Announce_Item(j, item.Xpos, item.Ypos, item.Zpos, -1, 0);
  }
  // The victim is told even when no item matched.
  Tell(p, "You stepped on a trigger!", kRefusalColor);
}

// HEAL, REVIVE and MANA: a spread of the base amount, never past the maximum.
void Fill_Pool(std::int16_t victim, std::int16_t& current, std::int16_t maximum, std::int32_t base,
               std::int16_t animation, const std::string& before, const std::string& after) {
  // E.g. base 10 and a roll of 0.5 give 15; with Life 45 of 50, the amount is cut to 5, so the
  // pool never passes its maximum.
  std::int16_t amount = CInt16(Spread(base));
  if (current + amount > maximum) amount = Sub16(maximum, current);
  current = Add16(current, amount);
  const PlayerRecord& p = PlayerAt(victim);
  Animate(p, animation);
  modPlayer_Send_Stats(victim);
  Tell(p, before + std::to_string(amount) + after, kSpellColor);
}

void Item_Spawn_Trap(const PlayerRecord& p, std::int32_t trapIndex) {
  // A Data2 of 0 is written back on the trap as 1, so at least one item spawns.
  if (Items.at(trapIndex).Data2 == 0) Items.at(trapIndex).Data2 = 1;
  const std::int16_t itemID = Items.at(trapIndex).Data1;
  const std::int16_t count = Items.at(trapIndex).Data2;
  for (int k = 0; k < count; ++k) {
    const std::int32_t placed = modItem_Place_Item(itemID, p.Xpos, p.Ypos, p.Zpos, 1, 0, 1, -1);
    // A placement that returns 0 placed nothing and gets no event.
    if (placed != 0) Queue_Fast_Process(placed);
  }
  Tell(p, "A trap has spawned " + ItemDefOrBlank(itemID).Name.Trimmed(), kRefusalColor);
}

// False when the trap changed and so takes no step-on change.
bool Item_Transform_Trap(std::int32_t trapIndex) {
  ItemRecord& trap = Items.at(trapIndex);
  // A Data1 of 0 changes nothing, and the trap still counts as sprung.
  if (trap.Data1 == 0) return true;
  trap.ItemID = trap.Data1;
  modItem_Announce_Item(trapIndex, trap.Xpos, trap.Ypos, trap.Zpos, -1, 0);
  Queue_Fast_Process(trapIndex);
  // Returning false keeps the step-on change from replacing the kind just set.
  return false;
}

void Explode_Trap(const PlayerRecord& p, std::int32_t trapIndex, const ItemDef& def) {
  ItemRecord& trap = Items.at(trapIndex);
  // Administrators are only told the strength, and nothing explodes.
  if (p.Admin != 0) {
    Tell(p, "Explode Trap = " + std::to_string(trap.Data1), kRefusalColor);
    return;
  }
  // A Data1 of 0 takes the definition's Data1 and keeps it on the trap.
  if (trap.Data1 == 0) trap.Data1 = def.Data1;
  // The blast is centred on the trap's cell and carries the trap's CreatorUUID.
  modMisc_Explode(trap.Xpos, trap.Ypos, trap.Zpos, trap.Data1, 0, 0, trap.CreatorUUID);
}

// True when the trap went off.
bool Spring(std::int16_t victim, std::int32_t trapIndex, std::int16_t portalTest) {
  // The definition is copied: a trap that changes or spawns must not see it move.
  const ItemDef def = ItemDefOrBlank(Items.at(trapIndex).ItemID);
  const ItemRecord& trap = Items.at(trapIndex);
  PlayerRecord& p = PlayerAt(victim);
  switch (def.TrapEffect) {
    case TrapMonster:
      Monster_Trap(victim, trap);
      return true;
    case TrapDamage:
      Damage_Trap(victim, trap, def);
      return true;
    case TrapWarp:
      Warp_Trap(victim, trap, def, portalTest);
      return true;
    case TrapTrigger:
      Trigger_Trap(p, trapIndex);
      return true;
    case TrapHero:
      Animate(p, 13);
      // E.g. Data1 10 and a roll of 0.5 give a bonus of 15; the time is spread from 10 in the same
      // way.
      p.SkillBonus = CByte(Spread(trap.Data1));
      p.SkillBonusTime = CByte(Spread(10));
      modPlayer_Send_Skills(victim);
      Tell(p, "A trap has cast HERO on you!", kSpellColor);
      return true;
    case TrapNova:
      Animate(p, 11);
      p.SkillPenalty = CByte(Spread(trap.Data1));
      p.SkillPenaltyTime = CByte(Spread(10));
      // NOVA trains magic defence by 50 experience, while ICE and BLIND train it by 40.
      modPlayer_Raise_Skill_Exp(victim, SkillMagicDefense, 50, 0);
      modPlayer_Send_Skills(victim);
      Tell(p, "A trap has cast NOVA on you!", kSpellColor);
      return true;
    case TrapIce:
      Animate(p, 10);
      p.Ice = Add16(p.Ice, trap.Data1);
      modPlayer_Raise_Skill_Exp(victim, SkillMagicDefense, 40, 0);
      Tell(p, "A trap has cast ICE on you!", kSpellColor);
      return true;
    case TrapBlind:
      Animate(p, 17);
      // Administrators see the animation and get the text, but are not blinded.
      if (p.Admin == 0) {
        p.Blind = Add16(p.Blind, trap.Data1);
        modPlayer_Raise_Skill_Exp(victim, SkillMagicDefense, 40, 0);
        modWorld_Send_World_State(victim);
      }
      Tell(p, "A trap has cast BLIND on you!", kSpellColor);
      return true;
    case TrapHeal:
      Fill_Pool(victim, p.Life, p.MaxLife, trap.Data1, 5, "A trap has cast HEAL on you for ", " LIFE!");
      return true;
    case TrapRevive:
      Fill_Pool(victim, p.Stamina, p.MaxStamina, trap.Data1, 6, "A trap has cast REVIVE on you for ", " STAMINA!");
      return true;
    case TrapMana:
      Fill_Pool(victim, p.Mana, p.MaxMana, trap.Data1, 12, "A trap has cast MANA INFUSE on you for ", " MANA!");
      return true;
    case TrapItemSpawn:
      Item_Spawn_Trap(p, trapIndex);
      return true;
    case TrapItemTransform:
      return Item_Transform_Trap(trapIndex);
    case TrapAttune:
      p.ResXpos = p.Xpos;
      p.ResYpos = p.Ypos;
      p.ResZpos = p.Zpos;
      Animate(p, 7);
      Tell(p, "A trap has ATTUNED you to this spot!", kAttuneColor);
      return true;
    case TrapText:
      // A TextIndex of 0 means the trap has no writing, so nothing is sent.
      if (trap.TextIndex != 0) Tell(p, ItemTexts.at(trap.TextIndex).Text.Trimmed(), kWritingColor);
      return true;
    case TrapHistory:
      modHistory_Log("TRAP LOG : " + p.Name.Trimmed(), p.Xpos, p.Ypos, p.Zpos);
      return true;
    case TrapExplode:
      Explode_Trap(p, trapIndex, def);
      return true;
    // An unknown effect springs nothing, so no step-on change follows.
    default:
      return false;
  }
}

}  // namespace

void modItem_Trap_Effect(std::int16_t victim, std::int32_t& Item, std::int16_t StepOn, std::int16_t PortalTest) {
  Guard("modItem_Trap_Effect", [&] {
    const PlayerRecord& p = PlayerAt(victim);
    if (Item == 0) {
      // The item found on the cell is written back into the caller's Item.
      Item = MapItems.at(p.Xpos, p.Ypos, p.Zpos);
      if (Item == 0) return;
    }
    // Monsters with no connection and no tame owner are spared unless TRAPSHURTMONSTERS is set.
    if (Settings.TRAPSHURTMONSTERS == 0 && p.ConnectionIndex == NoConnection && p.TameOwnerIndex == 0) return;
    const bool sprung = Spring(victim, Item, PortalTest);
    // Without StepOn, or after a trap that did not go off, or for an administrator, the trap keeps
    // its kind.
    if (StepOn == 0 || !sprung || PlayerAt(victim).Admin != 0) return;
    ItemRecord& trap = Items.at(Item);
    // The next kind is read from the trap's current ItemID.
    const std::int16_t next = ItemDefOrBlank(trap.ItemID).StepOnID;
    if (next == 0) return;
    trap.ItemID = next;
    modItem_Announce_Item(Item, trap.Xpos, trap.Ypos, trap.Zpos, -1, 0);
  });
}
