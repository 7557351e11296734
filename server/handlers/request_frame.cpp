/*
 * Backs the shared request tests: the state 6 check, the world-running check and the slot lookup.
 * Request_Player and Record_Action_Time both go through Request_Slot first, so a connection
 * without a slot raises before any player record is read or written.
 */
#include "handlers/request_frame.h"

#include "base/errors.h"
#include "core/connections/client_record.h"
#include "core/time/game_time.h"
#include "world/world_state.h"

bool Request_In_World(std::int16_t Index) { return ClientAt(Index).ClientState == ClientInWorld; }

bool Request_World_Running() { return WorldState.WorldRunning != 0; }

std::int16_t Request_Slot(std::int16_t Index) {
  const std::int16_t slot = ClientAt(Index).PlayerIndex;
  if (slot < 1) RaiseError(ErrorKind::SubscriptOutOfRange);
  return slot;
}

PlayerRecord& Request_Player(std::int16_t Index) { return PlayerAt(Request_Slot(Index)); }

void Record_Action_Time(std::int16_t Index) { Request_Player(Index).LastActionTime = GetTime(); }
