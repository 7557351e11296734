// The stored form of the land parcels: landownermap.dat holds the whole grid
// with no header, 83 bytes a parcel, parcel x fastest, then parcel y.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/record_fields.h"
#include "guilds/land_parcels.h"

constexpr std::size_t kLandParcelSize = 83;

void Fields(RecordIo& io, LandParcel& r);

// room: a buffer to write the image into (see ByteWriter).
std::vector<std::uint8_t> Land_Owner_Map_Image(std::vector<std::uint8_t>&& room = {});
// Fills the grid as sized; the image must hold every parcel of it.
void Read_Land_Owner_Map_Image(std::span<const std::uint8_t> image);
