/*
 * Maps client message IDs to the handler and frame length the receiver waits for. Find_Dispatch
 * builds a 256-entry table indexed by ID from kRoutes on its first call and reuses it after that.
 * Each entry awaits the message size from FindMessage plus a 2-byte trailer; the version message
 * alone has no trailer. An ID without a route keeps a null handler, and Find_Dispatch returns
 * nullptr for it.
 */
#include "shell/dispatch_table.h"

#include <array>

#include "accounts/account_handlers.h"
#include "core/transport/handshake.h"
#include "handlers/request_handlers.h"
#include "handlers/variable_text.h"
#include "protocol/message_table.h"

namespace {

struct Route {
  std::uint8_t id;
  FrameHandler handler;
};

// Message 20 (the world map request) is deliberately absent: clients may not ask for it.
constexpr Route kRoutes[] = {
    {2, Recv_Version},
    {3, Recv_Text},
    {4, Recv_Logon},
    {5, Recv_Create},
    {6, Recv_ReqPlayerList},
    {8, Recv_Logout},
    {9, Recv_Delete},
    {11, Recv_Enter},
    {12, Recv_Enter_Final},
    {13, Recv_Exit_World},
    {14, Recv_Move_Player},
    {23, Recv_Req_Big_View},
    {28, Recv_ReqClientList},
    {30, Recv_Attack},
    {31, Recv_Raise_Attrib},
    {32, Recv_Raise_Skill},
    {38, Recv_ReqSkillList},
    {39, Recv_Train_Skill},
    {40, Recv_Move_Item},
    {41, Recv_V_Text},
    {42, Recv_Use_Item},
    {46, Recv_Look},
    {47, Recv_Stat_Check},
    {51, Recv_Trade},
    {53, Recv_UnTrain_Skill},
    {54, Recv_Writing_Text},
    {55, Recv_Request_Appeal},
    {56, Recv_Appeal},
    {57, Recv_Appeal_Del},
    {58, Recv_Cast},
    {60, Recv_Spell_Test},
    {63, Recv_Drop_Rune},
    {64, Recv_Container_Action},
    {68, Recv_ReqSkillDef},
    {69, Recv_Spell_Delete},
    {71, Recv_Check_Item},
    {75, Recv_Secure_Trade},
    {76, Recv_Start_Secure_Trade},
    {90, Recv_Info2},
    {91, Recv_Info3},
};

constexpr std::uint8_t kVersionId = 2;

using Table = std::array<DispatchEntry, 256>;

Table Build() {
  Table table{};
  for (const Route& r : kRoutes) {
    const MessageInfo* info = FindMessage(r.id);
    // A message of size 40 is awaited as 42 bytes, while the version message is awaited at exactly
    // its listed size.
    const std::int32_t trailer = r.id == kVersionId ? 0 : 2;
    table[r.id] = DispatchEntry{r.id, info->size + trailer, r.handler};
  }
  return table;
}

}  // namespace

const DispatchEntry* Find_Dispatch(std::uint8_t id) {
  // A function-local static is built once, on the first call, and that first build is thread-safe
  // in C++11 and later.
  static const Table table = Build();
  const DispatchEntry& e = table[id];
  // Value-initialising the table leaves every unrouted ID with a null handler, which this test
  // turns into nullptr.
  return e.handler != nullptr ? &e : nullptr;
}
