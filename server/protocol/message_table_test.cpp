/*
 * Checks the message table against a separately written copy of the protocol list, field by field,
 * and checks that the factory agrees with both. For each listed type, the test looks up the table
 * entry and compares ID, name, size and direction. It then builds an object from the ID and
 * compares its reported ID and size. Finally it walks all 256 byte values and requires both the
 * table and the factory to reject every ID not in the list.
 */
#include "protocol/message_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "protocol/wire_message.h"
#include "protocol/message_factory.h"

namespace {

// The same short aliases as the table, so the rows read alike.
constexpr MessageDirection None = MessageDirection::None;
constexpr MessageDirection CS = MessageDirection::ClientToServer;
constexpr MessageDirection SC = MessageDirection::ServerToClient;
constexpr MessageDirection Both = MessageDirection::Both;

// Name comes before size here, unlike MessageInfo, so rows cannot be pasted over from the table
// unchanged.
struct Row {
  int id;
  const char* name;
  int size;
  MessageDirection direction;
};

// The protocol's message table as the client knows it.
constexpr Row kProtocol[] = {
      {2, "pktVersion", 42, CS},
      {3, "pktText", 105, Both},
      {4, "pktLogon", 142, CS},
      {5, "pktCreate", 80, CS},
      {6, "clsPktReqPlayerList", 2, CS},
      {7, "clsPktPlayerList", 101, SC},
      {8, "clsPktLogout", 2, CS},
      {9, "clsPktDelete", 21, CS},
      {10, "clsPktMapData", 788, SC},
      {11, "clsPktEnter", 21, CS},
      {12, "clsPktEnterFinal", 2, CS},
      {13, "clsPktExitWorld", 2, CS},
      {14, "clsPktMovePlayer", 3, CS},
      {15, "clsPktStartDisplay", 2, SC},
      {16, "clsPktStopDisplay", 2, SC},
      {17, "clsPktPlayerLocation", 50, SC},
      {18, "clsPktWaterMapData", 391, None},
      {19, "clsPktItemLocation", 31, SC},
      {20, "clsPktReqWorldMap", 2, None},
      {21, "clsPktWorldMapData", 20809, None},
      {22, "clsPktWorldState", 10, SC},
      {23, "clsPktReqBigView", 2, CS},
      {24, "clsPktLineMapData", 38, SC},
      {25, "clsPktStartLineDisplay", 2, SC},
      {26, "clsPktMapChange", 5, SC},
      {27, "clsPktPlayerStats", 71, SC},
      {28, "clsPktReqClientList", 2, CS},
      {29, "clsPktClientList", 22, SC},
      {30, "clsPktAttack", 5, CS},
      {31, "clsPktRaiseAttribute", 2, CS},
      {32, "clsPktRaiseSkill", 2, CS},
      {33, "clsPktEvent", 7, SC},
      {34, "clsPktSound", 22, SC},
      {35, "clsPktAnimation", 31, None},
      {36, "clsPktSkill", 34, SC},
      {37, "clsPktAttrib", 11, SC},
      {38, "clsPktReqSkillList", 2, CS},
      {39, "clsPktTrainSkill", 2, CS},
      {40, "clsPktMoveItem", 30, CS},
      {41, "clsPktText", 6, Both},
      {42, "clsPktuseItem", 34, CS},
      {43, "clsPktPlayerStats2", 13, SC},
      {44, "clsPktItemStats", 11, None},
      {45, "clsPktPlayerInfo", 39, None},
      {46, "clsPktLook", 11, CS},
      {47, "clsPktStatCheck", 2, CS},
      {48, "clsPktSelfDestruct", 2, None},
      {49, "clsPktTraderItem", 29, SC},
      {50, "clsPktTradeInfo", 50, SC},
      {51, "clsPktTrade", 13, CS},
      {52, "clsPktPlayerInfo2", 105, SC},
      {53, "clsPktUnTrainSkill", 2, CS},
      {54, "clsPktWrtingText", 201, CS},
      {55, "clsPktRequestAppeal", 2, CS},
      {56, "clsPktAppeal", 561, Both},
      {57, "clsPktAppealDel", 3, CS},
      {58, "clsPktCast", 26, CS},
      {59, "clsPktGamble", 13, SC},
      {60, "clsPktSpellTest", 6, CS},
      {61, "clsPktSpellDef", 154, SC},
      {62, "clsPktRuneBag", 101, SC},
      {63, "clsPktDropRune", 3, CS},
      {64, "clsPktContainerAction", 21, CS},
      {65, "clsPktCreateDef", 5, SC},
      {66, "clsPktContainerText", 228, SC},
      {67, "clsPktSkillDef", 134, SC},
      {68, "clsPktReqSkillDef", 2, CS},
      {69, "clsPktSpellDelete", 3, CS},
      {70, "clsPktAnimation2", 7, SC},
      {71, "clsPktCheckItem", 2, CS},
      {72, "clsPktMonsterLocation", 11, SC},
      {73, "clsPktRandomByte", 3, SC},
      {74, "clsPktProjectile", 11, SC},
      {75, "clsPktSecureTrade", 30, Both},
      {76, "clsPktStartSecureTrade", 21, Both},
      {90, "clsPktInfo2", 121, CS},
      {91, "clsPktInfo3", 3, CS},
};

// An ASSERT failure ends the whole test, not just the current row, so the first missing ID stops
// the run.
TEST(MessageTable, EveryTypeHasItsIdSizeAndDirection) {
  std::set<int> known;
  for (const Row& row : kProtocol) {
    // Tags every failure inside the loop with the type's name.
    SCOPED_TRACE(row.name);
    known.insert(row.id);
    const MessageInfo* info = FindMessage(static_cast<std::uint8_t>(row.id));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->id, row.id);
    EXPECT_EQ(std::string(info->name), row.name);
    EXPECT_EQ(info->size, row.size);
    EXPECT_EQ(info->direction, row.direction);

    // A factory case that builds the wrong class shows up here as a mismatched ID or size.
    const auto message = MakeMessage(static_cast<std::uint8_t>(row.id));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->ID(), row.id);
    EXPECT_EQ(message->Size(), row.size);
  }
  // The set size catches a duplicated ID in kProtocol; the second count catches an extra or
  // missing table row.
  EXPECT_EQ(known.size(), 77u);
  EXPECT_EQ(MessageTable().size(), 77u);

  // 179 IDs must be rejected: 0 and 1, 77 to 89, and 92 to 255.
  for (int id = 0; id < 256; ++id) {
    if (known.count(id)) continue;
    // The streamed ID names the failing value in the report.
    EXPECT_EQ(FindMessage(static_cast<std::uint8_t>(id)), nullptr) << id;
    EXPECT_EQ(MakeMessage(static_cast<std::uint8_t>(id)), nullptr) << id;
  }
}

}  // namespace
