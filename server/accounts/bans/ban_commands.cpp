/*
 * Carries out the administrators' BAN, IPBAN, MACBAN and EXCEPTION commands. Each command first
 * checks whether the text is the bare keyword and, if so, lists the table. Otherwise it parses the
 * target and days and scans the table: the first live entry that matches is cleared, saved,
 * reported and logged, and the command stops there, so a matching target never adds a ban. When
 * nothing matches, the target is looked up as a character, whose directory entry supplies the
 * account name and last address or machine. IPBAN and MACBAN also accept a bare target. New
 * entries come from New_Ban, are saved at once, reported, logged under the issuer's name, and the
 * target is booted.
 */
#include "accounts/bans/ban_commands.h"

#include <algorithm>

#include "accounts/account_names.h"
#include "accounts/bans/ban_files.h"
#include "accounts/bans/ban_lists.h"
#include "accounts/bans/ban_records.h"
#include "accounts/bans/ban_rules.h"
#include "accounts/logon/duplicate_checks.h"
#include "base/control_bytes.h"
#include "base/error_guard.h"
#include "base/shown_text.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "moderation/boot_player.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

// Sent when the target is neither a known character nor, for IPBAN, a bare address.
const char* const kFailed = "Ban command failed";

std::string Days_Text(std::int16_t days) { return std::to_string(days); }

// ("You have banned ", "KNIGHT", 3) gives "You have banned KNIGHT for 3 days"; days -1 gives "You
// have banned KNIGHT forever (or until unbanned)".
std::string Duration_Reply(const std::string& what, const std::string& target, std::int16_t days) {
  if (days == -1) return what + target + " forever (or until unbanned)";
  return what + target + " for " + Days_Text(days) + " days";
}

// No empty-key test here, unlike the logon-side check; the stored name is upper-cased to meet a
// target the parser has already upper-cased, as the tests' KNIGHT and BOB show.
bool Same_Name(const FixedText& stored, const std::string& key) {
  return !stored.NeverSet() && UCaseAscii(stored.Trimmed()) == key;
}

// Case-sensitive, so it meets the upper-cased target only where the stored text is an address or
// was itself stored in capitals.
bool Same_Text(const FixedText& stored, const std::string& key) {
  return !stored.NeverSet() && stored.Trimmed() == key;
}

// Used to accept a bare IPBAN target only when it has exactly three dots.
int Count_Of(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

// Takes a new entry of the table and fills what every command sets.
BanRecord& New_Ban(CheckedTable<BanRecord>& table, std::int16_t days, std::int32_t setter) {
  // The tests show Ban_New_Entry growing a full table from 20 to 40 slots; clearing the record
  // first keeps no field from an earlier use of the slot.
  BanRecord& b = table(Ban_New_Entry(table));
  b = BanRecord{};
  b.InUse = -1;
  Ban_Set_Duration(b, days);
  // The issuer's id is kept so the lists can show who set the ban, as "(Judge)" in the tests.
  b.UUID = setter;
  return b;
}

}  // namespace

void modMisc_Ban_Player(std::int16_t index, const std::string& text, bool limited) {
  Guard("modMisc_Ban_Player", [&] {
    // "/BAN" alone is 4 characters long and lists the account bans.
    if (text.size() == 4) {
      Ban_List_Accounts(index);
      return;
    }
    const std::string issuer = Ban_Issuer(index);
    const std::int32_t setter = Ban_Issuer_UUID(index);
    // The argument starts at offset 5, after "/BAN "; limited caps the days at one.
    const BanArgument arg = Ban_Parse_Argument(text, 5, limited);
    // The first live entry for this account is lifted whatever days were given, and nothing new is
    // banned.
    for (BanRecord& b : TempBans) {
      if (b.InUse == 0 || !Same_Name(b.Name, arg.Target)) continue;
      b = BanRecord{};
      Save_TempBans();
      Send_Text(index, "You un-banned " + arg.Target, kTextOrange);
      Add_Log("TEMPUNBANNOTE: " + issuer + " un-banned " + arg.Target);
      return;
    }
    // 0 means no character of that name.
    const int found = Ban_Find_Character(arg.Target);
    if (found == 0) {
      Send_Text(index, kFailed, kTextOrange);
      return;
    }
    const DirectoryEntry& e = PlayerDirectory(found);
    BanRecord& b = New_Ban(TempBans, arg.Days, setter);
    // The ban is stored under the character's account name and last address, not under the typed
    // character name.
    b.Name = e.ClientName;
    b.IP = e.IP;
    Save_TempBans();
    Send_Text(index, Duration_Reply("You have banned ", arg.Target, arg.Days), kTextOrange);
    // The log names the account, while the reply names the typed target.
    Add_Log("TEMPBANNOTE: " + issuer + " banned " + e.ClientName.Trimmed() + " for " + Days_Text(arg.Days) + " days");
    // The boot goes by the typed target, which is sent to the boot command as a "/BOOT" line.
    modMisc_Boot_Player(index, "/BOOT " + arg.Target);
  });
}

void modMisc_IP_Ban_Player(std::int16_t index, const std::string& text) {
  Guard("modMisc_IP_Ban_Player", [&] {
    // "/IPBAN" alone is 6 characters long and lists the table.
    if (text.size() == 6) {
      Ban_List_Addresses(index);
      return;
    }
    const std::string issuer = Ban_Issuer(index);
    const std::int32_t setter = Ban_Issuer_UUID(index);
    const BanArgument arg = Ban_Parse_Argument(text, 7, false);
    for (BanRecord& b : IpBans) {
      if (b.InUse == 0) continue;
      // An entry matches by account name, by exact address, or when the head of its address equals
      // the target; in the tests "10.1." lifts the entry for 10.1.2.3.
      const bool matches = Same_Name(b.Name, arg.Target) || Same_Text(b.IP, arg.Target) ||
                           (!b.IP.NeverSet() && TrimBlanks(modMisc_IP_Header(b.IP.Raw())) == arg.Target);
      if (!matches) continue;
      b = BanRecord{};
      Save_IpBans();
      Send_Text(index, "You IP un-banned " + arg.Target, kTextOrange);
      Add_Log("TEMPUNIPBANNOTE: " + issuer + " un-banned " + arg.Target);
      return;
    }
    const int found = Ban_Find_Character(arg.Target);
    if (found == 0 && Count_Of(arg.Target, '.') != 3) {
      Send_Text(index, kFailed, kTextOrange);
      return;
    }
    BanRecord& b = New_Ban(IpBans, arg.Days, setter);
    if (found != 0) {
      const DirectoryEntry& e = PlayerDirectory(found);
      b.Name = e.ClientName;
      b.IP = e.IP;
    } else {
      // A bare address gets the placeholder name and the whole target as its address; its machine
      // fields stay never set.
      b.Name.Assign("*unknown*");
      b.IP.Assign(arg.Target);
    }
    Save_IpBans();
    Send_Text(index, Duration_Reply("You have IP banned ", arg.Target, arg.Days), kTextOrange);
    Add_Log("TEMPIPBANNOTE: " + issuer + " banned " + arg.Target + " for " + Days_Text(arg.Days) + " days");
    modMisc_Boot_Player(index, "/BOOT " + arg.Target);
  });
}

void modMisc_MAC_Ban_Player(std::int16_t index, const std::string& text, bool limited) {
  Guard("modMisc_MAC_Ban_Player", [&] {
    // "/MACBAN" alone is 7 characters long and lists the table.
    if (text.size() == 7) {
      Ban_List_Machines(index);
      return;
    }
    const std::string issuer = Ban_Issuer(index);
    const std::int32_t setter = Ban_Issuer_UUID(index);
    const BanArgument arg = Ban_Parse_Argument(text, 8, limited);
    for (BanRecord& b : IpBans) {
      if (b.InUse == 0) continue;
      // Both machine fields and the address are also tried, so a ban can be lifted by its CPU
      // text.
      const bool matches = Same_Name(b.Name, arg.Target) || Same_Text(b.Info2Data1, arg.Target) ||
                           Same_Text(b.Info2Data2, arg.Target) || Same_Text(b.IP, arg.Target);
      if (!matches) continue;
      b = BanRecord{};
      Save_IpBans();
      Send_Text(index, "You MAC un-banned " + arg.Target, kTextOrange);
      Add_Log("TEMPUNMACBANNOTE: " + issuer + " un-banned " + arg.Target);
      return;
    }
    const int found = Ban_Find_Character(arg.Target);
    // There is no failure path here: a target that names no character is banned as a machine text.
    BanRecord& b = New_Ban(IpBans, arg.Days, setter);
    if (found != 0) {
      const DirectoryEntry& e = PlayerDirectory(found);
      b.Name = e.ClientName;
      // Info2Data2 takes the CPU id and Info2Data1 the machine address, the field the logon check
      // compares.
      b.Info2Data2 = e.CpuId;
      b.Info2Data1 = e.MacAddress;
    } else {
      b.Name.Assign("*unknown*");
      // The upper-cased target goes into both machine fields.
      b.Info2Data2.Assign(arg.Target);
      b.Info2Data1.Assign(arg.Target);
    }
    Save_IpBans();
    Send_Text(index, Duration_Reply("You have MAC banned ", arg.Target, arg.Days), kTextOrange);
    Add_Log("TEMPMACBANNOTE: " + issuer + " banned " + arg.Target + " for " + Days_Text(arg.Days) + " days");
    modMisc_Boot_Player(index, "/BOOT " + arg.Target);
  });
}

void modMisc_Exception_IP_Ban_Player(std::int16_t index, const std::string& text) {
  Guard("modMisc_Exception_IP_Ban_Player", [&] {
    // "/EXCEPTION" alone is 10 characters long and lists the exceptions.
    if (text.size() == 10) {
      Ban_List_Exceptions(index);
      return;
    }
    const std::string issuer = Ban_Issuer(index);
    const std::int32_t setter = Ban_Issuer_UUID(index);
    // The name starts at offset 11; a shorter text gives an empty target, which Account_Name_Fault
    // then rejects as blank.
    const std::string target = UCaseAscii(TrimBlanks(text.size() > 11 ? text.substr(11) : std::string()));
    for (IpExceptionRecord& e : IpExceptions) {
      // The target is upper-cased, so "Alice" removes "ALICE".
      if (e.InUse == 0 || !Same_Name(e.Name, target)) continue;
      e = IpExceptionRecord{};
      Save_IpExceptions();
      Send_Text(index, "You removed " + target, kTextOrange);
      Add_Log("REMOVE_EXCEPTION_NOTE: " + issuer + " removed " + target);
      return;
    }
    // An exception names an account: only a name an account may bear.
    const std::string fault = Account_Name_Fault(target);
    if (!fault.empty()) {
      // MaskControlBytes keeps control bytes out of the reply; the tests show "a\0b" coming back
      // as "A?B".
      Send_Text(index, "Cannot add exception : " + MaskControlBytes(target) + ", " + fault, kTextOrange);
      return;
    }
    // The exception stores the name already trimmed and in capitals, the form the logon check
    // compares against.
    IpExceptionRecord& e = IpExceptions(Ban_New_Entry(IpExceptions));
    e = IpExceptionRecord{};
    e.InUse = -1;
    e.Name.Assign(target);
    e.UUID = setter;
    Save_IpExceptions();
    Send_Text(index, "Client added: " + target, kTextOrange);
    Add_Log("ADD_EXCEPTION_NOTE: " + issuer + " added " + target);
  });
}
