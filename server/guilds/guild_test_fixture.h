// The land fixture with a fresh guild table of 100 empty slots and no war
// matrix, and guilds founded by hand.
#pragma once

#include <cstdint>
#include <string>

#include "guilds/guild_records.h"
#include "guilds/guild_wars.h"
#include "guilds/land_test_fixture.h"

class GuildTest : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    Guilds_Reset();
  }
  void TearDown() override {
    guild.Redim(0, false);
    GuildWarMatrix = CheckedGrid<std::uint8_t>();
    LandTest::TearDown();
  }

  // A live guild in slot id owned by the UUID, as a founding leaves it.
  static GuildRecord& Live(int id, const std::string& name, std::int32_t owner = 0) {
    GuildRecord& g = guild.at(id);
    g = GuildRecord{};
    g.InUse = -1;
    g.Name.Assign(name);
    g.OwnerUUID = owner;
    g.MemberCount = 1;
    g.NoWar = -1;
    g.Message.Assign("");
    for (std::size_t k = 0; k < g.RankNames.size(); ++k) g.RankNames[k].Assign(kDefaultRankNames[k]);
    return g;
  }
  // The UUID in the first free member entry at that rank.
  static void Member(GuildRecord& g, std::int32_t uuid, std::int16_t rank = 1) {
    for (int j = 0; j <= 500; ++j) {
      if (g.Members[j] != 0) continue;
      g.Members[j] = uuid;
      g.MemberRanks[j] = rank;
      g.MemberCount = static_cast<std::int16_t>(g.MemberCount + 1);
      return;
    }
  }
};
