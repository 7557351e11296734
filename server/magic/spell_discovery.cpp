// A character learns a spell by testing runes in the order of the spell's
// list; the client knows the spells its character learned through one
// description each, sent on entering the world and after every forget request.
#include "magic/spell_discovery.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "magic/magic_defs.h"
#include "magic/spell_requests.h"
#include "magic/wands.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "protocol/messages/magic_messages.h"
#include "world/view/effect_broadcasts.h"

namespace {

// The highest spell number a forget request may name, and the limit of the full listing, which
// also stops at SpellDefs.Upper() when that is lower.
constexpr int kKnownSpellsLast = 300;
// Valid rune codes are 1..kRuneCodeLast. Code k is looked up as RuneItems[k-1] and as RuneBag[k].
constexpr int kRuneCodeLast = 100;
// The cost is charged only after a test reaches a discovery or a fizzle, so refused tests cost
// nothing.
constexpr std::int16_t kTestCost = 5;
// Seconds added to GetTime() to set LastCastTime after every charged test.
constexpr double kTestDelay = 1;
constexpr std::int16_t kDiscoveryAnimation = 7;
constexpr std::int16_t kFizzleAnimation = 19;
constexpr std::int16_t kFizzleExperience = 10;
// Ranges above 250 are sent as this value; for example, a range of 300 is sent as 250.
constexpr std::uint8_t kRangeMost = 250;

void Tell(std::int16_t connection, const std::string& text, std::int32_t colour) {
  Send_V_Text(connection, text, colour, 0);
}

bool Rune_Code(int code) { return code >= 1 && code <= kRuneCodeLast; }

// The rune item a tested code names.
std::int16_t Rune_Item(int code) { return RuneItems.at(static_cast<std::size_t>(code - 1)); }

// The first defined spell whose rune list is exactly these items, position by
// position; 0 when none.
std::int16_t Matching_Spell(const std::int16_t (&items)[5]) {
  // The scan rises from 1, so when two defined spells share a list the lower number wins.
  // Undefined entries are skipped. A four-rune test has items[4] == 0, so it only matches spells
  // whose fifth rune is 0.
  for (int s = 1; s <= SpellDefs.Upper(); ++s) {
    const SpellDef& def = SpellDefs.at(s);
    if (def.Defined == 0) continue;
    bool same = true;
    // Rune is indexed from 1 and items from 0, hence k + 1.
    for (int k = 0; k < 5 && same; ++k) same = def.Rune[k + 1] == items[k];
    if (same) return static_cast<std::int16_t>(s);
  }
  return 0;
}

// The tested spell may be learned; false after the refusal that says why.
bool May_Learn(std::int16_t connection, std::int16_t caster, std::int16_t spell) {
  const PlayerRecord& p = PlayerAt(caster);
  const SpellDef& def = SpellDefs.at(spell);
  // Each refusal here sends its text and returns false through the comma expression.
  if (def.DeityOnly != 0 && p.Deity == 0) return Tell(connection, "This is an Deity only spell", 6), false;
  // A deity's test is logged before the training and known checks, so the log line is written even
  // when one of those checks refuses.
  if (p.Deity != 0) Add_Log("DEITYCAST :: " + p.Name.Trimmed() + " :: " + def.Name.Trimmed());
  if (p.Skill.at(def.Skill).Trained == 0) {
    Tell(connection,
         "You need " + TrimBlanks(SkillDefs.at(def.Skill).Name) + " trained in order to learn this spell.", 6);
    return false;
  }
  // Only the value 1 counts as known, which matches what Discover stores and what the full listing
  // sends.
  if (p.KnownSpells.at(spell) == 1) return Tell(connection, "You already know that spell", 6), false;
  return true;
}

void Discover(std::int16_t connection, std::int16_t caster, std::int16_t spell) {
  const SpellDef& def = SpellDefs.at(spell);
  // The description goes out with found = 1 before the spell is marked known, and the animation
  // plays at the caster's position.
  modMagic_Send_SpellDef(caster, spell, 1);
  const PlayerRecord& p = PlayerAt(caster);
  modMisc_Send_Animation(kDiscoveryAnimation, p.Xpos, p.Ypos, p.Zpos, 0);
  Tell(connection, "You discover the spell: " + def.Name.Trimmed(), 12);
  PlayerAt(caster).KnownSpells.at(spell) = 1;
  modPlayer_Raise_Skill_Exp(caster, def.Skill, CInt16(def.SuccessXP), 0);
  // General experience is half of SuccessXP, rounded half to even: 20 gives 10, 5 gives 2.5 and so
  // 2, and 7 gives 3.5 and so 4.
  modPlayer_Raise_Exp(caster, CInt32(RoundHalfEven(def.SuccessXP / 2.0)));
}

// A test that found nothing to learn still trains the skill it was meant for.
void Fizzle(std::int16_t connection, std::int16_t caster, std::int16_t skill) {
  const PlayerRecord& p = PlayerAt(caster);
  modMisc_Send_Animation(kFizzleAnimation, p.Xpos, p.Ypos, p.Zpos, 0);
  Tell(connection, "Your test fizzled.", 7);
  // A fizzle always gives a fixed 10 skill experience, whatever the spell.
  modPlayer_Raise_Skill_Exp(caster, skill, kFizzleExperience, 0);
}

// The checks run in this order: mana, then cast time, wand, rune codes and rune bag, then (for a
// match) deity, training and known. Every refusal returns before the charge at the end.
void Test_Spell(std::int16_t connection, const clsPktSpellTest& request) {
  const std::int16_t caster = Clients.at(connection).PlayerIndex;
  const PlayerRecord& p = PlayerAt(caster);
  if (p.Mana < kTestCost) return Tell(connection, "You need 5 MANA in order to test a spell", 6);
  // LastCastTime is the earliest time the next test is accepted.
  if (GetTime() < p.LastCastTime) return Tell(connection, "Casting too fast!", 6);
  if (!modMagic_Wand_Ready(caster)) return Tell(connection, "You must have a wand readied", 6);
  const int codes[5] = {request.Rune1(), request.Rune2(), request.Rune3(), request.Rune4(), request.Rune5()};
  // The first four codes must be valid. A fifth code outside 1..100, such as 0, 101 or 255, makes
  // the test a four-rune test instead of a refusal.
  for (int k = 0; k < 4; ++k) {
    if (!Rune_Code(codes[k])) return Tell(connection, "Invalid runes. Must have 4-5 runes.", 6);
  }
  const bool fifth = Rune_Code(codes[4]);
  // A fifth rune is needed in the bag only when its code is valid.
  if (fifth && p.RuneBag.at(codes[4]) == 0) return Tell(connection, "You lack the rune(s) to test this spell.", 6);
  for (int k = 0; k < 4; ++k) {
    if (p.RuneBag.at(codes[k]) == 0) return Tell(connection, "You lack the rune(s) to test this spell.", 6);
  }
  std::int16_t items[5] = {};
  for (int k = 0; k < 4; ++k) items[k] = Rune_Item(codes[k]);
  items[4] = fifth ? Rune_Item(codes[4]) : std::int16_t{0};

  const std::int16_t spell = Matching_Spell(items);
  if (spell != 0) {
    if (!May_Learn(connection, caster, spell)) return;
    const SpellDef& def = SpellDefs.at(spell);
    // A roll at or above SkillToLearn learns the spell. A lower roll fizzles but still trains the
    // spell's skill.
    if (modPlayer_Skill_Roll(caster, def.Skill) >= def.SkillToLearn) {
      Discover(connection, caster, spell);
    } else {
      Fizzle(connection, caster, def.Skill);
    }
  } else {
    // With no matching list, the fizzle trains the skill of spell entry 0.
    Fizzle(connection, caster, SpellDefs.at(0).Skill);
  }
  // The record is fetched again as mutable for the charge, which both discovery and fizzle reach.
  PlayerRecord& me = PlayerAt(caster);
  me.Mana = Sub16(me.Mana, kTestCost);
  // For example, a test at time 100 blocks the next test until 101.
  me.LastCastTime = GetTime() + kTestDelay;
  modPlayer_Send_Stats(caster);
}

}  // namespace

void modMagic_Spell_Test(std::int16_t index, const clsPktSpellTest& request) {
  // Errors raised inside are caught by Guard and logged as a line beginning "Error_" plus this
  // name.
  Guard("modMagic_Spell_Test", [&] { Test_Spell(index, request); });
}

void modMagic_Spell_Delete(std::int16_t index, const clsPktSpellDelete& request) {
  Guard("modMagic_Spell_Delete", [&] {
    const std::int16_t spell = request.SpellID();
    // Spell 0 or 301 raises an error before anything changes; 1..300 are accepted.
    if (spell < 1 || spell > kKnownSpellsLast) RaiseError(ErrorKind::SubscriptOutOfRange);
    // Forgetting only clears the flag; nothing is sent to the client here.
    PlayerAt(Clients.at(index).PlayerIndex).KnownSpells.at(spell) = 0;
  });
}

void modMagic_Send_SpellDef(std::int16_t player, std::int16_t spell, std::int16_t found) {
  Guard("modMagic_Send_SpellDef", [&] {
    const SpellDef& def = SpellDefs.at(spell);
    // A description the message cannot carry is not sent at all.
    if (def.Range < 0) RaiseError(ErrorKind::Overflow);
    clsPktSpellDef m;
    m.SpellID(spell);
    m.Name(def.Name.Raw());
    m.Description(def.Description.Raw());
    m.ManaCost(def.ManaCost);
    m.Target(CByte(def.Target));
    // A range from 0 to 250 passes unchanged. The negative case was refused above, so the cast
    // cannot wrap.
    m.Range(def.Range < 251 ? static_cast<std::uint8_t>(def.Range) : kRangeMost);
    // Any nonzero LineOfSight, such as -1, is sent as 1.
    m.LOS(def.LineOfSight != 0 ? 1 : 0);
    m.Rune1(def.Rune[1]);
    m.Rune2(def.Rune[2]);
    m.Rune3(def.Rune[3]);
    m.Rune4(def.Rune[4]);
    m.Rune5(def.Rune[5]);
    m.Found(found != 0 ? 1 : 0);
    Send_Data(PlayerAt(player).ConnectionIndex, m.GetData(), -1, -1);
  });
}

void modMagic_Send_All_SpellDef(std::int16_t slot) {
  Guard("modMagic_Send_All_SpellDef", [&] {
    const PlayerRecord& p = PlayerAt(slot);
    // Spells go out in rising number with found = 0, and only defined spells whose flag is exactly
    // 1 are sent.
    for (int s = 1; s <= kKnownSpellsLast && s <= SpellDefs.Upper(); ++s) {
      if (SpellDefs.at(s).Defined != 0 && p.KnownSpells.at(s) == 1) {
        modMagic_Send_SpellDef(slot, static_cast<std::int16_t>(s), 0);
      }
    }
  });
}
