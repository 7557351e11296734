// NPCBUY and NPCSELL: a land owner buys the characters of the GUILDNPCBUY
// list as spawn points on his own parcel, and sells them back for half.
#pragma once

#include <cstdint>
#include <string>

// text is the whole command: "/NPCBUY" alone lists what is for sale,
// "/NPCBUY name" buys a spawn point at the speaker's cell.
void modMisc_NPC_Buy(std::int16_t index, const std::string& text);
// "/NPCSELL name": the first such character next to the speaker that has a
// spawn point and stands on his land goes, with its point, for half price.
void modMisc_NPC_Sell(std::int16_t index, const std::string& text);
