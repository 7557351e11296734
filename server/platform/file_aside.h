// A store file that cannot be read is kept, never written over: it moves
// aside under a dated name in its own folder, and the store starts without it.
#pragma once

#include <string>

namespace platform {

// Renames path to path + ".YYYYMMDD-HHMMSS" (local time; "-2", "-3", ... when
// that name is taken). The new name, or "" with the reason in *failure.
std::string MoveFileAside(const std::string& path, std::string* failure);

}  // namespace platform
