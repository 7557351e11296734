/*
 * Checks which figures go out as the short monster message, and its exact bytes. It also checks
 * that a place outside a byte fails through the guard. Each test builds its own SmallWorld, which
 * records every send with its two check arguments, and every log line.
 */
#include "world/view/monster_location.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/settings/settings.h"
#include "monsters/monster_defs.h"
#include "players/player_record.h"
#include "testkit/small_world.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(MonsterLocation, AWildMonsterGoesOutAsTheShortMessage) {
  SmallWorld world;
  PlayerRecord& rat = world.Monster(120, 9, 10, 10);
  rat.Life = 5;  // 50 %
  rat.MaxStamina = 40;
  rat.Stamina = 10;  // 25 %
  rat.Mana = 0;
  EXPECT_EQ(modWorld_Send_Monster(2, 120, 7, 255), -1);
  ASSERT_EQ(world.sent.size(), 1u);
  EXPECT_EQ(world.sent[0].connection, 2);
  EXPECT_EQ(world.sent[0].checkByte, -1);
  EXPECT_EQ(world.sent[0].checksum, -1);
  // ID 72, x, y, monster number 9 and slot 120 little-endian, the three bars, the stealth byte.
  EXPECT_EQ(world.sent[0].bytes, (Bytes{72, 7, 255, 9, 0, 120, 0, 50, 25, 0, 0}));
}

TEST(MonsterLocation, HiddenOnlyWhenStealthIsOne) {
  // Only Stealth 1 sets the last byte (index 10) to 255. The values 0, 2 and -1 all send 0.
  for (std::int16_t stealth : {0, 1, 2, -1}) {
    SmallWorld world;
    world.Monster(120, 9, 10, 10).Stealth = stealth;
    ASSERT_EQ(modWorld_Send_Monster(2, 120, 0, 0), -1);
    ASSERT_EQ(world.sent.size(), 1u);
    EXPECT_EQ(world.sent[0].bytes.at(10), stealth == 1 ? 255 : 0) << stealth;
  }
}

// Each case must answer 0 with nothing sent and nothing logged: declining is not an error.
TEST(MonsterLocation, EverythingElseIsLeftToThePlayerLocation) {
  struct Case {
    const char* what;
    void (*set)(SmallWorld&);
  } cases[] = {
      {"conquest",
       [](SmallWorld& w) {
         w.Monster(120, 9, 10, 10);
         Settings.CONQUEST = -1;
       }},
      {"tame", [](SmallWorld& w) { w.Monster(120, 9, 10, 10).TameOwnerIndex = 3; }},
      {"clone",
       [](SmallWorld& w) {
         w.Monster(120, 9, 10, 10);
         w.MonsterKind(9).Clone = -1;
       }},
      {"character", [](SmallWorld& w) { w.Character(3, 120, 10, 10); }},
  };
  for (const Case& c : cases) {
    SmallWorld world;
    c.set(world);
    EXPECT_EQ(modWorld_Send_Monster(2, 120, 5, 5), 0) << c.what;
    EXPECT_TRUE(world.sent.empty()) << c.what;
    EXPECT_TRUE(world.LogLines().empty()) << c.what;
  }
}

// Column 256 and row -1 do not fit a byte. Each call answers 0, sends nothing and logs one line.
TEST(MonsterLocation, APlaceBeyondAByteIsAnErrorAndSendsNothing) {
  SmallWorld world;
  world.Monster(120, 9, 10, 10);
  EXPECT_EQ(modWorld_Send_Monster(2, 120, 256, 5), 0);
  EXPECT_EQ(modWorld_Send_Monster(2, 120, 5, -1), 0);
  EXPECT_TRUE(world.sent.empty());
  ASSERT_EQ(world.LogLines().size(), 2u);
  EXPECT_EQ(world.LogLines()[0].rfind("Error_modWorld_Send_Monster : ", 0), 0u) << world.LogLines()[0];
}

}  // namespace
