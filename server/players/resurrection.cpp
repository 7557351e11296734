// Life and death of characters are not built yet: resurrection only restores
// the slot's life so the timed event has an observable effect. Filled in with
// the character upkeep.
#include "players/resurrection.h"

#include "players/player_record.h"

void modPlayer_Resurrect(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.Life <= 0) p.Life = 1;
}

// Until death is built the stored spot stands as it is.
void modPlayer_Get_Resurrect_Spot(std::int16_t) {}
