/*
 * Takes a being out of the world and frees its slot. modPlayer_Remove_Player updates the stay's
 * totals, closes trades and takes the being off the map. It then saves the record, cleans chat
 * channels for characters and ends shadowing, and finally resets the slot to a blank, unused one.
 * An administrator leaving first ends a war it owns. When RESTRICTGLOBAL is on and no other
 * connected super administrator remains, it also sets GLOBALCHATDELAY.
 */
#include "accounts/leave_world.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/chat/chat_channels.h"
#include "commands/chat/global_chat.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "items/carried_items.h"
#include "items/trade/secure_trade.h"
#include "modes/sieges.h"
#include "players/player_record.h"
#include "players/store/player_store.h"
#include "world/view/presence.h"
#include "world/view/view_window.h"
#include "world/world_state.h"

namespace {

bool Another_Super_Admin_In_World(std::int16_t slot) {
  for (int s = 1; s <= Player.Upper(); ++s) {
    const PlayerRecord& q = Player.at(s);
    // Monsters, unused slots and the leaving slot itself do not count.
    if (s == slot || q.InUse == 0 || q.ConnectionIndex == NoConnection) continue;
    if (q.SuperAdmin != 0) return true;
  }
  return false;
}

void Admin_Leaves(std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  if (p.WarID != 0 && p.WarSlot >= 1 && p.WarSlot <= 10 && Sieges.at(p.WarSlot).Owner == p.UUID) {
    modWar_Stop(p.ConnectionIndex);
  }
  if (Settings.RESTRICTGLOBAL != 0 && !Another_Super_Admin_In_World(slot)) Settings.GLOBALCHATDELAY = -1;
}

void End_Shadowing(std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  if (p.ShadowConnection > 0) {
    const std::int16_t watcher = p.ShadowConnection;
    const std::int16_t watcherSlot = ClientAt(watcher).PlayerIndex;
    if (watcherSlot >= 1) {
      PlayerRecord& admin = PlayerAt(watcherSlot);
      modWorld_Send_Map(watcher, admin.Xpos, admin.Ypos, 0);
      admin.ShadowedBy = 0;
    }
    Send_V_Text(watcher, "Shadowed player has left the world", 14, 0);
  }
  // Clears the link held by the slot stored in ShadowedBy.
  if (p.ShadowedBy > 0) PlayerAt(p.ShadowedBy).ShadowConnection = 0;
}

}  // namespace

void modPlayer_Remove_Player(std::int16_t slot) {
  GuardWith([](const std::string& d) { return "Error: modPlayer_Remove_Player : " + d; }, [&] {
    PlayerRecord& p = PlayerAt(slot);
    const bool character = p.ConnectionIndex != NoConnection;
    if (p.Admin != 0 || p.SuperAdmin != 0) Admin_Leaves(slot);
    modMisc_Send_Player_Exit_Msg(p.ConnectionIndex);
    p.LastOnlineYear = WorldState.Year;
    p.LastOnlineMonth = WorldState.Month;
    p.LastOnlineDay = WorldState.Day;
    p.LastOnlineHour = WorldState.Hour;
    // Online time grows by the minutes of this stay, rounded half to even: 100 stored plus 150
    // seconds is 102.5, kept as 102.
    p.OnlineTime = CInt32(RoundHalfEven(p.OnlineTime + (GetTime() - p.EnterTime) / 60.0));
    p.RestExit = modItem_On_Rest_Gain_Item(slot) != 0 ? -1 : 0;
    // A trade cannot wait for someone who is gone: the partner's window
    // closes now rather than hanging on a name no longer in the world.
    modPlayer_Secure_Trade_Leave(slot);
    modWorld_Remove_Player(slot);
    // Saving comes after the last-online date, online time and RestExit are set, so they are
    // stored. It must also come before the slot is blanked below, which wipes the record.
    modPlayer_Save(slot);
    if (character) modMisc_Channel_Clean(slot);
    End_Shadowing(slot);
    p = BlankPlayer;
    p.InUse = 0;
    p.Name.Assign("");
    p.ConnectionIndex = -1;
    p.Life = 0;
  });
}

void Server_Exit_Player(std::int16_t) {}
