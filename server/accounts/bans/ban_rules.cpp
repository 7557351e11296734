/*
 * Implements the rules the ban code shares: expiry against today's date serial, where a new entry
 * goes, how a command's target and days are parsed, setting a duration, and name lookups in
 * PlayerDirectory. New_Entry is one template serving both record types.
 */
#include "accounts/bans/ban_rules.h"

#include "base/dates.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "platform/clock.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"

namespace {

constexpr int kGrowBy = 20;
constexpr int kNewEntryBelowTop = 10;
constexpr int kHighestEntry = 32767;

template <class Record>
int New_Entry(CheckedTable<Record>& table) {
  // The search starts at 1, so entry 0 is never handed out.
  for (int i = 1; i <= table.Upper(); ++i) {
    if (table(i).InUse == 0) return i;
  }
  // The bound is checked before growing, so a table that would pass it stays unchanged. For
  // example, 32750 + 20 = 32770 raises.
  if (table.Upper() + kGrowBy > kHighestEntry) RaiseError(ErrorKind::Overflow);
  table.Grow(kGrowBy);
  // Growing from 20 gives an upper bound of 40 and returns 30. Entries 21..29 and 31..40 stay
  // free, and the next search takes 21 first.
  return table.Upper() - kNewEntryBelowTop;
}

}  // namespace

// The comparison is strict: a ban whose Until equals today's serial still holds.
bool Ban_Expired(const BanRecord& b) { return b.Forever == 0 && b.Until < platform::Today_Serial(); }

int Ban_New_Entry(CheckedTable<BanRecord>& table) { return New_Entry(table); }
int Ban_New_Entry(CheckedTable<IpExceptionRecord>& table) { return New_Entry(table); }

BanArgument Ban_Parse_Argument(const std::string& text, std::size_t start, bool limited) {
  BanArgument a;
  // Only the first comma in the whole text counts, even one inside the prefix. That is why a comma
  // before start raises, as in "/BAN,knight" with start 5.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) {
    // Without a comma, Days keeps its default of 1; a start past the end gives an empty target.
    a.Target = start < text.size() ? text.substr(start) : std::string();
  } else {
    if (comma < start) RaiseError(ErrorKind::InvalidArgument);
    a.Target = text.substr(start, comma - start);
    // The days text is parsed and rounded to 16 bits: 2.5 gives 2 and 3.5 gives 4. An empty or
    // non-numeric part raises Type mismatch, and 40000 raises Overflow.
    a.Days = CInt16(ParseNumber(std::string_view(text).substr(comma + 1)));
  }
  a.Target = UCaseAscii(TrimBlanks(a.Target));
  // Limited is applied after parsing, so a bad days part still raises in a limited call.
  if (limited) a.Days = 1;
  return a;
}

void Ban_Set_Duration(BanRecord& b, std::int16_t days) {
  // Only -1 sets Forever, and Until is then left as it was. Any other negative gives a date
  // already past, so the ban has run out at once.
  if (days == -1) {
    b.Forever = -1;
  } else {
    b.Until = platform::Today_Serial() + days;
  }
}

std::string Ban_Issuer(std::int16_t index) { return TrimBlanks(DisplayName(PlayerAt(ClientAt(index).PlayerIndex))); }

std::int32_t Ban_Issuer_UUID(std::int16_t index) { return PlayerAt(ClientAt(index).PlayerIndex).UUID; }

std::string Ban_Setter(std::int32_t uuid) {
  // The UUID is used directly as a directory index, so it is bounds-checked before PlayerDirectory
  // is read.
  if (uuid < 1 || uuid > PlayerDirectory.Upper()) return "unknown";
  const DirectoryEntry& e = PlayerDirectory(uuid);
  if (e.InUse == 0) return "unknown";
  return e.Name.Trimmed();
}

int Ban_Find_Character(const std::string& target) {
  // The target is expected trimmed and upper-cased, as Ban_Parse_Argument returns it; only the
  // directory side is upper-cased here.
  if (target.empty()) return 0;
  for (int i = 1; i <= PlayerDirectory.Upper(); ++i) {
    const DirectoryEntry& e = PlayerDirectory(i);
    if (e.InUse != 0 && e.Deleted == 0 && UCaseAscii(e.Name.Trimmed()) == target) return i;
  }
  return 0;
}
