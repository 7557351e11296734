#include "npcs/inn_rooms.h"

#include "core/log/stub_trace.h"
#include "core/transport/send.h"
#include "players/player_record.h"

// Stand-in until the bought traders and mules, tame lists and transfer, items handed to NPCs: quests, inns and exports issue: no inn has rooms yet, so nobody has one to renew.
bool modMonster_Renew_Inn_Room(std::int16_t index, std::int32_t) {
  Stub_Trace("modMonster_Renew_Inn_Room");
  Send_V_Text(PlayerAt(index).ConnectionIndex, "You do not have a room at this inn.", 6, 0);
  return false;
}
