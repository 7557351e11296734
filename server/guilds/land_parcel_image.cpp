#include "guilds/land_parcel_image.h"

#include "base/byte_image.h"
#include "base/errors.h"
#include "base/record_fields.h"

namespace {

template <class Io, class R>
void Fields(Io& io, R& r) {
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

}  // namespace

void WriteLandParcel(ByteWriter& out, const LandParcel& r) {
  FieldWriter put{out};
  Fields(put, r);
}

void ReadLandParcel(ByteReader& in, LandParcel& r) {
  FieldReader get{in};
  Fields(get, r);
}

std::vector<std::uint8_t> Land_Owner_Map_Image() {
  const auto parcels = Land_Owner_Map.Cells();
  ByteWriter out(parcels.size() * kLandParcelSize);
  for (const LandParcel& p : parcels) WriteLandParcel(out, p);
  return out.Take();
}

void Read_Land_Owner_Map_Image(std::span<const std::uint8_t> image) {
  const auto parcels = Land_Owner_Map.Cells();
  if (image.size() < parcels.size() * kLandParcelSize) RaiseError(ErrorKind::InputPastEnd);
  ByteReader in(image);
  for (LandParcel& p : parcels) ReadLandParcel(in, p);
}
