/*
 * Holds the records that wait for the next save as serialized images in a map keyed by record
 * number. Each image is held by a shared_ptr whose deleter returns its buffer to a process-wide
 * spare pool. Put replaces a record's image and stamps it with a rising mark, and Take gives a
 * save every image with its byte offset and the current mark. Saved then erases only the entries
 * not newer than that mark. The lookups first check that player.dat still resolves to the path the
 * entries were put under; while it does not, nothing is seen.
 */
#include "players/store/pending_characters.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/data_folder.h"
#include "platform/record_patch.h"
#include "players/player_record.h"
#include "players/store/player_record_image.h"

namespace {

// The spare image buffers. An image's last holder may be a save's worker,
// hence the lock; never destroyed, so that an image let go at exit finds them.
struct Spares {
  std::mutex Lock;
  std::vector<std::vector<std::uint8_t>> Buffers;
  // The pool's cap: Give_Back keeps buffers only below it, and it is 0 until
  // Pending_Character_Images_Ready raises it.
  std::size_t Most = 0;
};

Spares& The_Spares() {
  // Allocated once and never deleted, so that a buffer given back late at exit still finds a live
  // pool and lock.
  static auto* spares = new Spares;
  return *spares;
}

std::size_t g_fresh_images = 0;

// Gives the image's buffer back to the spares (or frees it when enough are spare).
void Give_Back(const std::vector<std::uint8_t>* image) {
  // This is the shared_ptr deleter. The heap vector is owned from the start, so it is freed on
  // every path, and its storage is moved into the pool only while fewer than Most buffers are
  // spare.
  std::unique_ptr<std::vector<std::uint8_t>> owned(const_cast<std::vector<std::uint8_t>*>(image));
  Spares& spares = The_Spares();
  const std::lock_guard<std::mutex> lock(spares.Lock);
  if (spares.Buffers.size() < spares.Most) spares.Buffers.push_back(std::move(*owned));
}

// The last spare buffer is taken under the lock, and the serializing happens outside it. When the
// pool is empty, room stays empty and PlayerRecordImage allocates fresh memory.
std::shared_ptr<const std::vector<std::uint8_t>> Image_Of(const PlayerRecord& p) {
  std::vector<std::uint8_t> room;
  {
    Spares& spares = The_Spares();
    const std::lock_guard<std::mutex> lock(spares.Lock);
    if (!spares.Buffers.empty()) {
      room = std::move(spares.Buffers.back());
      spares.Buffers.pop_back();
    }
  }
  // For example, an empty pool gives capacity 0, which is below kPlayerRecordSize, so the fresh
  // count rises by one.
  if (room.capacity() < kPlayerRecordSize) ++g_fresh_images;
  return {new std::vector<std::uint8_t>(PlayerRecordImage(p, std::move(room))), Give_Back};
}

struct Waiting {
  std::shared_ptr<const std::vector<std::uint8_t>> Image;
  std::uint64_t Mark = 0;  // when it was put
};

// The waiting records belong to one player.dat: the one of the data folder at
// the time they were put.
std::string g_file;
std::map<std::int64_t, Waiting> g_waiting;
std::uint64_t g_mark = 0;

std::string Current_File() { return platform::FindFileCaseInsensitive("player.dat"); }

// Also false when nothing waits, which saves resolving the path.
bool Same_File() { return !g_waiting.empty() && g_file == Current_File(); }

}  // namespace

void Pending_Character_Put(std::int64_t recordNo, const PlayerRecord& p) {
  const std::string file = Current_File();
  // Entries put for another player.dat are discarded before this one is added.
  if (file != g_file) {
    g_waiting.clear();
    g_file = file;
  }
  // Replacing the entry releases only the map's hold on the old image; a save that took it keeps
  // it alive.
  g_waiting[recordNo] = Waiting{Image_Of(p), ++g_mark};
}

bool Pending_Character_Get(std::int64_t recordNo, PlayerRecord& p) {
  if (!Same_File()) return false;
  const auto it = g_waiting.find(recordNo);
  if (it == g_waiting.end()) return false;
  ReadPlayerRecordImage(*it->second.Image, p);
  return true;
}

void Pending_Character_Drop(std::int64_t recordNo) {
  if (Same_File()) g_waiting.erase(recordNo);
}

std::size_t Pending_Character_Count() { return Same_File() ? g_waiting.size() : 0; }

PendingCharacters Pending_Characters_Take() {
  PendingCharacters taken;
  // The mark is set even when the file changed and no records are taken.
  taken.Mark = g_mark;
  if (!Same_File()) return taken;
  for (const auto& [recordNo, waiting] : g_waiting) {
    // Records count from 1: record 1 lies at offset 0, and record 3 at 2 × kPlayerRecordSize.
    taken.Records.push_back({(recordNo - 1) * static_cast<std::int64_t>(kPlayerRecordSize), waiting.Image});
  }
  return taken;
}

void PendingCharacters::Patch_Image(std::vector<std::uint8_t>& out) const {
  std::vector<platform::RecordView> views;
  views.reserve(Records.size());
  for (const Record& r : Records) views.push_back({r.Offset, *r.Image});
  platform::RecordPatchImage(views, out);
}

void Pending_Characters_Saved(std::uint64_t mark) {
  for (auto it = g_waiting.begin(); it != g_waiting.end();) {
    // Entries marked 3 and 5 with a save of mark 4: entry 3 is erased and entry 5 waits on.
    it = it->second.Mark <= mark ? g_waiting.erase(it) : std::next(it);
  }
}

void Pending_Characters_Init() {
  g_waiting.clear();
  g_file.clear();
}

void Pending_Character_Images_Ready(std::size_t count) {
  Spares& spares = The_Spares();
  const std::lock_guard<std::mutex> lock(spares.Lock);
  // Most only grows. Ready(50) and then Ready(10) keeps a cap of 100.
  spares.Most = std::max(spares.Most, 2 * count);
  while (spares.Buffers.size() < count) spares.Buffers.emplace_back(kPlayerRecordSize);
}

std::size_t Pending_Character_Fresh_Images() { return g_fresh_images; }
