#pragma once

#include <cstdint>
#include <string>

// Soft-deletes a character: by account and name (UUID 0, the client's
// request) or by UUID (the wipe command, which leaves administrators alone).
// The record and the directory entry stay, marked; land rights, tames, the
// guild and the faction let go of it. False when nothing was deleted.
bool modPlayer_Delete_Player(const std::string& account, const std::string& name, std::int32_t UUID);
