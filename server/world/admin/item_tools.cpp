/*
 * Carries out administrators' item and map-editing commands: making, spawning, giving and
 * rewriting items, and reshaping areas around the typing character. Each command finds that
 * character through Admin_Slot and reads its numbers from the typed text. Map changes check each
 * cell with Map_Check and modMisc_Super_Admin_Land before touching it. Bodies run inside Guard or
 * GuardWith, which are given the label for the error line; modMisc_Add_Forest catches errors
 * itself.
 */
#include "world/admin/item_tools.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/misc/misc_parse.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/inventory.h"
#include "items/item_adds.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/item_texts.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "items/map/map_item_delete.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "monsters/monster_remove.h"
#include "monsters/monster_spawns.h"
#include "monsters/treasure.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"
#include "world/admin/command_text.h"
#include "world/terrain/background_tiles.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

// Item class that modMisc_Item puts in the rune bag instead of a pack slot.
constexpr std::int16_t kClassRune = 21;
// Item class that modMisc_ItemIXY gives a reset timeout of 1 even when reset 0 is typed.
constexpr std::int16_t kClassTrap = 24;
// Connection index carried by a monster's character slot; Remove_Monster_At removes only slots
// that have it.
constexpr std::int16_t kMonsterConnection = 30000;
// Once the trigger list passes this many characters, the line is sent and a new one begun.
constexpr std::size_t kTriggerChunk = 200;


void Reply(std::int16_t index, const std::string& text, std::int32_t colour = kTextOrange) {
  Send_V_Text(index, text, colour, 0);
}

// The digits typed from character 10 on: digits gather, "," closes a field,
// everything else is skipped. At most ten fields; an empty one is an error.
std::vector<std::int32_t> Digit_Fields(const std::string& text) {
  std::vector<std::int32_t> fields;
  std::string field;
  bool comma = false;
  // Spaces do not split fields, so "1 2" reads as 12, and a minus sign is skipped, so no field can
  // be negative.
  for (char c : Mid_Text(text, 10)) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      field += c;
    } else if (c == ',') {
      fields.push_back(Text_Int32(field));
      field.clear();
      comma = true;
    }
  }
  // A trailing comma pushes an empty last field, which Text_Int32 rejects; text with neither
  // digits nor commas yields no fields, and every Field_Or then falls back.
  if (comma || !field.empty()) fields.push_back(Text_Int32(field));
  // Fields past the tenth are still parsed, so they can raise, but are then dropped.
  if (fields.size() > 10) fields.resize(10);
  return fields;
}

std::int32_t Field_Or(const std::vector<std::int32_t>& f, std::size_t i, std::int32_t fallback) {
  return i < f.size() ? f[i] : fallback;
}

// Deletes the item of a cell and shows it gone.
void Clear_Cell_Item(std::int16_t x, std::int16_t y, std::int16_t z) {
  const std::int32_t old = MapItems(x, y, z);
  if (old == 0) return;
  modItem_Del_Item(old, 0);
  modItem_Update_Item(old, x, y, z, 0);
}

std::string Item_Name(std::int16_t id) { return ItemDefs.at(id).Name.Trimmed(); }

struct Cell {
  std::int16_t x, y, z;
};

// The cell at the typed offsets, when it lies on the map and the
// administrator may build there.
bool Editable_Target(std::int16_t slot, std::int32_t dx, std::int32_t dy, Cell& cell) {
  const PlayerRecord& p = PlayerAt(slot);
  cell = {Add16(p.Xpos, dx), Add16(p.Ypos, dy), p.Zpos};
  if (Map_Check(cell.x, cell.y, cell.z) == 0) return false;
  return modMisc_Super_Admin_Land(slot, cell.x, cell.y) != 0;
}

bool Has_Empty_Slot(std::int16_t slot) {
  for (std::int16_t i = 1; i <= 50; ++i) {
    if (PlayerAt(slot).Inventory(i).ItemID == 0) return true;
  }
  return false;
}

bool Is_Condo_Door(const ItemRecord& item) {
  // Data7 becomes -1 once modMisc_SetupCondoKeys keys a door, so a keyed door fails this test and
  // is never keyed twice.
  if (item.ItemID == 0 || item.Data5 != 333 || item.Data7 != 0) return false;
  if (item.ItemID == 248 || item.ItemID == 257) return true;
  return UCaseAscii(ItemDefs.at(item.ItemID).SubType.Trimmed()) == "WOODDOOR";
}

void Clear_Cell_Spawns(std::int16_t x, std::int16_t y, std::int16_t z) {
  for (ItemSpawnRecord& s : ItemSpawns) {
    if (s.ItemID != 0 && s.Xpos == x && s.Ypos == y && s.Zpos == z) s = ItemSpawnRecord{};
  }
  for (MonsterSpawnRecord& s : MonsterSpawns) {
    if (s.Active != 0 && s.Xpos == x && s.Ypos == y && s.Zpos == z) s = MonsterSpawnRecord{};
  }
}

// Only a monster's slot is cleared away; a character standing there stays.
void Remove_Monster_At(std::int16_t x, std::int16_t y, std::int16_t z) {
  // Presence_Map holds slot plus one, so an empty cell gives -1 and, like any slot below 100,
  // returns here.
  const int standing = Presence_Map(x, y, z) - 1;
  if (standing < 100) return;
  const PlayerRecord& m = PlayerAt(standing);
  if (m.ConnectionIndex != kMonsterConnection || m.MonsterIndex <= 0) return;
  modMonster_Remove(m.MonsterIndex, 0, -1);
}

}  // namespace

void modMisc_ItemIXY(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_ItemIXY"), [&] {
    const std::int16_t slot = Admin_Slot(index);
    const std::vector<std::int32_t> f = Digit_Fields(text);
    // Field order: item id, x and y offsets, five data values, reset timeout (default 1), trigger
    // id; e.g. "12,1,0" places item 12 one cell along x with a reset of 1.
    const std::int16_t id = CInt16(Field_Or(f, 0, 0));
    const std::int32_t data[5] = {Field_Or(f, 3, 0), Field_Or(f, 4, 0), Field_Or(f, 5, 0), Field_Or(f, 6, 0),
                                  Field_Or(f, 7, 0)};
    const std::int16_t reset = CInt16(Field_Or(f, 8, 1));
    const std::int16_t trigger = CInt16(Field_Or(f, 9, 0));
    // Narrowing comes before the target check and before any item exists, so if it raises, nothing
    // on the map has changed.
    const std::int16_t d1 = CInt16(data[0]), d2 = CInt16(data[1]), d3 = CInt16(data[2]), d4 = CInt16(data[3]);
    Cell c{};
    if (!Editable_Target(slot, Field_Or(f, 1, 0), Field_Or(f, 2, 0), c)) return;
    // The new item is made before the old one goes, so a bad id costs nothing.
    const std::int32_t k = modItem_Create_Item(id, 0);
    if (k == 0) return;
    Clear_Cell_Item(c.x, c.y, c.z);
    ItemRecord& item = Items.at(k);
    item.CreatorUUID = PlayerAt(slot).UUID;
    item.NoDegrade = -1;
    item.NotMovable = -1;
    // A positive reset sets the timeout and makes the item reset as the same id, locked now and
    // after reset when any of the first four data values is positive.
    if (reset > 0) {
      item.ResetTimeout = reset;
      item.ResetID = id;
      if (d1 > 0 || d2 > 0 || d3 > 0 || d4 > 0) item.Locked = item.ResetLocked = -1;
    }
    item.Data1 = d1;
    item.Data2 = d2;
    item.Data3 = d3;
    item.Data4 = d4;
    item.Data5 = data[4];
    item.TriggerID = trigger;
    // With reset 0, a trap or an item with a trigger still gets a reset of 1; a negative reset
    // matches neither branch and leaves both reset fields as created.
    if (reset == 0 && (ItemDefs.at(id).Class == kClassTrap || trigger > 0)) {
      item.ResetTimeout = 1;
      item.ResetID = id;
    }
    modItem_Add_Item(k, c.x, c.y, c.z);
    modItem_Announce_Item(k, c.x, c.y, c.z, -1, 0);
    Add_Log("ITEMIXY: " + PlayerAt(slot).Name.Trimmed() + " created item: " + Item_Name(id) + " at " +
            std::to_string(c.x) + "," + std::to_string(c.y));
  });
}

void modMisc_ItemSpawnIXY(std::int16_t index, const std::string& text) {
  Guard("modMisc_ItemSpawnIXY", [&] {
    const std::int16_t slot = Admin_Slot(index);
    const std::vector<std::int32_t> f = Digit_Fields(text);
    // Same layout as modMisc_ItemIXY except field 3 is the spawn timeout, fields 4 to 8 are data1
    // to data5 and field 9 is the uses count.
    const std::int16_t id = CInt16(Field_Or(f, 0, 0));
    const float timeout = CSingle(Field_Or(f, 3, 0));
    const std::int16_t d1 = CInt16(Field_Or(f, 4, 0)), d2 = CInt16(Field_Or(f, 5, 0));
    const std::int16_t d3 = CInt16(Field_Or(f, 6, 0)), d4 = CInt16(Field_Or(f, 7, 0));
    const std::int32_t d5 = Field_Or(f, 8, 0);
    const std::int16_t uses = CInt16(Field_Or(f, 9, 0));
    if (id < 1 || id > ItemDefs.Upper()) return;
    Cell c{};
    if (!Editable_Target(slot, Field_Or(f, 1, 0), Field_Or(f, 2, 0), c)) return;
    // Unlike modMisc_ItemIXY, the cell's item is deleted before the spawn is added.
    Clear_Cell_Item(c.x, c.y, c.z);
    const std::string owner = PlayerAt(slot).Name.Trimmed();
    modItem_Add_Item_Spawn(id, c.x, c.y, c.z, timeout, d1, d2, d3, d4, d5, owner, uses, false, 1, true);
    Add_Log("ITEMSPAWNIXY: " + owner + " created item: " + Item_Name(id) + " at " + std::to_string(c.x) + "," +
            std::to_string(c.y));
  });
}

void modMisc_Set_Item_Data(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_Set_Item_Data"), [&] {
    const PlayerRecord& p = PlayerAt(Admin_Slot(index));
    const std::int32_t k = MapItems(p.Xpos, p.Ypos, p.Zpos);
    if (k == 0) {
      Reply(index, "You must be on an item.");
      return;
    }
    std::vector<std::int32_t> d;
    std::string field;
    // A space is appended so the last field closes; values start at character 11 and split on
    // spaces only, so a space there or two in a row make an empty field that Text_Int32 rejects.
    for (char c : Mid_Text(text + " ", 11)) {
      // Unlike Digit_Fields, a minus sign is kept, so data values can be negative.
      if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
        field += c;
      } else if (c == ' ') {
        d.push_back(Text_Int32(field));
        field.clear();
      }
    }
    // Missing values become 0 and values past the ninth are dropped; e.g. "5 -3" gives data1=5,
    // data2=-3 and 0 for the rest.
    d.resize(9, 0);
    // Every value is checked before any is written.
    const std::int16_t d1 = CInt16(d[0]), d2 = CInt16(d[1]), d3 = CInt16(d[2]), d4 = CInt16(d[3]);
    const std::int16_t d6 = CInt16(d[5]);
    ItemRecord& item = Items.at(k);
    item.Data1 = d1;
    item.Data2 = d2;
    item.Data3 = d3;
    item.Data4 = d4;
    item.Data5 = d[4];
    item.Data6 = d6;
    item.Data7 = d[6];
    item.Data8 = d[7];
    item.Data9 = d[8];
    std::string reply = "Item data set to data1=" + std::to_string(d[0]);
    for (int i = 1; i < 9; ++i) reply += " data" + std::to_string(i + 1) + "=" + std::to_string(d[i]);
    Reply(index, reply);
  });
}

void modMisc_Start_Fire(std::int16_t index) {
  GuardWith(FixedLine("Error_modMisc_Start_Fire"), [&] {
    const PlayerRecord& p = PlayerAt(Admin_Slot(index));
    if (FireItemID == 0 || p.SuperAdmin == 0) return;
    // The fire goes on the cell at y minus one on the character's layer; a cell off the map raises
    // into the guard.
    const std::int16_t x = p.Xpos, y = Sub16(p.Ypos, 1), z = p.Zpos;
    if (Map_Check(x, y, z) == 0) RaiseError(ErrorKind::SubscriptOutOfRange);
    Clear_Cell_Item(x, y, z);
    const std::int32_t k = modItem_Create_Item(FireItemID, 0);
    if (k != 0) {
      modItem_Add_Item(k, x, y, z);
      modItem_Announce_Item(k, x, y, z, -1, 0);
    }
    Grass_Map(x, y, z) = 0;
    modWorld_Update_Background(x, y, z);
    modWorld_Send_Update(x, y, z, 0);
  });
}

void modMisc_Item(std::int16_t index, const std::string& text) {
  GuardWith([&](const std::string& d) { return "Error_modMisc_Item : " + d + " : strText=" + text; }, [&] {
    const std::int16_t slot = Admin_Slot(index);
    // Text from character 6 is a name with quantity 1, or "name or number, quantity"; a field that
    // names no item is read as a number, so "12,3" can mean item 12, quantity 3.
    const std::string rest = Mid_Text(text, 6);
    const std::size_t comma = rest.find(',');
    std::int16_t id = 0;
    std::int32_t quantity = 1;
    if (comma == std::string::npos) {
      id = modItemDef_ItemID(rest);
    } else {
      const std::string field = rest.substr(0, comma);
      id = modItemDef_ItemID(field);
      if (id == 0) id = Text_Int16(field);
      quantity = Text_Int32(rest.substr(comma + 1));
    }
    if (id < 1 || id > ItemDefs.Upper()) return;
    // Runes bypass the pack and the pool: a local record goes straight to the rune bag.
    if (ItemDefs.at(id).Class == kClassRune) {
      ItemRecord rune;
      rune.ItemID = id;
      rune.Quantity = quantity;
      modItem_Add_To_RuneBag(slot, rune, true);
      return;
    }
    PlayerRecord& p = PlayerAt(slot);
    std::int16_t free = 0;
    // A full pack ends the command without a reply.
    for (std::int16_t i = 1; i <= 50 && free == 0; ++i) {
      if (p.Inventory(i).ItemID == 0) free = i;
    }
    if (free == 0) return;
    const std::int32_t k = modItem_Create_Item(id, 0);
    if (k == 0) return;
    ItemRecord& item = Items.at(k);
    item.Quantity = quantity;
    item.CreatorUUID = p.UUID;
    item.NoDegrade = -1;
    item.NotMovable = -1;
    // The pack takes a copy of the pooled item, which is sent to the client and then deleted from
    // the pool.
    p.Inventory(free) = item;
    modItem_Send_Item(slot, p.Inventory(free), 2, free);
    modItem_Del_Item(k, 0);
    Add_Log("ITEMNOTE: " + p.Name.Trimmed() + " created item: " + ItemDefs.at(id).Name.Raw());
  });
}

void modMisc_Item_Owner(std::int16_t index) {
  Guard("modMisc_Item_Owner", [&] {
    const PlayerRecord& p = PlayerAt(Admin_Slot(index));
    const std::int32_t k = MapItems(p.Xpos, p.Ypos, p.Zpos);
    if (k == 0) return;
    const std::int32_t creator = Items.at(k).CreatorUUID;
    if (creator == 0) {
      Reply(index, "This item has no creator");
      return;
    }
    Reply(index, "Item creator is " + PlayerDirectory.at(creator).Name.Trimmed());
  });
}

void modMisc_Item_ID(std::int16_t index, const std::string& text) {
  Guard("modMisc_Item_ID", [&] {
    const std::string name = TrimBlanks(After_Text(text, 8));
    const std::int16_t id = modItemDef_ItemID(name);
    // Numeric text is echoed as typed, any other name upper-cased.
    Reply(index, (IsNumeric(name) ? name : UCaseAscii(name)) + " = " + std::to_string(id));
  });
}

void modMisc_Treasure_ID(std::int16_t index, const std::string& text) {
  Guard("modMisc_Treasure_ID", [&] {
    const std::int16_t group = modTreasure_ID(After_Text(text, 12));
    Reply(index, "Treasure ID = " + std::to_string(group > 0 ? group : 0));
  });
}

void modMisc_Trigger_List(std::int16_t index) {
  Guard("modMisc_Trigger_List", [&] {
    std::string list = "Item Trigger list: ";
    for (int k = 1; k <= Items.Upper(); ++k) {
      const ItemRecord& item = Items.at(k);
      if (item.ItemID == 0 || item.TriggerID == 0) continue;
      list += std::to_string(item.TriggerID);
      // A separator follows each number while the line is at most 200 characters; past that the
      // line, ending in a number, is sent and the next starts empty, without the heading.
      if (list.size() <= kTriggerChunk) {
        list += ", ";
      } else {
        Reply(index, list, kTextBlack);
        list.clear();
      }
    }
    // An empty list means the last number closed a line that was just sent.
    if (list.empty()) return;
    // With no triggers the heading alone is sent; otherwise the trailing separator is cut, e.g.
    // "Item Trigger list: 7, 9".
    if (list.size() >= 2 && list.compare(list.size() - 2, 2, ", ") == 0 && list != "Item Trigger list: ") {
      list.resize(list.size() - 2);
    }
    Reply(index, list, kTextBlack);
  });
}

void modMisc_MapItemClear(std::int16_t index, const std::string& text) {
  Guard("modMisc_MapItemClear", [&] {
    const std::int16_t slot = Admin_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    std::int16_t n = Text_Int16(After_Text(text, 14));
    // Only an ultra administrator may clear more than 20 cells a side.
    if (p.UltraAdmin == 0 && n > 20) n = 20;
    const std::int16_t x0 = p.Xpos, y0 = p.Ypos, z = p.Zpos;
    // Past the map's edge there is nothing left to clear.
    for (int b = 1; b <= n && x0 + b < Settings.MAPSIZE; ++b) {
      for (int c = 1; c <= n && y0 + c < Settings.MAPSIZE; ++c) {
        const std::int16_t x = S16(x0 + b), y = S16(y0 + c);
        if (Map_Check(x, y, z) == 0) continue;
        // A cell the administrator may not edit ends that column; the scan goes on with the next
        // x.
        if (modMisc_Super_Admin_Land(slot, x, y) == 0) break;
        modItem_Delete_From_Map(x, y, z);
        Clear_Cell_Spawns(x, y, z);
        Remove_Monster_At(x, y, z);
      }
    }
    // The reply gives the capped size, not a count of cells cleared.
    Reply(index, "Items/spawns cleared: " + std::to_string(n), kTextCream);
  });
}

void modMisc_Add_Forest(std::int16_t index, const std::string& text) {
  // Errors are caught here so that besides the error line the typist gets the usage text.
  try {
    const std::int16_t slot = Admin_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    const std::string rest = After_Text(text, 8);
    const std::int16_t id = modItemDef_ItemID(modMisc_Parse(rest, 1, ',', 0));
    const std::string rangeText = modMisc_Parse(rest, 2, ',', 0);
    const std::int16_t range = IsNumeric(rangeText) ? Text_Int16(rangeText) : 25;
    if (id == 0) {
      Reply(index, "Item not found");
      return;
    }
    if (range < 5 || range > 100) {
      Reply(index, "Range must be >= 5 and <= 100");
      return;
    }
    // About one try per hundred cells of the square: range 25 gives 6.25, so 6 tries; range 100
    // gives 100.
    const std::int32_t trees = CInt32(range * range * 0.01);
    for (std::int32_t t = 0; t < trees; ++t) {
      // Each try lands in a square of side range centred on the character; tries off the map, on
      // land not editable or on surface water are dropped, not retried.
      const std::int16_t x = CInt16(range * platform::Rnd() + p.Xpos - range / 2.0);
      const std::int16_t y = CInt16(range * platform::Rnd() + p.Ypos - range / 2.0);
      if (Map_Check(x, y, p.Zpos) == 0 || modMisc_Super_Admin_Land(slot, x, y) == 0) continue;
      if (SurfaceWater(x, y) != 0) continue;
      modItem_Place_Item(id, x, y, p.Zpos, 1, 0, 5, -1);
    }
  } catch (...) {
    LogErrorLine("Error_modMisc_Add_Forest : " + CurrentErrorDescription());
    Reply(index, "Usage: /forest <item>[, <range>]");
  }
}

void modMisc_SetupCondoKeys(std::int16_t index) {
  Guard("modMisc_SetupCondoKeys", [&] {
    const std::int16_t slot = Admin_Slot(index);
    const std::int16_t keyId = modItemDef_ItemID("Condo Key");
    if (keyId == 0) return;
    const PlayerRecord& p = PlayerAt(slot);
    const std::int16_t x0 = p.Xpos, y0 = p.Ypos;
    int made = 0;
    std::vector<std::string> skipped;
    // Scans the 101 by 101 square around the character, always on layer 0 whatever layer the
    // character stands on.
    for (int dx = -50; dx <= 50; ++dx) {
      for (int dy = -50; dy <= 50; ++dy) {
        const std::int16_t x = S16(x0 + dx), y = S16(y0 + dy);
        if (Map_Check(x, y, 0) == 0) continue;
        const std::int32_t door = MapItems(x, y, 0);
        if (door == 0 || !Is_Condo_Door(Items.at(door))) continue;
        const std::int32_t key = modItem_Create_Item(keyId, 0);
        if (key == 0) continue;
        ItemRecord& k = Items.at(key);
        k.Quantity = 1;
        k.Data1 = CInt16(platform::Rnd() * 30000);
        k.Data2 = CInt16(platform::Rnd() * 30000);
        k.Data3 = CInt16(platform::Rnd() * 30000);
        k.Data4 = CInt16(platform::Rnd() * 30000);
        modItem_Set_Writing(key, "Location: " + std::to_string(x) + ", " + std::to_string(y) + ", 0", 0);
        // A door is keyed only once its key is in the pack, so no door is
        // ever locked with a key nobody holds.
        // A full pack would send the key to the ground, so room is asked first.
        const std::int16_t spot = Has_Empty_Slot(slot) ? modItem_Add_To_Player(slot, Items.at(key), 0, 0) : 0;
        if (spot < 1) {
          modItem_Del_Item(key, 0);
          skipped.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
          continue;
        }
        ItemRecord& d = Items.at(door);
        d.Data1 = Items.at(key).Data1;
        d.Data2 = Items.at(key).Data2;
        d.Data3 = Items.at(key).Data3;
        d.Data4 = Items.at(key).Data4;
        // Data7 -1 marks the door as keyed so Is_Condo_Door rejects it later; the owner is cleared
        // and the door locked.
        d.Data7 = -1;
        d.OwnerUUID = 0;
        d.Locked = -1;
        modItem_Send_Item(slot, PlayerAt(slot).Inventory(spot), 2, spot);
        modItem_Del_Item(key, -1);
        ++made;
      }
    }
    Reply(index, std::to_string(made) + " keys created.");
    for (const std::string& at : skipped) Reply(index, "Door at " + at + " not keyed: no room for its key.");
  });
}

void modMisc_RandomizeWildernessSpawns(std::int16_t) {
  Guard("modMisc_RandomizeWildernessSpawns", [&] {
    const IndexRange xs = Monster_Spawn_Map.Range(1);
    const IndexRange ys = Monster_Spawn_Map.Range(2);
    for (int sx = xs.First; sx <= xs.Last; ++sx) {
      for (int sy = ys.First; sy <= ys.Last; ++sy) {
        MonsterSpawnSector& s = Monster_Spawn_Map(sx, sy, 0);
        s.Active = -1;
        // For Rnd in [0,1) the category is 1 to 7; e.g. Rnd 0.5 gives floor(3.5)+1 = 4.
        s.Catagory = static_cast<std::int16_t>(std::floor(platform::Rnd() * 7) + 1);
      }
    }
  });
}
