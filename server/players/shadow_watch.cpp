/*
 * Finds who shadows the character of connection Index by going from the connection to its
 * character to that character's ShadowConnection; when that watcher can no longer be served, it
 * clears the link and returns 0.
 */
#include "players/shadow_watch.h"

#include "core/connections/client_record.h"
#include "core/transport/socket_port.h"
#include "players/player_record.h"

std::int16_t Shadow_Watcher(std::int16_t Index) {
  const std::int16_t slot = ClientAt(Index).PlayerIndex;
  if (slot < 1) return 0;
  PlayerRecord& watched = PlayerAt(slot);
  const std::int16_t w = watched.ShadowConnection;
  if (w < 1) return 0;
  // The range check comes first, so State and ClientAt are only asked about a number inside the
  // connection table.
  const bool servable = w <= kMaxConnections && Winsock1().State(w) == platform::SocketState::Connected &&
                        ClientAt(w).PlayerIndex >= 1 && PlayerAt(ClientAt(w).PlayerIndex).SuperAdmin != 0;
  if (!servable) {
    watched.ShadowConnection = 0;
    return 0;
  }
  return w;
}
