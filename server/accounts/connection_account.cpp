/*
 * Sets every account field of the connection's record from the stored record, so nothing an
 * earlier account left in the slot survives. Only LastLogon comes from the caller instead of the
 * account.
 */
#include "accounts/connection_account.h"

#include "accounts/store/password_hash.h"

void Copy_Account(const ClientRecord& account, ClientRecord& connection, double logonTime) {
  connection.ClientName = account.ClientName;
  Password_Copy(account, connection);
  connection.Created = account.Created;
  connection.Email = account.Email;
  connection.Enabled = account.Enabled;
  connection.LogonMinutes = account.LogonMinutes;
  connection.LockoutTime = account.LockoutTime;
  connection.RecordNumber = account.RecordNumber;
  connection.GlobalMuzzle = account.GlobalMuzzle;
  connection.Mod = account.Mod;
  connection.Perks = account.Perks;
  connection.LastLogon = logonTime;
}
