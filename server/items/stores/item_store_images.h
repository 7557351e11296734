// The stored forms of the item stores kept with the world: the item pool
// (item.dat), the containers (itemcontainer.dat), the item spawn points
// (itemspawn.dat) and the writing on items (itemtext.dat). Each file is a
// table image (base/table_image.h) of the record forms below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/record_fields.h"
#include "items/containers.h"
#include "items/item_spawns.h"
#include "items/item_texts.h"

constexpr std::size_t kContainerRecordSize = 2837;
constexpr std::size_t kItemSpawnRecordSize = 137;
constexpr std::size_t kItemTextRecordSize = 257;

void Fields(RecordIo& io, ContainerRecord& r);
void Fields(RecordIo& io, ItemSpawnRecord& r);
void Fields(RecordIo& io, ItemTextRecord& r);

// Whole files. A read replaces the table by the stored one (0..stored bound)
// and raises a load error when the file does not hold what its header announces.
std::vector<std::uint8_t> Items_Image();
void Read_Items_Image(std::span<const std::uint8_t> image);
std::vector<std::uint8_t> Containers_Image();
void Read_Containers_Image(std::span<const std::uint8_t> image);
std::vector<std::uint8_t> ItemSpawns_Image();
void Read_ItemSpawns_Image(std::span<const std::uint8_t> image);
std::vector<std::uint8_t> ItemTexts_Image();
void Read_ItemTexts_Image(std::span<const std::uint8_t> image);
