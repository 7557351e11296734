// Who is in the world: the list a player asks for, which is also shown to a
// character entering the world while the others hear of the arrival. (Leaving
// is told by commands/chat/global_chat.h.)
#pragma once

#include <cstdint>

// Lists the characters in the world to the connection, then the count. With
// notice set the others are told that the connection's character has entered.
// Secret accounts are seen, counted and told of by ultra administrators only.
void modMisc_Send_Players_Online(std::int16_t index, bool notice);
