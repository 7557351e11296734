#include "accounts/store/client_save.h"

#include <string>
#include <utility>

#include "accounts/store/client_dat.h"
#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"

namespace {
ClientSaveHook g_hook;
}

void SetClientSaveHook(ClientSaveHook hook) { g_hook = std::move(hook); }

bool modMisc_Save_Client(std::int16_t index) {
  if (g_hook) return g_hook(index);
  return Guard("modMisc_Save_Client", false, [&] {
    const ClientRecord& c = ClientAt(index);
    // A record number below 1 names no account; appending is for new accounts only.
    if (c.RecordNumber < 1) return false;
    ClientDat file;
    if (c.RecordNumber > file.Count()) return false;
    // Written now, put on the disk by a worker: a logout or a close does not
    // wait for the disk on the loop.
    file.WriteUnsynced(c.RecordNumber, c);
    Sync_Client_Dat_Later();
    return true;
  });
}

void Write_Back_Account(std::int16_t Index) {
  const ClientRecord& c = ClientAt(Index);
  if (c.RecordNumber < 1) return;
  if (!modMisc_Save_Client(Index)) {
    Add_Log("Account '" + c.ClientName.Trimmed() + "' (record " + std::to_string(c.RecordNumber) +
            ") could not be written to client.dat");
  }
}
