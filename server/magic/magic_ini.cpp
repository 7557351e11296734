/*
 * Turns the text of magic.ini into a MagicIniRead. ReadMagicIni first scans the text for the
 * number on the last SPELL= line and sizes the table to it. It then passes each line that is
 * neither a comment nor blank to Read_Line, which tries kKeys in order and hands the text after
 * the first matching key to that row's handler. Reading carries state from line to line: the block
 * being written, the DEFAULT values a fresh block takes, and the list entries that the quantity,
 * monster and skill lines write. Any raised error stops the read; the catch records the error's
 * description and the line being read.
 */
#include "magic/magic_ini.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/misc/animation.h"
#include "items/defs/item_lookup.h"
#include "monsters/monster_defs.h"
#include "players/skills/skill_defs.h"

namespace {

// The lists run from entry 0 to 100, so they have 101 entries.
constexpr int kListLast = 100;  // SPAWNITEM= and GOLEMITEM= entries 0..100

// The values the next SPELL= line gives a fresh block. DEFAULT keys change
// them for the blocks that follow, wherever they stand.
struct Defaults {
  std::int16_t WandUse = 1;
  std::int16_t RuneUse = 1;
  std::int16_t Range = 5;
  // Replaced by the id of the CAST SPELL skill before the second pass, so 0 never reaches a block
  // unless that look-up gives 0.
  std::int16_t Skill = 0;
};

struct Reading {
  MagicIniRead& out;
  Defaults defaults;
  // Set to Last before the second pass, so field lines above the first SPELL= write the last
  // spell. It is also set before the range check in Spell_Line, so a bad number makes the next
  // field line fail in Def().
  int current = 0;    // the spell the field lines write; may lie outside the table
  // Not reset by SPELL=: a SPAWNITEMQTY= line in a block with no SPAWNITEM= writes this block's
  // entry at the index that an earlier block last filled.
  int spawnEntry = 0;  // the entry SPAWNITEMQTY= writes, carried from block to block
  int golemEntry = 0;  // the entry GOLEMMONSTER= and GOLEMSKILL= write
  std::string_view line;
  // A field line for a spell number outside the table stops the read here.
  SpellDef& Def() { return out.Defs.at(current); }
};

// As the tests show, 2.5 becomes 2, an empty value is a type mismatch and 40000 overflows; each
// raises an error and stops the read.
std::int16_t Integer(std::string_view v) { return CInt16(ParseNumber(v)); }
std::int32_t Long(std::string_view v) { return CInt32(ParseNumber(v)); }
std::int16_t Item(std::string_view v) { return modItemDef_ItemID(std::string(v)); }
std::int16_t Skill(std::string_view v) {
  std::string text(v);
  return modPlayer_SkillID(text);
}

// The digit of a list key stands right after the key; the value starts after
// the "=" that follows the digit.
int Key_Digit(const Reading& r, std::size_t keyLength, int lowest, int highest) {
  // The digit sits right after the key. A missing digit reads as a blank and raises a type
  // mismatch. For example, "RUNE6=..." with key length 4 gives 6, which is outside 1..5, so the
  // subscript is out of range.
  const char digit = r.line.size() > keyLength ? r.line[keyLength] : ' ';
  if (digit < '0' || digit > '9') RaiseError(ErrorKind::TypeMismatch);
  const int d = digit - '0';
  if (d < lowest || d > highest) RaiseError(ErrorKind::SubscriptOutOfRange);
  return d;
}

std::string_view Key_Value(const Reading& r, std::size_t keyLength) {
  // Skips the digit and the one character after it without checking that it is "=". For
  // "RUNEUSE2=3" with key length 7 the value is "3". A line too short to hold a value gives an
  // empty value.
  return r.line.size() > keyLength + 2 ? r.line.substr(keyLength + 2) : std::string_view{};
}

void Spell_Line(Reading& r, std::string_view v) {
  // A value that is not a number raises here, so the block is never opened.
  const int n = Integer(v);
  r.current = n;
  if (n < 0 || n > r.out.Last) {
    Add_Log("WARNING_modMagic_Init : invalid Spell number : " + std::string(r.line));
    return;
  }
  SpellDef& d = r.out.Defs.at(n);
  // A repeated number keeps every field of the earlier definition; the lines that follow overwrite
  // only the fields they name.
  if (d.Defined != 0) {
    // The block changes the earlier definition field by field.
    Add_Log("WARNING_modMagic_Init : Spell number in USE : " + std::string(r.line));
    return;
  }
  d.Defined = -1;
  d.Name.Assign("Unknown");
  d.Description.Assign("Unknown effects");
  d.WandUse = r.defaults.WandUse;
  d.Range = r.defaults.Range;
  d.HasSpawnItem = 0;
  d.Skill = r.defaults.Skill;
  // The table's rune uses run from 1 to 5, and all five take the current default.
  for (int k = 1; k <= 5; ++k) d.RuneUse[k] = r.defaults.RuneUse;
}

void Target_Line(Reading& r, std::string_view v) {
  // The value is upper-cased but not trimmed, so "SELF " matches nothing. The index plus one gives
  // the SpellTarget values 1 to 5.
  static const char* const kWords[] = {"SELF", "OTHER", "SPOT", "WARD", "ITEM"};
  const std::string word = UCaseAscii(v);
  for (int i = 0; i < 5; ++i) {
    if (word != kWords[i]) continue;
    r.Def().Target = i + 1;
    return;
  }
  Add_Log("WARNING_modMagic_Init : Invalid Target : " + std::string(r.line));
}

void Damage_Type_Line(Reading& r, std::string_view v) {
  static const char* const kWords[] = {"CUT", "BASH", "THRUST", "FIRE", "COLD", "ELECTRIC", "CUT/THRUST", "MAGIC"};
  // Trimmed before matching, so " fire " becomes FIRE, which is 4. An unknown word leaves
  // DamageType unchanged.
  const std::string word = UCaseAscii(TrimBlanks(v));
  for (int i = 0; i < 8; ++i) {
    if (word != kWords[i]) continue;
    r.Def().DamageType = static_cast<std::int16_t>(i + 1);
    return;
  }
  Add_Log("WARNING: magic.ini unknown DamageType=" + std::string(r.line));
}

// The first free entry of a list, or -1 when all 101 are taken.
int First_Free(const BoundedArray<std::int16_t, 0, kListLast>& list) {
  for (int i = 0; i <= kListLast; ++i)
    if (list[i] == 0) return i;
  return -1;
}

// In the tests an unknown item name yields 0, so the entry stays free and the next SPAWNITEM=
// reuses it. On a full list the flag is still set and spawnEntry is left unchanged.
void Spawn_Item_Line(Reading& r, std::string_view v) {
  SpellDef& d = r.Def();
  const int entry = First_Free(d.SpawnItem);
  if (entry >= 0) {
    d.SpawnItem[entry] = Item(v);
    d.SpawnItemQty[entry] = 1;
    r.spawnEntry = entry;
  }
  d.HasSpawnItem = -1;
}

// Each new entry starts with monster 1 and skill 1, until GOLEMMONSTER= or GOLEMSKILL= overwrite
// them.
void Golem_Item_Line(Reading& r, std::string_view v) {
  SpellDef& d = r.Def();
  const int entry = First_Free(d.GolemItem);
  if (entry >= 0) {
    d.GolemItem[entry] = Item(v);
    d.GolemMonster[entry] = 1;
    d.GolemSkill[entry] = 1;
    r.golemEntry = entry;
  }
  d.HasGolem = -1;
}

using Handler = void (*)(Reading&, std::string_view);

struct KeyRow {
  std::string_view key;
  Handler apply;
};

// Captureless lambdas, so each converts to Handler. TM_FLAG ignores the rest of the line.
#define TM_INT(field) [](Reading& r, std::string_view v) { r.Def().field = Integer(v); }
#define TM_FLAG(field) [](Reading& r, std::string_view) { r.Def().field = -1; }

// In matching order: the first key that begins a line takes it. The order is
// the file format's own: "WARP" takes every WARP line but WARPMEMORIZE, and a
// flag takes whatever follows its word.
const KeyRow kKeys[] = {
    {"DEFAULTWANDUSE=", [](Reading& r, std::string_view v) { r.defaults.WandUse = Integer(v); }},
    {"DEFAULTRUNEUSE=", [](Reading& r, std::string_view v) { r.defaults.RuneUse = Integer(v); }},
    {"DEFAULTRANGE=", [](Reading& r, std::string_view v) { r.defaults.Range = Integer(v); }},
    {"DEFAULTSKILL=", [](Reading& r, std::string_view v) { r.defaults.Skill = Skill(v); }},
    {"SPELL=", Spell_Line},
    {"NAME=", [](Reading& r, std::string_view v) { r.Def().Name.Assign(v.substr(0, 30)); }},
    {"DESCRIPTION=", [](Reading& r, std::string_view v) { r.Def().Description.Assign(v.substr(0, 100)); }},
    {"SKILLTOLEARN=", TM_INT(SkillToLearn)},
    {"SKILLMIN=", TM_INT(SkillMin)},
    {"SKILLMAX=", TM_INT(SkillMax)},
    {"WANDUSE=", TM_INT(WandUse)},
    {"MANACOST=", TM_INT(ManaCost)},
    {"PERK", TM_FLAG(Perk)},
    {"DEITYONLY", TM_FLAG(DeityOnly)},
    {"RUNEUSE",
     [](Reading& r, std::string_view) {
       // RUNEUSE is listed before RUNE, so RUNE never takes these lines. The key has 7 letters and
       // the digit runs from 1 to 5.
       const int d = Key_Digit(r, 7, 1, 5);
       r.Def().RuneUse[d] = Integer(Key_Value(r, 7));
     }},
    {"RUNE",
     [](Reading& r, std::string_view) {
       const int d = Key_Digit(r, 4, 1, 5);
       r.Def().Rune[d] = Item(Key_Value(r, 4));
     }},
    {"RANGE=", TM_INT(Range)},
    {"ESSENCESTEAL=", TM_INT(EssenceSteal)},
    {"LINEOFSIGHT", TM_FLAG(LineOfSight)},
    {"TARGET=", Target_Line},
    {"CASTTIME=", [](Reading& r, std::string_view v) { r.Def().CastTime = CSingle(ParseNumber(v)); }},
    {"SUCCESSXP=", [](Reading& r, std::string_view v) { r.Def().SuccessXP = Long(v); }},
    {"FAILEDXP=", [](Reading& r, std::string_view v) { r.Def().FailedXP = Long(v); }},
    {"ANIMATION",
     [](Reading& r, std::string_view) {
       // Entries run from 0 to 9. "ANIMATION=Heal" has "=" where the digit should be, so it raises
       // a type mismatch.
       const int d = Key_Digit(r, 9, 0, 9);
       r.Def().Animation[d] = modAnimation_ID(std::string(Key_Value(r, 9)));
     }},
    {"PROJECTILEANIMATION=", TM_INT(ProjectileAnimation)},
    {"SPECIALFEATURE", TM_FLAG(SpecialFeature)},
    {"LOGHISTORY", TM_FLAG(LogHistory)},
    {"NOTONOTHERSLAND", TM_FLAG(NotOnOthersLand)},
    {"ALLOWONPLOT", TM_FLAG(AllowOnPlot)},
    {"ALLOWDEFEND", TM_FLAG(AllowDefend)},
    {"VARIANCE=", TM_INT(Variance)},
    {"LIFE=", TM_INT(Life)},
    {"STAMINA=", TM_INT(Stamina)},
    {"MANA=", TM_INT(Mana)},
    {"CURE=", TM_INT(Cure)},
    {"MANARENEWAL=", TM_INT(ManaRenewal)},
    {"LIFERENEWAL=", TM_INT(LifeRenewal)},
    {"STAMINARENEWAL=", TM_INT(StaminaRenewal)},
    {"ARMOR=", TM_INT(Armor)},
    {"HERO=", TM_INT(Hero)},
    {"ICE=", TM_INT(Ice)},
    {"IMPROVE=", TM_INT(Improve)},
    {"BLIND=", TM_INT(Blind)},
    {"SPAWNITEMQTY=", [](Reading& r, std::string_view v) { r.Def().SpawnItemQty.at(r.spawnEntry) = Integer(v); }},
    {"SPAWNITEM=", Spawn_Item_Line},
    {"STRENGTH=", TM_INT(Strength)},
    {"DEXTERITY=", TM_INT(Dexterity)},
    {"QUICKNESS=", TM_INT(Quickness)},
    {"INTELLIGENCE=", TM_INT(Intelligence)},
    {"WISDOM=", TM_INT(Wisdom)},
    {"TRANSFORMFROM=", [](Reading& r, std::string_view v) { r.Def().TransformFrom = Item(v); }},
    {"TRANSFORMTO=", [](Reading& r, std::string_view v) { r.Def().TransformTo = Item(v); }},
    {"WARPMEMORIZE", TM_FLAG(WarpMemorize)},
    {"WARP", TM_FLAG(Warp)},
    {"CREATEWARPSTONE", TM_FLAG(CreateWarpStone)},
    {"GOLEMITEM=", Golem_Item_Line},
    // A name no definition has stores the look-up's -1: no monster either way.
    {"GOLEMMONSTER=",
     [](Reading& r, std::string_view v) {
       r.Def().GolemMonster.at(r.golemEntry) = modMonster_MonsterID(std::string(v));
     }},
    {"GOLEMSKILL=", [](Reading& r, std::string_view v) { r.Def().GolemSkill.at(r.golemEntry) = Integer(v); }},
    {"LOCK", TM_FLAG(Lock)},
    {"ACTIVEPLAYERSONLY", TM_FLAG(ActivePlayersOnly)},
    {"DAMAGETYPE=", Damage_Type_Line},
    {"SKILL=", [](Reading& r, std::string_view v) { r.Def().Skill = Skill(v); }},
};

#undef TM_INT
#undef TM_FLAG

// Only the line's prefix is upper-cased; the keys are already upper case. A leading blank
// therefore matches no key.
bool Starts_With_Key(std::string_view line, std::string_view key) {
  return line.size() >= key.size() && UCaseAscii(line.substr(0, key.size())) == key;
}

void Read_Line(Reading& r) {
  for (const KeyRow& row : kKeys) {
    if (!Starts_With_Key(r.line, row.key)) continue;
    // The handler gets everything after the key, blanks included.
    row.apply(r, r.line.substr(row.key.size()));
    return;
  }
  // An unmatched line is only logged; the read goes on.
  Add_Log("WARNING_modMagic_Init : unknown line=> " + std::string(r.line));
}

// The number of the last SPELL= line, not the largest: it sizes the table.
int Last_Spell_Number(Reading& r, std::string_view text) {
  // Stays 0 when there is no SPELL= line, which leaves a table with entry 0 only. For SPELL=10,
  // SPELL=12, SPELL=11 the result is 11.
  int last = 0;
  for (std::string_view line : SplitTextLines(text)) {
    if (!Starts_With_Key(line, "SPELL=")) continue;
    // Recorded so that a SPELL= value that is not a number fails here with its own line, before
    // "Spell Count=" is logged.
    r.line = line;
    last = Integer(line.substr(6));
  }
  r.line = {};
  return last;
}

}  // namespace

std::unique_ptr<MagicIniRead> ReadMagicIni(std::string_view text) {
  auto out = std::make_unique<MagicIniRead>();
  Reading r{*out, Defaults{}, 0, 0, 0, {}};
  try {
    out->Last = Last_Spell_Number(r, text);
    // Entries 0 to Last; spell numbers above Last are warned about and skipped in Spell_Line.
    out->Defs.Redim(out->Last, false);
    Add_Log("Spell Count=" + std::to_string(out->Last));
    std::string castSpell = "CAST SPELL";
    r.defaults.Skill = modPlayer_SkillID(castSpell);
    r.current = out->Last;
    for (std::string_view line : SplitTextLines(text)) {
      // Only a ";" in the first column marks a comment.
      if (!line.empty() && line[0] == ';') continue;
      if (TrimBlanks(line).empty()) continue;
      r.line = line;
      Read_Line(r);
    }
  } catch (...) {
    out->Error = CurrentErrorDescription();
    out->Line = std::string(r.line);
  }
  return out;
}
