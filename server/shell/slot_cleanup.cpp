/*
 * Clears a closed connection's slot in an order that matters: the character's place is kept, the
 * character removed, the account written back, the record reset, and only then are viewers
 * updated.
 */
#include "shell/slot_cleanup.h"

#include "accounts/leave_world.h"
#include "accounts/name_list.h"
#include "accounts/store/client_save.h"
#include "core/connections/client_record.h"
#include "players/player_record.h"
#include "world/view/view_window.h"

void Free_Connection_Slot(std::int16_t Index) {
  ClientRecord& c = ClientAt(Index);
  const std::int16_t slot = c.PlayerIndex;
  const bool hadCharacter = slot >= 1;
  std::int16_t x = 0, y = 0, z = 0;
  if (hadCharacter) {
    const PlayerRecord& p = PlayerAt(slot);
    x = p.Xpos;
    y = p.Ypos;
    z = p.Zpos;
    modPlayer_Remove_Player(slot);
  }
  // Every state from ClientLoggedOn up writes back, ClientInWorld included.
  if (ClientAt(Index).ClientState >= ClientLoggedOn) Write_Back_Account(Index);
  Client_Reset_Free(Index);
  // Only once the slot is free, so the closed connection is sent nothing.
  if (hadCharacter) modWorld_Send_Update(x, y, z, 0);
  Update_Name_List();
}
