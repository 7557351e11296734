/*
 * Decides, through a fixed chain of checks, whether a connection awaiting its logon gets an
 * account: name, bans, duplicates and capacity, then either a new account or a stored one. The
 * first refusal sends its texts and ends with false. Password hashing and checking are handed off:
 * the gate starts the work and returns false. On a later run it takes the answer only if that
 * answer fits the same account and password. On success the account goes into the connection's
 * record, which a recent-client block can still empty.
 */
#include "accounts/logon/logon_gate.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "accounts/bans/ban_checks.h"
#include "accounts/bans/ban_records.h"
#include "accounts/bans/recent_clients.h"
#include "accounts/connection_account.h"
#include "accounts/logon/logon_failures.h"
#include "accounts/logon/new_client.h"
#include "accounts/logon/password_work.h"
#include "accounts/store/client_dat.h"
#include "accounts/store/client_index.h"
#include "accounts/store/client_names.h"
#include "accounts/store/password_hash.h"
#include "base/dates.h"
#include "base/error_guard.h"
#include "core/log/limited_log.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "core/transport/socket_port.h"
#include "platform/clock.h"
#include "players/player_rights.h"
#include "protocol/messages/handshake_messages.h"
#include "protocol/text_colors.h"

namespace {

// When LOGONTIMELIMIT is set, a stored LockoutTime fewer than this many minute boundaries away
// refuses the logon.
constexpr std::int64_t kLockoutMinutes = 5;
const char* const kCrLf = "\r\n";

// Names are compared trimmed and uppercased, so "alice " and "ALICE" give one key.
std::string Key(const std::string& name) { return UCaseAscii(TrimBlanks(name)); }

// The texts go out, then the gate ends with false.
bool Refuse(std::int16_t index, std::initializer_list<std::string> texts) {
  for (const std::string& t : texts) Send_Text(index, t, kTextBlack);
  return false;
}

std::string Ban_Text(const BanRecord& b) {
  if (b.Forever != 0) return "Sorry, you are banned forever.";
  return "Sorry, you are banned up to and including " + ShortDateText(b.Until);
}

// Whole minutes of a stored date, counted as the calendar counts them.
std::int64_t Minute_Of(double serial) {
  // The serial counts days. 0.5 becomes 43,200,000 ms, which floors to minute 720. Rounding to
  // whole milliseconds first keeps a value a hair under a minute from dropping to the minute
  // before.
  return static_cast<std::int64_t>(std::floor(std::round(serial * 86400000.0) / 60000.0));
}

// Minute boundaries between now and the last lock-out, taken positive.
std::int64_t Minutes_Since_Lockout(double lockoutTime) {
  // This counts boundaries, not elapsed time: a lock-out at 10:00:59 seen at 10:01:00 gives 1. The
  // absolute value makes a lock-out time later than now count the same way.
  return std::llabs(Minute_Of(platform::Now_Serial()) - Minute_Of(lockoutTime));
}

// The recent-client block: the record is emptied, so the connection leaves
// state 3 and cannot try again; it still has no character.
bool Recent_Client_Block(std::int16_t index) {
  // Everything but Serial is reset, and PlayerIndex -1 marks that there is no character.
  if (!modMisc_Check_Recent_Client(index)) return false;
  ClientRecord& c = ClientAt(index);
  Add_Log("WARNING_Recent_Client_Blocked : " + c.ClientName.Trimmed());
  const std::uint32_t serial = c.Serial;
  c = ClientRecord{};
  c.Serial = serial;
  c.PlayerIndex = -1;
  return true;
}

bool Logged_In_Elsewhere(const std::string& key) {
  // Any connection that is not free is matched, whatever its state. The earlier blank-name check
  // keeps an empty key from matching connections that have no name.
  for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
    const ClientRecord& c = ClientAt(i);
    if (c.ClientState != ClientFree && UCaseAscii(c.ClientName.Trimmed()) == key) return true;
  }
  return false;
}

// The stored account of the name: through the index, or by reading the file
// when the index does not know it. Record number 0 when there is none.
std::int64_t Find_Account(ClientDat& file, const std::string& key, ClientRecord& record) {
  if (key.empty()) return 0;
  // The index answer must lie within the file, and the record read there must carry the same name.
  // So a stale entry yields 0 rather than the wrong account.
  const std::int32_t at = modMisc_Get_Client_Location(key);
  if (at >= 1) {
    // An entry past the end of the file names no account.
    if (at > file.Count()) return 0;
    file.Read(at, record);
    return Key(record.ClientName.Raw()) == key ? at : 0;
  }
  // Logged through Add_Log_Limited, so a flood of logons with unknown names logs this a limited
  // number of times per minute.
  Add_Log_Limited("WARNING_modMisc_Check_Client_logon : using old look up");
  // The first record of the name, as a read of the file from its start would
  // find it, known from memory.
  const std::int64_t n = Client_Names_First(file, key);
  if (n < 1) return 0;
  file.Read(n, record);
  return Key(record.ClientName.Raw()) == key ? n : 0;
}

// Only a missing account and a wrong password count as failed logons. A disabled, perks-only or
// locked-out refusal does not count.
bool Existing_Account(std::int16_t index, const pktLogon& logon, bool admin) {
  const std::string name = logon.UserName();
  const std::string trimmed = TrimBlanks(name);
  const std::string password = logon.PassWord();
  ClientDat file;
  ClientRecord record;
  const std::int64_t at = Find_Account(file, Key(name), record);
  if (at == 0) {
    Count_Failed_Logon(index);
    return Refuse(index, {"Sorry, bad username. You may need to create a new account."});
  }

  if (record.Enabled == 0) {
    return Refuse(index, {"Sorry, your account is not yet enabled/approved.",
                          "Please quit the program and either wait for your approval in email or send email to " +
                              Settings.OWNEREMAIL});
  }
  if (Settings.PERKSLOGINONLY != 0 && record.Perks == 0 && !admin) {
    return Refuse(index, {"Sorry, only perks players may login."});
  }
  if (Settings.LOGONTIMELIMIT > 0) {
    const std::int64_t m = Minutes_Since_Lockout(record.LockoutTime);
    if (m < kLockoutMinutes) {
      // With m = 2 the text says about 3 minutes.
      Send_Text(index, "Sorry, your account is locked out for about " + std::to_string(kLockoutMinutes - m) + " minutes",
                kTextBlack);
      Send_Text(index, "Please try back later.", kTextBlack);
      Add_Log("LOGONTIMELIMIT_BLOCK : " + trimmed);
      return false;
    }
  }
  const bool master = Master_Password_Matches(password);
  // The hash work runs off the loop; the gate comes back here with its answer.
  const PasswordAnswer* answer = Password_Answer(index);
  // An answer made for another record or password does not fit. New work is started, and false
  // here means "not yet": the gate must run again once the answer arrives.
  if (answer == nullptr || !Password_Answer_Fits(*answer, at, record, password, master)) {
    Start_Password_Verify(index, at, record, password, master);
    return false;
  }
  // A master password lets the logon through even when the account's own password does not match.
  if (!master && answer->own == PasswordCheck::NoMatch) {
    Count_Failed_Logon(index);
    return Refuse(index, {"Sorry, bad password."});
  }
  if (master) Add_Log("NOTE: master password used on account " + trimmed);

  // A rewritten hash replaces the stored one. The record is written unsynced, and the file sync is
  // left for later.
  if (answer->rewrite) {
    Password_Copy(answer->hashed, record);
    record.RecordNumber = static_cast<std::int32_t>(at);
    file.WriteUnsynced(at, record);
    Sync_Client_Dat_Later();
  }

  // Copied with the current time before the recent-client check, which may empty the record again.
  Copy_Account(record, ClientAt(index), platform::Now_Serial());
  if (Recent_Client_Block(index)) return false;
  return true;
}

}  // namespace

bool modMisc_Check_Client_Logon(std::int16_t index, const pktLogon& logon) {
  // Any error inside logs a line with this prefix, and the gate answers false.
  const auto line = [](const std::string& d) { return "Error: modMisc_Check_Client_Logon : " + d; };
  return GuardWith<bool>(line, false, [&]() -> bool {
    const std::string name = logon.UserName();
    const std::string trimmed = TrimBlanks(name);
    // Before any other test: a blank name would match every connection still
    // without an account in the test of logons elsewhere.
    if (trimmed.empty()) {
      Count_Failed_Logon(index);
      return Refuse(index, {kBlankLogonText});
    }
    // An administrator name skips the duplicate-address, MAC, IP-ban, ADMINONLY and client-limit
    // checks. It does not skip the ban and temporary-ban checks or the logged-in-once rule.
    const bool admin = modPlayer_Admin_Logon(name) > 0;

    if (modMisc_Dup_IP(index) && !admin) {
      Add_Log("NOTE: dup IP not allowed in on " + trimmed);
      return Refuse(index, {"Sorry, only one client per IP allowed."});
    }
    if (modPlayer_Banned(name) != 0) {
      Add_Log("BANNOTE: " + trimmed + " tried to log in");
      return Refuse(index, {"Sorry, you are banned."});
    }
    // A value of 0 or more is the index of the matching entry in TempBans; below 0 means there is
    // no ban.
    const std::int32_t temp = modPlayer_Temp_Banned(index, name);
    if (temp >= 0) {
      Add_Log("TEMPBANNOTE: " + trimmed + " tried to log in");
      return Refuse(index, {Ban_Text(TempBans(temp))});
    }
    if (!admin) {
      if (ClientAt(index).MacBanned != 0) {
        Add_Log("TEMPMACBANNOTE: " + trimmed + " tried to log in");
        return Refuse(index, {"Sorry, you are MAC banned."});
      }
      const std::int32_t ip = modPlayer_Temp_IP_Banned(index, name);
      if (ip >= 0) {
        Add_Log("TEMPIPBANNOTE: " + trimmed + " tried to log in");
        return Refuse(index, {Ban_Text(IpBans(ip)),
                              "You might be banned on accident since the ban system also works off IP address header.",
                              "Please send email to " + Settings.OWNEREMAIL + " if you feel this banning is in error."});
      }
    }
    if (Logged_In_Elsewhere(Key(name))) return Refuse(index, {"Sorry, you may only be logged in once."});
    if (!admin) {
      if (Settings.ADMINONLY != 0) {
        Add_Log("NOTE: ADMIN ONLY rejected : " + name);
        return Refuse(index, {std::string("Sorry, currently only Admins may login.") + kCrLf + "Try back later."});
      }
      if (modMisc_Client_Count() > Settings.MAXALLOWEDCLIENTS) {
        Add_Log("NOTE: MAX Clients exceeded!");
        return Refuse(index, {kServerFullText});
      }
    }
    // For a new account the hash is made off the loop. modMisc_New_Client_Refused is asked before
    // any work starts. Once the answer fits, the account is added, and it must come back Ready.
    if (logon.NewUser() != 0) {
      const PasswordAnswer* answer = Password_Answer(index);
      if (answer == nullptr || !Hash_Answer_Fits(*answer, logon.PassWord())) {
        if (modMisc_New_Client_Refused(index, logon)) return false;
        Start_Password_Hash(index, logon.PassWord());
        return false;
      }
      if (modMisc_Add_New_Client(index, logon, answer->hashed) != NewClient::Ready) return false;
      return !Recent_Client_Block(index);
    }
    return Existing_Account(index, logon, admin);
  });
}

// Stops at the first match. A connection in any state other than free counts.
bool modMisc_Dup_IP(std::int16_t index) {
  bool found = false;
  Guard("modMisc_Dup_IP", [&] {
    if (Settings.ALLOWDUPIPCLIENTS != 0) return;
    const std::string ip = Winsock1().RemoteHostIP(index);
    for (std::int16_t i = 1; i <= kMaxConnections && !found; ++i) {
      if (i != index && ClientAt(i).ClientState != ClientFree && Winsock1().RemoteHostIP(i) == ip) found = true;
    }
  });
  return found;
}

std::int16_t modMisc_Client_Count() {
  std::int16_t count = 0;
  // An error answers the accounts counted before it.
  Guard("modMisc_Client_Count", [&] {
    for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
      const ClientRecord& c = ClientAt(i);
      // A blank name (a connection still in the handshake, or the one logging
      // on now) is no account and is not counted.
      if (c.ClientState == ClientFree || c.ClientName.Trimmed().empty()) continue;
      if (modPlayer_Admin_Logon(c.ClientName.Raw()) == 0) ++count;
    }
  });
  return count;
}

void modMisc_Check_Secret_Client(std::int16_t index) {
  GuardWith(FixedLine("Error_modMisc_Check_Secret_Client"), [&] {
    ClientRecord& c = ClientAt(index);
    // Cleared first, so a flag from an earlier account on this connection never survives. An empty
    // key leaves the flag cleared.
    c.Secret = 0;
    const std::string key = Key(c.ClientName.Raw());
    if (key.empty()) return;
    for (const std::string& entry : Settings.SecretClients) {
      // The key is trimmed and uppercased, but list entries are compared as they are, so only
      // entries already in that form can match.
      if (!entry.empty() && entry == key) {
        c.Secret = -1;
        return;
      }
    }
  });
}
