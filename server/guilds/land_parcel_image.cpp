#include "guilds/land_parcel_image.h"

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

std::vector<std::uint8_t> Land_Owner_Map_Image() { return RecordsImage(Land_Owner_Map.Cells(), kLandParcelSize); }

void Read_Land_Owner_Map_Image(std::span<const std::uint8_t> image) {
  ReadRecordsImage(image, Land_Owner_Map.Cells(), kLandParcelSize);
}
