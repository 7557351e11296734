// The connection slots: a new connection takes the first closed socket and a
// fresh record; a connection ends through Winsock1_Close, whose clean-up takes
// the character out of the world, writes the account back and frees the slot.
#pragma once

#include <cstdint>
#include <string>

// What a client hears when the server has no room for it: at the logon past
// MAXALLOWEDCLIENTS, and as the only words of a connection refused because
// every slot is taken.
inline constexpr const char* kServerFullText =
    "Sorry, the MAX allowed logons for the server has been reached.\r\nTry back later.";

// The listener's connection request (Index is 0).
void Winsock1_ConnectionRequest(std::int16_t Index, std::int32_t requestID);
// Ends the connection: closes its socket, logs, cleans the slot up. Also the
// socket's close event. Index 0 (the listener) does nothing.
void Winsock1_Close(std::int16_t Index);
// The socket's error event: logged, then the connection ends.
void Winsock1_Error(std::int16_t Index, std::int16_t Number, const std::string& Description);
// Frees the slot through the installed clean-up: the character out of the
// world, the account record written back (logged-on connections), the record
// reset, views and the name list updated. Cleaning a free slot only resets it
// again and rebuilds the list.
void Clean_Closed_Connection(std::int16_t Index);
// Ends a connection exactly as Winsock1_Close does.
void Boot_Client(std::int16_t cIndex);

// The clean-up of a closed slot. The shell installs the game's, which knows
// characters and accounts; without one the record is only reset.
using SlotCleanup = void (*)(std::int16_t Index);
void SetSlotCleanup(SlotCleanup cleanup);
