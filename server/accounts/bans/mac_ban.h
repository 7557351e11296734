// The machine ban the handshake notes and the logon gate enforces.
#pragma once

#include <cstdint>
#include <string>

// -1 when an address or machine ban that has not run out names this network
// address (case plays no part); the machine identification plays no part.
std::int16_t modMisc_Check_MAC_Ban(const std::string& cpuId, const std::string& macAddress);
