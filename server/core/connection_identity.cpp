// The connection slots are not built yet: every slot reports serial 0, so an
// event never sees a change of hands. The transport replaces this file.
#include "core/connection_identity.h"

std::uint32_t Connection_Serial(std::int16_t) { return 0; }
