/*
 * Reads item.ini text into an ItemIniRead in two passes. The first pass scans comma-separated
 * fields for "ITEM=" to count sections and size the definition table. The second pass skips
 * comment and blank lines and gives each line to the first row of the key table whose key begins
 * it. A row either parses the text after its key into an ItemDef member through a member pointer,
 * by its Form, or calls a function with rules of its own. The Reading carries the current section
 * number (out.Current) and the running defaults, which DEFAULT... lines change and ITEM= and
 * CLASS= lines copy into the section. Any error raised ends the read, and its description is kept
 * in out.Error.
 */
#include "items/defs/item_ini.h"

#include <array>
#include <string>
#include <variant>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/misc/animation.h"
#include "core/misc/misc_parse.h"
#include "core/settings/settings.h"
#include "items/defs/item_codes.h"
#include "items/defs/item_def_writings.h"
#include "items/defs/item_lists.h"
#include "items/defs/item_lookup.h"
#include "platform/console_model.h"
#include "players/skills/skill_defs.h"

namespace {

// The eight defaults a section takes when it starts; each run starts them over.
struct Defaults {
  // Five of these are copied when ITEM= opens a section; weapon durability and attack animation
  // are copied only when CLASS= names a weapon, and armor durability only for an armor or shield.
  std::int16_t WeaponDurability = 2000;
  std::int16_t ArmorDurability = 2000;
  std::int16_t FireCatch = 25;
  std::int16_t TraderMax = 20;
  std::int16_t GrowthDeadItem = 0;
  std::int16_t AttackAnimation = 1;
  std::int16_t BreakID = 0;
  std::int16_t BreakDurability = 0;
};

// Built once per read: out is the result being filled, defaults the running DEFAULT... values, and
// line the whole raw line, which Animation_Line and the logged warnings read beyond the value
// after the key.
struct Reading {
  ItemIniRead& out;
  Defaults defaults;
  std::string_view line;
  // The section set by the last ITEM= line, through the checked table's at().
  ItemDef& Def() { return out.Defs.at(out.Current); }
};

// The text reads "Error <number> : <description>"; ReadItemIni's catch ends the read and keeps
// that description in out.Error.
[[noreturn]] void Stop(int number, const std::string& description) {
  RaiseError(ErrorKind::Other, "Error " + std::to_string(number) + " : " + description);
}

// Used by most numeric keys: the value is parsed as a number, then narrowed to 16 bits with
// CInt16.
std::int16_t Integer(std::string_view value) { return CInt16(ParseNumber(value)); }

// TRUE and FALSE match in any case and with blanks around, giving -1 and 0; anything else is
// parsed as a number, where "2" gives -1 and "0" gives 0. -1 is also the value that Flag rows
// write.
std::int16_t Truth(std::string_view value) {
  const std::string word = UCaseAscii(TrimBlanks(value));
  if (word == "TRUE") return -1;
  if (word == "FALSE") return 0;
  return ParseNumber(value) != 0 ? -1 : 0;
}

// Trimmed and upper-cased: the form used for every code and name lookup.
std::string Word(std::string_view value) { return UCaseAscii(TrimBlanks(value)); }

std::string Line(const Reading& r) { return LineForLog(r.line); }

// --- The lines with rules of their own ------------------------------------

void Default_Weapon_Durability(Reading& r, std::string_view v) { r.defaults.WeaponDurability = Integer(v); }
// Each DEFAULT... line changes only the running default: sections already started keep what they
// copied, and the new value applies from the next ITEM= or CLASS= line on.
void Default_Armor_Durability(Reading& r, std::string_view v) { r.defaults.ArmorDurability = Integer(v); }
void Default_Fire_Catch(Reading& r, std::string_view v) { r.defaults.FireCatch = Integer(v); }
void Default_Trader_Max(Reading& r, std::string_view v) { r.defaults.TraderMax = Integer(v); }
void Default_Growth_Dead_Item(Reading& r, std::string_view v) { r.defaults.GrowthDeadItem = Integer(v); }
void Default_Attack_Animation(Reading& r, std::string_view v) { r.defaults.AttackAnimation = modAnimation_ID(Word(v)); }
void Default_Break_ID(Reading& r, std::string_view v) { r.defaults.BreakID = Integer(v); }
void Default_Break_Durability(Reading& r, std::string_view v) { r.defaults.BreakDurability = Integer(v); }

void Section_Start(Reading& r, std::string_view v) {
  const std::int16_t n = Integer(v);
  // Upper() is the number of the last ITEM= field found by the first pass. For sections 5, 900 and
  // 12, in that order, the table runs to 12, so ITEM=900 stops the read with error 1000.
  if (n < 0 || n > r.out.Defs.Upper()) {
    Stop(1000, "ITEM= number " + std::to_string(n) + " outside 0 to " + std::to_string(r.out.Defs.Upper()));
  }
  ItemDef& d = r.out.Defs.at(n);
  // A second section of one number adds to the first; the operator is told.
  if (d.Defined != 0) Item_Init_Alert("YIKES!", "DUPLICATE ITEM NUMBER = " + std::to_string(n));
  // The values below overwrite the earlier section's fields too, so a duplicate resets them while
  // its other fields remain.
  r.out.Current = n;
  d.Defined = -1;
  d.AllowSurfaceGrowth = -1;
  // The default is narrowed to a byte because FireCatch is a byte field.
  d.FireCatch = CByte(r.defaults.FireCatch);
  d.WeaponMaxRange = 1;
  d.WeaponMinRange = 1;
  d.TraderMax = r.defaults.TraderMax;
  d.GrowthDeadItem = r.defaults.GrowthDeadItem;
  d.SubType.Assign("");
  d.AmmoUse = 1;
  d.ThrowAnimation = 32;
  d.BreakID = r.defaults.BreakID;
  d.BreakDurability = r.defaults.BreakDurability;
}

// At most the first 30 characters are kept and then trimmed; a shorter value is taken whole.
void Name_Line(Reading& r, std::string_view v) { r.Def().Name.Assign(TrimBlanks(v.substr(0, 30))); }

// An unknown class stops the read with error 1001. A GROUP= line after this one overwrites the
// group set here, and one before it is overwritten. Durability and attack animation given earlier
// in a weapon's section are overwritten the same way.
void Class_Line(Reading& r, std::string_view v) {
  const std::string word = Word(v);
  const auto code = Item_Class_Code(word);
  if (!code) Stop(1001, "unknown CLASS= " + word);
  ItemDef& d = r.Def();
  d.Class = code->Class;
  d.Group = code->Group;
  if (d.Class == ItemClassWeapon) {
    d.WeaponDurability = r.defaults.WeaponDurability;
    d.AttackAnimation = r.defaults.AttackAnimation;
  }
  if (d.Class == ItemClassArmor || d.Class == ItemClassShield) d.ArmorDurability = r.defaults.ArmorDurability;
  // Several fire-class sections leave the last one read as FireItemID.
  if (d.Class == ItemClassFire) r.out.Lists.FireItemID = static_cast<std::int16_t>(r.out.Current);
}

// ANIMATION<d>=<number>: the digit right after the key picks the element.
void Animation_Line(Reading& r, std::string_view) {
  // "ANIMATION" is 9 characters, so index 9 is the digit and the value starts at 11, past the
  // character at 10, which is not checked. "ANIMATION3=17" sets Animation[3] to 17. A missing or
  // non-digit character raises TypeMismatch, which ends the read. The value passed in by Apply is
  // ignored.
  const char digit = r.line.size() > 9 ? r.line[9] : ' ';
  if (digit < '0' || digit > '9') RaiseError(ErrorKind::TypeMismatch);
  const std::string_view value = r.line.size() > 11 ? r.line.substr(11) : std::string_view{};
  r.Def().Animation[static_cast<std::size_t>(digit - '0')] = Integer(value);
}

// An unknown size stops the read with error 1003.
void Size_Line(Reading& r, std::string_view v) {
  const std::string word = Word(v);
  const auto code = Item_Size_Code(word);
  if (!code) Stop(1003, "unknown SIZE= " + word);
  r.Def().Size = *code;
}

void Burden_Line(Reading& r, std::string_view v) {
  const std::int16_t burden = Integer(v);
  // The cap applies only when the CONQUEST setting is nonzero: 150 becomes 100 there and stays 150
  // otherwise.
  r.Def().Burden = (Settings.CONQUEST != 0 && burden > 100) ? std::int16_t{100} : burden;
}

void Exclude_Item_Line(Reading& r, std::string_view v) {
  const std::int16_t id = Integer(v);
  // Fills the first empty slot; once every slot is full, further ids are dropped without a log
  // entry.
  for (std::int16_t& slot : r.Def().ExcludeItem) {
    if (slot == 0) {
      slot = id;
      return;
    }
  }
}

// Unlike CLASS= and SIZE=, an unknown word here is only logged, and the read goes on.
void Fish_Depth_Line(Reading& r, std::string_view v) {
  if (const auto code = Item_Fish_Depth_Code(Word(v))) r.Def().FishDepth = *code;
  else Add_Log("WARNING_moditem_init : unknown fishdepth : " + Line(r));
}

void Armor_Spot_Line(Reading& r, std::string_view v) {
  if (const auto code = Item_Armor_Spot_Code(Word(v))) r.Def().ArmorSpot = *code;
  else Add_Log("WARNING: item.ini unknown ArmorSpot=" + Line(r));
}

// The highest index from 1 up whose name is not empty, with unnamed gaps below it counted; 0 when
// none is named. Index 0 is never looked at.
int Last_Terrain_Type() {
  int last = 0;
  for (std::size_t t = 1; t < Settings.TerrainTypes.size(); ++t)
    if (!Settings.TerrainTypes[t].Name.empty()) last = static_cast<int>(t);
  return last;
}

// The first field names the terrain, matched without regard to case; fields 2 to 4 give copies,
// weight and spread. Each TERRAIN= line adds an entry to that terrain's list, while Terrain keeps
// only the last one read. An unknown name logs only the value.
void Terrain_Line(Reading& r, std::string_view v) {
  const std::string name = Word(modMisc_Parse(v, 1, ',', 0));
  for (int t = 1; t <= Last_Terrain_Type(); ++t) {
    if (UCaseAscii(Settings.TerrainTypes[static_cast<std::size_t>(t)].Name) != name) continue;
    const std::int16_t copies = Integer(modMisc_Parse(v, 2, ',', 0));
    const std::int16_t weight = Integer(modMisc_Parse(v, 3, ',', 0));
    const std::int16_t spread = Integer(modMisc_Parse(v, 4, ',', 0));
    Add_Terrain_Item_In(r.out.TerrainLists, r.out.TerrainWeights, static_cast<std::int16_t>(t),
                        static_cast<std::int16_t>(r.out.Current), copies, weight, spread);
    r.Def().Terrain = static_cast<std::int16_t>(t);
    return;
  }
  Add_Log("Warning_modItem_Init : unknown terrain : " + LineForLog(v));
}

void Poison_Damage_Line(Reading& r, std::string_view v) {
  r.Def().PoisonDamage = Integer(v);
  // A POISONRATE= line must come after this one, or its rate is overwritten with 1.
  r.Def().PoisonRate = 1;
}

void Artifact_Line(Reading& r, std::string_view v) {
  // With DISABLEARTIFACT nonzero, the line is matched and then ignored, so Artifact keeps its
  // earlier value.
  if (Settings.DISABLEARTIFACT == 0) r.Def().Artifact = Integer(v);
}

// This flag stores 1, not the -1 that Flag rows write; REFRACT likewise stores 1 and EXPLODE 255.
void Profile_Bonus_Line(Reading& r, std::string_view) { r.Def().ProfileBonus = 1; }

void Throwable_Line(Reading& r, std::string_view) {
  r.Def().Throwable = -1;
  // A THROWRANGE= line before THROWABLE is overwritten with 5; one after it holds.
  r.Def().ThrowRange = 5;
}

// A wand's power also sets the skill needed to arm it, unless a line above gave one.
void Magic_Power_Line(Reading& r, std::string_view v) {
  ItemDef& d = r.Def();
  d.MagicPower = CSingle(ParseNumber(v));
  // Only when SkillReq is still 0 at this point: a power of 2 gives 2 × 125 − 63 = 187. A later
  // SKILLREQ= line overwrites it anyway.
  if (d.SkillReq == 0) d.SkillReq = CInt16(static_cast<double>(d.MagicPower) * 125.0 - 63.0);
}

void Starter_Skill_Line(Reading& r, std::string_view v) {
  // The name goes to the lookup untrimmed and in its own case.
  std::string name(v);
  const std::int16_t skill = modPlayer_SkillID(name);
  ItemDef& d = r.Def();
  // Fills the first of four empty slots; a fifth starter skill is dropped.
  for (std::int16_t* slot : {&d.StarterSkill1, &d.StarterSkill2, &d.StarterSkill3, &d.StarterSkill4}) {
    if (*slot == 0) {
      *slot = skill;
      return;
    }
  }
}

void Writing_Line(Reading& r, std::string_view v) {
  // Stored under the current section number in out.Writings, the copy made at the start of the
  // read.
  Set_Itemdef_Writing_In(r.out.Writings, static_cast<std::int16_t>(r.out.Current), std::string(v));
}

void Refract_Line(Reading& r, std::string_view) { r.Def().Refract = 1; }

// The effect word is upper-cased but not trimmed: " heal" is not HEAL.
void Trap_Effect_Line(Reading& r, std::string_view v) {
  if (const auto code = Item_Trap_Effect_Code(UCaseAscii(v))) r.Def().TrapEffect = *code;
  else Add_Log("WARNING: unknown trap effect: " + Line(r));
}

void Growth_Elevation_Range_Line(Reading& r, std::string_view v) {
  // One word sets both bounds; later GROWTHLOWELEVATION= or GROWTHHIGHELEVATION= lines override
  // either one.
  if (const auto range = Item_Growth_Elevation_Range(Word(v))) {
    r.Def().GrowthLowElevation = range->Low;
    r.Def().GrowthHighElevation = range->High;
  } else {
    Add_Log("WARNING: modItem_Init : unknown line : " + Line(r));
  }
}

// Kept as written, neither trimmed nor upper-cased.
void Sub_Type_Line(Reading& r, std::string_view v) { r.Def().SubType.Assign(v); }

void Explode_Line(Reading& r, std::string_view) { r.Def().Explode = 255; }

// --- The key table ---------------------------------------------------------

enum class Form { Integer, Byte, Long, Float, Truth, Flag, Definition, Animation, Skill, DamageType, Special };

using Special = void (*)(Reading&, std::string_view);
using Target = std::variant<std::int16_t ItemDef::*, std::uint8_t ItemDef::*, std::int32_t ItemDef::*, float ItemDef::*,
                            Special>;

// The key is matched as a prefix of the line without regard to case. The form names the target
// alternative it needs: Special a function, Byte, Long and Float their own field types, and every
// other form a 16-bit field.
struct KeyRow {
  std::string_view key;
  Form form;
  Target target;
};

// In matching order: the first key that begins a line takes it. "EXPLODE"
// stands after the two longer keys it begins.
const KeyRow kKeys[] = {
    {"DEFAULTWEAPONDURABILITY=", Form::Special, Default_Weapon_Durability},  // 1: integer
    {"DEFAULTARMORDURABILITY=", Form::Special, Default_Armor_Durability},  // 2: integer
    {"DEFAULTFIRECATCH=", Form::Special, Default_Fire_Catch},  // 3: integer
    {"DEFAULTTRADERMAX=", Form::Special, Default_Trader_Max},  // 4: integer
    {"DEFAULTGROWTHDEADITEM=", Form::Special, Default_Growth_Dead_Item},  // 5: integer
    {"DEFAULTATTACKANIMATION=", Form::Special, Default_Attack_Animation},  // 6: animation
    {"DEFAULTBREAKID=", Form::Special, Default_Break_ID},  // 7: integer
    {"DEFAULTBREAKDURABILITY=", Form::Special, Default_Break_Durability},  // 8: integer
    {"ITEM=", Form::Special, Section_Start},  // 9: integer
    {"NAME=", Form::Special, Name_Line},  // 10: text
    {"CLASS=", Form::Special, Class_Line},  // 11: word
    {"ANIMATION", Form::Special, Animation_Line},  // 12: digit, "=", integer
    {"SIZE=", Form::Special, Size_Line},  // 13: word
    {"BURDEN=", Form::Special, Burden_Line},  // 14: integer
    {"BLOCKMOVEMENT", Form::Flag, &ItemDef::BlockMovement},  // 15
    {"OPENSIGHTLINE", Form::Flag, &ItemDef::OpenSightLine},  // 16
    {"ALLOWSURFACEGROWTH=", Form::Truth, &ItemDef::AllowSurfaceGrowth},  // 17
    {"LIGHT=", Form::Integer, &ItemDef::Light},  // 18
    {"VALUE=", Form::Long, &ItemDef::Value},  // 19
    {"MOVEDIRECTION=", Form::Integer, &ItemDef::MoveDirection},  // 20
    {"MOVETRAIL=", Form::Integer, &ItemDef::MoveTrail},  // 21
    {"EXCLUDEITEM=", Form::Special, Exclude_Item_Line},  // 22: integer
    {"NOTMOVABLE", Form::Flag, &ItemDef::NotMovable},  // 23
    {"FISHDEPTH=", Form::Special, Fish_Depth_Line},  // 24: word
    {"COMBATSKILL=", Form::Skill, &ItemDef::CombatSkill},  // 25
    {"KNOCKOUT=", Form::Integer, &ItemDef::Knockout},  // 26
    {"DAMAGELOW=", Form::Integer, &ItemDef::DamageLow},  // 27
    {"DAMAGEHIGH=", Form::Integer, &ItemDef::DamageHigh},  // 28
    {"ATTACKSPEED=", Form::Float, &ItemDef::AttackSpeed},  // 29
    {"AMBIENTSOUND=", Form::Animation, &ItemDef::AmbientSound},  // 30
    {"ITEMSPAWN=", Form::Integer, &ItemDef::ItemSpawn},  // 31
    {"ITEMSPAWNDELTA=", Form::Integer, &ItemDef::ItemSpawnDelta},  // 32
    {"WEAPONDURABILITY=", Form::Integer, &ItemDef::WeaponDurability},  // 33
    {"ARMORDURABILITY=", Form::Integer, &ItemDef::ArmorDurability},  // 34
    {"2HANDWEAPON", Form::Flag, &ItemDef::TwoHandWeapon},  // 35
    {"ARMORSPOT=", Form::Special, Armor_Spot_Line},  // 36: word
    {"ARMORLEVEL=", Form::Integer, &ItemDef::ArmorLevel},  // 37
    {"CUTAL=", Form::Integer, &ItemDef::CutAL},  // 38
    {"BASHAL=", Form::Integer, &ItemDef::BashAL},  // 39
    {"THRUSTAL=", Form::Integer, &ItemDef::ThrustAL},  // 40
    {"FIREAL=", Form::Integer, &ItemDef::FireAL},  // 41
    {"COLDAL=", Form::Integer, &ItemDef::ColdAL},  // 42
    {"ELECTRICAL=", Form::Integer, &ItemDef::ElectricAL},  // 43
    {"WEAPONDAMAGETYPE=", Form::DamageType, &ItemDef::WeaponDamageType},  // 44
    {"FOOD=", Form::Integer, &ItemDef::Food},  // 45
    {"WATER=", Form::Integer, &ItemDef::Water},  // 46
    {"STANDDAMAGE=", Form::Integer, &ItemDef::StandDamage},  // 47
    {"TERRAIN=", Form::Special, Terrain_Line},  // 48: terrain name and three integers, separated by commas
    {"CTF", Form::Flag, &ItemDef::CTF},  // 49
    {"HOLDDAMAGE=", Form::Integer, &ItemDef::HoldDamage},  // 50
    {"POISONDAMAGE=", Form::Special, Poison_Damage_Line},  // 51: integer
    {"POISONRATE=", Form::Integer, &ItemDef::PoisonRate},  // 52
    {"POISONCURE=", Form::Integer, &ItemDef::PoisonCure},  // 53
    {"FOODMANA=", Form::Integer, &ItemDef::FoodMana},  // 54
    {"FOODLIFE=", Form::Integer, &ItemDef::FoodLife},  // 55
    {"FOODSTAMINA=", Form::Integer, &ItemDef::FoodStamina},  // 56
    {"ARTIFACT=", Form::Special, Artifact_Line},  // 57: integer
    {"FIRECATCH=", Form::Byte, &ItemDef::FireCatch},  // 58
    {"DEGRADEITEM=", Form::Integer, &ItemDef::DegradeItem},  // 59
    {"DEGRADEDELTA=", Form::Integer, &ItemDef::DegradeDelta},  // 60
    {"GROWTHITEM=", Form::Integer, &ItemDef::GrowthItem},  // 61
    {"GROWTHDELTA=", Form::Integer, &ItemDef::GrowthDelta},  // 62
    {"GROWTHWATER=", Form::Integer, &ItemDef::GrowthWater},  // 63
    {"GROWTHDRYITEM=", Form::Definition, &ItemDef::GrowthDryItem},  // 64
    {"GROWTHWETITEM=", Form::Definition, &ItemDef::GrowthWetItem},  // 65
    {"WEAPONMINRANGE=", Form::Integer, &ItemDef::WeaponMinRange},  // 66
    {"WEAPONMAXRANGE=", Form::Integer, &ItemDef::WeaponMaxRange},  // 67
    {"MISSLEWEAPON=", Form::Truth, &ItemDef::MissleWeapon},  // 68
    {"FASTPROCESS=", Form::Float, &ItemDef::FastProcess},  // 69
    {"FASTPROJECTILE", Form::Flag, &ItemDef::FastProjectile},  // 70
    {"PROJECTILEANIMATION=", Form::Animation, &ItemDef::ProjectileAnimation},  // 71
    {"THROWANIMATION=", Form::Animation, &ItemDef::ThrowAnimation},  // 72
    {"DAYID=", Form::Integer, &ItemDef::DayID},  // 73
    {"NITEID=", Form::Integer, &ItemDef::NiteID},  // 74
    {"PROFILEBONUS", Form::Special, Profile_Bonus_Line},  // 75: flag
    {"MAGICARMORLEVEL=", Form::Integer, &ItemDef::MagicArmorLevel},  // 76
    {"LOCKABLE", Form::Flag, &ItemDef::Lockable},  // 77
    {"STACKABLE", Form::Flag, &ItemDef::Stackable},  // 78
    {"EQUALIZER", Form::Flag, &ItemDef::Equalizer},  // 79
    {"FIXABLE", Form::Flag, &ItemDef::Fixable},  // 80
    {"THROWABLE", Form::Special, Throwable_Line},  // 81: flag
    {"THROWSKILL=", Form::Skill, &ItemDef::ThrowSkill},  // 82
    {"THROWSPAWN=", Form::Definition, &ItemDef::ThrowSpawn},  // 83
    {"THROWSPAWNQTY=", Form::Integer, &ItemDef::ThrowSpawnQty},  // 84
    {"THROWEXPLODE=", Form::Integer, &ItemDef::ThrowExplode},  // 85
    {"THROWRANGE=", Form::Integer, &ItemDef::ThrowRange},  // 86
    {"KEYABLE", Form::Flag, &ItemDef::Keyable},  // 87
    {"MAGICPOWER=", Form::Special, Magic_Power_Line},  // 88: float
    {"MAGICBREAKCHANCE=", Form::Float, &ItemDef::MagicBreakChance},  // 89
    {"MAGICBREAKITEMID=", Form::Integer, &ItemDef::MagicBreakItemID},  // 90
    {"MAGICBREAKDAMAGE=", Form::Integer, &ItemDef::MagicBreakDamage},  // 91
    {"MAGICSTABILITY=", Form::Integer, &ItemDef::MagicStability},  // 92
    {"MAGICWEAPONDAMAGE=", Form::Integer, &ItemDef::MagicWeaponDamage},  // 93
    {"NODROP", Form::Flag, &ItemDef::NoDrop},  // 94
    {"NODEATHDROP", Form::Flag, &ItemDef::NoDeathDrop},  // 95
    {"DROPONDEATH", Form::Flag, &ItemDef::DropOnDeath},  // 96
    {"DELETEONDEATH", Form::Flag, &ItemDef::DeleteOnDeath},  // 97
    {"PLAYERIMAGEONCARRY=", Form::Integer, &ItemDef::PlayerImageOnCarry},  // 98
    {"READABLE", Form::Flag, &ItemDef::Readable},  // 99
    {"FOREST", Form::Flag, &ItemDef::Forest},  // 100
    {"STARTERSKILL=", Form::Special, Starter_Skill_Line},  // 101: skill
    {"STARTERQTY=", Form::Integer, &ItemDef::StarterQty},  // 102
    {"IGNORESHIELDS", Form::Flag, &ItemDef::IgnoreShields},  // 103
    {"IGNOREARMOR", Form::Flag, &ItemDef::IgnoreArmor},  // 104
    {"GROUP=", Form::Integer, &ItemDef::Group},  // 105
    {"TOTALUSES=", Form::Integer, &ItemDef::TotalUses},  // 106
    {"RARITY=", Form::Integer, &ItemDef::Rarity},  // 107
    {"ONEALLOWED", Form::Flag, &ItemDef::OneAllowed},  // 108
    {"NOECONOMYVALUEDROP", Form::Flag, &ItemDef::NoEconomyValueDrop},  // 109
    {"WRITING=", Form::Special, Writing_Line},  // 110: text
    {"DESTROYABLE", Form::Flag, &ItemDef::Destroyable},  // 111
    {"ESSENCESTEAL=", Form::Integer, &ItemDef::EssenceSteal},  // 112
    {"BREAKID=", Form::Integer, &ItemDef::BreakID},  // 113
    {"BREAKDURABILITY=", Form::Integer, &ItemDef::BreakDurability},  // 114
    {"STRENGTHBONUS=", Form::Integer, &ItemDef::StrengthBonus},  // 115
    {"DEXTERITYBONUS=", Form::Integer, &ItemDef::DexterityBonus},  // 116
    {"QUICKNESSBONUS=", Form::Integer, &ItemDef::QuicknessBonus},  // 117
    {"INTELLIGENCEBONUS=", Form::Integer, &ItemDef::IntelligenceBonus},  // 118
    {"WISDOMBONUS=", Form::Integer, &ItemDef::WisdomBonus},  // 119
    {"BONUSCOUNT=", Form::Integer, &ItemDef::BonusCount},  // 120
    {"SKILLIDBONUS=", Form::Skill, &ItemDef::SkillIDBonus},  // 121
    {"SKILLBONUS=", Form::Integer, &ItemDef::SkillBonus},  // 122
    {"TRIGGERID=", Form::Integer, &ItemDef::TriggerID},  // 123
    {"VITAEPENALTY=", Form::Float, &ItemDef::VitaePenalty},  // 124
    {"SKILLREQ=", Form::Integer, &ItemDef::SkillReq},  // 125
    {"AMMO=", Form::Integer, &ItemDef::Ammo},  // 126
    {"AMMOUSE=", Form::Byte, &ItemDef::AmmoUse},  // 127
    {"BLOOD=", Form::Integer, &ItemDef::Blood},  // 128
    {"STEPONID=", Form::Integer, &ItemDef::StepOnID},  // 129
    {"PKDAMAGE", Form::Flag, &ItemDef::PKDamage},  // 130
    {"REFRACT", Form::Special, Refract_Line},  // 131: flag
    {"REFLECT", Form::Flag, &ItemDef::Reflect},  // 132
    {"IMAGETYPE=", Form::Byte, &ItemDef::ImageType},  // 133
    {"INVISIBLE", Form::Flag, &ItemDef::Invisible},  // 134
    {"DONOTBLOCKPLAYER", Form::Flag, &ItemDef::DoNotBlockPlayer},  // 135
    {"TRADERMAX=", Form::Integer, &ItemDef::TraderMax},  // 136
    {"WEAPONAL=", Form::Integer, &ItemDef::WeaponAL},  // 137
    {"CRITICALBONUS=", Form::Integer, &ItemDef::CriticalBonus},  // 138
    {"SHIELDBREAK", Form::Flag, &ItemDef::ShieldBreak},  // 139
    {"STAMINADAMAGE", Form::Flag, &ItemDef::StaminaDamage},  // 140
    {"ALWAYSSTOCK", Form::Flag, &ItemDef::AlwaysStock},  // 141
    {"NOTPICKUPABLE", Form::Flag, &ItemDef::NotPickupable},  // 142
    {"INNDOOR", Form::Flag, &ItemDef::InnDoor},  // 143
    {"INNKEY", Form::Flag, &ItemDef::InnKey},  // 144
    {"POSTABLE", Form::Flag, &ItemDef::Postable},  // 145
    {"ANCIENT", Form::Flag, &ItemDef::Ancient},  // 146
    {"PROXIMITYID=", Form::Integer, &ItemDef::ProximityID},  // 147
    {"PROXIMITYID2=", Form::Integer, &ItemDef::ProximityID2},  // 148
    {"PROXIMITYID3=", Form::Integer, &ItemDef::ProximityID3},  // 149
    {"PROXIMITYRANGE=", Form::Integer, &ItemDef::ProximityRange},  // 150
    {"PROXIMITYCHANGEID=", Form::Integer, &ItemDef::ProximityChangeID},  // 151
    {"PROXIMITYNEGATIVECHANGEID=", Form::Integer, &ItemDef::ProximityNegativeChangeID},  // 152
    {"TRAPEFFECT=", Form::Special, Trap_Effect_Line},  // 153: word, not trimmed
    {"DATA1=", Form::Integer, &ItemDef::Data1},  // 154
    {"DATA2=", Form::Integer, &ItemDef::Data2},  // 155
    {"DATA3=", Form::Integer, &ItemDef::Data3},  // 156
    {"DATA4=", Form::Integer, &ItemDef::Data4},  // 157
    {"STEALTHVISION=", Form::Integer, &ItemDef::StealthVision},  // 158
    {"NOTCONTAINERABLE", Form::Flag, &ItemDef::NotContainerable},  // 159
    {"SPAWNMONSTER=", Form::Integer, &ItemDef::SpawnMonster},  // 160
    {"SPAWNMONSTERTIMEOUT=", Form::Integer, &ItemDef::SpawnMonsterTimeout},  // 161
    {"SPAWNMONSTERCHANCE=", Form::Integer, &ItemDef::SpawnMonsterChance},  // 162
    {"GROWTHLOWELEVATION=", Form::Integer, &ItemDef::GrowthLowElevation},  // 163
    {"GROWTHHIGHELEVATION=", Form::Integer, &ItemDef::GrowthHighElevation},  // 164
    {"GROWTHDEADITEM=", Form::Integer, &ItemDef::GrowthDeadItem},  // 165
    {"GROWTHDEATHCHANCE=", Form::Byte, &ItemDef::GrowthDeathChance},  // 166
    {"GROWTHSPROUTITEM=", Form::Integer, &ItemDef::GrowthSproutItem},  // 167
    {"GROWTHSPROUTCHANCE=", Form::Byte, &ItemDef::GrowthSproutChance},  // 168
    {"MEAT=", Form::Integer, &ItemDef::Meat},  // 169
    {"GROWTHELEVATIONRANGE=", Form::Special, Growth_Elevation_Range_Line},  // 170: word
    {"WARMTH=", Form::Integer, &ItemDef::Warmth},  // 171
    {"WARMTHRADIUS=", Form::Integer, &ItemDef::WarmthRadius},  // 172
    {"COOLNESS=", Form::Integer, &ItemDef::Coolness},  // 173
    {"SUBTYPE=", Form::Special, Sub_Type_Line},  // 174: text
    {"ATTACKANIMATION=", Form::Animation, &ItemDef::AttackAnimation},  // 175
    {"WEARIMAGE=", Form::Byte, &ItemDef::WearImage},  // 176
    {"BOUNCE=", Form::Byte, &ItemDef::Bounce},  // 177
    {"RESTGAIN=", Form::Integer, &ItemDef::RestGain},  // 178
    {"DYNAMICCYCLE=", Form::Integer, &ItemDef::DynamicCycle},  // 179
    {"APARTMENTMARKER", Form::Flag, &ItemDef::ApartmentMarker},  // 180
    {"APARTMENTRENTER", Form::Flag, &ItemDef::ApartmentRenter},  // 181
    {"EXPLODESHELL", Form::Flag, &ItemDef::ExplodeShell},  // 182
    {"EXPLODEONMOVE", Form::Flag, &ItemDef::ExplodeOnMove},  // 183
    {"EXPLODE", Form::Special, Explode_Line},  // 184: flag
};

// Special rows get the text after the key and do their own parsing. For all other rows the form
// must agree with the target's alternative; otherwise std::get throws std::bad_variant_access,
// which ends the read.
void Apply(const KeyRow& row, Reading& r, std::string_view value) {
  if (row.form == Form::Special) {
    std::get<Special>(row.target)(r, value);
    return;
  }
  ItemDef& d = r.Def();
  switch (row.form) {
    case Form::Byte: d.*std::get<std::uint8_t ItemDef::*>(row.target) = CByte(ParseNumber(value)); return;
    case Form::Long: d.*std::get<std::int32_t ItemDef::*>(row.target) = CInt32(ParseNumber(value)); return;
    case Form::Float: d.*std::get<float ItemDef::*>(row.target) = CSingle(ParseNumber(value)); return;
    default: break;
  }
  // From here every form writes a 16-bit field.
  std::int16_t& field = d.*std::get<std::int16_t ItemDef::*>(row.target);
  switch (row.form) {
    case Form::Integer: field = Integer(value); break;
    case Form::Truth: field = Truth(value); break;
    // The value is ignored, so "NODROP=0" still sets the flag to -1.
    case Form::Flag: field = -1; break;
    // The name is looked up among the definitions in out.Defs.
    case Form::Definition: field = Item_ID_In(r.out.Defs, Word(value)); break;
    case Form::Animation: field = modAnimation_ID(Word(value)); break;
    case Form::Skill: {
      std::string name(value);
      field = modPlayer_SkillID(name);
      break;
    }
    case Form::DamageType: field = modItem_Get_Damage_Type(Word(value)); break;
    default: break;
  }
}

// The keys are upper-case, so "name=Sword" matches "NAME=".
bool Starts_With_Key(std::string_view line, std::string_view key) {
  return line.size() >= key.size() && UCaseAscii(line.substr(0, key.size())) == key;
}

// The first row whose key prefixes the line wins, so a key without "=" takes every line that
// begins with it: "CTF" also takes "CTFX=1". A line that matches no key is logged with the current
// section number and skipped.
void Read_Line(Reading& r) {
  for (const KeyRow& row : kKeys) {
    if (!Starts_With_Key(r.line, row.key)) continue;
    Apply(row, r, r.line.substr(row.key.size()));
    return;
  }
  Add_Log("Error_modItem_Init : item=" + std::to_string(r.out.Current) + " : unknown line=" + Line(r));
}

// The first pass reads the file as comma-separated fields and keeps the
// number of the last "ITEM=" field: the table reaches that number, not the
// highest one.
int Last_Section_Number(std::string_view text, int& sections) {
  // Fields end at a comma, CR or LF, after leading blanks and tabs. A quoted field runs to the
  // next quote, and whatever follows it up to the field's end is dropped; an unclosed quote takes
  // the rest of the text. Lines starting with ';' are not skipped here, so an ITEM= field in a
  // comment counts too.
  int last = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string field;
    if (i < text.size() && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      field = std::string(text.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
      i = close == std::string_view::npos ? text.size() : close + 1;
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') ++i;
    } else {
      const std::size_t start = i;
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') ++i;
      field = std::string(text.substr(start, i - start));
    }
    // With CRLF endings, the LF after a CR gives an empty field, which matches nothing.
    if (i < text.size()) ++i;  // the comma or line end
    if (UCaseAscii(field.substr(0, 5)) != "ITEM=") continue;
    // More than 32767 sections raises Overflow.
    if (++sections > 32767) RaiseError(ErrorKind::Overflow);
    last = Integer(std::string_view(field).substr(5));
  }
  return last;
}

}  // namespace

// The same "title : text" goes both to the log and to the console's alert list.
void Item_Init_Alert(const std::string& title, const std::string& text) {
  Add_Log(title + " : " + text);
  platform::Console().Alerts.push_back(title + " : " + text);
}

// Slots 1 to 50 are searched for the first with ItemID 0. Count and the terrain's weight total
// grow with 16-bit adds; once all 50 slots are full, the item is dropped without a log entry.
void Add_Terrain_Item_In(CheckedTable<TerrainItemList>& lists, CheckedTable<std::int16_t>& weights,
                         std::int16_t TerrainNo, std::int16_t ItemNo, std::int16_t MaxCopies, std::int16_t Weight,
                         std::int16_t Spread) {
  Guard("modItem_Add_Terrain_Item", [&] {
    TerrainItemList& list = lists.at(TerrainNo);
    for (int k = 1; k <= 50; ++k) {
      if (list.ItemID[k] != 0) continue;
      list.ItemID[k] = ItemNo;
      list.Weight[k] = Weight;
      list.MaxCopies[k] = MaxCopies;
      list.Spread[k] = Spread;
      list.Count = Add16(list.Count, 1);
      // The total is the sum of the weights of every item added to this terrain: weights 3 and 5
      // give 8.
      weights.at(TerrainNo) = Add16(weights.at(TerrainNo), Weight);
      return;
    }
  });
}

// The same step, applied to the global terrain tables.
void modItem_Add_Terrain_Item(std::int16_t TerrainNo, std::int16_t ItemNo, std::int16_t MaxCopies, std::int16_t Weight,
                              std::int16_t Spread) {
  Add_Terrain_Item_In(TerrainItemLists, TerrainItemWeights, TerrainNo, ItemNo, MaxCopies, Weight, Spread);
}

// Stage is 0 during the counting pass, 1 while tables are sized, and 2 from the line pass on;
// Build_Item_Lists also receives it.
ItemIniRead ReadItemIni(std::string_view text, const CheckedTable<ItemTextRecord>& writings) {
  ItemIniRead out;
  Reading r{out, Defaults{}, {}};
  try {
    out.Stage = 0;
    const int last = Last_Section_Number(text, out.Sections);
    out.Stage = 1;
    // Sized to the number of the last ITEM= field; Section_Start stops on any section number above
    // it.
    out.Defs.Redim(last, false);
    Add_Log("Item Count=" + std::to_string(out.Sections));
    // Sized to the highest named terrain type, the largest index Terrain_Line can produce.
    const int terrains = Last_Terrain_Type();
    out.TerrainLists.Redim(terrains, false);
    out.TerrainWeights.Redim(terrains, false);
    out.Writings = writings;
    // The writings are copied in, and each record's InUse is cleared before any WRITING= line is
    // read.
    for (ItemTextRecord& w : out.Writings) w.InUse = 0;

    out.Stage = 2;
    for (std::string_view line : SplitTextLines(text)) {
      // Only a ';' in the very first column marks a comment; " ;x" is read as a line and logged as
      // unknown.
      if (!line.empty() && line[0] == ';') continue;
      if (TrimBlanks(line).empty()) continue;
      r.line = line;
      Read_Line(r);
    }
    // Runs after every line is read, so the lists see the final definitions and defaults.
    Build_Item_Lists(out.Defs, out.Lists, out.TinyRock, out.Stage);
  } catch (...) {
    // Any exception ends the read here. Fields read so far stay in out, Build_Item_Lists is
    // skipped, and Stage shows how far the read got.
    out.Error = CurrentErrorDescription();
  }
  return out;
}
