/*
 * Builds a fresh in-process world for the map side given: the constructor points the program
 * folder at a temporary folder, resets the log, settings, map layers, connection and player slots,
 * item pool and definition tables, then installs a send tap that records or counts each outgoing
 * message. The helper methods write characters, monsters and items straight into those shared
 * global tables and mark them on the Presence_Map and MapItems layers. The destructor resets the
 * same globals so the next test starts empty. Clear drops recorded sends and log text between the
 * steps of one test.
 */
#include "testkit/small_world.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "console/log_box.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/log/program_folder.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "modes/factions.h"
#include "monsters/monster_defs.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "players/player_view.h"
#include "players/store/player_directory.h"
#include "shell/core_hooks.h"
#include "world/world_maps.h"

SmallWorld::SmallWorld(std::int16_t mapSize) {
  SetProgramFolder(folder_.Path());
  Install_Core_Hooks();
  Log_Init();
  txtMessage_Clear();
  Settings_Init();
  Settings.MAPSIZE = mapSize;
  // The sector count follows the side: the default 40 gives CInt16(40 / 20.0 - 1) = 1, and a side
  // of 100 gives 4. Both values are set before modWorld_Redim_Maps runs.
  Settings.Sector_Count.X = Settings.Sector_Count.Y = CInt16(mapSize / 20.0 - 1);
  modWorld_Redim_Maps();
  Clients_Init();
  modPlayer_Init_Slots(200);
  PlayerDirectory.Redim(200, false);
  modItem_Create_Pool();
  ItemDefs.Redim(-1, false);
  MonsterDefs.Redim(-1, false);
  TameOwners.Redim(0, false);
  Factions.Redim(0, false);
  // Every send raises count_; after CountOnly the bytes are no longer copied, so a long benchmark
  // does not keep growing sent.
  SetSendTap([this](std::int16_t index, std::span<const std::uint8_t> data, std::int16_t r, std::int16_t c) {
    ++count_;
    if (!countOnly_) sent.push_back({index, {data.begin(), data.end()}, r, c});
    return std::int16_t{-1};
  });
}

// Everything filled here goes back to a fresh start, so no character, item or
// definition of this world reaches the next test.
SmallWorld::~SmallWorld() {
  // The layers are zeroed cell by cell and keep their size; the next SmallWorld redimensions them
  // in its constructor.
  for (std::int16_t& mark : Presence_Map.Cells()) mark = 0;
  for (std::int32_t& item : MapItems.Cells()) item = 0;
  Clients_Init();
  modPlayer_Init_Slots(0);
  PlayerDirectory.Redim(10, false);
  Items.Redim(-1, false);
  ItemDefs.Redim(-1, false);
  MonsterDefs.Redim(-1, false);
  TameOwners.Redim(0, false);
  Factions.Redim(0, false);
  Settings_Init();
  SetSendTap(nullptr);
  SetErrorSink(nullptr);
  // folder_ is destroyed only after this body, so the program folder is pointed back to "." while
  // the temporary folder still exists.
  SetProgramFolder(".");
}

// Links the connection and the slot both ways (PlayerIndex and ConnectionIndex), so code reaching
// the character from either side finds the other.
PlayerRecord& SmallWorld::Character(std::int16_t connection, std::int16_t slot, int x, int y, int z,
                                    const std::string& name) {
  ClientRecord& c = ClientAt(connection);
  c.ClientState = ClientInWorld;
  c.PlayerIndex = slot;
  PlayerRecord& p = PlayerAt(slot);
  p.InUse = -1;
  p.ConnectionIndex = connection;
  p.UUID = slot;
  p.Name.Assign(name);
  p.Xpos = p.OldXpos = static_cast<std::int16_t>(x);
  p.Ypos = p.OldYpos = static_cast<std::int16_t>(y);
  p.Zpos = p.OldZpos = static_cast<std::int16_t>(z);
  p.Life = p.MaxLife = p.Stamina = p.MaxStamina = p.Mana = p.MaxMana = 10;
  // Far from its next level and every next skill raise, as a character in
  // play usually is: a test sees progress texts only where it sets them up.
  p.Level = 1;
  p.Vitae = 1.0f;
  p.NextLevel = 2000000000;
  for (SkillEntry& e : p.Skill) e.Exp = 30000;
  p.ViewOffset = 5;
  // Runs only after the position and ViewOffset are set, since it is given just the slot and reads
  // the rest from the record.
  modPlayer_View_Change(slot);
  // The layer holds slot + 1 so that 0, which the destructor writes back, means an empty cell:
  // slot 0 is stored as 1.
  Presence_Map.at(x, y, z) = static_cast<std::int16_t>(slot + 1);
  return p;
}

PlayerRecord& SmallWorld::Monster(std::int16_t slot, std::int16_t monsterNo, int x, int y, int z,
                                  const std::string& name) {
  // Grows the definition table first, so the monsterNo written below always names an existing
  // definition.
  MonsterKind(monsterNo);
  PlayerRecord& p = PlayerAt(slot);
  p.InUse = -1;
  p.ConnectionIndex = NoConnection;
  p.MonsterNo = monsterNo;
  p.Name.Assign(name);
  p.Xpos = p.OldXpos = static_cast<std::int16_t>(x);
  p.Ypos = p.OldYpos = static_cast<std::int16_t>(y);
  p.Zpos = p.OldZpos = static_cast<std::int16_t>(z);
  p.Life = p.MaxLife = p.Stamina = p.MaxStamina = p.Mana = p.MaxMana = 10;
  Presence_Map.at(x, y, z) = static_cast<std::int16_t>(slot + 1);
  return p;
}

// The table grows only when itemID is past its upper bound; an id already inside is returned as it
// is, with Defined set to -1.
ItemDef& SmallWorld::Definition(std::int16_t itemID) {
  if (ItemDefs.Upper() < itemID) ItemDefs.Redim(itemID, true);
  ItemDef& def = ItemDefs.at(itemID);
  def.Defined = -1;
  return def;
}

MonsterDef& SmallWorld::MonsterKind(std::int16_t monsterNo) {
  if (MonsterDefs.Upper() < monsterNo) MonsterDefs.Redim(monsterNo, true);
  return MonsterDefs.at(monsterNo);
}

std::int32_t SmallWorld::Item(std::int16_t itemID, int x, int y, int z) {
  Definition(itemID);
  const std::int32_t index = modItem_Create_Item(itemID, 0);
  ItemRecord& item = Items.at(index);
  item.Xpos = static_cast<std::int16_t>(x);
  item.Ypos = static_cast<std::int16_t>(y);
  item.Zpos = static_cast<std::int16_t>(z);
  item.Quantity = 1;
  // The cell holds the pool index and overwrites whatever index was there, so the last item laid
  // on a cell is the one the layer shows.
  MapItems.at(x, y, z) = index;
  return index;
}

std::vector<std::vector<std::uint8_t>> SmallWorld::SentTo(std::int16_t connection) const {
  std::vector<std::vector<std::uint8_t>> out;
  for (const SentMessage& m : sent) {
    if (m.connection == connection) out.push_back(m.bytes);
  }
  return out;
}

// Splits on CRLF only; a trailing piece without one is not returned, so "a\r\nb" gives just "a".
std::vector<std::string> SmallWorld::LogLines() const {
  std::vector<std::string> lines;
  const std::string& text = txtMessage_Text();
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// count_ is not reset, so Count keeps totalling across Clear calls.
void SmallWorld::Clear() {
  sent.clear();
  txtMessage_Clear();
}
