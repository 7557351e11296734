/*
 * Maps item names and damage-type words to numbers, and damage types back to words and verbs.
 * Every item overload goes through Item_ID, which tries a number, then a number before ":::", then
 * the fixed words, then a scan of the defined names.
 */
#include "items/defs/item_lookup.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "items/defs/item_defs.h"

namespace {

// The lookup itself; upper receives the trimmed, upper-cased name once the
// text is known not to be a number.
std::int16_t Item_ID(const CheckedTable<ItemDef>& defs, const std::string& text, std::string* upper) {
  // Faults end the lookup quietly with 0: a number out of the 16-bit range
  // is simply no item.
  try {
    // " 12 " gives 12. A number that CInt16 cannot hold, such as "70000", throws and ends in the
    // catch with 0 and no log line.
    if (IsNumeric(text)) return CInt16(ParseNumber(text));
    const std::size_t marks = text.find(":::");
    // Only a numeric part before ":::" is taken, so "Iron Sword:::more" falls through and is
    // looked up whole.
    if (marks != std::string::npos && IsNumeric(text.substr(0, marks)))
      return CInt16(ParseNumber(text.substr(0, marks)));
    const std::string name = UCaseAscii(TrimBlanks(text));
    // This is set only after the number checks, so numeric text leaves the caller's string as it
    // was: " 7 " stays " 7 ".
    if (upper != nullptr) *upper = name;
    // The words are tested before the scan, so an item named, say, HAND can never be found by its
    // name.
    if (name == "NOTHING") return -1;
    if (name == "HAND") return 0;
    if (name == "*") return -2;
    if (name == "<PLAYER>") return -100;
    if (name == "<ORE>") return -3;
    if (name == "<MINING>") return -4;
    if (name == "<FISH>") return -5;
    // The first match by ascending id wins, and entries whose Defined is 0 are passed over.
    for (int id = 1; id <= defs.Upper(); ++id) {
      const ItemDef& d = defs.at(id);
      if (d.Defined != 0 && UCaseAscii(d.Name.Trimmed()) == name) return static_cast<std::int16_t>(id);
    }
    Add_Log("Warning: modItemDef_ItemID failed on : " + name);
    return 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace

std::int16_t modItemDef_ItemID(const std::string& text) { return Item_ID(ItemDefs, text, nullptr); }

std::int16_t modItemDef_ItemID(std::string& text) {
  std::string upper = text;
  const std::int16_t id = Item_ID(ItemDefs, text, &upper);
  text = upper;
  return id;
}

std::int16_t Item_ID_In(const CheckedTable<ItemDef>& defs, const std::string& text) {
  return Item_ID(defs, text, nullptr);
}

std::int16_t modItem_Get_Damage_Type(const std::string& text) {
  return Guard<std::int16_t>("modItem_Get_Damage_Type", 0, [&]() -> std::int16_t {
    static const char* const kNames[] = {"CUT", "BASH", "THRUST", "FIRE", "COLD", "ELECTRIC", "CUT/THRUST", "MAGIC"};
    const std::string name = UCaseAscii(TrimBlanks(text));
    // Index 0 ("CUT") gives 1, which keeps 0 free for an unknown word.
    for (std::int16_t i = 0; i < 8; ++i)
      if (name == kNames[i]) return static_cast<std::int16_t>(i + 1);
    if (IsNumeric(name)) return CInt16(ParseNumber(name));
    // The caller's untrimmed text is logged, not the upper-cased name.
    Add_Log("WARNING: unknown DamageType=" + text);
    return 0;
  });
}

std::string modItem_Damage_Type_Name(std::int16_t type) {
  static const char* const kNames[] = {"hurts", "CUT", "BASH", "THRUST", "FIRE", "COLD", "ELECTRIC", "CUT/THRUST", "MAGIC"};
  return (type >= 0 && type <= 8) ? kNames[type] : "";
}

std::string modItem_Damage_Type_Attack(std::int16_t type, std::int16_t amount) {
  // Each type has a light verb and, past 20, a heavy one; CUT/THRUST has only one.
  static const char* const kLight[] = {"", "cut", "bash", "thrust", "flame", "freeze", "shock", "cut/thrust", "injure"};
  static const char* const kHeavy[] = {"", "slice", "crunch", "impale", "torch", "frost", "jolt", "cut/thrust", "attack"};
  if (type < 1 || type > 8) return "";
  return amount <= 20 ? kLight[type] : kHeavy[type];
}
