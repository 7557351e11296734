// The guild table, entries from 1, indexed by PlayerRecord.GuildID. A slot's
// number is the guild's number for good: a disbanded guild keeps its slot, so
// numbers are never reused and the table only grows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "base/checked_table.h"
#include "base/fixed_text.h"
#include "base/record_fields.h"
#include "players/bounded_array.h"

namespace guild_detail {
template <std::size_t... I>
std::array<FixedText, sizeof...(I)> Texts(std::size_t width, std::index_sequence<I...>) {
  return {((void)I, FixedText(width))...};
}
}  // namespace guild_detail

// N never-set text fields of one width.
template <std::size_t N>
std::array<FixedText, N> FixedTexts(std::size_t width) {
  return guild_detail::Texts(width, std::make_index_sequence<N>{});
}

// One guild as guild.dat stores it, field by field in file order.
struct GuildRecord {
  std::int16_t InUse = 0;      // -1 the slot holds a guild, live or disbanded
  std::int16_t Disbanded = 0;  // -1 disbanded
  FixedText Name{30};
  std::int32_t OwnerUUID = 0;
  std::array<FixedText, 11> RankNames = FixedTexts<11>(20);  // ranks 0..10; 10 is the owner's
  BoundedArray<std::int32_t, 0, 100> Invites;                 // invited UUIDs, 0 = free
  BoundedArray<std::int32_t, 0, 100> Wars;                    // guilds at war with, 0 = free
  BoundedArray<std::int32_t, 0, 100> PeaceRequests;           // guilds offered peace
  FixedText Message{200};
  std::int16_t OpenJoin = 0;  // nonzero: joining needs no invitation
  std::array<FixedText, 21> Rules = FixedTexts<21>(50);
  std::int16_t MemberCount = 0;                      // the owner and the listed members
  BoundedArray<std::int32_t, 0, 500> Members;        // member UUIDs, 0 = free
  BoundedArray<std::int16_t, 0, 500> MemberRanks;    // 0..9 for the member in the same entry
  BoundedArray<std::int16_t, 0, 500> Reserved1;      // kept as read
  BoundedArray<std::int32_t, 0, 500> MemberXpShare;  // experience owed to the member in the same entry
  std::int32_t Bank = 0;                             // the guild's gold; may be negative
  std::int32_t JoinCost = 0;
  std::int16_t LandCount = 0;
  std::int16_t HomeParcelX = 0;  // 0 = no home parcel
  std::int16_t HomeParcelY = 0;
  BoundedArray<std::int32_t, 0, 500> Deposits;   // gold the member in the same entry deposited
  BoundedArray<std::int32_t, 0, 50> Requests;    // UUIDs asking for an invitation
  BoundedArray<std::int16_t, 0, 100> WarKills;   // against the guild in the same entry of Wars
  BoundedArray<std::int16_t, 0, 100> WarDeaths;  // likewise
  std::int16_t NoWar = 0;                        // the guild stands aside from wars
  std::int32_t XpPool = 0;        // members' experience collected for the daily share-out
  std::int32_t OwnerXpShare = 0;  // experience owed to the owner
  std::int16_t ExtraLand = 0;     // parcels beyond the first
  std::array<std::uint8_t, 4> Reserved2{};
  std::int16_t NoWarLock = 0;  // game days before NoWar may change again
  std::int32_t TownCharge = 0;
  std::int16_t TownClaim = 0;                   // may claim town land
  BoundedArray<std::int16_t, 1, 100> ParcelX;  // town parcels in claim order, 0 = free
  BoundedArray<std::int16_t, 1, 100> ParcelY;
  std::int16_t JailX = 0;  // 0 = no jail
  std::int16_t JailY = 0;
  std::int16_t JailZ = 0;
  std::int16_t StorageX = 0;
  std::int16_t StorageY = 0;
  std::int16_t StorageZ = 0;
  float Tax = 0;  // town tax as a fraction, 0..1
  std::int32_t TaxesEarned = 0;
  std::int32_t NpcGoldEarned = 0;  // gold its NPC traders took in sales
  std::array<std::uint8_t, 1935> Reserved3{};

  bool operator==(const GuildRecord&) const = default;
};

constexpr std::size_t kGuildRecordSize = 13745;
// The table never has fewer slots; a founding that finds none free adds
// kGuildGrowth and takes the slot kGuildGrowthPick below the new bound.
constexpr int kGuildSlotsAtStart = 100;
constexpr int kGuildGrowth = 20;
constexpr int kGuildGrowthPick = 10;
// Guild numbers travel in 16-bit fields of many procedures.
constexpr int kGuildSlotsLimit = 32767;
constexpr std::int16_t kGuildOwnerRank = 10;
constexpr std::int16_t kGuildTopMemberRank = 9;

void Fields(RecordIo& io, GuildRecord& r);

extern CheckedTable<GuildRecord> guild;

// The names a new guild gives its ranks 0..10.
extern const std::array<const char*, 11> kDefaultRankNames;

// The slot a stored guild number names: nullptr for 0 and for a number
// outside the table (a damaged or foreign record), which name no guild.
GuildRecord* Guild_Slot(std::int32_t guildID);
// Neither empty nor disbanded.
bool Guild_Live(const GuildRecord& g);
// The guild of that number when it is live, else nullptr.
GuildRecord* Live_Guild(std::int32_t guildID);

// 100 empty slots, the war matrix gone: the state before guild.dat is read.
void Guilds_Reset();

// Disbands a guild for good: every slot linked to it loses the link (online
// characters are told), and its home parcel is freed (guild_founding.cpp).
void modGuild_Destroy_DoIt(std::int32_t guildID);
