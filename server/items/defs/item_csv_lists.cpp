/*
 * Builds the header and data lines of the four operator lists as strings. A line is its fields
 * joined by commas and ended with CR LF. Small helpers format each kind of field: Quoted wraps
 * text in double quotes, Real writes a float, Flag writes #TRUE# for any nonzero value, and N
 * writes a decimal integer.
 */
#include "items/defs/item_csv_lists.h"

#include <charconv>
#include <initializer_list>

#include "base/numbers.h"
#include "items/defs/item_defs.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Real(float value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

std::string Flag(std::int16_t value) { return value != 0 ? "#TRUE#" : "#FALSE#"; }

// The whole 30-character name, trailing blanks included (a name never set
// stays its zero bytes, as the record holds it).
std::string Name(const ItemDef& d) {
  std::string raw = d.Name.Value();
  raw.resize(30, ' ');
  return Quoted(raw);
}

// A comma goes before every value but the first, so an empty list yields just CR LF.
std::string Line(std::initializer_list<std::string> values) {
  std::string line;
  for (const std::string& v : values) {
    if (!line.empty()) line += ',';
    line += v;
  }
  return line + "\r\n";
}

std::string Header(std::initializer_list<const char*> titles) {
  std::string line;
  for (const char* t : titles) {
    if (!line.empty()) line += ',';
    line += Quoted(t);
  }
  return line + "\r\n";
}

std::string N(long long value) { return std::to_string(value); }

}  // namespace

std::string Weapon_Csv_Header() {
  return Header({"Name", "Skill", "Rating", "Damage Low", "Damage High", "Speed", "Burden", "Poison", "Range", "2-Hand",
                 "Value", "SkillReq"});
}
std::string Food_Csv_Header() {
  return Header({"Name", "Value", "Food", "Water", "FoodLife", "FoodStamina", "FoodMana", "PoisonCure", "PoisonDamage"});
}
std::string Armor_Csv_Header() { return Header({"Name", "Value", "TOTAL AL", "AL", "MAL", "Burden"}); }
std::string Wand_Csv_Header() { return Header({"Name", "Value", "Power", "Stability"}); }

std::string Weapon_Csv_Line(const ItemDef& d) {
  // The values follow the order of Weapon_Csv_Header's titles column for column.
  return Line({Name(d), N(d.CombatSkill), Real(d.WeaponRating), N(d.DamageLow), N(d.DamageHigh), Real(d.AttackSpeed),
               N(d.Burden), N(d.PoisonDamage), N(d.WeaponMaxRange), Flag(d.TwoHandWeapon), N(d.Value),
               N(d.SkillReq)});
}

std::string Food_Csv_Line(const ItemDef& d) {
  return Line({Name(d), N(d.Value), N(d.Food), N(d.Water), N(d.FoodLife), N(d.FoodStamina), N(d.FoodMana),
               N(d.PoisonCure), N(d.PoisonDamage)});
}

std::string Armor_Csv_Line(const ItemDef& d) {
  // TOTAL AL is the checked 16-bit sum, so ArmorLevel 10 and MagicArmorLevel 5 write 15, 10, 5.
  return Line({Name(d), N(d.Value), N(Add16(d.ArmorLevel, d.MagicArmorLevel)), N(d.ArmorLevel), N(d.MagicArmorLevel),
               N(d.Burden)});
}

std::string Wand_Csv_Line(const ItemDef& d) {
  return Line({Name(d), N(d.Value), Real(d.MagicPower), N(d.MagicStability)});
}
