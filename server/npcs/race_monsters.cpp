/*
 * Keeps race monsters across restarts and serves the administrator commands and the potion
 * handling around them. A race monster is a monster whose record carries the RaceMonster flag.
 * Race_Monster_In is the one test used for what counts as a race monster, and the save image,
 * stats, drop and process steps all go through it. The save image turns each race monster's place,
 * home, growth and potions from inventory slots 1 to 3 into records. The load adds monsters back
 * from the file and refills those slots. The g_held flag set by a failed load makes every later
 * save image come back empty until a load reads the file.
 */
#include "npcs/race_monsters.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "monsters/monster_add.h"
#include "monsters/monster_common_steps.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_loop.h"
#include "monsters/monster_record.h"
#include "monsters/monster_turns.h"
#include "npcs/race_files.h"
#include "npcs/race_images.h"
#include "npcs/races.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/view/player_location_updates.h"
#include "world/world_maps.h"

namespace {

// Scans of race monsters start at this slot. The save, count, stats and drop never look at the
// slots below it.
constexpr int kFirstMonsterSlot = 100;
constexpr int kPotionSlots = 3;  // what a race monster keeps and drinks from
// The most distinct names RACECOUNT lists. A new name met once the list is full is left out of
// both the list and the total, while names already listed go on counting.
constexpr std::size_t kCountedNames = 101;

// These values index both MinorPotionIds and found[] in modMonster_Race_Use_Item, so the order
// must suit both.
enum Potion { kLife = 0, kStamina = 1, kMana = 2 };

// Set while monsterrace.dat could neither be read nor moved aside: the race
// monsters in the world are then no image of the file, and no save writes
// them over it.
bool g_held = false;

void Reply(std::int16_t index, const std::string& text, std::int32_t colour) { Send_V_Text(index, text, colour, 0); }

// The potion kind of an item number, or -1; an unnamed potion (number 0)
// is no potion, so an empty slot never counts as one.
int Potion_Kind(std::int16_t itemId) {
  if (itemId < 1) return -1;
  for (int k = kLife; k <= kMana; ++k) {
    if (MinorPotionIds[static_cast<std::size_t>(k)] == itemId) return k;
  }
  return -1;
}

// The race monster standing in slot, or nullptr when the slot holds none.
MonsterRecord* Race_Monster_In(int slot) {
  // Each test guards the next lookup. Bounds are checked before at(). InUse and the lack of a
  // connection keep a character's slot out. The record must then be active, link back to this slot
  // and be flagged.
  if (slot < Player.Lower() || slot > Player.Upper()) return nullptr;
  const PlayerRecord& p = Player.at(slot);
  if (p.InUse == 0 || p.ConnectionIndex != NoConnection) return nullptr;
  if (p.MonsterIndex < Monsters.Lower() || p.MonsterIndex > Monsters.Upper()) return nullptr;
  MonsterRecord& m = Monsters.at(p.MonsterIndex);
  if (m.Active == 0 || m.PlayerIndex != slot || m.RaceMonster == 0) return nullptr;
  return &m;
}

// The nine cells around and under the caller, x outer and y inner, that lie
// on the map: the slot standing on each (-1 for nobody).
template <class F>
void Around_Caller(std::int16_t index, F&& visit) {
  // Presence_Map holds slot plus one, so 0 there becomes -1 for an empty cell. Cells off the map
  // are skipped, so at a map edge the visitor runs fewer than nine times.
  const PlayerRecord& admin = PlayerAt(ClientAt(index).PlayerIndex);
  const std::int16_t z = admin.Zpos;
  for (int x = admin.Xpos - 1; x <= admin.Xpos + 1; ++x) {
    for (int y = admin.Ypos - 1; y <= admin.Ypos + 1; ++y) {
      if (Map_Check(S16(x), S16(y), z) == 0) continue;
      visit(Presence_Map.at(x, y, z) - 1, S16(x), S16(y), z);
    }
  }
}

// Takes one from the stack in inventory slot k, emptying it at 0.
void Take_One(PlayerRecord& p, int k) {
  ItemRecord& item = p.Inventory.at(k);
  item.Quantity = Sub32(item.Quantity, 1);
  // Resetting to BlankItem clears the item id as well, so a spent stack reads as an empty slot to
  // Potion_Kind.
  if (item.Quantity <= 0) item = BlankItem;
}

// Below share of the maximum; a maximum of 0 or less is never low.
bool Low(std::int16_t value, std::int16_t maximum, double share) {
  // Stamina 24 of 100 against 0.25 gives 0.24 and is low, while 25 of 100 gives exactly 0.25 and
  // is not. The maximum > 0 test also keeps the division from running on zero.
  return maximum > 0 && static_cast<double>(value) / maximum < share;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Monster_Race_Save_Image(std::int32_t& count) {
  count = 0;
  // Count is already 0 here, so a held-back save reports no records.
  if (g_held) {
    Add_Log(std::string("Error: the world save : ") + kMonsterRaceFile +
            " could not be read and was not moved aside; it is not written over");
    return std::nullopt;
  }
  std::vector<MonsterRaceRecord> records;
  // Slot order fixes record order in the file, and the load adds the monsters back in that same
  // order.
  for (int slot = kFirstMonsterSlot; slot <= Player.Upper(); ++slot) {
    const MonsterRecord* m = Race_Monster_In(slot);
    if (m == nullptr) continue;
    const PlayerRecord& p = Player.at(slot);
    MonsterRaceRecord r;
    r.MonsterNo = m->MonsterNo;
    r.Xpos = p.Xpos;
    r.Ypos = p.Ypos;
    r.Zpos = p.Zpos;
    r.HomeX = m->HomeX;
    r.HomeY = m->HomeY;
    r.HomeZ = m->HomeZ;
    r.GrowthPoints = m->GrowthPoints;
    // Only slots 1 to 3 are saved, and any other item in them is left out of the record. A kind
    // seen twice keeps the later slot's quantity because each case overwrites. For example, life 2
    // in slot 1 and life 5 in slot 2 save LifePotions as 5.
    for (int k = 1; k <= kPotionSlots; ++k) {
      const ItemRecord& item = p.Inventory.at(k);
      switch (Potion_Kind(item.ItemID)) {
        case kLife:
          // CInt16 turns the item's 32-bit quantity into the record's 16-bit potion field.
          r.LifePotions = CInt16(item.Quantity);
          break;
        case kStamina:
          r.StaminaPotions = CInt16(item.Quantity);
          break;
        case kMana:
          r.ManaPotions = CInt16(item.Quantity);
          break;
        default:
          break;
      }
    }
    records.push_back(r);
  }
  count = static_cast<std::int32_t>(records.size());
  return Monster_Race_Image(records);
}

void modMonster_Save_Race() {}

void modMonster_Load_Race() {
  // The flag is set before the read and cleared only when Read_Race_Store returns into this
  // lambda. A read that leaves the guarded lambda early therefore keeps every later save held
  // back.
  g_held = true;
  Guard("modMonster_Load_Race", [] {
    std::vector<MonsterRaceRecord> records;
    Read_Race_Store("modMonster_Load_Race", kMonsterRaceFile,
                    [&](std::span<const std::uint8_t> bytes) { records = Read_Monster_Race_Image(bytes); });
    g_held = false;
    int loaded = 0;
    for (const MonsterRaceRecord& r : records) {
      // modMonster_Add gives a slot under 1 when the monster cannot be built. Such a record is
      // skipped and not counted, and the rest still load.
      const std::int16_t slot = modMonster_Add(r.MonsterNo, r.Xpos, r.Ypos, r.Zpos);
      if (slot < 1) continue;
      MonsterRecord& m = Monsters.at(PlayerAt(slot).MonsterIndex);
      // Only the flag is set here and no race slot is given, so a reloaded monster is counted in
      // no race's roles.
      m.RaceMonster = -1;
      m.GrowthPoints = r.GrowthPoints;
      m.HomeX = r.HomeX;
      m.HomeY = r.HomeY;
      m.HomeZ = r.HomeZ;
      const bool atHome = r.Xpos == r.HomeX && r.Ypos == r.HomeY && r.Zpos == r.HomeZ;
      // A monster saved on its home cell resumes in home mode and any other resumes in guard mode.
      // For example, home x 72 while standing at x 70 gives guard.
      m.Mode = atHome ? MonsterModeHome : MonsterModeGuard;
      PlayerRecord& p = PlayerAt(slot);
      // Potions fill the slots from 1 in life, stamina, mana order, with empty kinds skipped.
      // Stamina alone therefore lands in slot 1, inside the three slots the save reads. An id
      // under 1 means that kind has no item, and it is skipped too.
      int next = 1;
      const std::pair<Potion, std::int16_t> carried[] = {
          {kLife, r.LifePotions}, {kStamina, r.StaminaPotions}, {kMana, r.ManaPotions}};
      for (const auto& [kind, quantity] : carried) {
        const std::int16_t id = MinorPotionIds[static_cast<std::size_t>(kind)];
        if (quantity <= 0 || id < 1) continue;
        ItemRecord& item = p.Inventory.at(next++);
        item.ItemID = id;
        item.Quantity = quantity;
      }
      ++loaded;
    }
    Add_Log("Races loaded: " + std::to_string(loaded));
  });
}

void modMonster_Add_Race_Command(std::int16_t index, const std::string& text) {
  Guard("modMonster_Add_Race_Command", [&] {
    // While the monster loop is busy no monster is added, and the caller is asked to retry.
    if (MonsterProcessBusy) {
      Reply(index, "Failed in process, please try again.", kTextOrange);
      return;
    }
    // The name is trimmed and upper-cased before lookup, so case and stray blanks make no
    // difference. That same form is echoed in every reply.
    const std::string name = UCaseAscii(TrimBlanks(Text_Rest(text, 9)));
    const std::int16_t d = modMonster_MonsterID(name);
    if (d < 1) {
      Reply(index, "Monster Race: " + name + " not found", kTextOrange);
      return;
    }
    // Unique kinds are refused before any add is tried.
    if (MonsterDefs.at(d).Unique != 0) {
      Reply(index, "Monster is unique and CANNOT be added", kTextOrange);
      return;
    }
    const PlayerRecord& admin = PlayerAt(ClientAt(index).PlayerIndex);
    // The monster is placed at the caller's x and z with y less one. A failed add yields a slot
    // under 1.
    const std::int16_t slot = modMonster_Add(d, admin.Xpos, Sub16(admin.Ypos, 1), admin.Zpos);
    if (slot < 1) {
      Reply(index, "Monster Race: " + name + " NOT added, might be unique", kTextOrange);
      return;
    }
    // Only the flag is set and no race slot is given, as for loaded monsters.
    Monsters.at(PlayerAt(slot).MonsterIndex).RaceMonster = -1;
    Reply(index, "Monster Race: " + name + " added", kTextOrange);
  });
}

void modMonster_Race_Count(std::int16_t index, const std::string& text) {
  Guard("modMonster_Race_Count", [&] {
    const std::string filter = UCaseAscii(TrimBlanks(Text_Rest(text, 11)));
    // A name counts when it stands anywhere in the words typed, the last
    // word included: the words are searched with one blank after them.
    const std::string words = filter + " ";
    // For ORC GOBLIN the names Gob, Orc Gob and Goblin all stand in the text, while Orc Warrior
    // does not.
    std::vector<std::pair<std::string, std::int32_t>> counted;
    for (int slot = kFirstMonsterSlot; slot <= Player.Upper(); ++slot) {
      const PlayerRecord& p = Player.at(slot);
      const std::string name = p.Name.Trimmed();
      // The match uses the upper-cased name, but entries are keyed on the name as stored. Names
      // that differ only in case are therefore listed apart.
      if (p.InUse == 0 || words.find(UCaseAscii(name)) == std::string::npos) continue;
      const auto at = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == name; });
      if (at != counted.end())
        ++at->second;
      else if (counted.size() < kCountedNames)
        counted.emplace_back(name, 1);
    }
    // Entries are reported in the order first met by slot, and the total sums only the listed
    // names.
    Reply(index, "Race count for " + filter, kTextPaleGreen);
    std::int32_t total = 0;
    for (const auto& [name, count] : counted) {
      Reply(index, "    " + name + " : " + std::to_string(count), kTextPaleGreen);
      total += count;
    }
    Reply(index, "Total count " + std::to_string(total), kTextPaleGreen);
  });
}

void modMonster_Race_Stats(std::int16_t index) {
  Guard("modMonster_Race_Stats", [&] {
    Around_Caller(index, [&](int slot, std::int16_t, std::int16_t, std::int16_t) {
      // The strict comparison passes over slot 100 itself, while RACEDROP takes slots from 100 up.
      if (slot > kFirstMonsterSlot && Race_Monster_In(slot) != nullptr) {
        modMonster_Race_Stats_DoIt(index, S16(slot));
      }
    });
  });
}

void modMonster_Race_Stats_DoIt(std::int16_t index, std::int16_t slot) {
  Guard("modMonster_Race_Stats_DoIt", [&] {
    const PlayerRecord& p = PlayerAt(slot);
    const MonsterRecord& m = Monsters.at(p.MonsterIndex);
    std::string line = p.Name.Trimmed() + " : " + std::to_string(m.GrowthPoints) + " of " +
                       std::to_string(MonsterDefOrBlank(m.MonsterNo).GrowthMonsterTimeout) + " : Carrying ";
    bool carrying = false;
    for (const ItemRecord& item : p.Inventory) {
      if (item.ItemID == 0) continue;
      carrying = true;
      line += " " + std::to_string(item.Quantity) + " " + ItemDefOrBlank(item.ItemID).Name.Trimmed() + ", ";
    }
    if (!carrying) line += " nothing";
    Reply(index, line, kTextPaleGreen);
  });
}

void modMonster_Race_Drop_Items(std::int16_t index) {
  Guard("modMonster_Race_Drop_Items", [&] {
    std::int32_t total = 0;
    Around_Caller(index, [&](int slot, std::int16_t x, std::int16_t y, std::int16_t z) {
      // Only slots 1 to 3 are dropped, and items further in the pack stay. Each item goes onto the
      // cell the monster stands on.
      if (slot < kFirstMonsterSlot || Race_Monster_In(slot) == nullptr) return;
      for (int k = 1; k <= kPotionSlots; ++k) {
        ItemRecord& item = PlayerAt(slot).Inventory.at(k);
        if (item.ItemID == 0) continue;
        modItem_Place_Item(item.ItemID, x, y, z, item.Quantity, 0, 1, -1);
        // The reply counts units, not stacks: stacks of 5, 1 and 2 report 8.
        total = Add32(total, item.Quantity);
        PlayerAt(slot).Inventory.at(k) = BlankItem;
      }
    });
    Reply(index, std::to_string(total) + " items droppped.", kTextPaleGreen);
  });
}

void modMonster_Give_Race_Item(std::int16_t giverSlot, std::int16_t invSlot, std::int16_t monsterSlot) {
  Guard("modMonster_Give_Race_Item", [&] {
    // The item is copied because the giver's slot is removed below. The copy is what the monster
    // and the message to the giver keep.
    const ItemRecord item = PlayerAt(giverSlot).Inventory.at(invSlot);
    const std::int16_t connection = PlayerAt(giverSlot).ConnectionIndex;
    if (Potion_Kind(item.ItemID) < 0) {
      Reply(connection, "This monster does not accept this item.", kTextOrange);
      return;
    }
    PlayerRecord& monster = PlayerAt(monsterSlot);
    int into = 0;
    // A stack of the same item anywhere in the first 50 slots is chosen over a free slot, even
    // when a free slot comes earlier.
    for (int k = 1; k <= 50 && into == 0; ++k) {
      if (monster.Inventory.at(k).ItemID == item.ItemID) into = k;
    }
    if (into != 0) {
      ItemRecord& stack = monster.Inventory.at(into);
      stack.Quantity = Add32(stack.Quantity, item.Quantity);
    } else {
      for (int k = 1; k <= 50 && into == 0; ++k) {
        if (monster.Inventory.at(k).ItemID == 0) into = k;
      }
      // A full pack takes nothing: the giver keeps the potion.
      if (into == 0) RaiseError(ErrorKind::SubscriptOutOfRange);
      monster.Inventory.at(into) = item;
    }
    ItemRecord shown = item;
    modItem_Send_Item(giverSlot, shown, 3, invSlot);
    modItem_Remove_From_Player(giverSlot, invSlot, -1, -1, 0);
    Reply(connection, "You give " + PlayerAt(monsterSlot).Name.Trimmed() + " the item.", kTextOrange);
  });
}

void modMonster_Race_Use_Item(std::int16_t slot) {
  Guard("modMonster_Race_Use_Item", [&] {
    PlayerRecord& p = PlayerAt(slot);
    // Life is low under half its maximum, and stamina and mana under a quarter. When none is low
    // the turn ends without looking at the pack.
    const bool lowLife = Low(p.Life, p.MaxLife, 0.5);
    const bool lowStamina = Low(p.Stamina, p.MaxStamina, 0.25);
    const bool lowMana = Low(p.Mana, p.MaxMana, 0.25);
    if (!lowLife && !lowStamina && !lowMana) return;
    int found[3] = {0, 0, 0};
    // The look stops at the first slot that is not a potion, empty or otherwise, so a potion
    // behind it is never seen. For example, a sword in slot 1 hides a life potion in slot 2. A
    // kind met twice keeps its later slot.
    for (int k = 1; k <= kPotionSlots; ++k) {
      const int kind = Potion_Kind(p.Inventory.at(k).ItemID);
      if (kind < 0) break;
      found[kind] = k;
    }
    struct Drink {
      bool low;
      Potion kind;
      std::int16_t& value;
      std::int16_t maximum;
      std::int16_t ItemDef::*gain;
    };
    // Each row binds its stat by reference and names the ItemDef field that gives its gain, so one
    // loop serves all three. Up to three potions can be drunk in one turn.
    const Drink drinks[] = {{lowLife, kLife, p.Life, p.MaxLife, &ItemDef::FoodLife},
                            {lowStamina, kStamina, p.Stamina, p.MaxStamina, &ItemDef::FoodStamina},
                            {lowMana, kMana, p.Mana, p.MaxMana, &ItemDef::FoodMana}};
    for (const Drink& d : drinks) {
      const int k = found[d.kind];
      if (!d.low || k == 0) continue;
      const ItemDef& def = ItemDefOrBlank(p.Inventory.at(k).ItemID);
      // The gain comes from the potion's own definition and is capped at the maximum. For example,
      // life 4 of 10 plus a 6-life potion ends at 10.
      d.value = S16(std::min<int>(d.value + def.*d.gain, d.maximum));
      Take_One(p, k);
      // Each drink sends its own update of the monster.
      modWorld_Send_Player_Update(NoConnection, slot);
    }
  });
}

void modMonster_Process_Race_Monster(std::int16_t m) {
  Guard("modMonster_Process_Race_Monster", [&] {
    const MonsterRecord& r = Monsters.at(m);
    // Only a monster of the race's male kind gets a turn step here; every other role does nothing.
    if (r.MonsterNo == Races.at(r.RaceIndex).MaleID) modMonster_Process_Race_Male(m);
  });
}

void modMonster_Process_Race_Male(std::int16_t) {}
