// guild.dat: the table's upper bound as a 32-bit count, then every slot from
// 1, empty and disbanded ones included. The world save writes it in its one
// journaled commit, with the characters whose GuildID points into it, so a
// crash never leaves guilds of one moment beside characters of another.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

inline constexpr const char* kGuildFile = "guild.dat";

// The count followed by slots 1 to the upper bound of guild; room: a buffer
// to write the image into (see ByteWriter).
std::vector<std::uint8_t> Guilds_Image(std::vector<std::uint8_t>&& room = {});
// guild.dat as the world save writes it; none until start-up has read the
// file (or found none), so a table that is no image of the file never
// replaces it.
std::optional<std::vector<std::uint8_t>> Guilds_Save_Image(std::vector<std::uint8_t>&& room = {});

// Reads guild.dat into a fresh table of at least 100 slots and rebuilds the
// war matrix. A file whose length does not fit its count is moved aside under
// a dated name and the table starts with 100 empty slots.
void modGuild_Init();
// The guilds are written by the world save (world/stores/world_save.cpp);
// this entry keeps its place among the savers and writes nothing itself.
void modGuild_Save();
