/*
 * Creates accounts. New_Client_Refusal runs ordered checks: blank fields, a name fault, 'War',
 * administrator names for connections only, a bad email, and a name already stored. The first
 * failing check gives the reason, and modMisc_New_Client_Refused sends it after "Sorry, ".
 * modMisc_Add_New_Client checks again, then builds a record with a hash made beforehand. It
 * appends the record to client.dat under the next number, enters the name in the list, logs it and
 * copies it into the asking connection. Perks-only logons or restricted accounts leave the account
 * Waiting: the connection is told why, a close is scheduled and administrators are notified. Index
 * -1 stands for the operator and touches no connection.
 */
#include "accounts/logon/new_client.h"

#include <string>

#include "accounts/account_names.h"
#include "accounts/connection_account.h"
#include "accounts/email_address.h"
#include "accounts/store/client_dat.h"
#include "accounts/store/client_index.h"
#include "accounts/store/client_names.h"
#include "accounts/store/password_hash.h"
#include "base/dates.h"
#include "base/error_guard.h"
#include "base/text.h"
#include "commands/admin_chat.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "platform/clock.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/text_colors.h"
#include "world/world_log.h"

namespace {

// The tests show the waiting connection still open after 9.9 seconds and closed after 10.1.
constexpr double kCloseDelaySeconds = 10;

// " alice " becomes "ALICE", so names compare without regard to case or padding.
std::string Key(const std::string& name) { return UCaseAscii(TrimBlanks(name)); }

bool On_Admin_List(const std::string& key) {
  for (const auto* list : {&Settings.AdminList, &Settings.SuperAdminList, &Settings.UltraAdminList,
                           &Settings.BuilderAdminList}) {
    for (const std::string& entry : *list) {
      // Blank entries, such as a leading "" in a configured list, never match.
      if (!entry.empty() && entry == key) return true;
    }
  }
  return false;
}

// Blank names and passwords make no account, nor does a name no account may
// bear or 'War'; nor does a client get an administrator's name, whose account
// only the operator makes.
std::string Refusal_Before_Lookup(std::int16_t index, const std::string& name, const std::string& password) {
  // Blank input is checked first, so a blank name never reaches the name-fault or list checks.
  if (TrimBlanks(name).empty() || Password_Is_Blank(password)) {
    return "the logon name and the password may not be blank.";
  }
  std::string fault = Account_Name_Fault(TrimBlanks(name));
  if (!fault.empty()) return fault;
  if (Key(name) == "WAR") return "you cannot make a logon name 'War'.";
  // Only a connection is refused an administrator's name; the operator (index -1) may make it.
  if (index >= 0 && On_Admin_List(Key(name))) return "that logon name is reserved.";
  return {};
}

void Close_Later(std::int16_t index) {
  // Fires Close_Connection for this connection once the delay has passed. No event is scheduled
  // for the operator's -1.
  if (index >= 0) modEvent_Add_Event(Close_Connection, GetTime() + kCloseDelaySeconds, index, 0, 0, 0, 0, 0);
}

}  // namespace

std::string New_Client_Refusal(std::int16_t index, const pktLogon& logon) {
  const std::string name = logon.UserName();
  std::string refusal = Refusal_Before_Lookup(index, name, logon.PassWord());
  if (!refusal.empty()) return refusal;
  if (const char* fault = Email_Address_Fault(Email_Address_In_Field(logon.Email()))) {
    return std::string("an email address may not hold ") + fault + ".";
  }
  // Every record counts, blanked ones included, as a read of the whole file would.
  ClientDat file;
  // A result of 0 means no record, blanked or not, bears this name.
  if (Client_Names_First(file, Key(name)) == 0) return {};
  return "name is already in use.";
}

bool modMisc_New_Client_Refused(std::int16_t index, const pktLogon& logon) {
  const std::string refusal = New_Client_Refusal(index, logon);
  if (refusal.empty()) return false;
  Send_Text(index, "Sorry, " + refusal, kTextBlack);
  return true;
}

NewClient modMisc_Add_New_Client(std::int16_t index, const pktLogon& logon, const ClientRecord& hashed) {
  // Any error raised inside the guard returns Refused.
  return Guard("modMisc_Add_New_Client", NewClient::Refused, [&] {
    const std::string name = logon.UserName();
    const std::string email = Email_Address_In_Field(logon.Email());
    // The checks are run again here, so a direct call cannot bypass them.
    if (modMisc_New_Client_Refused(index, logon)) return NewClient::Refused;

    ClientDat file;
    ClientRecord record;
    record.ClientName.Assign(name);
    // Raising an error here means the guard returns Refused before anything is written.
    if (!Password_Is_Hashed(hashed)) RaiseError(ErrorKind::Other, "the password could not be hashed");
    Password_Copy(hashed, record);
    const double now = platform::Now_Serial();
    record.Created = now;
    record.Email.Assign(email);
    // Any nonzero CLIENTRESTRICTED stores the account disabled (0); otherwise it is enabled (-1).
    record.Enabled = Settings.CLIENTRESTRICTED != 0 ? 0 : -1;
    record.LastLogon = now;
    record.LogonMinutes = 0;
    // The record is appended one past the current count, so the first account is record 1.
    record.RecordNumber = static_cast<std::int32_t>(file.Count() + 1);
    file.WriteUnsynced(record.RecordNumber, record);
    Sync_Client_Dat_Later();

    modMisc_Add_Client_To_List(record.ClientName.Raw());
    modWorld_Log("New client '" + name + "'");

    // The connection's account fields are filled from the record, while its connection state stays
    // as it was.
    if (index >= 0) Copy_Account(record, ClientAt(index), record.LastLogon);

    // Perks-only is checked first, so even an enabled new account waits. The notice carries the
    // name and email trimmed.
    if (Settings.PERKSLOGINONLY != 0) {
      Send_Text(index, "Logon created but only perks players may login.", kTextBlack);
      Send_Text(index, "If you donated for perks then please email " + Settings.OWNEREMAIL, kTextBlack);
      Close_Later(index);
      modMisc_Send_Admin_Chat(0, "Notice: Perks approval needed for : " + TrimBlanks(name) + " : " + TrimBlanks(email),
                              kTextPaleBlue);
      return NewClient::Waiting;
    }
    // A restricted account waits for approval, and its connection is closed after the delay.
    if (record.Enabled == 0) {
      Send_Text(index, "Logon created but it needs the approval of an admin.", kTextBlack);
      Send_Text(index, "You should get an email within 2-3 days with a new password.", kTextBlack);
      Send_Text(index, "If you do not get your password in that time, then you may email " + Settings.OWNEREMAIL + ".",
                kTextBlack);
      Close_Later(index);
      modMisc_Send_Admin_Chat(0, "Notice: Approval needed for : " + name, kTextPaleBlue);
      return NewClient::Waiting;
    }
    return NewClient::Ready;
  });
}
