// The location messages that every view sender builds alike: a figure (a
// character or monster) and an item on the map, placed by window column and
// row. Errors propagate to the sender, which logs them in its own words.
#pragma once

#include <cstdint>

class clsPktPlayerLocation;
class clsPktItemLocation;

// Every field of the figure in slot shown as viewer sees it, but the worn
// images (modPlayer_Wearing adds those). stage follows the filling: 301 place,
// images and index; 302 name, bars and level; 303 type; 304 light, stealth, tame.
void Fill_Player_Location(clsPktPlayerLocation& message, std::int16_t viewer, std::int16_t shown, std::int64_t column,
                          std::int64_t row, int& stage);
// Every field of an item lying on the map.
void Fill_Item_Location(clsPktItemLocation& message, std::int32_t item, std::int64_t column, std::int64_t row);

// Sends the connection the figure in slot shown, when the viewer may see it:
// as a monster location where that applies, else as a player location.
// stage: 2 found, 3 may be shown, 301..305 filling, 4 sent.
void Send_Figure_At(std::int16_t connection, std::int16_t viewer, std::int16_t shown, std::int64_t column,
                    std::int64_t row, int& stage);
// Sends the connection the item, when the viewer may see it.
// stage: 5 looking, 6 filling, 7 visibility and sending, 8 done.
void Send_Item_At(std::int16_t connection, std::int16_t viewer, std::int32_t item, std::int64_t column,
                  std::int64_t row, int& stage);
