/*
 * Sends the ban tables to a connection as text, one header line and then one line per entry in
 * use. List walks a table, skips entries whose InUse is 0 and can fill blank addresses with
 * "unknown". It reports whether it filled any, and the account and address lists then save their
 * table. Exceptions are joined into pieces of a little over 200 characters rather than one line
 * each.
 */
#include "accounts/bans/ban_lists.h"

#include <string>

#include "accounts/bans/ban_files.h"
#include "accounts/bans/ban_records.h"
#include "accounts/bans/ban_rules.h"
#include "accounts/logon/duplicate_checks.h"
#include "base/dates.h"
#include "core/transport/send.h"
#include "protocol/text_colors.h"

namespace {

// A piece is sent as soon as its length passes 200, so a piece can exceed 200 by up to one entry's
// text.
constexpr std::size_t kPieceLength = 200;

// name " is PERM banned " or name " until " date, then the kind's own part.
std::string Line_Start(const BanRecord& b) {
  // Forever is tested first, so a permanent ban shows no date even if Until is set.
  if (b.Forever != 0) return b.Name.Trimmed() + " is PERM banned ";
  return b.Name.Trimmed() + " until " + ShortDateText(b.Until) + " ";
}

// Address lists show "unknown" for an entry that never had an address, and
// keep it in the entry.
bool Fill_Unknown_Address(BanRecord& b) {
  // Only a NUL first character counts as never set. After Assign the entry holds "unknown", so
  // later lists no longer count it as changed.
  if (b.IP.Raw()[0] != '\0') return false;
  b.IP.Assign("unknown");
  return true;
}

template <class Line>
bool List(std::int16_t index, const char* header, CheckedTable<BanRecord>& table, bool fillAddress, Line line) {
  Send_Text(index, header, kTextBlack);
  bool changed = false;
  for (BanRecord& b : table) {
    if (b.InUse == 0) continue;
    // The fill is called before `||`, so it still runs for every entry after changed has become
    // true.
    if (fillAddress) changed = Fill_Unknown_Address(b) || changed;
    const std::string text = line(b);
    // An empty line from the callback hides the entry; the machine list relies on this.
    if (!text.empty()) Send_Text(index, text, kTextBlack);
  }
  return changed;
}

std::string Setter(const BanRecord& b) { return " (" + Ban_Setter(b.UUID) + "), "; }

}  // namespace

void Ban_List_Accounts(std::int16_t index) {
  const bool changed = List(index, "Clients Temporarily banned: ", TempBans, true, [](const BanRecord& b) {
    return Line_Start(b) + "ip[" + TrimBlanks(modMisc_IP_Header(b.IP.Raw())) + "]" + Setter(b);
  });
  // The result of the save is not checked; a refused or failed write leaves only its log line.
  if (changed) Save_TempBans();
}

void Ban_List_Addresses(std::int16_t index) {
  const bool changed = List(index, "Clients Temporarily IP banned: ", IpBans, true, [](const BanRecord& b) {
    return Line_Start(b) + "ip[" + b.IP.Trimmed() + "]" + Setter(b);
  });
  if (changed) Save_IpBans();
}

void Ban_List_Machines(std::int16_t index) {
  // The machine list reads IpBans without filling addresses and never saves. Entries whose
  // Info2Data1 starts with NUL, or whose two texts are both blank, give an empty line and are
  // skipped.
  List(index, "Clients Temporarily MAC banned: ", IpBans, false, [](const BanRecord& b) {
    const std::string mac = b.Info2Data1.Trimmed();
    const std::string id = b.Info2Data2.Trimmed();
    if (b.Info2Data1.Raw()[0] == '\0' || (mac.empty() && id.empty())) return std::string();
    return Line_Start(b) + "MAC[" + id + "][" + mac + "](" + Ban_Setter(b.UUID) + "), ";
  });
}

void Ban_List_Exceptions(std::int16_t index) {
  std::string text = "Client Exceptioned : ";
  for (const IpExceptionRecord& e : IpExceptions) {
    if (e.InUse == 0) continue;
    text += e.Name.Trimmed() + " by " + Ban_Setter(e.UUID) + ", ";
    // Entries are appended until the text passes 200 characters, then it is sent and cleared. With
    // no entries at all, the header alone is sent at the end.
    if (text.size() > kPieceLength) {
      Send_Text(index, text, kTextOrange);
      text.clear();
    }
  }
  if (!text.empty()) Send_Text(index, text, kTextOrange);
}
