/*
 * Answers the logon gate's ban questions using the settings' banned-client list, the account-ban
 * table TempBans, the address and machine table IpBans, and the exception table IpExceptions.
 * Account names are keyed trimmed and upper-cased by Key. Addresses and machine texts are compared
 * trimmed but keep the case they were stored with. The two table checks free every entry they pass
 * that matches and is past its last day, and write the table back only when they freed one. The
 * daily sweep does the same for TempBans without needing a name.
 */
#include "accounts/bans/ban_checks.h"

#include "accounts/bans/ban_files.h"
#include "accounts/bans/ban_records.h"
#include "accounts/bans/ban_rules.h"
#include "base/error_guard.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/socket_port.h"

namespace {

// " eve " becomes "EVE"; an all-blank name becomes empty, which every check here treats as
// matching nothing.
std::string Key(const std::string& text) { return UCaseAscii(TrimBlanks(text)); }

// A field never set (an address ban's machine fields, a machine ban's
// address) and an empty text match nothing.
bool Same_Name(const FixedText& stored, const std::string& key) {
  return !key.empty() && !stored.NeverSet() && UCaseAscii(stored.Trimmed()) == key;
}

bool Same_Text(const FixedText& stored, const std::string& text) {
  const std::string trimmed = TrimBlanks(text);
  return !trimmed.empty() && !stored.NeverSet() && stored.Trimmed() == trimmed;
}

}  // namespace

std::int16_t modPlayer_Banned(const std::string& name) {
  return GuardWith<std::int16_t>(FixedLine("Error_modPlayer_Banned"), 0, [&]() -> std::int16_t {
    const std::string key = Key(name);
    // A blank name is never on the list, even though an empty list entry exists.
    if (key.empty()) return 0;
    for (const std::string& entry : Settings.BannedClients) {
      if (!entry.empty() && Key(entry) == key) return -1;
    }
    return 0;
  });
}

// The index argument is not read; only the account name decides.
std::int32_t modPlayer_Temp_Banned(std::int16_t, const std::string& name) {
  return Guard("modPlayer_Temp_Banned", std::int32_t{-1}, [&] {
    const std::string key = Key(name);
    bool freed = false;
    std::int32_t found = -1;
    // A ban past its last day is freed and the search goes on: a later ban of
    // the same account still holds.
    for (int i = TempBans.Lower(); i <= TempBans.Upper() && found < 0; ++i) {
      BanRecord& b = TempBans(i);
      if (b.InUse == 0 || !Same_Name(b.Name, key)) continue;
      if (Ban_Expired(b)) {
        b = BanRecord{};
        freed = true;
        continue;
      }
      found = i;
    }
    // The file is written once after the scan, and only if some entry was freed.
    if (freed) Save_TempBans();
    return found;
  });
}

std::int32_t modPlayer_Temp_IP_Banned(std::int16_t index, const std::string& name) {
  return Guard("modPlayer_Temp_IP_Banned", std::int32_t{-1}, [&] {
    const std::string key = Key(name);
    // The connection's remote address and reported machine address are what IP and Info2Data1 are
    // compared with.
    const std::string address = Winsock1().RemoteHostIP(index);
    const std::string mac = ClientAt(index).MacAddress.Raw();
    bool freed = false;
    std::int32_t found = -1;
    for (int i = IpBans.Lower(); i <= IpBans.Upper() && found < 0; ++i) {
      BanRecord& b = IpBans(i);
      if (b.InUse == 0) continue;
      // One matching field of the three is enough.
      if (!Same_Name(b.Name, key) && !Same_Text(b.IP, address) && !Same_Text(b.Info2Data1, mac)) continue;
      // The exception is looked up only after a matching entry is found; the break leaves found at
      // -1, yet entries freed earlier in the scan are still saved below.
      if (modPlayer_IP_Ban_Exception(key) != 0) break;
      if (Ban_Expired(b)) {
        b = BanRecord{};
        freed = true;
        continue;
      }
      found = i;
    }
    if (freed) Save_IpBans();
    return found;
  });
}

std::int16_t modPlayer_IP_Ban_Exception(const std::string& name) {
  return Guard("modPlayer_IP_Ban_Exception", std::int16_t{0}, [&] {
    for (const IpExceptionRecord& e : IpExceptions) {
      if (e.InUse != 0 && Same_Name(e.Name, name)) return std::int16_t{-1};
    }
    return std::int16_t{0};
  });
}

// Unlike the logon check, this walks every TempBans entry regardless of name; IpBans entries are
// left for the logon check to free.
void modPlayer_Process_Temp_Ban() {
  Guard("modPlayer_Process_Temp_Ban", [] {
    bool freed = false;
    for (BanRecord& b : TempBans) {
      if (b.InUse == 0 || !Ban_Expired(b)) continue;
      b = BanRecord{};
      freed = true;
    }
    if (freed) Save_TempBans();
  });
}
