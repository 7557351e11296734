// The stored forms of the moderation stores kept with the world: jail.dat
// holds the one jail point (57 bytes), motd.dat and adminmotd.dat the six
// lines of their message (1,200 bytes); no headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/record_fields.h"
#include "moderation/jail.h"
#include "moderation/motd.h"

constexpr std::size_t kJailRecordSize = 57;
constexpr std::size_t kMotdSize = 1200;

void Fields(RecordIo& io, JailPointRecord& r);

std::vector<std::uint8_t> Jail_Image(const JailPointRecord& jail);
void Read_Jail_Image(std::span<const std::uint8_t> image, JailPointRecord& jail);
std::vector<std::uint8_t> Motd_Image(const MotdText& lines);
void Read_Motd_Image(std::span<const std::uint8_t> image, MotdText& lines);
