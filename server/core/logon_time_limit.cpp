// The connection slots are not built yet: there are no accounts to count.
// Filled in with the transport and the accounts.
#include "core/logon_time_limit.h"

void Logon_Time_Limit_Pass() {}
