#include "monsters/treasure.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "items/defs/item_lookup.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "platform/data_folder.h"
#include "platform/random.h"
#include "players/skills/skill_defs.h"

CheckedTable<TreasureGroup> TreasureGroups(1);

namespace {

constexpr std::string_view kGroupKey = "TREASURE=";
constexpr int kLastEntry = 100;

// What the reader is filling: the group (0 before the first) and its entry
// (-1 before the group's first "ITEM=").
struct TreasureRead {
  CheckedTable<TreasureGroup> groups;
  int group = 0;
  int entry = -1;
  std::int16_t running = 0;  // the chances of the group so far

  TreasureGroup& Group() { return groups.at(group); }
  TreasureEntry& Entry() {
    TreasureGroup& g = Group();
    if (entry < 0 || entry > kLastEntry) RaiseError(ErrorKind::SubscriptOutOfRange);
    return g.Entries[static_cast<std::size_t>(entry)];
  }
  void Close_Group() {
    if (group > 0) Group().TotalChance = running;
  }
};

std::int16_t Number16(std::string_view v) { return CInt16(ParseNumber(v)); }

void Warn(const char* what, const std::string& line) {
  Add_Log(std::string("Warning_modTreasure_Init : ").append(what).append(" : s1= ").append(line));
}

void Read_Line(TreasureRead& r, const std::string& line) {
  const std::string u = UCaseAscii(line);
  const auto value = [&](std::string_view key) { return std::string_view(line).substr(key.size()); };
  if (u.starts_with(kGroupKey)) {
    r.Close_Group();
    ++r.group;
    TreasureGroup& g = r.Group();
    g.InUse = -1;
    g.Name = UCaseAscii(TrimBlanks(value(kGroupKey)));
    r.running = 0;
    r.entry = -1;
  } else if (u.starts_with("COST=")) {
    r.Group().Cost = CInt32(ParseNumber(value("COST=")));
  } else if (u.starts_with("ITEM=")) {
    r.Group();
    ++r.entry;
    TreasureEntry& e = r.Entry();
    e.ItemID = modItemDef_ItemID(UCaseAscii(TrimBlanks(value("ITEM="))));
    if (e.ItemID == 0) Warn("unknown item", line);
  } else if (u.starts_with("SKILLID=")) {
    TreasureEntry& e = r.Entry();
    std::string skill = UCaseAscii(TrimBlanks(value("SKILLID=")));
    if (skill == "<RANDOM>") {
      e.SkillID = -1;
    } else {
      e.SkillID = modPlayer_SkillID(skill);
      if (e.SkillID == 0) Warn("unknown skill", line);
    }
  } else if (u.starts_with("SKILLLOW=")) {
    r.Entry().SkillLow = Number16(value("SKILLLOW="));
  } else if (u.starts_with("SKILLHIGH=")) {
    r.Entry().SkillHigh = Number16(value("SKILLHIGH="));
  } else if (u.starts_with("SPELLID=")) {
    r.Entry().SpellID = Number16(value("SPELLID="));
  } else if (u.starts_with("SPELLDATA=")) {
    r.Entry().SpellData = Number16(value("SPELLDATA="));
  } else if (u.starts_with("CHANCE=")) {
    TreasureEntry& e = r.Entry();
    const std::int16_t chance = Number16(value("CHANCE="));
    e.Chance = chance;
    e.ChanceLow = r.running;
    r.running = Add16(r.running, chance);
    e.ChanceHigh = Sub16(r.running, 1);
  } else {
    Warn("Unknown line", line);
  }
}

}  // namespace

bool modTreasure_Init() {
  std::string text;
  if (!platform::ReadTextFile(platform::FindFileCaseInsensitive("treasure.ini"), text)) {
    Add_Log("Error_modTreasure_Init : " + platform::LastFileError());
    return true;
  }
  const std::vector<std::string_view> lines = SplitTextLines(text);
  int count = 0;
  for (std::string_view line : lines) count += UCaseAscii(line.substr(0, kGroupKey.size())) == kGroupKey ? 1 : 0;
  if (count == 0) return true;

  TreasureRead r{CheckedTable<TreasureGroup>(1, count)};
  const bool whole = Guard("modTreasure_Init", false, [&] {
    for (std::string_view view : lines) {
      const std::string line(view);
      if (line.starts_with(";") || TrimBlanks(line).empty()) continue;
      Read_Line(r, line);
    }
    r.Close_Group();
    return true;
  });
  // A file that failed part way leaves the groups the game runs on as they were.
  if (!whole) return false;
  TreasureGroups = std::move(r.groups);
  Add_Log("Treasure= " + std::to_string(count));
  return true;
}

std::int16_t modTreasure_ID(const std::string& text) {
  return Guard<std::int16_t>("modTreasure_ID", 0, [&]() -> std::int16_t {
    std::string name = UCaseAscii(TrimBlanks(text));
    if (name.starts_with("<")) name.erase(0, 1);
    if (name.ends_with(">")) name.pop_back();
    for (int g = TreasureGroups.Lower(); g <= TreasureGroups.Upper(); ++g) {
      const TreasureGroup& group = TreasureGroups.at(g);
      if (group.InUse != 0 && group.Name == name) return static_cast<std::int16_t>(g);
    }
    return 0;
  });
}

bool modTreasure_In_Group(std::int16_t group, std::int16_t itemID) {
  return Guard("modTreasure_In_Group", false, [&] {
    const TreasureGroup& g = TreasureGroups.at(group);
    if (g.InUse == 0 || itemID == 0) return false;
    for (const TreasureEntry& e : g.Entries) {
      if (e.ItemID == 0) return false;
      if (e.ItemID == itemID) return true;
    }
    return false;
  });
}

std::int16_t modTreasure_Random_Skill() {
  return Guard<std::int16_t>("modTreasure_Random_Skill", 0, [&]() -> std::int16_t {
    int count = 0;
    for (int s = 1; s <= 50; ++s) count += SkillDefs.at(s).Usable != 0 ? 1 : 0;
    if (count == 0) return 0;
    const int n = static_cast<int>(std::floor(platform::Rnd() * count)) + 1;
    int seen = 0;
    for (int s = 1; s <= 50; ++s) {
      if (SkillDefs.at(s).Usable != 0 && ++seen == n) return static_cast<std::int16_t>(s);
    }
    return 0;
  });
}

std::int32_t modTreasure_Drop(std::int16_t group, std::int16_t x, std::int16_t y, std::int16_t level, bool place) {
  return Guard<std::int32_t>("modTreasure_Drop", 0, [&]() -> std::int32_t {
    if (group < 1 || group > TreasureGroups.Upper() || TreasureGroups.at(group).InUse == 0) return 0;
    const TreasureGroup& g = TreasureGroups.at(group);
    const int roll = static_cast<int>(std::floor(platform::Rnd() * g.TotalChance));
    const TreasureEntry* picked = nullptr;
    for (const TreasureEntry& e : g.Entries) {
      if (e.ChanceLow <= roll && roll <= e.ChanceHigh) {
        picked = &e;
        break;
      }
    }
    if (picked == nullptr) {
      Add_Log(std::string("Warning: treasure defined but not found??" "?!!! : roll=")
                  .append(std::to_string(roll))
                  .append(" total= ")
                  .append(std::to_string(g.TotalChance)));
      return 0;
    }
    const TreasureEntry entry = *picked;
    // An item with a spell or a skill bonus must not vanish into a stack, nor
    // pass its data on to the items already in it.
    const bool hasData = entry.SpellID != 0 || entry.SpellData != 0 || entry.SkillID != 0;
    const std::int32_t k = place ? modItem_Place_Item(entry.ItemID, x, y, level, 1, 0, 1, hasData ? 0 : -1)
                                 : modItem_Create_Item(entry.ItemID, 0);
    if (k == 0) return 0;
    // One more on a stack that lay there: the stack keeps its own data.
    if (place && !hasData && Items.at(k).Quantity > 1) return k;
    Items.at(k).Data3 = entry.SpellID;
    Items.at(k).Data4 = entry.SpellData;
    if (entry.SkillID != 0) {
      const std::int16_t skill = entry.SkillID > 0 ? entry.SkillID : modTreasure_Random_Skill();
      const double r = platform::Rnd();
      ItemRecord& it = Items.at(k);
      it.Data1 = skill;
      it.Data2 = CInt16(r * (entry.SkillHigh - entry.SkillLow) + entry.SkillLow);
      if (place) modItem_Announce_Item(k, it.Xpos, it.Ypos, level, -1, 0);
    }
    return k;
  });
}
