// The connection slots are not built yet: there is nobody to take out of the
// world. Filled in with the transport.
#include "core/connection_unload.h"

void Unload_Connections(bool) {}
