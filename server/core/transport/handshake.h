// The first two messages of every connection: the version, answered with a
// bare byte and the check-byte seed, and the client's machine report.
#pragma once

#include <cstdint>
#include <string>

#include "core/transport/in_frame.h"

inline constexpr std::uint8_t kReplyAccepted = 255;
inline constexpr std::uint8_t kReplyRefused = 0;

// Handler of message 2. Only a connection awaiting its version is answered.
void Recv_Version(std::int16_t Index, InFrame& in);
// Handler of message 90: the machine strings, then the connection awaits its logon.
void Recv_Info2(std::int16_t Index, InFrame& in);

// Whether a machine report names a banned machine (-1) or not (0). The shell
// installs the ban list's check; without one no machine is banned.
using MacBanCheck = std::int16_t (*)(const std::string& cpuId, const std::string& macAddress);
void SetMacBanCheck(MacBanCheck check);
