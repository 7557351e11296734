/*
 * Parses monster definition text into a new MonsterIniRead. A first pass finds the number of the
 * last MONSTER= entry and sizes the definition table to it. The second pass skips comment and
 * blank lines, then hands each line to the first row of kKeys whose key begins it, ignoring case.
 * The row's form says how the rest of the line is parsed and whether it goes to a MonsterDef
 * member, a skill, one entry of a list, or a handler. A Reading carries the result, the running
 * defaults, the section's spell total and the current line between handlers, and any raised error
 * ends the read and is stored in the result with its line.
 */
#include "monsters/monster_ini.h"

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
#include "items/defs/item_lookup.h"
#include "monsters/treasure.h"
#include "platform/console_model.h"
#include "players/skills/skill_defs.h"

namespace {

// The defaults the next "MONSTER=" line stores; each read starts them at 0.
struct Defaults {
  std::int16_t FearFactor = 0;
  float MagicPower = 0;
  std::int16_t Speed = 0;
};

// The state one read shares across handlers: Def() is the definition of the most recent MONSTER=
// line, spellTotal is the running total that line resets, and line is a view into the text being
// read.
struct Reading {
  MonsterIniRead& out;
  Defaults defaults;
  std::int16_t spellTotal = 0;
  std::string_view line;
  MonsterDef& Def() { return out.Defs.at(out.Current); }
};

// Text values go through ParseNumber and are then narrowed to 16 or 32 bits.
std::int16_t Integer(std::string_view value) { return CInt16(ParseNumber(value)); }
std::int32_t Long(std::string_view value) { return CInt32(ParseNumber(value)); }
// Word trims and upper-cases a value, for comparisons that ignore case and outer blanks.
std::string Word(std::string_view value) { return UCaseAscii(TrimBlanks(value)); }
std::string Line(const Reading& r) { return std::string(r.line); }

// The categories a definition may be listed under are 0 to 200; the read
// builds its own lists so that the running ones survive a failed read.
void Register_One(MonsterIniRead& out, std::int16_t n, int kind, int catagory) {
  // Kind 1 picks the water list and anything else the land one. Entries fill in reading order;
  // once a category's counter passes kSpawnCategorySlotLast, later monsters are left out of that
  // list without notice.
  SpawnCategoryCount& count = out.CategoryCounts.at(catagory);
  std::int16_t& used = kind == 1 ? count.WaterCount : count.LandCount;
  if (used > kSpawnCategorySlotLast) return;
  out.CategoryMonsters.at(kind, catagory, used) = n;
  ++used;
}

// --- The lines with rules of their own ------------------------------------

void Default_Dead_Item(Reading& r, std::string_view v) { r.out.DefaultDeadItem = Integer(v); }
// These defaults reach only sections begun after them, since Section_Start copies them in.
void Default_Fear_Factor(Reading& r, std::string_view v) { r.defaults.FearFactor = Integer(v); }
void Default_Magic_Power(Reading& r, std::string_view v) { r.defaults.MagicPower = CSingle(ParseNumber(v)); }
void Default_Speed(Reading& r, std::string_view v) { r.defaults.Speed = Integer(v); }

void Section_Start(Reading& r, std::string_view v) {
  // The number must lie within the table sized by the first pass. With sections 5, 90 and 12 in
  // that order the table ends at 12, so MONSTER=90 raises Error 1000 and ends the read.
  const std::int16_t n = Integer(v);
  if (n < 0 || n > r.out.Last) {
    RaiseError(ErrorKind::Other, "Error 1000 : MONSTER= number " + std::to_string(n) + " outside 0 to " +
                                     std::to_string(r.out.Last));
  }
  MonsterDef& d = r.out.Defs.at(n);
  // A second section of one number writes over the first; the operator is told.
  if (d.Active != 0) Monster_Init_Alert("YIKES!", "DUPLICATE MONSTER NUMBER = " + std::to_string(n));
  // Later lines write into this definition until the next MONSTER= line.
  r.out.Current = n;
  modMonster_Section_Defaults(d, r.defaults.FearFactor, r.defaults.MagicPower, r.defaults.Speed);
  r.spellTotal = 0;
}

// The type word is upper-cased but not trimmed: " GUARD" is a MONSTER.
void Type_Line(Reading& r, std::string_view v) {
  const std::string word = UCaseAscii(v);
  // Anything but the three exact words gives MonsterTypeMonster.
  std::int32_t type = MonsterTypeMonster;
  if (word == "NORMAL") type = MonsterTypeNormal;
  else if (word == "GUARD") type = MonsterTypeGuard;
  else if (word == "TRADER") type = MonsterTypeTrader;
  r.Def().Type = type;
}

void Name_Line(Reading& r, std::string_view v) {
  // Only the first 20 characters are kept. A name of TRADER, in any case and with any outer
  // blanks, makes this section the trader definition, and a later one replaces it.
  r.Def().Name.Assign(v.substr(0, 20));
  if (Word(v) == "TRADER") r.out.TraderDefNo = static_cast<std::int16_t>(r.out.Current);
}

void Catagory_Line(Reading& r, std::string_view v) {
  const auto n = static_cast<std::int16_t>(r.out.Current);
  // Only the exact text "0" is refused, with a log line and no registration.
  if (v == "0") {
    Add_Log("Catagory must be > 0 on MonsterID:" + std::to_string(n));
    return;
  }
  MonsterDef& d = r.Def();
  // The water or land list follows WaterMove as set so far, so WATERMOVE must come before CATAGORY
  // in a section for the monster to be listed as water.
  const int kind = d.WaterMove != 0 ? 1 : 0;
  // A star lists the monster in every category from 0 to kSpawnCategoryLast and stores -1.
  if (v == "*") {
    d.Catagory = -1;
    for (int c = 0; c <= kSpawnCategoryLast; ++c) Register_One(r.out, n, kind, c);
    return;
  }
  d.Catagory = Integer(v);
  // A number outside that range ends the whole read.
  if (d.Catagory < 0 || d.Catagory > kSpawnCategoryLast) RaiseError(ErrorKind::SubscriptOutOfRange);
  Register_One(r.out, n, kind, d.Catagory);
}

void Sight_Range_Line(Reading& r, std::string_view v) {
  MonsterDef& d = r.Def();
  d.SightRange = Integer(v);
  // SkipRange keeps twice the largest sight range read: sight ranges 6 and 12 leave it at 24,
  // unless it was already higher.
  const std::int16_t doubled = Mul16(d.SightRange, 2);
  if (doubled > r.out.SkipRange) r.out.SkipRange = doubled;
}

void Sim_Line(Reading& r, std::string_view v) {
  r.Def().Sim = Integer(v);
  // SIM= also sets DeathAge to 1000, so a DEATHAGE= line must come after SIM= to take effect.
  r.Def().DeathAge = 1000;
}

// Returns the highest index from 1 that has a non-empty name; empty names below it are still
// scanned by the caller and simply never match.
int Last_Terrain_Type() {
  int last = 0;
  for (std::size_t t = 1; t < Settings.TerrainTypes.size(); ++t)
    if (!Settings.TerrainTypes[t].Name.empty()) last = static_cast<int>(t);
  return last;
}

void Terrain_Line(Reading& r, std::string_view v) {
  // Only the first comma field is used, trimmed and upper-cased, and it is matched against each
  // terrain name upper-cased.
  const std::string name = Word(modMisc_Parse(v, 1, ',', 0));
  for (int t = 1; t <= Last_Terrain_Type(); ++t) {
    if (UCaseAscii(Settings.TerrainTypes[static_cast<std::size_t>(t)].Name) != name) continue;
    MonsterDef& d = r.Def();
    // The terrain goes into the first free one of the ten slots; with all ten taken, the line is
    // dropped without a warning.
    for (int k = 1; k <= 10; ++k) {
      if (d.Terrain.at(k) != 0) continue;
      d.Terrain.at(k) = static_cast<std::int16_t>(t);
      return;
    }
    return;
  }
  // Reached only when no terrain name matched.
  Add_Log("Warning_modMonster_Init : unknown terrain : " + std::string(v));
}

template <SpellRoll MonsterDef::*Spell>
void Spell_Line(Reading& r, std::string_view v) {
  MonsterDef& d = r.Def();
  // The member pointer picks the spell, and the section's running spellTotal is passed along with
  // it.
  modMonster_Add_Spell(d, d.*Spell, Integer(v), r.spellTotal);
}

void Attack_Low(Reading& r, std::string_view) { r.Def().AttackHeight = 1; }
void Attack_Mid(Reading& r, std::string_view) { r.Def().AttackHeight = 0; }
void Attack_High(Reading& r, std::string_view) { r.Def().AttackHeight = 2; }

void Mule_Line(Reading& r, std::string_view) {
  r.Def().Mule = -1;
  // The last section with MULE becomes the mule definition.
  r.out.MuleDefNo = static_cast<std::int16_t>(r.out.Current);
}

void Weapon_Damage_Type_Line(Reading& r, std::string_view v) {
  static const char* const kNames[] = {"CUT", "BASH", "THRUST", "FIRE", "COLD", "ELECTRIC"};
  const std::string word = Word(v);
  for (int i = 0; i < 6; ++i) {
    if (word != kNames[i]) continue;
    // The number is the position in kNames plus 1, so FIRE gives 4. An unknown word logs a warning
    // and leaves the field as it was.
    r.Def().WeaponDamageType = static_cast<std::int16_t>(i + 1);
    return;
  }
  Add_Log("WARNING: monster.ini unknown WeaponDamageType=" + Line(r));
}

// --- The list keys: KEY<d>=value --------------------------------------------

// The digit right after the key picks the entry; the value starts after the
// character that follows the digit.
int List_Digit(const Reading& r, std::size_t keyLength) {
  // For "TREASURE3=ABC" with key TREASURE, the digit is '3' and the value starts two characters
  // later, at "ABC". Only 0 to 9 fit, and any other character ends the read.
  const char digit = r.line.size() > keyLength ? r.line[keyLength] : ' ';
  if (digit < '0' || digit > '9') RaiseError(ErrorKind::SubscriptOutOfRange);
  return digit - '0';
}

std::string_view List_Value(const Reading& r, std::size_t keyLength) {
  // A line that stops at the digit or at the character after it has an empty value.
  return r.line.size() > keyLength + 2 ? r.line.substr(keyLength + 2) : std::string_view{};
}

std::int16_t Catagory_Value(std::string_view v, std::int16_t old) {
  // Anything that is neither "*" nor numeric keeps the old value without a warning.
  if (v == "*") return -1;
  if (IsNumeric(v)) return Integer(v);
  return old;
}

void Friend_Catagory_Line(Reading& r, int d, std::string_view v) {
  r.Def().FriendCatagory.at(d) = Catagory_Value(v, r.Def().FriendCatagory.at(d));
}

void Enemy_Catagory_Line(Reading& r, int d, std::string_view v) {
  r.Def().EnemyCatagory.at(d) = Catagory_Value(v, r.Def().EnemyCatagory.at(d));
}

void Treasure_Line(Reading& r, int d, std::string_view v) {
  MonsterDef& def = r.Def();
  // Setting an entry twice logs a warning, and then the new value wins.
  if (def.TreasureItem.at(d) != 0) Add_Log("WARNING: modMonster_Init : Treasure# : s1=" + Line(r));
  // A value beginning with "<" after trimming names a treasure group and is looked up untrimmed;
  // otherwise it is an item name. An ID of 0 raises an alert.
  if (TrimBlanks(v).starts_with("<")) {
    def.TreasureIsGroup.at(d) = 1;
    def.TreasureItem.at(d) = modTreasure_ID(std::string(v));
  } else {
    def.TreasureItem.at(d) = modItemDef_ItemID(std::string(v));
  }
  if (def.TreasureItem.at(d) == 0) Monster_Init_Alert("Whoa!", "Error Monster Init: Treasure #" + std::to_string(d));
}

void Quest_Give_Item_Line(Reading& r, int d, std::string_view v) {
  r.Def().QuestGiveItem.at(d) = modItemDef_ItemID(std::string(v));
  if (r.Def().QuestGiveItem.at(d) == 0)
    Monster_Init_Alert("Whoa!", "Error Monster Init: questgiveitem #" + std::to_string(d));
}

void Quest_Take_Item_Line(Reading& r, int d, std::string_view v) {
  r.Def().QuestTakeItem.at(d) = modItemDef_ItemID(std::string(v));
  if (r.Def().QuestTakeItem.at(d) == 0)
    Monster_Init_Alert("Whoa!", "Error Monster Init: questtakeitem #" + std::to_string(d));
}

void Trade_Group_Sell_Max_Line(Reading& r, int d, std::string_view v) {
  if (r.Def().TradeGroupSellMax.at(d) != 0) Add_Log("WARNING: modMonster_Init : TRADEGROUPSELLMAX : s1=" + Line(r));
  r.Def().TradeGroupSellMax.at(d) = Integer(v);
}

void Trade_Group_Line(Reading& r, int d, std::string_view v) {
  if (r.Def().TradeGroup.at(d) != 0) Add_Log("WARNING: modMonster_Init : TRADEGROUP : s1=" + Line(r));
  // A "*" gives -1, as the category star does.
  r.Def().TradeGroup.at(d) = TrimBlanks(v) == "*" ? std::int16_t{-1} : Integer(v);
}

// --- The key table ---------------------------------------------------------

enum class Form {
  // Each form fixes how the value is parsed and which alternative of Target the row holds. The
  // List forms write entry d of a MonsterList, Skill writes into Skills at the id the row points
  // to, and Flag ignores the value and stores -1.
  Integer, Long, Float, Text, Item, Animation, Flag, Skill,
  ListInteger, ListLong, ListFloat, ListText, ListItem, Special, ListSpecial
};

using Special = void (*)(Reading&, std::string_view);
using ListSpecial = void (*)(Reading&, int, std::string_view);
using Target = std::variant<std::int16_t MonsterDef::*, std::int32_t MonsterDef::*, float MonsterDef::*,
                            std::string MonsterDef::*, MonsterList<std::int16_t> MonsterDef::*,
                            MonsterList<std::int32_t> MonsterDef::*, MonsterList<float> MonsterDef::*,
                            MonsterList<std::string> MonsterDef::*, std::int16_t*, Special, ListSpecial>;

// Keys with "=" match only that exact prefix. Flag keys and list keys have none, so any line
// starting with them matches; that is why longer keys such as FRIENDCATAGORY, the TREASURE list
// keys and TRADEGROUPSELLMAX sit before FRIEND, TREASURE and TRADEGROUP.
struct KeyRow {
  std::string_view key;  // list keys without their digit and "="
  Form form;
  Target target;
};

using D = MonsterDef;

// In matching order: the first key that begins a line takes it. The order
// is the file format's own: "DIG" takes every line that begins with it, and
// "FRIEND" takes a FRIEND line whatever character follows.
const KeyRow kKeys[] = {
    {"DEFAULTDEADITEM=", Form::Special, Default_Dead_Item},
    {"DEFAULTFEARFACTOR=", Form::Special, Default_Fear_Factor},
    {"DEFAULTMAGICPOWER=", Form::Special, Default_Magic_Power},
    {"DEFAULTSPEED=", Form::Special, Default_Speed},
    {"MONSTER=", Form::Special, Section_Start},
    {"TYPE=", Form::Special, Type_Line},
    {"NAME=", Form::Special, Name_Line},
    {"CATAGORY=", Form::Special, Catagory_Line},
    {"SIGHTRANGE=", Form::Special, Sight_Range_Line},
    {"LEVEL=", Form::Integer, &D::Level},
    {"IMAGE=", Form::Integer, &D::Image},
    {"IMAGETYPE=", Form::Integer, &D::ImageType},
    {"DEADITEM=", Form::Item, &D::DeadItem},
    {"FASTPROCESS=", Form::Float, &D::FastProcess},
    {"LIFE=", Form::Integer, &D::Life},
    {"STAMINA=", Form::Integer, &D::Stamina},
    {"MANA=", Form::Integer, &D::Mana},
    {"SIM=", Form::Special, Sim_Line},
    {"WEAPON=", Form::Item, &D::Weapon},
    {"RANGEWEAPON=", Form::Item, &D::RangeWeapon},
    {"CHESTARMOR=", Form::Item, &D::ChestArmor},
    {"HEADARMOR=", Form::Item, &D::HeadArmor},
    {"LEGARMOR=", Form::Item, &D::LegArmor},
    {"SHEILD=", Form::Item, &D::Shield},
    {"MELEEDEFENSE=", Form::Skill, &SkillMeleeDefense},
    {"MISSLEDEFENSE=", Form::Skill, &SkillMissleDefense},
    {"MAGICDEFENSE=", Form::Skill, &SkillMagicDefense},
    {"DAGGER=", Form::Skill, &SkillDagger},
    {"AXE=", Form::Skill, &SkillAxe},
    {"DIG", Form::Flag, &D::Dig},
    {"STAFF=", Form::Skill, &SkillStaff},
    {"FLAIL=", Form::Skill, &SkillFlail},
    {"MACE=", Form::Skill, &SkillMace},
    {"SCYTHE=", Form::Skill, &SkillScythe},
    {"SCAN=", Form::Skill, &SkillScan},
    {"SWIM=", Form::Skill, &SkillSwim},
    {"STEALTH=", Form::Skill, &SkillStealth},
    {"SWORD=", Form::Skill, &SkillSword},
    {"UNARMED=", Form::Skill, &SkillUnarmedAttack},
    {"BOW=", Form::Skill, &SkillBow},
    {"CROSSBOW=", Form::Skill, &SkillCrossbow},
    {"SPEAR=", Form::Skill, &SkillSpear},
    {"RUN=", Form::Skill, &SkillRun},
    {"CASTSPELL=", Form::Skill, &SkillBlackMagic},
    {"BLACKMAGIC=", Form::Skill, &SkillBlackMagic},
    {"THROWING=", Form::Skill, &SkillThrowing},
    {"ROAM=", Form::Integer, &D::Roam},
    {"ROAMCHANCE=", Form::Integer, &D::RoamChance},
    {"SNEAK=", Form::Integer, &D::Sneak},
    {"ATTACKSOUND=", Form::Animation, &D::AttackSound},
    {"DEFENDSOUND=", Form::Animation, &D::DefendSound},
    {"DEATHSOUND=", Form::Animation, &D::DeathSound},
    {"VICTORYSOUND=", Form::Animation, &D::VictorySound},
    {"IDLESOUND=", Form::Animation, &D::IdleSound},
    {"ONSPOTSOUND=", Form::Animation, &D::OnSpotSound},
    {"TERRAIN=", Form::Special, Terrain_Line},
    {"HIDES", Form::Flag, &D::Hides},
    {"EATGRASS", Form::Flag, &D::EatGrass},
    {"EATMEAT", Form::Flag, &D::EatMeat},
    {"STANDSTILL", Form::Flag, &D::StandStill},
    {"IGNOREPLAYERS", Form::Flag, &D::IgnorePlayers},
    {"HELPFRIENDS", Form::Flag, &D::HelpFriends},
    {"MOVEFAST", Form::Flag, &D::MoveFast},
    {"CASTHARM=", Form::Special, Spell_Line<&D::CastHarm>},
    {"CASTBLACKHOLE=", Form::Special, Spell_Line<&D::CastBlackHole>},
    {"CASTLIGHTNING=", Form::Special, Spell_Line<&D::CastLightning>},
    {"CASTHEAL=", Form::Special, Spell_Line<&D::CastHeal>},
    {"CASTHERO=", Form::Special, Spell_Line<&D::CastHero>},
    {"CASTNOVA=", Form::Special, Spell_Line<&D::CastNova>},
    {"CASTICE=", Form::Special, Spell_Line<&D::CastIce>},
    {"FEARFACTOR=", Form::Integer, &D::FearFactor},
    {"MAGICPOWER=", Form::Float, &D::MagicPower},
    {"DEATHAGE=", Form::Long, &D::DeathAge},
    {"SLEEPHOUR=", Form::Integer, &D::SleepHour},
    {"WAKEHOUR=", Form::Integer, &D::WakeHour},
    {"UNDEAD=", Form::Integer, &D::Undead},
    {"REPRODUCEMONSTER=", Form::Integer, &D::ReproduceMonster},
    {"REPRODUCETIME=", Form::Integer, &D::ReproduceTime},
    {"MATE=", Form::Integer, &D::Mate},
    {"SCANALOT", Form::Flag, &D::ScanALot},
    {"NOTATTACKABLE", Form::Flag, &D::NotAttackable},
    {"FRIENDCATAGORY", Form::ListSpecial, Friend_Catagory_Line},
    {"FRIEND", Form::ListInteger, &D::Friend},
    {"EXPORTITEM", Form::ListItem, &D::ExportItem},
    {"EXPORTQTY", Form::ListLong, &D::ExportQty},
    {"EXPORTPRICE", Form::ListLong, &D::ExportPrice},
    {"EXPORTDEGRADEPRICE", Form::ListLong, &D::ExportDegradePrice},
    {"EXPORTTIMEOUT", Form::ListInteger, &D::ExportTimeout},
    {"TREASUREQTY", Form::ListInteger, &D::TreasureQty},
    {"TREASURECHANCE", Form::ListFloat, &D::TreasureChance},
    {"TREASUREDATA1-", Form::ListInteger, &D::TreasureData1},
    {"TREASUREDATA2-", Form::ListInteger, &D::TreasureData2},
    {"TREASUREDATA3-", Form::ListInteger, &D::TreasureData3},
    {"TREASUREDATA4-", Form::ListInteger, &D::TreasureData4},
    {"TREASURETEXT", Form::ListText, &D::TreasureText},
    {"TREASURETOTALUSES", Form::ListInteger, &D::TreasureTotalUses},
    {"TREASURE", Form::ListSpecial, Treasure_Line},
    {"TALKGREETING=", Form::Text, &D::TalkGreeting},
    {"GREETINGANIMATION=", Form::Integer, &D::GreetingAnimation},
    {"TALKIDLE=", Form::Text, &D::TalkIdle},
    {"TEAM=", Form::Integer, &D::Team},
    {"QUESTGIVEQTY", Form::ListLong, &D::QuestGiveQty},
    {"QUESTGIVEXP", Form::ListLong, &D::QuestGiveXP},
    {"QUESTGIVEKARMA", Form::ListInteger, &D::QuestGiveKarma},
    {"QUESTGIVEINN", Form::ListLong, &D::QuestGiveInn},
    {"QUESTGIVEDAYS", Form::ListLong, &D::QuestGiveDays},
    {"QUESTCLEANINN", Form::ListLong, &D::QuestCleanInn},
    {"QUESTGIVEDATA1-", Form::ListInteger, &D::QuestGiveData1},
    {"QUESTGIVEDATA2-", Form::ListInteger, &D::QuestGiveData2},
    {"QUESTGIVEDATA3-", Form::ListInteger, &D::QuestGiveData3},
    {"QUESTGIVEDATA4-", Form::ListInteger, &D::QuestGiveData4},
    {"QUESTTALK", Form::ListText, &D::QuestTalk},
    {"QUESTGIVEWRITING", Form::ListText, &D::QuestGiveWriting},
    {"QUESTGIVEITEM", Form::ListSpecial, Quest_Give_Item_Line},
    {"QUESTGIVETOTALUSES", Form::ListInteger, &D::QuestGiveTotalUses},
    {"QUESTTAKEITEM", Form::ListSpecial, Quest_Take_Item_Line},
    {"QUESTTAKEQTY", Form::ListLong, &D::QuestTakeQty},
    {"TRADEGROUPSELLMAX", Form::ListSpecial, Trade_Group_Sell_Max_Line},
    {"TRADEGROUP", Form::ListSpecial, Trade_Group_Line},
    {"TRADEBUYVALUE=", Form::Float, &D::TradeBuyValue},
    {"TRADESELLVALUE=", Form::Float, &D::TradeSellValue},
    {"TRADETALKSUCCESS=", Form::Text, &D::TradeTalkSuccess},
    {"TRADETALKFAREWELL=", Form::Text, &D::TradeTalkFarewell},
    {"ATTACKMONSTERS", Form::Flag, &D::AttackMonsters},
    {"ATTACKLOW", Form::Special, Attack_Low},
    {"ATTACKMID", Form::Special, Attack_Mid},
    {"ATTACKHIGH", Form::Special, Attack_High},
    {"LOGHISTORY", Form::Flag, &D::LogHistory},
    {"AUTOTAME", Form::Flag, &D::AutoTame},
    {"NOTTAMABLE", Form::Flag, &D::NotTamable},
    {"TRADEALLITEMS", Form::Flag, &D::TradeAllItems},
    {"UNLIMITEDGOLD", Form::Flag, &D::UnlimitedGold},
    {"UNIQUE", Form::Flag, &D::Unique},
    {"WATERMOVE", Form::Flag, &D::WaterMove},
    {"AIRMOVE", Form::Flag, &D::AirMove},
    {"MULE", Form::Special, Mule_Line},
    {"TRADEALWAYSSTOCK", Form::Flag, &D::TradeAlwaysStock},
    {"ENEMYCATAGORY", Form::ListSpecial, Enemy_Catagory_Line},
    {"DAMAGEFRAGMENTS=", Form::Item, &D::DamageFragments},
    {"CUTAL=", Form::Integer, &D::CutAL},
    {"BASHAL=", Form::Integer, &D::BashAL},
    {"THRUSTAL=", Form::Integer, &D::ThrustAL},
    {"FIREAL=", Form::Integer, &D::FireAL},
    {"COLDAL=", Form::Integer, &D::ColdAL},
    {"ELECTRICAL=", Form::Integer, &D::ElectricAL},
    {"MAGICAL=", Form::Integer, &D::MagicAL},
    {"WARPMOVE=", Form::Integer, &D::WarpMove},
    {"KEEPDISTANCE=", Form::Integer, &D::KeepDistance},
    {"ROBPLAYER=", Form::Integer, &D::RobPlayer},
    {"STEALTHVISION", Form::Flag, &D::StealthVision},
    {"ITEMDAMAGEIMMUNE", Form::Flag, &D::ItemDamageImmune},
    {"CLONE", Form::Flag, &D::Clone},
    {"SPAWNITEM=", Form::Item, &D::SpawnItem},
    {"SPAWNITEMTIMEOUT=", Form::Integer, &D::SpawnItemTimeout},
    {"SPAWNITEMCHANCE=", Form::Integer, &D::SpawnItemChance},
    {"GROWTHMONSTER=", Form::Integer, &D::GrowthMonster},
    {"GROWTHMONSTER1=", Form::Integer, &D::GrowthMonster},
    {"GROWTHMONSTER2=", Form::Integer, &D::GrowthMonster2},
    {"GROWTHMONSTERTIMEOUT=", Form::Long, &D::GrowthMonsterTimeout},
    {"GROWTHMONSTERCHANCE=", Form::Integer, &D::GrowthMonsterChance},
    {"SPEED=", Form::Integer, &D::Speed},
    {"CHASEITEM=", Form::Item, &D::ChaseItem},
    {"CHASERANGE=", Form::Integer, &D::ChaseRange},
    {"NEEDWARMTH", Form::Flag, &D::NeedWarmth},
    {"NOHANDS", Form::Flag, &D::NoHands},
    {"WEAPONDAMAGETYPE=", Form::Special, Weapon_Damage_Type_Line},
};

void Apply_List(const KeyRow& row, Reading& r) {
  // For "TREASUREDATA1-3=5" the key already holds the 1 and the dash, so entry 3 of TreasureData1
  // gets 5.
  const int d = List_Digit(r, row.key.size());
  const std::string_view v = List_Value(r, row.key.size());
  MonsterDef& def = r.Def();
  switch (row.form) {
    case Form::ListInteger: (def.*std::get<MonsterList<std::int16_t> D::*>(row.target)).at(d) = Integer(v); return;
    case Form::ListItem:
      (def.*std::get<MonsterList<std::int16_t> D::*>(row.target)).at(d) = modItemDef_ItemID(std::string(v));
      return;
    case Form::ListLong: (def.*std::get<MonsterList<std::int32_t> D::*>(row.target)).at(d) = Long(v); return;
    case Form::ListFloat: (def.*std::get<MonsterList<float> D::*>(row.target)).at(d) = CSingle(ParseNumber(v)); return;
    case Form::ListText: (def.*std::get<MonsterList<std::string> D::*>(row.target)).at(d) = std::string(v); return;
    case Form::ListSpecial: std::get<ListSpecial>(row.target)(r, d, v); return;
    default: return;
  }
}

void Apply(const KeyRow& row, Reading& r) {
  // The value is everything after the key, untrimmed; for flag keys it is ignored.
  const std::string_view v = r.line.substr(row.key.size());
  // Handlers and list rows are dispatched first; every remaining form writes one member of the
  // current definition.
  switch (row.form) {
    case Form::Special: std::get<Special>(row.target)(r, v); return;
    case Form::ListInteger:
    case Form::ListItem:
    case Form::ListLong:
    case Form::ListFloat:
    case Form::ListText:
    case Form::ListSpecial: Apply_List(row, r); return;
    default: break;
  }
  MonsterDef& d = r.Def();
  switch (row.form) {
    case Form::Integer: d.*std::get<std::int16_t D::*>(row.target) = Integer(v); return;
    case Form::Item: d.*std::get<std::int16_t D::*>(row.target) = modItemDef_ItemID(std::string(v)); return;
    case Form::Animation: d.*std::get<std::int16_t D::*>(row.target) = modAnimation_ID(std::string(v)); return;
    case Form::Flag: d.*std::get<std::int16_t D::*>(row.target) = -1; return;
    case Form::Long: d.*std::get<std::int32_t D::*>(row.target) = Long(v); return;
    case Form::Float: d.*std::get<float D::*>(row.target) = CSingle(ParseNumber(v)); return;
    case Form::Text: d.*std::get<std::string D::*>(row.target) = std::string(v); return;
    // Skill rows hold a pointer to the variable with the skill id, which is read when the line is
    // applied.
    case Form::Skill: d.Skills.at(*std::get<std::int16_t*>(row.target)) = Integer(v); return;
    default: return;
  }
}

bool Starts_With_Key(std::string_view line, std::string_view key) {
  // Only the line's first key-length characters are upper-cased, and keys are written upper-case,
  // so "monster=5" matches.
  return line.size() >= key.size() && UCaseAscii(line.substr(0, key.size())) == key;
}

// A line no key takes may still name a skill (by name or number) before "=".
void Fallback_Line(Reading& r) {
  const std::size_t eq = r.line.find('=');
  if (eq != std::string_view::npos) {
    // The name is upper-cased but not trimmed, and a skill id above 0 counts as found.
    std::string name = UCaseAscii(r.line.substr(0, eq));
    const std::int16_t skill = modPlayer_SkillID(name);
    if (skill > 0) {
      r.Def().Skills.at(skill) = Integer(r.line.substr(eq + 1));
      return;
    }
  }
  // The line is skipped and reading goes on; a line without "=" always ends here.
  Add_Log("ERROR : Monster.ini: Unknown line encountered: " + Line(r));
}

void Read_Line(Reading& r) {
  // A linear scan of kKeys in table order: the first match wins and later rows never see the line.
  for (const KeyRow& row : kKeys) {
    if (!Starts_With_Key(r.line, row.key)) continue;
    Apply(row, r);
    return;
  }
  Fallback_Line(r);
}

// The first pass reads the file as comma-separated items and keeps the
// number of the last "MONSTER=" item: the table reaches that number, not the
// highest one.
int Last_Section_Number(std::string_view text) {
  int last = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') ++i;
    const std::string_view item = text.substr(start, i - start);
    if (i < text.size()) ++i;
    if (item.size() < 8 || UCaseAscii(item.substr(0, 8)) != "MONSTER=") continue;
    last = Integer(item.substr(8));
  }
  // Text with no MONSTER= item gives 0.
  if (last < 0) RaiseError(ErrorKind::SubscriptOutOfRange, "the last MONSTER= number is below 0");
  return last;
}

}  // namespace

void Monster_Init_Alert(const std::string& title, const std::string& text) {
  Add_Log(title + " : " + text);
  platform::Console().Alerts.push_back(title + " : " + text);
}

std::unique_ptr<MonsterIniRead> ReadMonsterIni(std::string_view text) {
  auto out = std::make_unique<MonsterIniRead>();
  Reading r{*out, Defaults{}, 0, {}};
  // Any raised error stops the read. The result keeps what was read before the failing line,
  // together with the error text and that line; a failure in the first pass leaves Line empty,
  // since no line has been set yet.
  try {
    out->Last = Last_Section_Number(text);
    // The table is sized to the last section number found above.
    out->Defs.Redim(out->Last, false);
    for (std::string_view line : SplitTextLines(text)) {
      // Only a ';' in the first column marks a comment; blank and whitespace-only lines are
      // skipped too.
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
