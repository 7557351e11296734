/*
 * Lays out a LandParcel's fields in stored order for RecordIo, and writes or reads the whole
 * Land_Owner_Map as consecutive kLandParcelSize-byte records.
 */
#include "guilds/land_parcel_image.h"

#include <utility>

// This order is the byte order of the record, so reordering moves every later field's offset.
void Fields(RecordIo& io, LandParcel& r) {
  io(r.OwnerUUID);
  for (auto& uuid : r.Rights) io(uuid);
  io(r.GuildID);
  io(r.NoExplodeDamage);
  io(r.FactionID);
  io(r.NoPrestige);
  io(r.Spare);
  io(r.NoWarp);
  io(r.PkMode);
  io(r.ReservedBy);
  io(r.NoItemDecay);
  io(r.CTF);
}

std::vector<std::uint8_t> Land_Owner_Map_Image(std::vector<std::uint8_t>&& room) {
  return RecordsImage(Land_Owner_Map.Cells(), kLandParcelSize, std::move(room));
}

void Read_Land_Owner_Map_Image(std::span<const std::uint8_t> image) {
  ReadRecordsImage(image, Land_Owner_Map.Cells(), kLandParcelSize);
}
