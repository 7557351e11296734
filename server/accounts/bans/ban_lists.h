// The lists the ban commands show when given their keyword alone.
#pragma once

#include <cstdint>

void Ban_List_Accounts(std::int16_t index);    // "BAN"
void Ban_List_Addresses(std::int16_t index);   // "IPBAN": address and machine bans
void Ban_List_Machines(std::int16_t index);    // "MACBAN": machine bans only
void Ban_List_Exceptions(std::int16_t index);  // "EXCEPTION"
