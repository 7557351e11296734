#include "guilds/apartments.h"

#include <utility>

#include "base/error_guard.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "world/stores/save_recovery.h"

MessageStore<ApartmentRecord> Apartments(kApartmentFile, kApartmentRecordSize, 10, 10);

namespace {

// Whether the table holds what apartment.dat held at start-up (or the file
// was missing, empty or moved aside): until then the table is no image of
// the file, and no save may write it over the rooms the file keeps.
bool g_table_read = false;

bool Is_Marker_Of(std::int32_t item, std::int16_t building, std::int32_t tenant) {
  if (item < 1 || item > Items.Upper()) return false;
  const ItemRecord& r = Items.at(item);
  return r.ItemID != 0 && ItemDefOrBlank(r.ItemID).ApartmentMarker != 0 && r.Data1 == building && r.Data5 == tenant;
}

}  // namespace

void Fields(RecordIo& io, ApartmentRecord& r) {
  io(r.InUse);
  io(r.TenantUUID);
  io(r.BuildingUUID);
  io(r.GoldBox);
  io(r.Rent);
  io(r.MonthsOverdue);
  io(r.MarkerX);
  io(r.MarkerY);
  io(r.MarkerZ);
  io(r.MarkerItem);
  io(r.Reserved);
}

std::optional<std::vector<std::uint8_t>> Apartments_Save_Image(std::vector<std::uint8_t>&& room) {
  if (!g_table_read) return std::nullopt;
  return Apartments.Image(std::move(room));
}

int Apartment_Of(std::int32_t uuid) {
  for (int k = 1; k <= Apartments.Upper(); ++k) {
    const ApartmentRecord& r = Apartments.at(k);
    if (r.InUse != 0 && r.TenantUUID == uuid) return k;
  }
  return 0;
}

namespace {

// The pool index of record k's room marker; 0 when it is gone.
std::int32_t Room_Marker(const ApartmentRecord& r) {
  // The index the record keeps can name another item by now (after a
  // deletion or a reclaim of the pool): only a marker of this building that
  // still holds this tenant is his room.
  if (Is_Marker_Of(r.MarkerItem, r.BuildingUUID, r.TenantUUID)) return r.MarkerItem;
  for (std::int32_t i = 1; i <= Items.Upper(); ++i) {
    if (Is_Marker_Of(i, r.BuildingUUID, r.TenantUUID)) return i;
  }
  return 0;
}

}  // namespace

bool Apartment_Room_Stands(int k) { return Room_Marker(Apartments.at(k)) != 0; }

void Apartment_Free_Room(int k) {
  const ApartmentRecord& r = Apartments.at(k);
  const std::int32_t room = Room_Marker(r);
  if (room != 0) Items.at(room).Data5 = 0;
  Apartments.Free(k);
}

void modApartment_Init() {
  Apartments.Reset();
  g_table_read = false;
  Guard("modApartment_Init", [] {
    // A world save cut short may have switched the rooms already and not the
    // characters (or the other way round): it is finished before anything is read.
    modWorld_Finish_Interrupted_Save();
    Apartments.Load("modApartment_Init");
    g_table_read = true;
  });
}

void modApartment_Save() {}
