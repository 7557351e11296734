#include "players/player_record.h"

#include "base/errors.h"

std::deque<PlayerRecord> Player(1);

void modPlayer_Init_Slots(int upper) {
  Player.clear();
  Player.resize(static_cast<std::size_t>(upper < 0 ? 0 : upper) + 1);
}

PlayerRecord& PlayerAt(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= Player.size()) RaiseError(ErrorKind::SubscriptOutOfRange);
  return Player[static_cast<std::size_t>(slot)];
}
