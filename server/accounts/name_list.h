// The console's list of connections (lstName) and the online count that every
// client with an account name is sent whenever the list changes.
#pragma once

// Rebuilds lstName: "slot-NAME[ : CHARACTER] : IP" for connections with an
// account name, "slot- **UNKNOWN** : IP" for those awaiting their logon.
void Update_Name_List();
