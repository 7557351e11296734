#include "itemuse/itemuse_expansion.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "items/defs/item_defs.h"
#include "items/item_record.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_services.h"
#include "platform/data_folder.h"
#include "platform/random.h"
#include "players/skills/skill_defs.h"

namespace {

constexpr std::int16_t kMagicPurpose = 3;
constexpr int kLastSkill = 50;

// A sub-type word of one letter stands for nothing.
bool Has_Sub_Type(const ItemUseDef& rule) { return rule.FocusSubType.Trimmed().size() >= 2; }

bool Matches(const ItemUseDef& rule, const ItemDef& item) {
  return item.Defined != 0 && UCaseAscii(item.SubType.Raw()) == UCaseAscii(rule.FocusSubType.Raw());
}

// The first empty entry after the rules read; 0 when none is left.
int Free_Entry(int from) {
  for (int i = from; i <= ItemUseDefs.Upper(); ++i) {
    if (ItemUseDefs.at(i).Active == 0) return i;
  }
  return 0;
}

int Extra_Entries(int upper) {
  int extra = 0;
  for (int u = 1; u <= upper; ++u) {
    const ItemUseDef& rule = ItemUseDefs.at(u);
    if (rule.Active == 0) continue;
    if (Has_Sub_Type(rule)) {
      for (int k = 1; k <= ItemDefs.Upper(); ++k) extra += Matches(rule, ItemDefs.at(k)) ? 1 : 0;
    }
    if (rule.ReverseTool > 0) ++extra;
  }
  return extra;
}

void Expand(int upper) {
  // The rules as read; a copy made on the way is not expanded or reversed again.
  std::vector<int> read;
  for (int u = 1; u <= upper; ++u) {
    if (ItemUseDefs.at(u).Active != 0) read.push_back(u);
  }
  for (const int u : read) {
    if (Has_Sub_Type(ItemUseDefs.at(u))) {
      for (int k = 1; k <= ItemDefs.Upper(); ++k) {
        if (!Matches(ItemUseDefs.at(u), ItemDefs.at(k))) continue;
        const int entry = Free_Entry(upper);
        if (entry == 0) continue;
        ItemUseDef copy = ItemUseDefs.at(u);
        copy.FocusSubType.Assign("");
        copy.ItemFocus = static_cast<std::int16_t>(k);
        ItemUseDefs.at(entry) = copy;
      }
      ItemUseDefs.at(u).Active = 0;  // the template is never found again
    }
    const ItemUseDef& source = ItemUseDefs.at(u);
    if (source.ReverseTool > 0) {
      const int entry = Free_Entry(upper);
      if (entry == 0) continue;
      ItemUseDef copy = source;
      copy.ItemTool = source.ReverseTool;
      copy.ItemFocus = source.SuccessFocus;
      copy.SuccessFocus = source.ItemFocus;
      ItemUseDefs.at(entry) = copy;
    }
  }
}

// A usable skill drawn among 1..50; 0 when none is usable.
std::int16_t Drawn_Skill() {
  bool any = false;
  for (int s = 1; s <= kLastSkill; ++s) any = any || SkillDefs.at(s).Usable != 0;
  if (!any) {
    Add_Log("Warning: modItemUse_GiveSkillBonus : no usable skill");
    return 0;
  }
  for (;;) {
    const auto s = static_cast<std::int16_t>(std::floor(platform::Rnd() * kLastSkill) + 1);
    if (SkillDefs.at(s).Usable != 0) return s;
  }
}

std::int16_t Magic_Skill() {
  std::vector<std::int16_t> magic;
  for (int s = 1; s <= kLastSkill; ++s) {
    if (SkillDefs.at(s).Usable != 0 && SkillDefs.at(s).Purpose == kMagicPurpose)
      magic.push_back(static_cast<std::int16_t>(s));
  }
  const auto at = static_cast<std::size_t>(std::floor(platform::Rnd() * static_cast<double>(magic.size())));
  return magic.empty() ? 0 : magic.at(at);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Definition 0 (the bare hand, an unset field) was never filled: no name.
std::string Item_Name(std::int16_t item) {
  const std::string name = ItemDefs.at(item).Name.Trimmed();
  return name.substr(0, name.find('\0'));
}

}  // namespace

void modItemUse_Calc_SubTypes() {
  Guard("modItemUse_Calc_SubTypes", [] {
    const int upper = ItemUseDefs.Upper();
    const int extra = Extra_Entries(upper);
    Add_Log("ItemUse SubType = " + std::to_string(extra));
    if (extra == 0) return;
    ItemUseDefs.Redim(upper + extra, true);
    Expand(upper);
  });
}

void modItemUse_GiveSkillBonus(ItemRecord& Item, std::int16_t UseID) {
  Guard("modItemUse_GiveSkillBonus", [&] {
    const ItemUseDef& rule = ItemUseDefs.at(UseID);
    std::int16_t skill = Drawn_Skill();
    if (skill == 0) return;  // nothing to give: the item stays as it was
    const ItemDef& def = ItemDefs.at(Item.ItemID);
    if (def.Class == ItemClassWeapon) {
      skill = def.CombatSkill;
    } else if (def.Class == ItemClassShield || def.Class == ItemClassArmor) {
      const int pick = static_cast<int>(std::floor(platform::Rnd() * 3));
      skill = pick == 0 ? SkillMeleeDefense : pick == 1 ? SkillMissleDefense : SkillMagicDefense;
    } else if (def.Class == ItemClassWand) {
      skill = Magic_Skill();
    }
    Item.Data1 = skill;
    const std::int16_t bonus = CInt16(platform::Rnd() * 10 - 5 + rule.GiveSkillBonus);
    Item.Data2 = bonus <= 0 ? std::int16_t{1} : bonus;
  });
}

void modItemUse_Export() {
  std::string text = "\"Skill\",\"SkillLow\",\"SkillHigh\",\"Tool\",\"Focus\",\"SuccessTool\",\"SuccessFocus\",\"SuccessItem\"\r\n";
  for (int u = 1; u <= ItemUseDefs.Upper(); ++u) {
    const ItemUseDef& rule = ItemUseDefs.at(u);
    if (rule.Active == 0) continue;
    // A rule naming a skill or an item outside the tables (wildcards, special
    // products, uses on a player) has no line.
    try {
      std::string line = Quoted(TrimBlanks(SkillDefs.at(rule.Skill).Name)) + "," + std::to_string(rule.SkillMin) + "," +
                         std::to_string(rule.SkillMax);
      for (const std::int16_t item : {rule.ItemTool, rule.ItemFocus, rule.SuccessTool, rule.SuccessFocus,
                                      rule.SuccessItem[0]})
        line += "," + Quoted(Item_Name(item));
      text += line + "\r\n";
    } catch (...) {
    }
  }
  // The operator's list only: a file that cannot be written is no error of the load.
  (void)platform::WriteFileAtomic(platform::DataPath("itemuse.csv"), text);
}
