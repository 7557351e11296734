/*
 * Maps each message ID to its size, its direction and its class name through a constant array of
 * 77 rows. A 256-slot index, computed at compile time, holds each ID's row position. FindMessage
 * reads that index and MessageTable returns the whole array. The rows and the index are constants,
 * so lookups need no setup and no locking.
 */
#include "protocol/message_table.h"

#include <array>

namespace {

// Short aliases keep each row on one line.
constexpr MessageDirection None = MessageDirection::None;
constexpr MessageDirection CS = MessageDirection::ClientToServer;
constexpr MessageDirection SC = MessageDirection::ServerToClient;
constexpr MessageDirection Both = MessageDirection::Both;

// Rows stay in ascending ID order, as MessageTable promises; each size counts the ID byte, so a
// message with one payload byte has size 2.
constexpr MessageInfo kMessages[] = {
    {2, 42, CS, "pktVersion"},
    {3, 105, Both, "pktText"},
    {4, 142, CS, "pktLogon"},
    {5, 80, CS, "pktCreate"},
    {6, 2, CS, "clsPktReqPlayerList"},
    {7, 101, SC, "clsPktPlayerList"},
    {8, 2, CS, "clsPktLogout"},
    {9, 21, CS, "clsPktDelete"},
    {10, 788, SC, "clsPktMapData"},
    {11, 21, CS, "clsPktEnter"},
    {12, 2, CS, "clsPktEnterFinal"},
    {13, 2, CS, "clsPktExitWorld"},
    {14, 3, CS, "clsPktMovePlayer"},
    {15, 2, SC, "clsPktStartDisplay"},
    {16, 2, SC, "clsPktStopDisplay"},
    {17, 50, SC, "clsPktPlayerLocation"},
    {18, 391, None, "clsPktWaterMapData"},
    {19, 31, SC, "clsPktItemLocation"},
    {20, 2, None, "clsPktReqWorldMap"},
    {21, 20809, None, "clsPktWorldMapData"},
    {22, 10, SC, "clsPktWorldState"},
    {23, 2, CS, "clsPktReqBigView"},
    {24, 38, SC, "clsPktLineMapData"},
    {25, 2, SC, "clsPktStartLineDisplay"},
    {26, 5, SC, "clsPktMapChange"},
    {27, 71, SC, "clsPktPlayerStats"},
    {28, 2, CS, "clsPktReqClientList"},
    {29, 22, SC, "clsPktClientList"},
    {30, 5, CS, "clsPktAttack"},
    {31, 2, CS, "clsPktRaiseAttribute"},
    {32, 2, CS, "clsPktRaiseSkill"},
    {33, 7, SC, "clsPktEvent"},
    {34, 22, SC, "clsPktSound"},
    {35, 31, None, "clsPktAnimation"},
    {36, 34, SC, "clsPktSkill"},
    {37, 11, SC, "clsPktAttrib"},
    {38, 2, CS, "clsPktReqSkillList"},
    {39, 2, CS, "clsPktTrainSkill"},
    {40, 30, CS, "clsPktMoveItem"},
    {41, 6, Both, "clsPktText"},
    {42, 34, CS, "clsPktuseItem"},
    {43, 13, SC, "clsPktPlayerStats2"},
    {44, 11, None, "clsPktItemStats"},
    {45, 39, None, "clsPktPlayerInfo"},
    {46, 11, CS, "clsPktLook"},
    {47, 2, CS, "clsPktStatCheck"},
    {48, 2, None, "clsPktSelfDestruct"},
    {49, 29, SC, "clsPktTraderItem"},
    {50, 50, SC, "clsPktTradeInfo"},
    {51, 13, CS, "clsPktTrade"},
    {52, 105, SC, "clsPktPlayerInfo2"},
    {53, 2, CS, "clsPktUnTrainSkill"},
    {54, 201, CS, "clsPktWrtingText"},
    {55, 2, CS, "clsPktRequestAppeal"},
    {56, 561, Both, "clsPktAppeal"},
    {57, 3, CS, "clsPktAppealDel"},
    {58, 26, CS, "clsPktCast"},
    {59, 13, SC, "clsPktGamble"},
    {60, 6, CS, "clsPktSpellTest"},
    {61, 154, SC, "clsPktSpellDef"},
    {62, 101, SC, "clsPktRuneBag"},
    {63, 3, CS, "clsPktDropRune"},
    {64, 21, CS, "clsPktContainerAction"},
    {65, 5, SC, "clsPktCreateDef"},
    {66, 228, SC, "clsPktContainerText"},
    {67, 134, SC, "clsPktSkillDef"},
    {68, 2, CS, "clsPktReqSkillDef"},
    {69, 3, CS, "clsPktSpellDelete"},
    {70, 7, SC, "clsPktAnimation2"},
    {71, 2, CS, "clsPktCheckItem"},
    {72, 11, SC, "clsPktMonsterLocation"},
    {73, 3, SC, "clsPktRandomByte"},
    {74, 11, SC, "clsPktProjectile"},
    {75, 30, Both, "clsPktSecureTrade"},
    {76, 21, Both, "clsPktStartSecureTrade"},
    {90, 121, CS, "clsPktInfo2"},
    {91, 3, CS, "clsPktInfo3"},
};

// Position of each ID's entry in kMessages, -1 for an unused ID; built at
// compile time so the receive path's lookup per message is one load.
constexpr std::array<std::int8_t, 256> kIndexById = [] {
  // Value-initialised first so the array is fully defined in a constant expression; the fill then
  // marks every ID as unused.
  std::array<std::int8_t, 256> index{};
  index.fill(-1);
  // A duplicate ID would silently point at the later row. Positions fit int8_t because there are
  // fewer than 128 rows; for example, ID 76 lands at 74, ID 90 at 75 and ID 91 at 76.
  for (std::size_t i = 0; i < std::size(kMessages); ++i) index[kMessages[i].id] = static_cast<std::int8_t>(i);
  return index;
}();

// Adding or removing a row breaks the build until this count, the header and the test count are
// updated together.
static_assert(std::size(kMessages) == 77);

}  // namespace

const MessageInfo* FindMessage(std::uint8_t id) {
  // A uint8_t ID can only be 0 to 255, so the index read never leaves the array.
  const int i = kIndexById[id];
  return i < 0 ? nullptr : &kMessages[i];
}

// The span covers the whole array in ID order; it stays valid for the program's life.
std::span<const MessageInfo> MessageTable() { return kMessages; }
