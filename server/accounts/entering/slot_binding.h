// Putting a record into a slot of Player: characters entering the world from
// their connection, monsters coming to life (connection 30000). The slot is
// taken but the being does not stand on the map yet; the caller puts it there.
#pragma once

#include <cstdint>

struct PlayerRecord;

// The first free slot from 1 (characters) or 100 (monsters); with none free
// the table grows by 50 and the slot 10 below its new end is used. The slot
// number, or -1 when none could be given (logged).
std::int16_t modPlayer_World_Add_Player(std::int16_t ConnectionIndex, const PlayerRecord& Record);

// Fills a cleared slot from the record and makes it ready for the stay: the
// clocks reset, rights worked out again, equipment and memberships checked,
// the standing place settled, the derived values computed. An error ends it
// with its log line and leaves the slot taken.
void modPlayer_World_Add_Player_DoIt(std::int16_t Slot, std::int16_t ConnectionIndex, const PlayerRecord& Record);
