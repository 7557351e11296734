/*
 * Turns the text of itemuse.ini into a table of ItemUseDef rules in two passes. Count_Blocks reads
 * the text as comma-separated fields and counts those that begin ITEMUSE, which sizes the table.
 * The second pass takes each line that is neither blank nor a ';' comment and finds the first key
 * in kKeys that begins it. Apply then either calls that key's handler or parses the value by the
 * key's form and writes it into a field or a numbered entry of the current rule. Every error is
 * raised and caught in ReadItemUseIni, which keeps its description along with the rule number and
 * the line reached.
 */
#include "itemuse/itemuse_ini.h"

#include <array>
#include <variant>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/misc/animation.h"
#include "guilds/guild_lookup.h"
#include "items/defs/item_lookup.h"
#include "monsters/monster_defs.h"
#include "players/skills/skill_defs.h"
#include "players/store/player_directory.h"

namespace {

// The upper bound count + 10 must still be a 16-bit rule number.
constexpr int kMostBlocks = 32757;

// Def() is the rule numbered Current, which starts at 0, so keys before the first ITEMUSE write
// into rule 0.
struct Reading {
  ItemUseIniRead& out;
  ItemUseDef& Def() { return out.Defs.at(out.Current); }
};

// Raises "Error number : description", which ReadItemUseIni catches, so one bad line ends the
// whole read.
[[noreturn]] void Stop(int number, const std::string& description) {
  RaiseError(ErrorKind::Other, "Error " + std::to_string(number) + " : " + description);
}

// Only the first key.size() characters of the line are upper-cased and compared, so "itemtool=Rod"
// matches "ITEMTOOL=", and a line shorter than the key never matches.
bool Starts_With(std::string_view line, std::string_view key) {
  return line.size() >= key.size() && UCaseAscii(line.substr(0, key.size())) == key;
}

// --- Value forms -------------------------------------------------------------

std::int16_t Number(std::string_view value) { return CInt16(ParseNumber(value)); }

// Words are trimmed and compared in capitals, so " true " gives -1; anything else is read as a
// number, and any nonzero one gives -1.
std::int16_t Truth(std::string_view value) {
  const std::string word = UCaseAscii(TrimBlanks(value));
  if (word == "TRUE") return -1;
  if (word == "FALSE") return 0;
  return ParseNumber(value) != 0 ? -1 : 0;
}

// Item and skill names are read from the first 30 characters only, as a name is never longer.
std::int16_t Item(std::string_view value) { return modItemDef_ItemID(TrimBlanks(value.substr(0, 30))); }
// Has no 30-character cut; the key table uses it for PROXIMITYITEM and REVERSETOOL.
std::int16_t Whole_Item(std::string_view value) { return modItemDef_ItemID(TrimBlanks(value)); }

std::int16_t Skill(std::string_view value) {
  std::string name = TrimBlanks(value.substr(0, 30));
  return modPlayer_SkillID(name);
}

// --- Lines with rules of their own ---------------------------------------------

void Open_Rule(Reading& r, std::string_view) {
  // The table holds Count + 10 rules, so up to ten blocks beyond the count still fit; the next one
  // stops the read with error 1000.
  const int next = r.out.Current + 1;
  if (next < 0 || next > r.out.Defs.Upper())
    Stop(1000, "ITEMUSE " + std::to_string(next) + " beyond the table's " + std::to_string(r.out.Defs.Upper()));
  r.out.Current = next;
  ItemUseDef& d = r.Def();
  // Active -1 marks the rule as read. The defaults below stand until a key of the block replaces
  // them: for example, a block without ITEMTOOLQTY= uses one tool.
  d.Active = -1;
  d.SuccessItemQty.fill(1);
  d.FailedItemQty.fill(1);
  d.ItemToolQty = 1;
  d.ItemFocusQty = 1;
  d.Range = 1;
  d.StaminaCost = 1;
  d.SuccessMsg.Assign("0");
  d.FailedMsg.Assign("0");
  // A blank sub-type has fewer than two characters, so the expansion leaves the rule alone.
  d.FocusSubType.Assign("");
}

void Use_Type_Line(Reading&, std::string_view) {}  // accepted; the use type comes with each request
// MAKEPK gives PkChange 1 and MAKENONPK gives 2; neither key begins the other, so their order in
// kKeys does not matter.
void Make_Pk_Line(Reading& r, std::string_view) { r.Def().PkChange = 1; }
void Make_Non_Pk_Line(Reading& r, std::string_view) { r.Def().PkChange = 2; }
void Success_Msg_Line(Reading& r, std::string_view v) { r.Def().SuccessMsg.Assign(v); }
void Failed_Msg_Line(Reading& r, std::string_view v) { r.Def().FailedMsg.Assign(v); }
void Focus_Sub_Type_Line(Reading& r, std::string_view v) { r.Def().FocusSubType.Assign(v); }

// The bare key also sets UseAllQty. "SETFOCUSDATA8=" stands before it in kKeys, so a line with a
// value sets only the number.
void Bare_Focus_Data8_Line(Reading& r, std::string_view) {
  r.Def().SetFocusData8 = -1;
  r.Def().UseAllQty = -1;
}

// Monster and animation names are trimmed and upper-cased before their look-up, while the guild
// name goes as written.
void Add_Tame_Line(Reading& r, std::string_view v) { r.Def().AddTame = modMonster_MonsterID(UCaseAscii(TrimBlanks(v))); }
void Animation_Line(Reading& r, std::string_view v) { r.Def().Animation = modAnimation_ID(UCaseAscii(TrimBlanks(v))); }
void Guild_Line(Reading& r, std::string_view v) { r.Def().Guild = modGuild_Get_UUID(std::string(v)); }

// Up to five names collect; a name of no character fills no entry, so the
// next name takes the same one.
void Player_Line(Reading& r, std::string_view v) {
  // A sixth name finds no empty entry and changes nothing.
  for (std::int32_t& entry : r.Def().Player) {
    if (entry != 0) continue;
    entry = modPlayer_Get_UUID(std::string(v));
    return;
  }
}

// --- The key table ---------------------------------------------------------------

enum class Form { Flag, Number, Truth, Item, WholeItem, Skill, Special };
// The numbered keys: the digit after the key word picks the entry.
enum class Digits { None, OneToNine, ZeroToNine };

using Special = void (*)(Reading&, std::string_view);
using Entries = std::array<std::int16_t, 10> ItemUseDef::*;
using Target = std::variant<std::int16_t ItemUseDef::*, Entries, Special>;

// form says how the value is read. target says where it goes: a field, a numbered array for digit
// keys, or a handler for Form::Special.
struct KeyRow {
  std::string_view key;
  Form form;
  Target target;
  Digits digits = Digits::None;
  bool proximity = false;  // the line also marks the rule as having proximity items
};

// In matching order: the first key that begins a line takes it, so each
// longer key stands before the shorter one it begins with.
const KeyRow kKeys[] = {
    {"ITEMUSE", Form::Special, Open_Rule},
    {"USETYPE=", Form::Special, Use_Type_Line},
    {"MAKEPK", Form::Special, Make_Pk_Line},
    {"MAKENONPK", Form::Special, Make_Non_Pk_Line},
    {"SETRESURRECTSPOT", Form::Flag, &ItemUseDef::SetResurrectSpot},
    {"PUBLICUSE", Form::Flag, &ItemUseDef::PublicUse},
    {"WARP", Form::Flag, &ItemUseDef::Warp},
    {"ITEMTOOL=", Form::Item, &ItemUseDef::ItemTool},
    {"ITEMTOOLQTY=", Form::Number, &ItemUseDef::ItemToolQty},
    {"ITEMFOCUS=", Form::Item, &ItemUseDef::ItemFocus},
    {"ITEMFOCUSQTY=", Form::Number, &ItemUseDef::ItemFocusQty},
    {"SUCCESSITEMQTY", Form::Number, &ItemUseDef::SuccessItemQty, Digits::OneToNine},
    {"SUCCESSITEM", Form::Item, &ItemUseDef::SuccessItem, Digits::OneToNine},
    {"PROXIMITYITEM", Form::WholeItem, &ItemUseDef::ProximityItem, Digits::ZeroToNine, true},
    {"PROXIMITYRANGE", Form::Number, &ItemUseDef::ProximityRange, Digits::ZeroToNine, true},
    {"FAILEDITEMQTY", Form::Number, &ItemUseDef::FailedItemQty, Digits::OneToNine},
    {"FAILEDITEM", Form::Item, &ItemUseDef::FailedItem, Digits::OneToNine},
    {"SUCCESSTOOL=", Form::Item, &ItemUseDef::SuccessTool},
    {"SUCCESSFOCUS=", Form::Item, &ItemUseDef::SuccessFocus},
    {"FAILEDTOOL=", Form::Item, &ItemUseDef::FailedTool},
    {"FAILEDFOCUS=", Form::Item, &ItemUseDef::FailedFocus},
    {"SKILLMIN=", Form::Number, &ItemUseDef::SkillMin},
    {"SKILLMAX=", Form::Number, &ItemUseDef::SkillMax},
    {"SKILLXPSUCCESS=", Form::Number, &ItemUseDef::SkillXpSuccess},
    {"SKILLXPFAILURE=", Form::Number, &ItemUseDef::SkillXpFailure},
    {"SKILL=", Form::Skill, &ItemUseDef::Skill},
    {"SURFACEWATER=", Form::Number, &ItemUseDef::SurfaceWater},
    {"NEEDFLATSURFACE=", Form::Truth, &ItemUseDef::NeedFlatSurface},
    {"MAGICBONUS=", Form::Number, &ItemUseDef::MagicBonus},
    {"RANGE=", Form::Number, &ItemUseDef::Range},
    {"USEPLAYERPOSITION=", Form::Truth, &ItemUseDef::UsePlayerPosition},
    {"NEEDUNLEVELSURFACE=", Form::Truth, &ItemUseDef::NeedUnlevelSurface},
    {"SUCCESSMSG=", Form::Special, Success_Msg_Line},
    {"FAILEDMSG=", Form::Special, Failed_Msg_Line},
    {"HIDDEN", Form::Flag, &ItemUseDef::Hidden},
    {"LOCKFOCUS", Form::Flag, &ItemUseDef::LockFocus},
    {"TRIGGER", Form::Flag, &ItemUseDef::Trigger},
    {"USEITEMSKILLREQ", Form::Flag, &ItemUseDef::UseItemSkillReq},
    {"KEYFOCUS=", Form::Number, &ItemUseDef::KeyFocus},
    {"PICKLOCK=", Form::Number, &ItemUseDef::PickLock},
    {"DISPKEYFOCUS", Form::Flag, &ItemUseDef::DispKeyFocus},
    {"FACTIONRANK=", Form::Number, &ItemUseDef::FactionRank},
    {"SETAIM", Form::Flag, &ItemUseDef::SetAim},
    {"STAMINACOST=", Form::Number, &ItemUseDef::StaminaCost},
    {"SHOWWRITING", Form::Flag, &ItemUseDef::ShowWriting},
    {"PRESERVEDATA", Form::Flag, &ItemUseDef::PreserveData},
    {"PERKS", Form::Flag, &ItemUseDef::Perks},
    {"OWNLAND", Form::Flag, &ItemUseDef::OwnLand},
    {"DIGUNDERGROUND", Form::Flag, &ItemUseDef::DigUnderground},
    {"SURFACEONLY", Form::Flag, &ItemUseDef::SurfaceOnly},
    {"UNDERGROUNDONLY", Form::Flag, &ItemUseDef::UndergroundOnly},
    {"ADDSURFACEWATER=", Form::Number, &ItemUseDef::AddSurfaceWater},
    {"ADDAIRWATER=", Form::Number, &ItemUseDef::AddAirWater},
    {"SETWRITING", Form::Flag, &ItemUseDef::SetWriting},
    {"SETFOCUSDATA1=", Form::Number, &ItemUseDef::SetFocusData1},
    {"SETFOCUSDATA8=", Form::Number, &ItemUseDef::SetFocusData8},
    {"SETFOCUSDATA8", Form::Special, Bare_Focus_Data8_Line},
    {"FAILEDDAMAGE=", Form::Number, &ItemUseDef::FailedDamage},
    {"USEALLQTY", Form::Flag, &ItemUseDef::UseAllQty},
    {"DISARMTRAP", Form::Flag, &ItemUseDef::DisarmTrap},
    {"PLOTUSE", Form::Flag, &ItemUseDef::PlotUse},
    {"RESETITEMUSE", Form::Flag, &ItemUseDef::ResetItemUse},
    {"RESETWEAPON", Form::Flag, &ItemUseDef::ResetWeapon},
    {"RESETARMOR", Form::Flag, &ItemUseDef::ResetArmor},
    {"RAISELAND", Form::Flag, &ItemUseDef::RaiseLand},
    {"LOWERLAND", Form::Flag, &ItemUseDef::LowerLand},
    {"RENEWINNROOM", Form::Flag, &ItemUseDef::RenewInnRoom},
    {"FISHVARIANCE=", Form::Number, &ItemUseDef::FishVariance},
    {"ADDTAME=", Form::Special, Add_Tame_Line},
    {"NOTONPLAYER", Form::Flag, &ItemUseDef::NotOnPlayer},
    {"GIVESKILLBONUS=", Form::Number, &ItemUseDef::GiveSkillBonus},
    {"FOCUSSUBTYPE=", Form::Special, Focus_Sub_Type_Line},
    {"REVERSETOOL=", Form::WholeItem, &ItemUseDef::ReverseTool},
    {"HEAL=", Form::Number, &ItemUseDef::Heal},
    {"MANA=", Form::Number, &ItemUseDef::Mana},
    {"REVIVE=", Form::Number, &ItemUseDef::Revive},
    {"HEALPOISON=", Form::Number, &ItemUseDef::HealPoison},
    {"PLAYERUSAGETIMEOUT=", Form::Number, &ItemUseDef::PlayerUsageTimeout},
    {"MONSTERID=", Form::Number, &ItemUseDef::MonsterId},
    {"SURFACEGROUND=", Form::Number, &ItemUseDef::SurfaceGround},
    {"SURFACEUNDERGROUND=", Form::Number, &ItemUseDef::SurfaceUnderground},
    {"ANIMATION=", Form::Special, Animation_Line},
    {"DRUNK=", Form::Number, &ItemUseDef::Drunk},
    {"MORTARSPEED=", Form::Number, &ItemUseDef::MortarSpeed},
    {"MORTARDAMAGE=", Form::Number, &ItemUseDef::MortarDamage},
    {"GUILD=", Form::Special, Guild_Line},
    {"PLAYER=", Form::Special, Player_Line},
};

// Flag keys ignore any text after the key and store -1. Special rows never reach here, since Apply
// calls their handler first, so the raise below is met only by a row with no value form.
std::int16_t Value_Of(Form form, std::string_view value) {
  switch (form) {
    case Form::Flag: return -1;
    case Form::Number: return Number(value);
    case Form::Truth: return Truth(value);
    case Form::Item: return Item(value);
    case Form::WholeItem: return Whole_Item(value);
    case Form::Skill: return Skill(value);
    case Form::Special: break;
  }
  RaiseError(ErrorKind::Other, "a key without a value form");
}

void Apply(const KeyRow& row, Reading& r, std::string_view line) {
  // The value is the rest of the line after the key, so "ITEMTOOL=Rod" gives "Rod", because the
  // "=" is part of most keys.
  std::string_view value = line.substr(row.key.size());
  if (row.form == Form::Special) {
    std::get<Special>(row.target)(r, value);
    return;
  }
  if (row.digits == Digits::None) {
    r.Def().*std::get<std::int16_t ItemUseDef::*>(row.target) = Value_Of(row.form, value);
    return;
  }
  // The key word, one digit, one separator (written "=", skipped whatever it is), the value.
  const char digit = value.empty() ? ' ' : value[0];
  const char lowest = row.digits == Digits::OneToNine ? '1' : '0';
  // "SUCCESSITEM0=" or a letter after the key raises a subscript error, while "PROXIMITYITEM0=" is
  // allowed and fills entry 0.
  if (digit < lowest || digit > '9') RaiseError(ErrorKind::SubscriptOutOfRange);
  // For "SUCCESSITEM3=Ore" the value "3=Ore" becomes "Ore" and the index is 2; "3=" alone leaves
  // an empty value.
  value = value.size() > 2 ? value.substr(2) : std::string_view{};
  const std::int16_t v = Value_Of(row.form, value);
  ItemUseDef& d = r.Def();
  // Entries 1..10 stand at 0..9, entries 0..9 at their own number.
  (d.*std::get<Entries>(row.target))[static_cast<std::size_t>(digit - lowest)] = v;
  // Either proximity key marks the rule, even a range with no item.
  if (row.proximity) d.HasProximity = -1;
}

// Keys are tried in table order, and the first that begins the line takes it. A line that matches
// no key stops the read with error 2000, and that includes a ';' comment that does not start in
// the first column.
void Read_Line(Reading& r, std::string_view line) {
  for (const KeyRow& row : kKeys) {
    if (!Starts_With(line, row.key)) continue;
    Apply(row, r, line);
    return;
  }
  Stop(2000, "no key begins the line");
}

// Reads the text as comma-separated fields, as a sequential input would
// (quoted fields keep their commas), and counts those that begin "ITEMUSE".
int Count_Blocks(std::string_view text) {
  // Fields after a comma count too: a line "WARP,ITEMUSE" adds one to the count, though the second
  // pass reads it only as WARP.
  int count = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string_view field;
    // A quoted field runs to the next quote, so commas inside it split nothing. Any text after the
    // closing quote, up to the separator, is dropped, and an unclosed quote takes the rest of the
    // text.
    if (i < text.size() && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      field = text.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
      i = close == std::string_view::npos ? text.size() : close + 1;
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') ++i;
    } else {
      const std::size_t start = i;
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') ++i;
      field = text.substr(start, i - start);
    }
    // A "\r\n" ending is two separators, which leaves an empty field between them that counts for
    // nothing.
    if (i < text.size()) ++i;  // the comma or the line end
    // One block over the limit fails the read before the table is sized, so the error line shows
    // rule 0 and an empty line.
    if (Starts_With(field, "ITEMUSE") && ++count > kMostBlocks)
      RaiseError(ErrorKind::Overflow, "more than " + std::to_string(kMostBlocks) + " ITEMUSE blocks");
  }
  return count;
}

}  // namespace

ItemUseIniRead ReadItemUseIni(std::string_view text) {
  ItemUseIniRead out;
  Reading r{out};
  try {
    out.Count = Count_Blocks(text);
    // The bounds run 0..Count + 10. Rule 0 is never opened by a block, and the extra entries take
    // blocks beyond the count.
    out.Defs.Redim(out.Count + 10, false);
    Add_Log("ItemUse Count=" + std::to_string(out.Count));
    for (std::string_view line : SplitTextLines(text)) {
      // Only a ';' in the first column marks a comment.
      if (!line.empty() && line[0] == ';') continue;
      if (TrimBlanks(line).empty()) continue;
      // The line is stored before it is read, so a failure reports the line that caused it; it is
      // cleared once every line has gone through.
      out.Line = std::string(line);
      Read_Line(r, line);
    }
    out.Line.clear();
  } catch (...) {
    // Current and Line keep what they held at the failure, for use by ItemUseIniErrorLine.
    out.Error = CurrentErrorDescription();
  }
  return out;
}

std::string ItemUseIniErrorLine(const ItemUseIniRead& read) {
  // Gives the error description, then the rule number reached, then the failing line as LineForLog
  // renders it.
  return "Error_modItemUse_Init = " + read.Error + " itemuse#= " + std::to_string(read.Current) +
         " line= " + LineForLog(read.Line);
}
