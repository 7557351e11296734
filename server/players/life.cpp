// Stub until deaths land: the life is taken and nothing else happens, no
// death at 0 and no status message.
#include "players/life.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "players/player_record.h"

void modPlayer_Reduce_Life(std::int16_t slot, std::int16_t amount, std::int16_t, std::int16_t) {
  Guard("modPlayer_Reduce_Life", [&] {
    PlayerRecord& p = PlayerAt(slot);
    p.Life = Sub16(p.Life, amount);
  });
}
