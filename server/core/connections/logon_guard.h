// Guards the connection slots against clients that never log on: a
// connection has 10 seconds from its connect to send its version and 60 to
// log on; connections that have not logged on hold at most half of the slots,
// a new one beyond that closing the oldest of them; a newcomer that finds
// every slot taken closes the connection that has stayed out of the world
// longest after logging on, once that is over 60 seconds; and an address with
// more than 20 failed logons in a minute has its new connections closed at
// once until that minute is over.
#pragma once

#include <cstdint>
#include <string>

inline constexpr double kPreLogonSeconds = 60.0;
inline constexpr double kVersionSeconds = 10.0;
inline constexpr int kMostStrangers = 50;  // half of the 100 slots
inline constexpr int kAddressFailuresPerMinute = 20;
// How long a logged-on connection may stay out of the world (at the character
// list, or logged out again) before a newcomer finding every slot taken may
// close it.
inline constexpr double kOutsideWorldSeconds = 60.0;

// A new connection on the slot: its minute to log on starts now.
void Logon_Guard_Connected(std::int16_t index);
// The connection has logged on: from now on the settings' time limits alone
// apply to it, also after a logout. Its time out of the world starts, unless
// it logged on before on this connection and has not been in the world since.
void Logon_Guard_Logged_On(std::int16_t index);
// The connection's character went into the world: it is never closed for a newcomer.
void Logon_Guard_Entered_World(std::int16_t index);
// The connection's character left the world: its time outside starts again.
void Logon_Guard_Left_World(std::int16_t index);
// A failed logon (a bad password, a name without an account) from the address.
void Logon_Guard_Failed(const std::string& ip);
// True when new connections from the address are closed at once; such a
// refusal is counted for the minute's summary line.
bool Logon_Guard_Refuses(const std::string& ip);
// Before a new connection takes a slot (slotFree: one is free for it): the
// overdue connections are closed, and when connections that have not logged
// on already hold kMostStrangers slots, or no slot is free, the oldest of them
// is closed, one still waiting for its version first. When no slot is free
// and none of them is left, the logged-on connection that has stayed out of
// the world longest goes, once it has been out over kOutsideWorldSeconds;
// connections in the world are never closed for a newcomer. A crowd of idle
// connections, logged on or not, so never keeps a real client from a slot
// for long.
void Logon_Guard_Make_Room(bool slotFree);
// The periodic pass: closes connections that have not logged on in time,
// logs how many connections each blocked address had refused once its minute
// is over, and forgets the addresses whose minute is over.
void Logon_Guard_Pass();
// Fresh start: no address counted, every slot's minute unset.
void Logon_Guard_Init();
