// Treasure groups: the drop and the membership test work on whatever
// TreasureGroups holds; treasure.ini is not read yet.
#include "monsters/treasure.h"

#include <cmath>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/log/stub_trace.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "platform/random.h"
#include "players/skills/skill_defs.h"

CheckedTable<TreasureGroup> TreasureGroups(1);

// Stand-in until the monster item actions and definition look-ups issue: treasure.ini is not read; it only leaves its name in the trace.
void modTreasure_Init() { Stub_Trace("modTreasure_Init"); }

// Stand-in until the monster item actions and definition look-ups issue: no group exists yet, so no name matches one.
std::int16_t modTreasure_ID(const std::string&) {
  Stub_Trace("modTreasure_ID");
  return -1;
}

// The entries are read in order and the scan stops at the first entry with item 0. A group number
// outside the table makes at() fail, and Guard then logs and returns false.
bool modTreasure_In_Group(std::int16_t group, std::int16_t itemID) {
  return Guard("modTreasure_In_Group", false, [&] {
    const TreasureGroup& g = TreasureGroups.at(group);
    if (g.InUse == 0 || itemID == 0) return false;
    for (const TreasureEntry& e : g.Entries) {
      // An entry whose item name was unknown keeps item 0, so this also hides every later entry in
      // the group from the test.
      if (e.ItemID == 0) return false;
      if (e.ItemID == itemID) return true;
    }
    return false;
  });
}

std::int16_t modTreasure_Random_Skill() {
  return Guard<std::int16_t>("modTreasure_Random_Skill", 0, [&]() -> std::int16_t {
    int count = 0;
    // Only skills 1 to 50 are counted; the draw below picks the nth usable one. Example: only
    // skill 7 usable and a draw of 0.9 gives floor(0.9 x 1) + 1 = 1, so skill 7.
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
    // The range check comes before at(), so a group outside the table returns 0 without going
    // through Guard's error log.
    if (group < 1 || group > TreasureGroups.Upper() || TreasureGroups.at(group).InUse == 0) return 0;
    const TreasureGroup& g = TreasureGroups.at(group);
    // The roll is 0 to TotalChance - 1; a total of 0 always rolls 0.
    const int roll = static_cast<int>(std::floor(platform::Rnd() * g.TotalChance));
    const TreasureEntry* picked = nullptr;
    for (const TreasureEntry& e : g.Entries) {
      // The first entry whose range holds the roll wins. An entry never given a CHANCE keeps the
      // range 0 to 0, so it takes roll 0 only when it comes before the entry that also covers 0.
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
    const std::int32_t k = place ? modItem_Place_Item(entry.ItemID, x, y, level, 1, 0, 1, -1)
                                 : modItem_Create_Item(entry.ItemID, 0);
    if (k == 0) return 0;
    Items.at(k).Data3 = entry.SpellID;
    Items.at(k).Data4 = entry.SpellData;
    if (entry.SkillID != 0) {
      // A negative SkillID draws a skill here, before the bonus draw r. The bonus is r x (high -
      // low) + low, rounded: a draw of 0.9 with low and high both 2 gives 2.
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
