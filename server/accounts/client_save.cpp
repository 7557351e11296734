// The account store is not built yet: nothing is written, the call only
// leaves its name in the start-up trace. Filled in with client.dat.
#include "accounts/client_save.h"

#include <utility>

#include "core/stub_trace.h"

namespace {
ClientSaveHook g_hook;
}

void SetClientSaveHook(ClientSaveHook hook) { g_hook = std::move(hook); }

bool modMisc_Save_Client(std::int16_t index) {
  if (g_hook) return g_hook(index);
  Stub_Trace("modMisc_Save_Client");
  return true;
}
