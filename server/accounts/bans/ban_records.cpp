/*
 * Defines the three ban tables, each counting from entry 0.
 */
#include "accounts/bans/ban_records.h"

CheckedTable<BanRecord> TempBans(0);
CheckedTable<BanRecord> IpBans(0);
CheckedTable<IpExceptionRecord> IpExceptions(0);
