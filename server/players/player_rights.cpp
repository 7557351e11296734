/*
 * Answers administrator-level questions by matching the normalized account name against the
 * settings' lists, and reports birth date and age from the world calendar. Slot tests go through
 * Slot_Test, which answers -1 on a pass and 0 on a failure. A thrown error becomes a logged line
 * and 0. Account goes through the slot's connection, so a slot without one raises inside the test.
 * Age_Days is shared by the numeric age and the AGE text.
 */
#include "players/player_rights.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/month_name.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "world/world_state.h"

namespace {

// Entries are kept trimmed and upper-cased. An empty name matches nothing and
// an empty entry is a free one, so a blank account can never gain a level.
bool Holds(const std::vector<std::string>& list, const std::string& account) {
  // The key is trimmed and upper-cased to match the stored entries. A blank or all-space name
  // gives an empty key, so it matches nothing.
  const std::string key = UCaseAscii(TrimBlanks(account));
  if (key.empty()) return false;
  for (const std::string& entry : list) {
    if (!entry.empty() && entry == key) return true;
  }
  return false;
}

// The account of the slot's connection; a monster's or a free slot's
// connection (30000) lies outside the table and raises.
std::string Account(std::int16_t index) { return ClientAt(PlayerAt(index).ConnectionIndex).ClientName.Raw(); }

// Runs one slot test; a failure logs the test's line (with the description
// where its line carries one) and answers false.
template <class Test>
std::int16_t Slot_Test(std::string_view name, bool withDescription, Test test) {
  const auto line = [&](const std::string& d) {
    // Only the builder test appends the description, e.g. "Error_modPlayer_BuilderAdmin :
    // Subscript out of range". The others log the bare name.
    return "Error_" + std::string(name) + (withDescription ? " : " + d : std::string());
  };
  return GuardWith<std::int16_t>(line, 0, [&]() -> std::int16_t { return test() ? -1 : 0; });
}

std::int32_t Age_Days(std::int16_t index) {
  const PlayerRecord& p = PlayerAt(index);
  // Each difference is taken in 16 bits. As the overflow test shows, 32767 minus -32768 raises
  // Overflow, which the callers' guards catch.
  const std::int32_t years = Sub16(WorldState.Year, p.BirthYear);
  const std::int32_t months = Sub16(WorldState.Month, p.BirthMonth);
  const std::int32_t days = Sub16(WorldState.Day, p.BirthDay);
  // A world year counts 360 days and a month 30. Parts may be negative: born 5/10/20 with today
  // 6/2/5 gives 360 - 240 - 15 = 105.
  return years * 360 + months * 30 + days;
}

}  // namespace

std::int16_t modPlayer_Admin(std::int16_t index) {
  return Slot_Test("modPlayer_Admin", false, [&] {
    const PlayerRecord& p = PlayerAt(index);
    // The list lookup runs before the flag is read, so a slot without a connection raises even
    // when its SuperAdmin flag is set.
    const bool listed = Holds(Settings.AdminList, Account(index)) || p.SuperAdmin != 0;
    // The name must contain ADMIN anywhere, in any case, e.g. "Bob the aDmIn".
    return listed && UCaseAscii(p.Name.Raw()).find("ADMIN") != std::string::npos;
  });
}

std::int16_t modPlayer_SuperAdmin(std::int16_t index) {
  // The flag answers before any slot is read, so even a slot outside the table gets -1.
  if (Settings.MAKEALLADMIN != 0) return -1;
  return Slot_Test("modPlayer_SuperAdmin", false, [&] { return Holds(Settings.SuperAdminList, Account(index)); });
}

std::int16_t modPlayer_UltraAdmin(std::int16_t index) {
  return Slot_Test("modPlayer_UltraAdmin", false, [&] { return Holds(Settings.UltraAdminList, Account(index)); });
}

std::int16_t modPlayer_BuilderAdmin(std::int16_t index) {
  return Slot_Test("modPlayer_BuilderAdmin", true, [&] { return Holds(Settings.BuilderAdminList, Account(index)); });
}

std::int16_t modPlayer_Admin_Logon(const std::string& name) {
  std::int16_t level = 0;
  // Each later list overwrites the level, so an account held by several lists gets the highest
  // one.
  if (Holds(Settings.AdminList, name)) level = 1;
  if (Holds(Settings.SuperAdminList, name)) level = 2;
  if (Holds(Settings.UltraAdminList, name)) level = 3;
  return level;
}

void modPlayer_DOB(std::int16_t index) {
  GuardWith(FixedLine("Error_modPlayer_DOB"), [&] {
    const PlayerRecord& p = PlayerAt(index);
    // The month word comes from modMisc_Month; the day and year print as plain numbers.
    Send_Text(p.ConnectionIndex,
              "You were born on " + modMisc_Month(p.BirthMonth) + " " + std::to_string(p.BirthDay) + ", " +
                  std::to_string(p.BirthYear),
              6);
  });
}

std::int32_t modPlayer_AgeX(std::int16_t index) {
  // On an error the guard logs "Error_modPlayer_AgeX : " plus the description and answers 0.
  return Guard<std::int32_t>("modPlayer_AgeX", 0, [&] { return Age_Days(index); });
}

void modPlayer_Age(std::int16_t index) {
  GuardWith(FixedLine("Error_modPlayer_Age"), [&] {
    const std::int32_t d = Age_Days(index);
    // Splits the total back into parts: 465 days give 1 year, 3 months (105 / 30) and 15 days.
    const std::int32_t years = d / 360;
    const std::int32_t months = (d - 360 * years) / 30;
    const std::int32_t days = d - 360 * years - 30 * months;
    std::string text = "You are ";
    if (years > 0) text += std::to_string(years) + " year(s) ";
    if (months > 0) text += std::to_string(months) + " month(s) ";
    if (days > 0) text += std::to_string(days) + " day(s) ";
    // A zero total is the only case that prints a number without a unit.
    if (d == 0) text += "0 ";
    Send_Text(PlayerAt(index).ConnectionIndex, text + "old", 6);
  });
}

bool Exempt_From_Burst_Limit(std::int16_t Index) {
  const ClientRecord& c = ClientAt(Index);
  // A connection without a character (PlayerIndex below 1) is never exempt.
  if (c.PlayerIndex < 1) return false;
  const PlayerRecord& p = PlayerAt(c.PlayerIndex);
  // The character must also point back at this connection, so both sides of the link have to
  // agree.
  return p.ConnectionIndex == Index && (p.Admin != 0 || p.SuperAdmin != 0);
}
