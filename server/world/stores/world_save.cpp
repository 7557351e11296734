#include "world/stores/world_save.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "accounts/bans/ban_files.h"
#include "base/byte_image.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/record_fields.h"
#include "base/table_image.h"
#include "commands/global_message.h"
#include "console/fix_items.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "guilds/apartments.h"
#include "guilds/guild_store.h"
#include "guilds/land_export.h"
#include "guilds/land_parcel_image.h"
#include "items/carried/economy.h"
#include "items/container_fix.h"
#include "items/containers.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "items/stores/item_record_image.h"
#include "items/stores/item_store_images.h"
#include "moderation/appeals.h"
#include "moderation/history.h"
#include "moderation/mail.h"
#include "moderation/moderation_store_images.h"
#include "moderation/posts.h"
#include "moderation/rules.h"
#include "modes/factions.h"
#include "modes/thralls.h"
#include "modes/tribunal_tasks.h"
#include "monsters/monster_spawn_images.h"
#include "npcs/races.h"
#include "npcs/tame_store.h"
#include "npcs/traders.h"
#include "npcs/wildlife_store.h"
#include "platform/data_folder.h"
#include "platform/record_patch.h"
#include "platform/worker_pool.h"
#include "players/player_record.h"
#include "players/store/pending_characters.h"
#include "players/store/player_record_image.h"
#include "players/store/player_store.h"
#include "protocol/text_colors.h"
#include "world/spawn_map_export.h"
#include "world/stores/block_copy.h"
#include "world/stores/nature_store_images.h"
#include "world/stores/save_recovery.h"
#include "world/stores/world_state_image.h"
#include "world/stores/world_store_names.h"
#include "world/world_maps.h"

std::int16_t World_Unsaveable = 0;

namespace {
bool g_last_save_failed = false;
}  // namespace

bool modWorld_Last_Save_Failed() { return g_last_save_failed; }

namespace {

// Each NOTE line gives the whole seconds its group of files took.
class GroupTimer {
 public:
  GroupTimer() = default;
  explicit GroupTimer(double start) : start_(start) {}
  double Start() const { return start_; }
  void Note(const char* label) {
    const double now = GetTime();
    Add_Log(std::string(label) + std::to_string(static_cast<long>(std::floor(now - start_))));
    start_ = now;
  }

 private:
  double start_ = GetTime();
};

std::vector<std::uint8_t> World_Image() {
  ByteWriter out(4 + kWorldStateRecordSize);
  out.I32(Settings.MAPSIZE);
  WriteRecord(out, WorldState);
  return out.Take();
}

std::size_t Mining_Image_Size() { return Mining_Map.Cells().size() * 2; }

// The stored image is each cell's ore kind then its amount, which is how a
// cell lies in memory: the layer's bytes are the image.
static_assert(sizeof(MiningCell) == 2 && offsetof(MiningCell, OreKind) == 0 && offsetof(MiningCell, Amount) == 1);

std::span<const std::uint8_t> Mining_Image() {
  const std::span<const MiningCell> cells = std::as_const(Mining_Map).Cells();
  return {reinterpret_cast<const std::uint8_t*>(cells.data()), cells.size() * sizeof(MiningCell)};
}

// A table's records taken on the loop as a block copy, into a copy kept
// from the last save, and made into the table's image (base/table_image.h) on
// the worker: the copy costs the loop a fraction of the image's record-by-
// record writing. Saves never overlap, so one kept copy per table serves them.
template <class T>
class TableCopy {
 public:
  // Room for count records, written through, so that the first save's copy
  // takes no fresh memory on the loop either.
  void Ready(int count) {
    if (records_.capacity() < static_cast<std::size_t>(count))
      records_ = std::vector<T>(static_cast<std::size_t>(count));
  }
  void Take(const CheckedTable<T>& table) {
    upper_ = table.Upper();
    records_.assign(table.begin(), table.end());
  }
  void Image(std::size_t recordSize, std::vector<std::uint8_t>& bytes) const {
    ByteWriter out(4 + records_.size() * recordSize);
    out.I32(upper_);
    for (const T& record : records_) WriteRecord(out, record);
    bytes = out.Take();
  }

 private:
  std::int32_t upper_ = 0;
  std::vector<T> records_;
};

TableCopy<ItemRecord> g_items_copy;
TableCopy<ContainerRecord> g_containers_copy;

// What a save writes, taken on the loop: every store's image, player.dat's
// record writes and the journal, so that the files can be written on a
// worker while the game goes on.
struct SaveJob {
  struct File {
    std::string Path;
    std::vector<std::uint8_t> Bytes;
    bool Patch = false;
    // The store's name when Bytes is a kept buffer, handed on to the next save.
    std::string Kept;
    // Set when the worker makes Bytes, from a copy the loop took.
    std::function<void(std::vector<std::uint8_t>&)> Build;
  };
  std::string Journal;
  std::vector<File> Files;
  // landowner.txt, the export written beside every save: its text is taken
  // with the stores, and the worker writes it, for a flush to the disk on
  // the loop would hold the game for as long as the disk takes.
  std::optional<std::string> LandOwners;
  std::string LandOwnersError;
  std::uint64_t CharacterMark = 0;
  std::int32_t Tames = -1;
  std::int32_t RaceMonsters = -1;
  double NoteStart = 0;
  // Set by the writer; read on the loop once written holds.
  bool Ok = false;
  std::string Error;
  std::atomic<bool> Written{false};
  bool Finished = false;  // its end has run on the loop
};

// The copy buffers of background saves, by store: a save copies each large
// store (or builds its image) into the buffer that store had in the last
// save, or that was made ready for it when background saves were turned on or
// a world was loaded.
// Its pages are mapped already, so the loop pays the copy and not fresh
// memory, which costs it many times the copy.
std::map<std::string, std::vector<std::uint8_t>, std::less<>> g_kept;
// Bytes the last background save had to take fresh on the loop.
std::size_t g_fresh_bytes = 0;

std::vector<std::uint8_t> Kept_Buffer(std::string_view name) {
  const auto at = g_kept.find(name);
  if (at == g_kept.end()) return {};
  return std::move(at->second);
}

void Keep_Buffers(SaveJob& job) {
  for (SaveJob::File& f : job.Files) {
    if (f.Kept.empty()) continue;
    std::vector<std::uint8_t>& kept = g_kept[f.Kept];
    if (f.Bytes.capacity() > kept.capacity()) kept = std::move(f.Bytes);
  }
}

// A kept buffer of at least size bytes for the store, written through, so
// that its pages are mapped before a save copies into it.
void Ready_Buffer(std::string_view name, std::size_t size) {
  std::vector<std::uint8_t>& kept = g_kept[std::string(name)];
  if (kept.capacity() >= size) return;
  kept = std::vector<std::uint8_t>(size);
}

// Writes and commits the job's files; touches nothing but the job and the files.
void Write_Job(SaveJob& job) {
  if (job.LandOwners && !platform::WriteFileAtomic(platform::DataPath(kLandOwnerFile), *job.LandOwners)) {
    job.LandOwnersError = platform::LastFileError();
  }
  platform::FileBatch files;
  files.SetJournal(job.Journal);
  bool ok = true;
  for (SaveJob::File& f : job.Files) {
    if (f.Build) f.Build(f.Bytes);
    ok = f.Patch ? files.AddPatch(f.Path, f.Bytes) : files.Add(f.Path, f.Bytes, true);
    if (!ok) break;
  }
  if (ok) ok = files.Commit();
  job.Ok = ok;
  if (!ok) job.Error = platform::LastFileError();
  job.Written = true;
}

// In the foreground the save stops at the first file that cannot be staged,
// so the NOTE lines after it are not written and the guard logs the reason.
// In the background (job set) the images are only taken; the job writes them.
// Its journal lets the next start finish a save cut short in the middle of
// its renames. Every store is the owner's alone (mail, bans and addresses
// among them): one an older server left readable by others is narrowed.
class StoreBatch {
 public:
  explicit StoreBatch(SaveJob* job) : job_(job) {
    if (job_) {
      job_->Journal = platform::DataPath(kSaveJournalFile);
    } else {
      files_.SetJournal(platform::DataPath(kSaveJournalFile));
    }
  }
  // A layer: in the background its copy into the store's kept buffer waits
  // for Copy_Layers, which makes the copies of all the layers at once.
  void Add(std::string_view name, std::span<const std::uint8_t> bytes) {
    if (job_) {
      std::vector<std::uint8_t> copy = Kept_Buffer(name);
      const std::uint8_t* const had = copy.data();
      copy.resize(bytes.size());
      if (copy.data() != had) g_fresh_bytes += copy.capacity();
      layers_.push_back({bytes, copy.data()});
      job_->Files.push_back({platform::DataPath(name), std::move(copy), false, std::string(name), {}});
      return;
    }
    if (!files_.Add(platform::DataPath(name), bytes, true)) RaiseError(ErrorKind::Other, platform::LastFileError());
  }
  // A table whose image is written record by record: in the background the
  // loop only takes the records into kept, and the worker writes the image.
  template <class T>
  void Add_Table(std::string_view name, const CheckedTable<T>& table, std::size_t recordSize, TableCopy<T>& kept) {
    if (!job_) {
      Add(name, TableImage(table, recordSize, WriteRecord<T>));
      return;
    }
    kept.Take(table);
    job_->Files.push_back(
        {platform::DataPath(name), {}, false, {}, [&kept, recordSize](std::vector<std::uint8_t>& bytes) {
           kept.Image(recordSize, bytes);
         }});
  }
  void Add(std::string_view name, std::vector<std::uint8_t>&& bytes) {
    if (job_) {
      job_->Files.push_back({platform::DataPath(name), std::move(bytes), false, {}, {}});
      return;
    }
    Add(name, std::span<const std::uint8_t>(bytes));
  }
  // A store's image that the loop builds, build(room) giving it (or none: the
  // file keeps what it holds). In the background room is the buffer the
  // store's image had in the last save, or was made ready in before the
  // first one, and the image goes on to the next save in it. file: the name
  // on the disk, when it is not the store's own.
  template <class Build>
  void Add_Image(std::string_view name, Build build, std::string_view file = {}) {
    std::vector<std::uint8_t> room = job_ ? Kept_Buffer(name) : std::vector<std::uint8_t>{};
    const std::uint8_t* const had = room.data();
    std::optional<std::vector<std::uint8_t>> image = build(std::move(room));
    const std::string_view path = file.empty() ? name : file;
    if (!job_) {
      if (image) Add(path, std::move(*image));
      return;
    }
    if (!image) {
      // Still there unless the build took it.
      if (room.capacity() > 0) g_kept[std::string(name)] = std::move(room);
      return;
    }
    if (image->data() != had) g_fresh_bytes += image->capacity();
    job_->Files.push_back({platform::DataPath(path), std::move(*image), false, std::string(name), {}});
  }
  // The waiting characters' records written in place in a file of the data
  // folder (player.dat), in the same commit. In the background the worker
  // builds the patch into the file's kept buffer from the images the loop
  // took: they are shared, not copied, on the loop.
  void Patch(std::string_view name, const PendingCharacters& characters) {
    if (characters.Records.empty()) return;
    const std::string path = platform::FindFileCaseInsensitive(name);
    if (job_) {
      job_->Files.push_back({path, Kept_Buffer(name), true, std::string(name),
                             [characters](std::vector<std::uint8_t>& bytes) { characters.Patch_Image(bytes); }});
      return;
    }
    std::vector<std::uint8_t> image;
    characters.Patch_Image(image);
    if (!files_.AddPatch(path, image)) RaiseError(ErrorKind::Other, platform::LastFileError());
  }
  // The layers added since the last call, copied with helper threads beside
  // the loop: nothing changes them between their adds and this.
  void Copy_Layers() {
    Copy_Blocks(layers_);
    layers_.clear();
  }
  void Commit() {
    if (job_) {
      Copy_Layers();
      return;
    }
    if (!files_.Commit()) RaiseError(ErrorKind::Other, platform::LastFileError());
  }

 private:
  SaveJob* job_;
  platform::FileBatch files_;
  std::vector<BlockCopy> layers_;
};

using Room = std::vector<std::uint8_t>;

// The stores whose images the loop builds and that grow with the world (the
// grids of parcels and spawn sectors with the map, the tables and the monster
// pairs with play): each is built into the buffer its image had in the last
// save, and modWorld_Prepare_Save_Buffers builds them once beforehand so
// that the first save has such buffers too.
std::optional<Room> Land_Owner_Map_Built(Room&& room) { return Land_Owner_Map_Image(std::move(room)); }
std::optional<Room> Monster_Spawn_Map_Built(Room&& room) { return Monster_Spawn_Map_Image(std::move(room)); }
std::optional<Room> Guilds_Built(Room&& room) { return Guilds_Save_Image(std::move(room)); }
std::optional<Room> Apartments_Built(Room&& room) { return Apartments_Save_Image(std::move(room)); }

// A message store's image as the save takes it: none, and a line in the
// log, while its file is held back.
template <class Store>
auto Message_Store_Built(const Store& store) {
  return [&store](Room&& room) { return store.Save_Image(std::move(room)); };
}
// Its table's image alone, to make its buffer ready: no save is taken then.
template <class Store>
auto Message_Store_Image(const Store& store) {
  return [&store](Room&& room) { return store.Image(std::move(room)); };
}

// The tames of the save being taken; -1 while DONOTSAVETAMES keeps them out.
std::int32_t g_tames_taken = -1;
// The race monsters of the save being taken; -1 while their file is held back.
std::int32_t g_race_monsters_taken = -1;

// The name the store's file has in the data folder, in whatever case it was
// found (its reader finds it so): the save replaces that file, and never
// leaves a second one beside it.
std::string On_Disk_Name(std::string_view name) {
  const std::string path = platform::FindFileCaseInsensitive(name);
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A store table whose file start-up could neither read nor move aside gives
// no image: the file keeps what it holds.
void Add_Store(StoreBatch& batch, std::string_view name, std::optional<std::vector<std::uint8_t>> image) {
  if (image) batch.Add(On_Disk_Name(name), std::move(*image));
}

// Takes the stores and the characters of this moment; in the foreground also
// writes them. Returns the mark of the characters taken.
std::uint64_t Save_Stores(GroupTimer& note, SaveJob* job) {
  // A save of this run whose renames failed is finished before its
  // temporary files are written over by this one.
  modWorld_Finish_Interrupted_Save();
  StoreBatch batch(job);
  batch.Add(kWorldFile, World_Image());
  batch.Add(kElevationFile, Elevation_Map.RawBytes());
  batch.Add(kSurfaceWaterFile, SurfaceWater.RawBytes());
  note.Note("NOTE: map part 1 : ");
  if (Sim_Layers_In_Use()) {
    batch.Add(kGroundWaterFile, GroundWater_Map.RawBytes());
    batch.Add(kAirWaterFile, AirWater_Map.RawBytes());
    batch.Add(kAirRainFile, AirRain_Map.RawBytes());
    note.Note("NOTE: sim maps : ");
  }
  batch.Add(kGrassFile, Grass_Map.RawBytes());
  batch.Add(kMiningFile, Mining_Image());
  batch.Add(kTerrainFile, Terrain_Map.RawBytes());
  note.Note("NOTE: maps part 2 : ");
  batch.Add(kItemMapFile, MapItems.RawBytes());
  batch.Copy_Layers();
  note.Note("NOTE: item map : ");
  batch.Add(kMotdFile, Motd_Image(MotdLines));
  batch.Add(kAdminMotdFile, Motd_Image(AdminMotdLines));
  batch.Add_Image(kLandOwnerMapFile, Land_Owner_Map_Built);
  if (job) {
    job->LandOwners = Land_Owners_Text();
  } else {
    modMisc_Export_Land_Owners();
  }
  note.Note("NOTE: maps part 3 : ");
  batch.Add_Image(kMonsterSpawnMapFile, Monster_Spawn_Map_Built);
  // The operator's list goes with the stores: a file put on the disk by the
  // loop itself would hold a background save up for as long as the disk takes.
  const std::string spawnList = Monster_Spawn_Map_Text();
  batch.Add(kMonsterSpawnMapListFile, std::vector<std::uint8_t>(spawnList.begin(), spawnList.end()));
  note.Note("NOTE: maps part 4 : ");
  batch.Add_Table(kItemFile, Items, kItemRecordSize, g_items_copy);
  note.Note("NOTE: items : ");
  batch.Add(kItemSpawnFile, ItemSpawns_Image());
  batch.Add(kMonsterSpawnFile, MonsterSpawns_Image());
  note.Note("NOTE: spawns : ");
  batch.Add(kStreamFile, Streams_Image());
  batch.Add(kFishAreaFile, FishAreas_Image());
  note.Note("NOTE: maps part 5 : ");
  batch.Add(kTempBanFile, TempBans_Image());
  batch.Add(kIpBanFile, IpBans_Image());
  batch.Add(kIpExceptionFile, IpExceptions_Image());
  note.Note("NOTE: bans : ");
  // The tames belong to the same moment as the characters who own them and
  // the map they stand on.
  g_tames_taken = -1;
  if (Settings.SaveTamesOn != 0) {
    std::int32_t tames = 0;
    batch.Add(kTameFile, Tame_Owners_Image());
    batch.Add_Image(kTamePlayerFile, [&](Room&& room) { return Tame_Pairs_Image(tames, std::move(room)); });
    g_tames_taken = tames;
  }
  // Under SIMRULES the whole monster population of this same moment.
  if (Settings.SIMRULES != 0) {
    std::int32_t monsters = 0;
    batch.Add_Image(kSimMonsterFile, [&](Room&& room) { return Sim_Pairs_Image(monsters, std::move(room)); });
  }
  batch.Add(kItemTextFile, ItemTexts_Image());
  batch.Add_Table(kContainerFile, Containers, kContainerRecordSize, g_containers_copy);
  batch.Add(kJailFile, Jail_Image(JailRecord));
  batch.Add(kVolcanoFile, Volcanoes_Image());
  batch.Add(kLavaFile, LavaFlows_Image());
  if (std::optional<std::vector<std::uint8_t>> economy = Economy_Image()) batch.Add(kEconomyFile, std::move(*economy));
  // The traders' gold and goods, of the same moment as the packs they trade with.
  if (std::optional<std::vector<std::uint8_t>> traders = Trader_Stock_Save_Image()) {
    batch.Add(kTraderStockFile, std::move(*traders));
  }
  // The factions, of the same moment as their members and their land.
  if (std::optional<std::vector<std::uint8_t>> factions = Factions_Save_Image()) {
    batch.Add(Faction_File_Name(), std::move(*factions));
  }
  // The thralls' bonds, of the same moment as the characters they bind.
  if (std::optional<std::vector<std::uint8_t>> thralls = Thralls_Save_Image()) {
    batch.Add(kThrallFile, std::move(*thralls));
  }
  // The rented rooms and their boxes, of the same moment as the gold paid in.
  batch.Add_Image(kApartmentFile, Apartments_Built);
  // The guilds, of the same moment as the characters linked to them.
  batch.Add_Image(kGuildFile, Guilds_Built);
  // The tribunal's open votes, of the same moment as the land and spawns they are about.
  if (std::optional<std::vector<std::uint8_t>> tasks = Tribunal_Tasks_Save_Image()) {
    batch.Add(kTribunalTaskFile, std::move(*tasks));
  }
  // The races, their settlements' planes, their monsters with the potions
  // characters gave them, and their alliances, of the same moment as the
  // characters: a gift is never back in both packs, nor in neither.
  // The planes, one byte a cell, are copied into kept buffers like the layers.
  Race_Save_Files(
      [&](std::vector<std::uint8_t>&& table) { batch.Add(On_Disk_Name(kRaceFile), std::move(table)); },
      [&](const std::string& name, std::span<const std::uint8_t> cells) { batch.Add(On_Disk_Name(name), cells); });
  std::int32_t raceMonsters = 0;
  g_race_monsters_taken = -1;
  if (std::optional<std::vector<std::uint8_t>> monsters = Monster_Race_Save_Image(raceMonsters)) {
    batch.Add(On_Disk_Name(kMonsterRaceFile), std::move(*monsters));
    g_race_monsters_taken = raceMonsters;
  }
  Add_Store(batch, kRaceAllyFile, Race_Allies_Save_Image());
  // The message stores (the area history, appeals, rules, mail and posts),
  // so that what the players wrote and what the game recorded about them
  // come back from the same moment as they do.
  batch.Add_Image(hlog.FileName(), Message_Store_Built(hlog), On_Disk_Name(hlog.FileName()));
  batch.Add_Image(Appeals.FileName(), Message_Store_Built(Appeals), On_Disk_Name(Appeals.FileName()));
  batch.Add_Image(Rules.FileName(), Message_Store_Built(Rules), On_Disk_Name(Rules.FileName()));
  batch.Add_Image(Mails.FileName(), Message_Store_Built(Mails), On_Disk_Name(Mails.FileName()));
  batch.Add_Image(post.FileName(), Message_Store_Built(post), On_Disk_Name(post.FileName()));
  note.Note("NOTE: item misc : ");
  // The characters of this same moment, online and those who left since the
  // last save, go to player.dat in the world's commit: a crash gives back
  // both from one moment, so no item is ever in two places or in none.
  modPlayer_Save_Online_Players();
  const PendingCharacters characters = Pending_Characters_Take();
  batch.Patch("player.dat", characters);
  batch.Commit();
  return characters.Mark;
}

// The end of a save on the loop, once its files are committed (or not).
void Finish_Save(std::uint64_t mark, std::int32_t tames, std::int32_t raceMonsters, GroupTimer& note) {
  Pending_Characters_Saved(mark);
  if (tames >= 0) Add_Log("Saved " + std::to_string(tames) + " tamed monsters");
  if (raceMonsters >= 0) Add_Log("Races saved: " + std::to_string(raceMonsters));
  g_last_save_failed = false;
  note.Note("NOTE: online players : ");
  modMisc_Send_Global_Message("World saved", kTextOrange);
  Flush_Log();
}

// The loop's part before any file is written: refused after a failed load,
// else the items fixed. False when no save may be taken.
bool Begin_Save(GroupTimer& note) {
  if (World_Unsaveable) {
    Add_Log(
        "modWorld_Save_World : the world was not saved: its last load stopped part way, and the stores "
        "keep the last whole world until a world is loaded or created");
    // Held off on purpose, and said so: no failure of the save itself.
    g_last_save_failed = false;
    return false;
  }
  if (!Settings.SKIPITEMFIX) {
    FixItems();
    modItem_Fix_Containers(0);
  }
  note.Note("NOTE: fix items/containers : ");
  return true;
}

std::shared_ptr<SaveJob> g_running;
bool g_background = false;

void End_Job(const std::shared_ptr<SaveJob>& job) {
  if (job->Finished) return;
  job->Finished = true;
  if (g_running == job) g_running.reset();
  Keep_Buffers(*job);
  if (!job->LandOwnersError.empty()) Log_Land_Owners_Error(job->LandOwnersError);
  if (!job->Ok) {
    LogErrorLine("Error: modWorld_Save_World : " + job->Error);
    return;
  }
  GuardWith([](const std::string& d) { return "Error: modWorld_Save_World : " + d; },
            [&] {
              GroupTimer note(job->NoteStart);
              Finish_Save(job->CharacterMark, job->Tames, job->RaceMonsters, note);
            });
}

// A save still being written is finished first, so that saves commit in turn
// and a stop never ends before the save it started.
void Wait_For_Background_Save() {
  const std::shared_ptr<SaveJob> job = g_running;
  if (!job) return;
  while (!job->Written) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  End_Job(job);
}

}  // namespace

bool modWorld_Save_Running() { return g_running != nullptr; }

void modWorld_Wait_For_Save() { Wait_For_Background_Save(); }

void modWorld_Save_World() {
  Wait_For_Background_Save();
  // Failed until the commit is through: a save refused or stopped by an error
  // leaves the stores as the last completed save left them.
  g_last_save_failed = true;
  GuardWith([](const std::string& d) { return "Error: modWorld_Save_World : " + d; },
            [] {
              GroupTimer note;
              if (!Begin_Save(note)) return;
              const std::uint64_t mark = Save_Stores(note, nullptr);
              Finish_Save(mark, g_tames_taken, g_race_monsters_taken, note);
            });
}

namespace {

// The store's image as a save would build it now, into the store's kept
// buffer, with room for the store to grow a little before the first save
// (written through, so that its pages are mapped).
template <class Build>
void Ready_Image(std::string_view name, Build build) {
  Room& kept = g_kept[std::string(name)];
  std::optional<Room> image = build(std::move(kept));
  if (!image) return;  // a store not read: the save takes no image of it
  const std::size_t most = image->size() + image->size() / 8;
  if (image->capacity() < most) *image = Room(most);
  kept = std::move(*image);
}

}  // namespace

void modWorld_Set_Background_Saves(bool on) {
  g_background = on;
  modWorld_Prepare_Save_Buffers();
}

void modWorld_Prepare_Save_Buffers() {
  if (!g_background) return;
  for (const auto& [name, layer] :
       {std::pair{kElevationFile, Elevation_Map.RawBytes()}, std::pair{kSurfaceWaterFile, SurfaceWater.RawBytes()},
        std::pair{kGrassFile, Grass_Map.RawBytes()}, std::pair{kTerrainFile, Terrain_Map.RawBytes()},
        std::pair{kItemMapFile, MapItems.RawBytes()}}) {
    Ready_Buffer(name, layer.size());
  }
  if (Sim_Layers_In_Use()) {
    Ready_Buffer(kGroundWaterFile, GroundWater_Map.RawBytes().size());
    Ready_Buffer(kAirWaterFile, AirWater_Map.RawBytes().size());
    Ready_Buffer(kAirRainFile, AirRain_Map.RawBytes().size());
  }
  Ready_Buffer(kMiningFile, Mining_Image_Size());
  // The planes of the running races, copied like the layers.
  Race_Plane_Files([](const std::string& name, std::span<const std::uint8_t> cells) {
    Ready_Buffer(On_Disk_Name(name), cells.size());
  });
  g_items_copy.Ready(Items.Count());
  g_containers_copy.Ready(Containers.Count());
  Ready_Image(kLandOwnerMapFile, Land_Owner_Map_Built);
  Ready_Image(kMonsterSpawnMapFile, Monster_Spawn_Map_Built);
  Ready_Image(kGuildFile, Guilds_Built);
  Ready_Image(kApartmentFile, Apartments_Built);
  Ready_Image(hlog.FileName(), Message_Store_Image(hlog));
  Ready_Image(Appeals.FileName(), Message_Store_Image(Appeals));
  Ready_Image(Rules.FileName(), Message_Store_Image(Rules));
  Ready_Image(Mails.FileName(), Message_Store_Image(Mails));
  Ready_Image(post.FileName(), Message_Store_Image(post));
  std::int32_t pairs = 0;
  if (Settings.SaveTamesOn != 0) {
    Ready_Image(kTamePlayerFile, [&](Room&& room) { return Tame_Pairs_Image(pairs, std::move(room)); });
  }
  if (Settings.SIMRULES != 0) {
    Ready_Image(kSimMonsterFile, [&](Room&& room) { return Sim_Pairs_Image(pairs, std::move(room)); });
  }
  // The images of the characters a save takes from the world: one a connection.
  Pending_Character_Images_Ready(kMaxConnections);
  // And the threads that copy the layers beside the loop and write the files.
  Start_Copy_Helpers();
  platform::Start_Workers();
  // player.dat's writes: room for every slot's character.
  Ready_Buffer("player.dat",
               platform::RecordPatchSize(static_cast<std::size_t>(Player.Upper()) + 1, kPlayerRecordSize));
}

std::size_t modWorld_Last_Save_Fresh_Bytes() { return g_fresh_bytes; }

void modWorld_Save_World_In_Background() {
  if (!g_background) {
    modWorld_Save_World();
    return;
  }
  if (g_running) {
    Add_Log("modWorld_Save_World : a world save is still being written; this one waits for the next");
    return;
  }
  g_last_save_failed = true;
  g_fresh_bytes = 0;
  const std::size_t freshImages = Pending_Character_Fresh_Images();
  GuardWith([](const std::string& d) { return "Error: modWorld_Save_World : " + d; },
            [freshImages] {
              GroupTimer note;
              if (!Begin_Save(note)) return;
              auto job = std::make_shared<SaveJob>();
              try {
                job->CharacterMark = Save_Stores(note, job.get());
              } catch (...) {
                // A save stopped while copying still hands its buffers on.
                Keep_Buffers(*job);
                throw;
              }
              g_fresh_bytes += (Pending_Character_Fresh_Images() - freshImages) * kPlayerRecordSize;
              job->Tames = g_tames_taken;
              job->RaceMonsters = g_race_monsters_taken;
              job->NoteStart = note.Start();
              g_running = job;
              platform::Submit_Work([job] { Write_Job(*job); }, [job] { End_Job(job); });
            });
}
