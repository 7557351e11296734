/*
 * Holds the guild table and the field order of a guild record. Fields hands each field of a
 * GuildRecord to one RecordIo in a fixed sequence, so that sequence is the record's order and any
 * change to it changes the layout. Guild_Slot bounds-checks an ID against the table, and
 * Live_Guild also requires InUse set and Disbanded clear. Guilds_Reset rebuilds the table at its
 * start size and replaces the war grid with an empty one.
 */
#include "guilds/guild_records.h"

#include "guilds/guild_wars.h"

// Empty until start-up reads guild.dat (modGuild_Init).
CheckedTable<GuildRecord> guild(1);

// Eleven names, from the lowest, Enlisted at index 0, up to General at 10.
const std::array<const char*, 11> kDefaultRankNames = {
    "Enlisted", "Private", "Corporal",           "Sergeant", "2nd Lieutenant", "Lieutenant",
    "Captain",  "Major",   "Lieutenant Colonel", "Colonel",  "General"};

void Fields(RecordIo& io, GuildRecord& r) {
  io(r.InUse);
  io(r.Disbanded);
  io(r.Name);
  io(r.OwnerUUID);
  for (FixedText& t : r.RankNames) io(t);
  for (std::int32_t& v : r.Invites) io(v);
  for (std::int32_t& v : r.Wars) io(v);
  for (std::int32_t& v : r.PeaceRequests) io(v);
  io(r.Message);
  io(r.OpenJoin);
  for (FixedText& t : r.Rules) io(t);
  io(r.MemberCount);
  for (std::int32_t& v : r.Members) io(v);
  for (std::int16_t& v : r.MemberRanks) io(v);
  for (std::int16_t& v : r.Reserved1) io(v);
  for (std::int32_t& v : r.MemberXpShare) io(v);
  io(r.Bank);
  io(r.JoinCost);
  io(r.LandCount);
  io(r.HomeParcelX);
  io(r.HomeParcelY);
  for (std::int32_t& v : r.Deposits) io(v);
  for (std::int32_t& v : r.Requests) io(v);
  for (std::int16_t& v : r.WarKills) io(v);
  for (std::int16_t& v : r.WarDeaths) io(v);
  io(r.NoWar);
  io(r.XpPool);
  io(r.OwnerXpShare);
  io(r.ExtraLand);
  io(r.Reserved2);
  io(r.NoWarLock);
  io(r.TownCharge);
  io(r.TownClaim);
  for (std::int16_t& v : r.ParcelX) io(v);
  for (std::int16_t& v : r.ParcelY) io(v);
  io(r.JailX);
  io(r.JailY);
  io(r.JailZ);
  io(r.StorageX);
  io(r.StorageY);
  io(r.StorageZ);
  io(r.Tax);
  io(r.TaxesEarned);
  io(r.NpcGoldEarned);
  io(r.Reserved3);
}

// An ID outside the table's bounds gives nullptr instead of reaching the checked access.
GuildRecord* Guild_Slot(std::int32_t guildID) {
  if (guildID < guild.Lower() || guildID > guild.Upper()) return nullptr;
  return &guild.at(guildID);
}

bool Guild_Live(const GuildRecord& g) { return g.InUse != 0 && g.Disbanded == 0; }

GuildRecord* Live_Guild(std::int32_t guildID) {
  GuildRecord* g = Guild_Slot(guildID);
  return g != nullptr && Guild_Live(*g) ? g : nullptr;
}

void Guilds_Reset() {
  guild.Redim(0, false);
  guild.Redim(kGuildSlotsAtStart, false);
  GuildWarMatrix = CheckedGrid<std::uint8_t>();
}
