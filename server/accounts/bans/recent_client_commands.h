// What administrators see and do with the recent logons: the pairs that share
// an address, the commands "RECENTCLIENTREMOVE" and "IPOK". Commands get the
// whole command text, lead character included.
#pragma once

#include <cstdint>
#include <string>

// Lists every pair of recent logons that share an address to the connection;
// with -1 (after each logon) only tells the administrators that there are some.
void modMisc_Report_Recent_Client_Faults(std::int16_t index);
// "RECENTCLIENTREMOVE": the name after the text's first 20 characters.
void modMisc_Recent_Client_Remove_Command(std::int16_t index, const std::string& text);
// "IPOK": turns the exemption of the online character named after the text's
// first 6 characters on or off.
void modMisc_IPok(std::int16_t index, const std::string& text);
// The name of the account's first character that is not deleted, or "*UNKNOWN*".
std::string modMisc_Get_Player_Name(const std::string& account);
