// The administrators' ban commands. Each gets the issuing connection and the
// whole command text, lead character included; the keyword alone lists the
// table, a target that matches an entry lifts it, any other target is banned.
// Every change is written to the table's file at once.
#pragma once

#include <cstdint>
#include <string>

// "BAN": bans the account of the named character; limited keeps it to one day.
void modMisc_Ban_Player(std::int16_t index, const std::string& text, bool limited);
// "IPBAN": bans the address of the named character, or a bare address.
void modMisc_IP_Ban_Player(std::int16_t index, const std::string& text);
// "MACBAN": bans the machine of the named character, or a bare machine text.
void modMisc_MAC_Ban_Player(std::int16_t index, const std::string& text, bool limited);
// "EXCEPTION": lists, adds or removes an account exempt from address bans.
void modMisc_Exception_IP_Ban_Player(std::int16_t index, const std::string& text);
