/*
 * Saves a square of the map under a name and lays it down again at the administrator's current
 * cell. Both commands first read the name and size from the text and take the corner from the
 * administrator's position, and both require the whole square to lie on the map. Export walks the
 * item table, the two spawn tables and the surface grid, stores each position as an offset from
 * the corner, and writes the four files only after all are built in memory. Import checks that at
 * least one file exists and clears the square. It then loads items, item spawns, monster spawns
 * and the surface in that order, counting records that cannot land, and resends the views.
 */
#include "world/admin/region_export.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/record_fields.h"
#include "base/text.h"
#include "core/misc/misc_parse.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/map/map_item_delete.h"
#include "items/map/map_item_moves.h"
#include "items/stores/item_record_image.h"
#include "items/stores/item_store_images.h"
#include "monsters/monster_spawn_images.h"
#include "monsters/monster_spawns.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/admin/command_text.h"
#include "world/admin/item_tools.h"
#include "world/terrain/background_tiles.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

// A name of 33 characters is already refused.
constexpr std::size_t kNameLimit = 32;
// Growth step of a full spawn table: 30 entries become 50, and entry 40 is handed out.
constexpr int kSpawnGrowth = 20;

// size is the offset of the far edge, so the square spans size + 1 cells each way: size 3 gives 4
// x 4 cells and 16 surface bytes. px, py and pz are the corner.
struct Square {
  std::string name;
  std::int16_t size = 0;
  std::int16_t px = 0, py = 0, pz = 0;
};

void Reply(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// Names typed by an administrator become file names: they may only ever
// name a file of the export folder.
bool Safe_Name(const std::string& name) {
  // The character set leaves no room for '/' or '.', so "../x" and "a/b" fail here.
  if (name.empty() || name.size() > kNameLimit) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
  });
}

std::string Export_Folder() { return platform::DataPath("export"); }

std::string Export_File(const std::string& name, const char* part) {
  // For the name "town" and the part "item" this gives export/town-item.export.map under the data
  // folder.
  return Export_Folder() + "/" + name + "-" + part + ".export.map";
}

// The name and size after the keyword; false when the name may not be used.
bool Read_Square(std::int16_t index, const std::string& text, Square& sq) {
  // 11 is the length of both "/EXPORTMAP " and "/IMPORTMAP ", so one reader serves both commands.
  const std::string rest = After_Text(text, 11);
  sq.name = TrimBlanks(modMisc_Parse(rest, 1, ',', -1));
  if (!Safe_Name(sq.name)) return false;
  sq.size = Text_Int16(modMisc_Parse(rest, 2, ',', -1));
  // A negative size is raised as an error rather than returned as false, so export answers it from
  // its catch block.
  if (sq.size < 0) RaiseError(ErrorKind::Overflow);
  // The corner is the administrator's own cell, so an import lands wherever he now stands.
  const PlayerRecord& p = PlayerAt(Admin_Slot(index));
  sq.px = p.Xpos;
  sq.py = p.Ypos;
  sq.pz = p.Zpos;
  return true;
}

// The whole square must lie on the map before anything is read or written.
void Check_On_Map(const Square& sq) {
  // Only levels 0 and 1 exist. The far edge may touch MAPSIZE itself: with MAPSIZE 100 and px 60,
  // size 40 passes and size 41 fails.
  if (sq.pz < 0 || sq.pz > 1 || sq.px < 0 || sq.py < 0 || sq.px + sq.size > Settings.MAPSIZE ||
      sq.py + sq.size > Settings.MAPSIZE) {
    RaiseError(ErrorKind::SubscriptOutOfRange);
  }
}

bool In_Square(const Square& sq, int x, int y, int z) {
  // Both edges are inclusive, so size 0 still holds the corner cell.
  return z == sq.pz && x >= sq.px && x <= sq.px + sq.size && y >= sq.py && y <= sq.py + sq.size;
}

void Write_Export(const std::string& path, const ByteWriter& out) {
  // Each file is replaced whole with this writer's bytes, so a smaller export leaves nothing of a
  // bigger one. A failed write raises with the platform's error text.
  if (!platform::WriteFileAtomic(path, out.Bytes())) RaiseError(ErrorKind::Other, platform::LastFileError());
}

// The whole records of a file (a cut last record is left out); none when the file is missing.
template <class R>
std::vector<R> Read_Records(const std::string& path, std::size_t recordSize) {
  std::vector<std::uint8_t> bytes;
  std::vector<R> records;
  if (!platform::ReadWholeFile(platform::FindFileCaseInsensitive(path), bytes)) return records;
  // With 139-byte records, 5 records plus 50 stray bytes make 745 bytes, and 745 / 139 = 5, so the
  // stray bytes are never read or counted.
  const std::size_t whole = bytes.size() / recordSize;
  ByteReader in(std::span<const std::uint8_t>(bytes).first(whole * recordSize));
  for (std::size_t i = 0; i < whole; ++i) {
    R r;
    ReadRecord(in, r);
    records.push_back(r);
  }
  return records;
}

// Where a stored record lands; false (and counted) when it does not fit the square or the map.
bool Landing(const Square& sq, int dx, int dy, int level, std::int16_t& x, std::int16_t& y, int& skipped) {
  // Offsets outside 0..size or a level other than 0 or 1 are refused, as are landing cells
  // Map_Check rejects; each refusal adds one to skipped.
  const bool fits = dx >= 0 && dx <= sq.size && dy >= 0 && dy <= sq.size && (level == 0 || level == 1);
  if (fits) {
    x = static_cast<std::int16_t>(sq.px + dx);
    y = static_cast<std::int16_t>(sq.py + dy);
    if (Map_Check(x, y, static_cast<std::int16_t>(level)) != 0) return true;
  }
  ++skipped;
  return false;
}

// The lowest free entry from 1; a full table grows by 20 and hands out the
// entry ten below its new top.
template <class R, class Free>
R& Free_Entry(CheckedTable<R>& table, Free isFree) {
  // Entry 0 is never handed out.
  for (int k = 1; k <= table.Upper(); ++k) {
    if (isFree(table.at(k))) return table.at(k);
  }
  table.Redim(table.Upper() + kSpawnGrowth, true);
  // Example: Upper 30 grows to 50 and entry 40 is returned.
  return table.at(table.Upper() - kSpawnGrowth / 2);
}

void Import_Items(const Square& sq, int& skipped) {
  // Each record is a copy, so its links can be reset before it is stored.
  for (ItemRecord r : Read_Records<ItemRecord>(Export_File(sq.name, "item"), kItemRecordSize)) {
    // Empty records are passed over without being counted.
    if (r.ItemID == 0) continue;
    std::int16_t x = 0, y = 0;
    // The second check is on the square's level; a failure there is not counted, while Landing's
    // own failures are.
    if (!Landing(sq, r.Xpos, r.Ypos, r.Zpos, x, y, skipped) || Map_Check(x, y, sq.pz) == 0) continue;
    // Whatever lies on the landing cell is removed, so the imported item takes its place.
    modItem_Delete_From_Map(x, y, sq.pz);
    const std::int32_t k = modItem_Create_Item(r.ItemID, 0);
    if (k == 0) {
      ++skipped;
      continue;
    }
    // Every other field, such as Data1, travels as stored; container and text links and both
    // player ids are reset.
    r.ContainerIndex = 0;
    r.TextIndex = 0;
    r.ContainerLink = 0;
    r.CreatorUUID = 0;
    r.OwnerUUID = 0;
    // The stored record overwrites the freshly created slot, which keeps index k.
    Items.at(k) = r;
    // An item that cannot be laid down is deleted again and counted.
    if (modItem_Add_Item(k, x, y, sq.pz) == 0) {
      modItem_Del_Item(k, 0);
      ++skipped;
    }
  }
}

void Import_Item_Spawns(const Square& sq, int& skipped) {
  for (const ItemSpawnRecord& r : Read_Records<ItemSpawnRecord>(Export_File(sq.name, "itemspawn"), kItemSpawnRecordSize)) {
    if (r.ItemID == 0) continue;
    std::int16_t x = 0, y = 0;
    if (!Landing(sq, r.Xpos, r.Ypos, r.Zpos, x, y, skipped)) continue;
    ItemSpawnRecord& e = Free_Entry(ItemSpawns, [](const ItemSpawnRecord& s) { return s.ItemID == 0; });
    e = r;
    e.Xpos = x;
    e.Ypos = y;
    // The spawn is due at once and its owner is reset to "0".
    e.NextSpawn = 0;
    e.Owner.Assign("0");
    if (Map_Check(x, y, sq.pz) != 0) modItem_Delete_From_Map(x, y, sq.pz);
  }
}

void Import_Monster_Spawns(const Square& sq, int& skipped) {
  for (const MonsterSpawnRecord& r :
       Read_Records<MonsterSpawnRecord>(Export_File(sq.name, "monsterspawn"), kMonsterSpawnRecordSize)) {
    std::int16_t x = 0, y = 0;
    if (!Landing(sq, r.Xpos, r.Ypos, r.Zpos, x, y, skipped)) continue;
    // Monster spawn entries are free when inactive, unlike item spawns, which are free when their
    // ItemID is 0.
    MonsterSpawnRecord& e = Free_Entry(MonsterSpawns, [](const MonsterSpawnRecord& s) { return s.Active == 0; });
    e = r;
    e.Xpos = x;
    e.Ypos = y;
    // Every imported monster spawn is made active and due, with no monster or player attached.
    e.Active = -1;
    e.NextSpawn = 1;
    e.MonsterIndex = 0;
    e.Owner = 0;
    e.PlayerIndex = 0;
  }
}

// A surface file shorter than the square (exported smaller) leaves the cells
// past its end as they are.
void Import_Surface(const Square& sq) {
  std::vector<std::uint8_t> bytes;
  if (!platform::ReadWholeFile(platform::FindFileCaseInsensitive(Export_File(sq.name, "surface")), bytes)) return;
  std::size_t i = 0;
  // x outer and y inner, the export order: byte i goes to (px + i / (size + 1), py + i % (size +
  // 1)), so with size 3, byte 4 lands on (px + 1, py).
  for (int x = sq.px; x <= sq.px + sq.size; ++x) {
    for (int y = sq.py; y <= sq.py + sq.size && i < bytes.size(); ++y, ++i) {
      Grass_Map(x, y, sq.pz) = bytes[i];
      modWorld_Update_Background(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), sq.pz);
    }
  }
}

}  // namespace

void modWorld_Export_Map(std::int16_t index, const std::string& text) {
  // The folder is made before the try block, so it exists even when the command is refused.
  platform::EnsureFolder(Export_Folder());
  try {
    Square sq;
    // A refused name raises here so that it ends in the usage reply.
    if (!Read_Square(index, text, sq)) RaiseError(ErrorKind::InvalidArgument);
    Check_On_Map(sq);
    ByteWriter items(0), itemSpawns(0), monsterSpawns(0), surface(0);
    for (int k = 1; k <= Items.Upper(); ++k) {
      // A copy, so shifting the position to an offset leaves the table untouched.
      ItemRecord r = Items.at(k);
      if (r.ItemID == 0 || !In_Square(sq, r.Xpos, r.Ypos, r.Zpos)) continue;
      // An item at px + 3 is stored as 3.
      r.Xpos = static_cast<std::int16_t>(r.Xpos - sq.px);
      r.Ypos = static_cast<std::int16_t>(r.Ypos - sq.py);
      WriteRecord(items, r);
    }
    for (int k = 1; k <= ItemSpawns.Upper(); ++k) {
      ItemSpawnRecord r = ItemSpawns.at(k);
      if (r.ItemID == 0 || !In_Square(sq, r.Xpos, r.Ypos, r.Zpos)) continue;
      r.Xpos = static_cast<std::int16_t>(r.Xpos - sq.px);
      r.Ypos = static_cast<std::int16_t>(r.Ypos - sq.py);
      WriteRecord(itemSpawns, r);
    }
    for (int k = 1; k <= MonsterSpawns.Upper(); ++k) {
      MonsterSpawnRecord r = MonsterSpawns.at(k);
      // Monster spawns are chosen by Active, not by ItemID.
      if (r.Active == 0 || !In_Square(sq, r.Xpos, r.Ypos, r.Zpos)) continue;
      r.Xpos = static_cast<std::int16_t>(r.Xpos - sq.px);
      r.Ypos = static_cast<std::int16_t>(r.Ypos - sq.py);
      WriteRecord(monsterSpawns, r);
    }
    for (int x = sq.px; x <= sq.px + sq.size; ++x) {
      for (int y = sq.py; y <= sq.py + sq.size; ++y) surface.U8(Grass_Map(x, y, sq.pz));
    }
    // Each part is written even when empty, so a square without monster spawns leaves a zero-byte
    // file.
    Write_Export(Export_File(sq.name, "item"), items);
    Write_Export(Export_File(sq.name, "itemspawn"), itemSpawns);
    Write_Export(Export_File(sq.name, "monsterspawn"), monsterSpawns);
    Write_Export(Export_File(sq.name, "surface"), surface);
    Reply(index, "Map exported: " + sq.name + " : " + std::to_string(sq.size));
  } catch (...) {
    LogErrorLine("Error_modWorld_Export_Map : " + CurrentErrorDescription());
    Reply(index, "Usage: /exportmap <name>, <size>");
  }
}

void modWorld_Import_Map(std::int16_t index, const std::string& text) {
  Guard("modWorld_Import_Map", [&] {
    Square sq;
    // A refused name returns before anything on the map is touched.
    if (!Read_Square(index, text, sq)) {
      Reply(index, "Usage: /importmap <name>, <size>");
      return;
    }
    Check_On_Map(sq);
    // A mistyped name must not clear the ground for nothing.
    const char* parts[] = {"item", "itemspawn", "monsterspawn", "surface"};
    if (std::none_of(std::begin(parts), std::end(parts), [&](const char* part) {
          std::vector<std::uint8_t> probe;
          return platform::ReadWholeFile(platform::FindFileCaseInsensitive(Export_File(sq.name, part)), probe);
        })) {
      Reply(index, "Usage: /importmap <name>, <size>");
      return;
    }
    // The clear runs only once a file is known to exist, and its own reply comes before the
    // import's replies.
    modMisc_MapItemClear(index, "\\mapitemclear " + std::to_string(sq.size));
    int skipped = 0;
    // Items go before spawns; item spawns then clear their own landing cells of map items.
    Import_Items(sq, skipped);
    Import_Item_Spawns(sq, skipped);
    Import_Monster_Spawns(sq, skipped);
    // The surface goes last and recomputes each changed cell's background.
    Import_Surface(sq);
    // -1 resends the views of all players near the square.
    modWorld_Send_Update(sq.px, sq.py, sq.pz, -1);
    Reply(index, "Map imported: " + sq.name + " : " + std::to_string(sq.size));
    Reply(index, "Records skipped: " + std::to_string(skipped));
  });
}
