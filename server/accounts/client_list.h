// The count of accounts online, as the clients show it.
#pragma once

#include <cstdint>
#include <span>

// Connections that are not free, carry an account name and are not secret.
std::int16_t modMisc_Online_Count();
// Sends the connection one clsPktClientList: the list cleared, then the
// online count as its one entry.
void modMisc_Send_Client_List(std::int16_t index);
// The same message to each of the connections, counted and built once.
void modMisc_Send_Client_List_To(std::span<const std::int16_t> connections);
