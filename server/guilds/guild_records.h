// The guild table, entries from 1, indexed by PlayerRecord.GuildID.
#pragma once

#include <cstdint>

#include "base/checked_table.h"
#include "base/fixed_text.h"
#include "players/bounded_array.h"

struct GuildRecord {
  std::int16_t InUse = 0;      // -1 in use
  std::int16_t Disbanded = 0;  // -1 disbanded
  FixedText Name{30};
  std::int32_t OwnerUUID = 0;
  std::int16_t MemberCount = 0;
  BoundedArray<std::int32_t, 0, 500> Members;        // member UUIDs, 0 = free
  BoundedArray<std::int32_t, 0, 500> MemberXpShare;  // experience owed to the member in the same entry
  std::int32_t OwnerXpShare = 0;                     // experience owed to the owner
  std::int32_t XpPool = 0;  // members' experience collected for the daily share-out (stand-in until guilds are built)
  FixedText Message{200};
  std::int32_t Bank = 0;           // the guild's gold (stand-in until the guild record is completed)
  std::int32_t NpcGoldEarned = 0;  // gold its NPC traders took in sales (stand-in until the guild record is completed)
};

extern CheckedTable<GuildRecord> guild;

// Disbands a guild: online members told, land freed.
void modGuild_Destroy_DoIt(std::int32_t guildID);
