// Casting a spell on request of the client: every check in its fixed order,
// the skill roll, resistance and refraction of a hostile spell, the effects,
// then experience and payment, and the outlaw count last. Every refusal
// before the roll leaves the caster as he was.
#include <string>

#include "accounts/admin/account_admin.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "combat/attack_permission.h"
#include "combat/kill_accounting.h"
#include "core/connections/client_record.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "guilds/land_plots.h"
#include "guilds/land_rights.h"
#include "items/carried/equipment_wear.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "magic/magic_defs.h"
#include "magic/runes.h"
#include "magic/spell_effects.h"
#include "magic/spell_requests.h"
#include "magic/wands.h"
#include "moderation/history.h"
#include "monsters/monster_defs.h"
#include "npcs/tames.h"
#include "npcs/taming.h"
#include "platform/random.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "protocol/messages/magic_messages.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/sight_line.h"
#include "world/world_maps.h"

namespace {

// The highest spell number the request may name. Any other number raises out of range in May_Cast,
// which Guard logs.
constexpr int kKnownSpellsLast = 300;
// A negative position marks a carried item, so In_Reach's v.x > 0 test skips the range, land and
// sight checks for it.
constexpr std::int16_t kCarriedPosition = -9999;
// The distance used when caster and target are on different levels, so only a Range of at least
// 32000 reaches across levels.
constexpr std::int16_t kAcrossLevels = 32000;
// Played at the target when it resists and at the caster when the spell fizzles.
constexpr std::int16_t kResistAnimation = 19;
// Land_Owner_Map is indexed by coordinate divided by 20. For example, x=45 and y=19 read parcel
// (2, 0).
constexpr int kParcelSize = 20;

// A cast that goes on: what the checks settled for the roll and the payment.
struct Cast {
  std::int16_t connection = 0;
  // Set by May_Cast. Every later step runs only after May_Cast has returned true, so it is never
  // null there.
  const SpellDef* def = nullptr;
  CastValues values;
  // Set by In_Reach only when v.x > 0. Resisted weakens the roll by it, so a self or carried-item
  // target keeps 0.
  std::int16_t distance = 0;
  // Set by Can_Pay. On a fizzle, Cast_Spell halves it before paying.
  std::int16_t cost = 0;
};

void Tell(std::int16_t connection, const std::string& text, std::int32_t colour) {
  Send_V_Text(connection, text, colour, 0);
}

bool Trained(const PlayerRecord& p, std::int16_t skill) { return p.Skill.at(skill).Trained != 0; }

// Rounds half to even. For example, Half(5) is 2 (2.5) and Half(7) is 4 (3.5).
std::int16_t Half(double value) { return CInt16(RoundHalfEven(value / 2)); }

// Tenth of the distance from the caster to the memorized spot, rounded half-even. For example, 125
// gives 12. It serves as the difficulty of warp spells.
std::int16_t Distance_Tenth(const PlayerRecord& p) {
  return CInt16(RoundHalfEven(modMisc_Dist(p.Xpos, p.Ypos, p.MemXpos, p.MemYpos) / 10.0));
}

bool No_Warp_At(std::int16_t x, std::int16_t y) {
  return Land_Owner_Map.at(x / kParcelSize, y / kParcelSize).NoWarp != 0;
}

// Who casts and what: false after a refusal.
bool May_Cast(Cast& c, const clsPktCast& request) {
  CastValues& v = c.values;
  const PlayerRecord& p = PlayerAt(v.caster);
  // Admins, the dead, the starving and the passed-out are refused without any message.
  if (p.Admin != 0 || p.Life < 1 || p.Food < 1 || p.PassedOut > 0) return false;
  v.spell = request.SpellID();
  // A number the known-spell flags do not cover is no request at all.
  if (v.spell < 1 || v.spell > kKnownSpellsLast) RaiseError(ErrorKind::SubscriptOutOfRange);
  const SpellDef& def = SpellDefs.at(v.spell);
  c.def = &def;
  if (def.Defined == 0) return Tell(c.connection, "That spell does not exist", 6), false;
  if (def.DeityOnly != 0 && p.Deity == 0) return Tell(c.connection, "This is a Deity only spell", 6), false;
  if (def.SpecialFeature != 0 && Settings.SPECIALFEATURES == 0) {
    return Tell(c.connection, "This spell is disabled for this world", 6), false;
  }
  if (def.Perk != 0 && p.Perks == 0) return modMisc_Negative_Perk_Msg(c.connection, "Cannot cast spell."), false;
  if (def.ActivePlayersOnly != 0 && p.Active == 0) {
    return Tell(c.connection, "Only active players out of the newbie area can cast this spell.", 6), false;
  }
  if (!Trained(p, def.Skill)) {
    return Tell(c.connection,
                "You need " + TrimBlanks(SkillDefs.at(def.Skill).Name) + " trained in order to cast this spell.", 6),
           false;
  }
  if (p.KnownSpells.at(v.spell) == 0) return Tell(c.connection, "You do not know that spell.", 6), false;
  // LastCastTime is set only in the mana branch of the payment, so a deity under deity rules is
  // never held back here.
  if (GetTime() < p.LastCastTime) {
    // Most of the requests a fast clicker sends are dropped without a word.
    if (platform::Rnd() > 0.75) Tell(c.connection, "Casting too fast!", 7);
    return false;
  }
  if (p.InWater != 0) return Tell(c.connection, "You can NOT cast in water.", 7), false;
  if (!modMagic_Wand_Ready(v.caster)) return Tell(c.connection, "You must have a wand readied", 6), false;
  // The rune check comes last, so a caster only hears about lacking runes after passing every
  // other test.
  return modMagic_Check_Runes(v.caster, v.spell, request.Rune1(), request.Rune2(), request.Rune3(), request.Rune4(),
                              request.Rune5());
}

// A nonzero map index wins over the carried slot. Carried slots run 1 to 50. A carried item leaves
// v.mapItem at 0.
bool Item_Target(Cast& c, const clsPktCast& request) {
  CastValues& v = c.values;
  const SpellDef& def = *c.def;
  const PlayerRecord& p = PlayerAt(v.caster);
  const std::int64_t index = request.MapiIndex();
  std::int16_t item = 0;
  if (index != 0) {
    if (index < 0 || index > Items.Upper()) return Tell(c.connection, "Invalid item", 6), false;
    const ItemRecord& it = Items.at(static_cast<int>(index));
    if (it.ItemID == 0) return Tell(c.connection, "Item does not exist", 6), false;
    v.mapItem = static_cast<std::int32_t>(index);
    v.x = it.Xpos;
    v.y = it.Ypos;
    v.z = it.Zpos;
    item = it.ItemID;
  } else if (request.CarryiIndex() >= 1 && request.CarryiIndex() <= 50) {
    v.carrySlot = request.CarryiIndex();
    item = p.Inventory.at(v.carrySlot).ItemID;
    if (item == 0) return Tell(c.connection, "Item does not exist", 6), false;
    v.x = v.y = v.z = kCarriedPosition;
  } else {
    return Tell(c.connection, "Invalid item", 6), false;
  }
  if (def.Improve != 0) {
    const std::int16_t cls = ItemDefs.at(item).Class;
    if (cls != ItemClassWeapon && cls != ItemClassArmor && cls != ItemClassShield) {
      return Tell(c.connection, "You may only IMPROVE weapons", 6), false;
    }
  }
  if (def.TransformFrom != 0 && item != def.TransformFrom) {
    return Tell(c.connection, "You may only cast this spell on " + ItemDefs.at(def.TransformFrom).Name.Trimmed(), 6),
           false;
  }
  // Golem and lock spells work on map items only: a carried item meets the
  // empty pool entry 0.
  const ItemRecord& onMap = Items.at(v.mapItem);
  // The golem list is scanned up to 101 entries. The first zero entry ends it with a refusal, and
  // a match sets the difficulty from the same entry. If all entries are nonzero and none matches,
  // the loop ends with no refusal and the difficulty is unchanged.
  if (def.HasGolem != 0) {
    for (int e = 0; e <= 100; ++e) {
      const std::int16_t golemItem = def.GolemItem[e];
      if (golemItem == 0) return Tell(c.connection, "You may not cast this spell on this item.", 6), false;
      if (golemItem != onMap.ItemID) continue;
      v.difficulty = def.GolemSkill[e];
      break;
    }
    // The tame limit is tested only after the item has passed the golem list.
    if (modTame_Count(p.UUID) >= Settings.MAXTAMECOUNT) {
      return Tell(c.connection,
                  "Spell failed. You have the MAX allowed tames/golems of " + std::to_string(Settings.MAXTAMECOUNT), 6),
             false;
    }
  }
  if (def.Lock != 0) {
    if (ItemDefs.at(onMap.ItemID).Lockable == 0) return Tell(c.connection, "The target item is not lockable.", 6), false;
    if (onMap.Data1 == 0 && onMap.Data2 == 0 && onMap.Data3 == 0 && onMap.Data4 == 0) {
      return Tell(c.connection, "The keycode for this lock is not set.", 6), false;
    }
    if (onMap.Data5 != 0) {
      return Tell(c.connection, "This lock is a quest lock and cannot be affected by this spell.", 6), false;
    }
    // The difficulty grows with the leading keycode fields that are set. Data1 and Data2 give 50,
    // adding Data3 gives 100, and adding Data4 gives 150. With Data1 or Data2 zero, the difficulty
    // stays as it was.
    const bool two = onMap.Data1 != 0 && onMap.Data2 != 0;
    const bool three = two && onMap.Data3 != 0;
    if (three && onMap.Data4 != 0) v.difficulty = 150;
    else if (three) v.difficulty = 100;
    else if (two) v.difficulty = 50;
  }
  return true;
}

bool Other_Target(Cast& c, const clsPktCast& request) {
  CastValues& v = c.values;
  const SpellDef& def = *c.def;
  const std::int16_t t = request.pIndex();
  if (t < 1 || t > Player.Upper()) return Tell(c.connection, "Invalid player", 6), false;
  const PlayerRecord& target = PlayerAt(t);
  if (target.InUse == 0) return Tell(c.connection, "Player does not exist", 6), false;
  if (t == v.caster) return Tell(c.connection, "You may NOT cast Other spells on yourself.", 6), false;
  const PlayerRecord& p = PlayerAt(v.caster);
  // A non-hostile spell needs the consent of a connected target, and both sides are told when it
  // is refused. A target with no connection never blocks.
  if (def.AllowDefend == 0 && target.ConnectionIndex != NoConnection && target.AllowMagic == 0) {
    Tell(c.connection, "This player has forbidden spells to be cast on them.", 6);
    Tell(target.ConnectionIndex,
         p.Name.Trimmed() + " attempted to cast " + def.Name.Raw() +
             " on you but was forbidden. Use /allowmagic to toggle this choice.",
         6);
    return false;
  }
  // A hostile spell needs attack permission. Nothing is said from here when it is refused.
  if (def.AllowDefend != 0 && !modPlayer_Attack_OK(v.caster, t)) return false;
  v.target = t;
  v.x = target.Xpos;
  v.y = target.Ypos;
  v.z = target.Zpos;
  return true;
}

// What the spell is cast on, by its target kind: false after a refusal.
bool Choose_Target(Cast& c, const clsPktCast& request) {
  CastValues& v = c.values;
  const SpellDef& def = *c.def;
  const PlayerRecord& p = PlayerAt(v.caster);
  switch (def.Target) {
    case SpellTargetItem: return Item_Target(c, request);
    case SpellTargetOther: return Other_Target(c, request);
    case SpellTargetSelf:
      v.target = v.caster;
      // The warp's difficulty grows with the distance to the memorized spot.
      if (def.Warp != 0) v.difficulty = Distance_Tenth(p);
      return true;
    case SpellTargetSpot:
      v.x = request.Xpos();
      v.y = request.Ypos();
      v.z = request.Zpos();
      // Only a spot that Map_Check accepts is kept.
      if (Map_Check(v.x, v.y, v.z) == 0) return Tell(c.connection, "Invalid spot", 6), false;
      if (def.CreateWarpStone != 0) v.difficulty = Distance_Tenth(p);
      return true;
    default: return true;  // WARD and no target kind: nothing to aim at
  }
}

// Whether the target is within reach: false after a refusal.
bool In_Reach(Cast& c) {
  CastValues& v = c.values;
  const SpellDef& def = *c.def;
  const PlayerRecord& p = PlayerAt(v.caster);
  if (v.target > 0) {
    const PlayerRecord& t = PlayerAt(v.target);
    if (t.Admin != 0) return Tell(c.connection, "You cannot cast on admins.", 6), false;
    if (t.Life < 1) return Tell(c.connection, "Player is dead and cannot be cast on.", 6), false;
  }
  if (v.x > 0) {
    c.distance = p.Zpos != v.z ? kAcrossLevels : modMisc_Dist(p.Xpos, p.Ypos, v.x, v.y);
    if (def.Range < c.distance) return Tell(c.connection, "Out of range", 7), false;
    // On land the caster does not own, the cast is refused unless the spell allows plots and the
    // spot is a plot.
    if (def.NotOnOthersLand != 0 && modMisc_Is_My_Land(v.caster, v.x, v.y, v.z, -1) == 0 &&
        !(def.AllowOnPlot != 0 && modMisc_Is_Land_Plot(v.x, v.y, 0) != 0)) {
      return Tell(c.connection, "You may not cast on someone elses land.", 6), false;
    }
    std::int16_t door = 0;
    // Only the result of the sight test is used here. The door value it fills is not read.
    if (def.LineOfSight != 0 && modMisc_Open_Sight_Line(p.Xpos, p.Ypos, p.Zpos, v.x, v.y, v.z, door) == 0) {
      return Tell(c.connection, "Line of sight blocked", 7), false;
    }
  }
  // The memorize test is made at the caster's parcel, while warp and warp-stone tests are made at
  // the memorized destination's parcel.
  if (def.WarpMemorize != 0 && No_Warp_At(p.Xpos, p.Ypos)) {
    return Tell(c.connection, "This spell is not allowed on this land.", 6), false;
  }
  if ((def.Warp != 0 || def.CreateWarpStone != 0) && No_Warp_At(p.MemXpos, p.MemYpos)) {
    return Tell(c.connection, "This spell is not allowed to the destination land.", 6), false;
  }
  return true;
}

// The cost in mana (or a deity's karma), with mana conversion: false after a refusal.
bool Can_Pay(Cast& c) {
  const std::int16_t caster = c.values.caster;
  const SpellDef& def = *c.def;
  const PlayerRecord& p = PlayerAt(caster);
  c.cost = def.ManaCost;
  if (p.Deity != 0) {
    if (Settings.DEITYRULES != 0 && p.Karma < c.cost) {
      return Tell(c.connection, "This spell requires " + std::to_string(c.cost) + " Karma!!", 7), false;
    }
  } else if (Trained(p, SkillManaConversion)) {
    // A midpoint below 1 or a negative roll would make the cost or the
    // experience meaningless: they are held at 1 and 0.
    std::int16_t mid = Half(static_cast<double>(def.SkillMin) + def.SkillMax);
    if (mid < 1) mid = 1;
    // For example, with SkillMin 20 and SkillMax 60, mid is 40. A roll of 30 gives a ratio of
    // 0.75. With ManaCost 10, half is 5, the cost is 5 + 3.75, rounded to 9, and the experience is
    // 0.75 × 40 = 30. A roll of 50 gives a cost of 5 and experience of 40.
    auto ratio = static_cast<float>(static_cast<double>(modPlayer_Skill_Roll(caster, SkillManaConversion)) / mid);
    if (ratio < 0) ratio = 0;
    const std::int16_t half = Half(c.cost);
    std::int16_t xp = 0;
    if (ratio < 1) {
      c.cost = CInt16(RoundHalfEven(half + static_cast<double>(ratio) * half));
      xp = CInt16(RoundHalfEven(static_cast<double>(ratio) * 4 * def.ManaCost));
    } else {
      c.cost = half;
      xp = Mul16(4, def.ManaCost);
    }
    // Earned even when the mana test below refuses the cast.
    modPlayer_Raise_Skill_Exp(caster, SkillManaConversion, xp, 0);
  }
  if (PlayerAt(caster).Mana < c.cost) {
    return Tell(c.connection, "You need " + std::to_string(c.cost) + " MANA", 7), false;
  }
  return true;
}

// Below SkillMin the roll succeeds 1% of the time; above SkillMax it succeeds 99% of the time. In
// between, the chance rises linearly. For example, with min 20, max 60 and a roll of 50, the
// chance is 0.75.
bool Roll_Succeeds(std::int16_t roll, const SpellDef& def) {
  const double r = platform::Rnd();
  if (roll < def.SkillMin) return r >= 0.99;
  // With no width to the range, a roll at both bounds counts as above it.
  if (roll > def.SkillMax || def.SkillMax == def.SkillMin) return r < 0.99;
  const auto chance = static_cast<float>(static_cast<double>(roll - def.SkillMin) / (def.SkillMax - def.SkillMin));
  return chance > r;
}

// The target's defence against a hostile spell; true when it resisted.
// A refracting target turns the spell on the caster.
bool Resisted(Cast& c, std::int16_t roll) {
  CastValues& v = c.values;
  const std::int16_t caster = v.caster;
  const std::int16_t targetSlot = v.target;
  std::int16_t defence = modPlayer_Skill_Roll(targetSlot, SkillMagicDefense);
  const double recent = GetTime() - 2;
  if (recent < PlayerAt(caster).LastMoveTime) roll = Sub16(roll, 20);
  if (recent < PlayerAt(targetSlot).LastMoveTime) roll = Sub16(roll, 20);
  defence = Sub16(defence, PlayerAt(targetSlot).MobEffect);
  modPlayer_Mob_Effect(targetSlot);
  if (c.distance > 5) roll = Sub16(roll, Mul16(Sub16(c.distance, 5), 5));
  PlayerRecord& t = PlayerAt(targetSlot);
  if (t.Mana <= 0) defence = CInt16(RoundHalfEven(defence * 0.25));
  const bool resisted = defence > roll;
  if (resisted) modMisc_Send_Animation(kResistAnimation, t.Xpos, t.Ypos, t.Zpos, 0);
  t.Mana = t.Mana > 0 ? static_cast<std::int16_t>(t.Mana - 1) : std::int16_t{0};
  t.Target = caster;
  t.ChaseCounter = Settings.MONSTERCHASE;
  // A resisted spell reaches nobody, so there is nothing to refract: the
  // refractor keeps its charge.
  if (!resisted && modItem_Refract(targetSlot)) {
    Tell(c.connection, "Your spell has been refracted!!", 3);
    Tell(t.ConnectionIndex, "You refract a spell from " + PlayerAt(caster).Name.Trimmed(), 7);
    // From here on, the effects, the stats sent and the outlaw count all use the caster as the
    // target.
    v.target = caster;
  }
  return resisted;
}

void Send_Projectile(const Cast& c) {
  const CastValues& v = c.values;
  const PlayerRecord& p = PlayerAt(v.caster);
  std::int16_t x = v.x, y = v.y;
  // A player target is aimed at its current position. A self spell therefore flies to the caster
  // himself.
  if (v.target > 0) {
    x = PlayerAt(v.target).Xpos;
    y = PlayerAt(v.target).Ypos;
  } else if (v.x <= 0) {
    return;  // nothing on the map to fly to
  }
  modMisc_Send_Projectile(c.def->ProjectileAnimation, p.Xpos, p.Ypos, p.Zpos, x, y, 0);
}

void Cast_Spell(std::int16_t connection, const clsPktCast& request) {
  Cast c;
  c.connection = connection;
  CastValues& v = c.values;
  v.caster = Clients.at(connection).PlayerIndex;
  // The checks run in this order and stop at the first refusal. None of them takes mana, karma or
  // wear; only Can_Pay may grant mana conversion experience.
  if (!May_Cast(c, request) || !Choose_Target(c, request) || !In_Reach(c) || !Can_Pay(c)) return;
  const SpellDef& def = *c.def;
  const std::int16_t caster = v.caster;

  // The skill roll is reduced by the difficulty the target settled and by the caster's MobEffect.
  std::int16_t roll = Sub16(Sub16(modPlayer_Skill_Roll(caster, def.Skill), v.difficulty), PlayerAt(caster).MobEffect);
  modPlayer_Mob_Effect(caster);
  bool success = Roll_Succeeds(roll, def);
  std::int16_t factor = 1;
  std::int32_t experience = 0;
  const bool hostile = def.AllowDefend != 0;

  if (success) {
    // Only a successful hostile spell on a player target is tested for resistance.
    const bool resisted = hostile && v.target > 0 && Resisted(c, roll);
    if (def.ProjectileAnimation != 0) Send_Projectile(c);
    std::int32_t total = 0;
    if (resisted) {
      PlayerRecord& me = PlayerAt(caster);
      const PlayerRecord& t = PlayerAt(v.target);
      Tell(connection, t.Name.Trimmed() + " resisted your spell!!!", 7);
      Tell(t.ConnectionIndex, "You resist " + me.Name.Trimmed() + " spell!!!", 7);
      // The defender earns magic defense experience of 10 × the caster's level and general
      // experience of 2 × that level.
      modPlayer_Raise_Skill_Exp(v.target, SkillMagicDefense, Mul16(me.Level, 10), 0);
      modPlayer_Raise_Exp(v.target, Mul32(PlayerAt(caster).Level, 2));
    } else {
      v.wandPower = modMagic_Wand_Power(caster);
      // The total the effects return is added to the success experience below.
      total = modMagic_Run_Effects(v);
      if (v.target > 0) modPlayer_Send_Stats(v.target);
      if (def.LogHistory != 0) {
        const PlayerRecord& me = PlayerAt(caster);
        modHistory_Log(me.Name.Trimmed() + " cast " + def.Name.Trimmed(), me.Xpos, me.Ypos, me.Zpos);
      }
    }
    const std::int32_t earned = Add32(def.SuccessXP, total);
    modPlayer_Raise_Skill_Exp(caster, def.Skill, CInt16(earned), 0);
    // Black magic gives full general experience; other skills give half, rounded half-even. For
    // example, 25 gives 12.
    experience = def.Skill == SkillBlackMagic ? earned : CInt32(RoundHalfEven(earned / 2.0));
  } else {
    // A fizzle halves the cost and doubles the wand and rune wear. For example, a cost of 9
    // becomes 4 (4.5). With difficulty 50 and FailedXP 5, the skill experience is 30 and the
    // general experience is 2.
    factor = 2;
    const PlayerRecord& me = PlayerAt(caster);
    modMisc_Send_Animation(kResistAnimation, me.Xpos, me.Ypos, me.Zpos, 0);
    Tell(connection, "Your spell fizzled.", 7);
    modPlayer_Raise_Skill_Exp(caster, def.Skill, CInt16(RoundHalfEven(v.difficulty / 2.0 + def.FailedXP)), 0);
    experience = CInt32(RoundHalfEven(def.FailedXP / 2.0));
  }
  modPlayer_Raise_Exp(caster, experience);

  std::int16_t cost = c.cost;
  if (factor == 2) cost = Half(cost);
  PlayerRecord& me = PlayerAt(caster);
  // A deity under deity rules pays karma only. The cast time, the reset of death protection and
  // the wand and rune wear all apply only to those who pay mana.
  if (me.Deity != 0 && Settings.DEITYRULES != 0) {
    me.Karma = Sub32(me.Karma, cost);
  } else {
    const std::int16_t left = Sub16(me.Mana, cost);
    // Mana never goes below 0.
    me.Mana = left > 0 ? left : std::int16_t{0};
    me.LastCastTime = GetTime() + def.CastTime;
    me.DeathProtectTime = 0;
    modMagic_Wand_Use(caster, Mul16(def.WandUse, factor));
    modMagic_Rune_Use(caster, request, factor);
  }

  // A hostile spell on a peaceful creature counts even when it fizzled or was resisted.
  if (v.target > 0 && hostile) {
    modTame_Rebel(caster, v.target);
    const PlayerRecord& t = PlayerAt(v.target);
    // A target with no connection whose monster kind is not MonsterTypeMonster makes the caster an
    // outlaw. The message is sent only on the first such count.
    if (t.ConnectionIndex == NoConnection && MonsterDefs.at(t.MonsterNo).Type != MonsterTypeMonster) {
      PlayerRecord& outlaw = PlayerAt(caster);
      if (outlaw.Outlaw == 0) Tell(connection, "You have become an outlaw!!", 4);
      outlaw.Outlaw = Add16(outlaw.Outlaw, 1);
    }
  }
  // The caster's stats are sent after every cast that passed the checks.
  modPlayer_Send_Stats(caster);
}

}  // namespace

// index is the connection index of the request, not a player slot. Guard catches any error the
// checks raise.
void modMagic_Cast(std::int16_t index, const clsPktCast& request) {
  Guard("modMagic_Cast", [&] { Cast_Spell(index, request); });
}
