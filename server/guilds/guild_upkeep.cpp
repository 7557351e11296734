// What the calendar does to guilds: the daily No War countdown, the monthly
// upkeep that charges the bank and disbands a guild deep in debt, and the
// daily share-out of the experience pool.
#include "guilds/guild_upkeep.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_command_support.h"
#include "guilds/guild_records.h"
#include "guilds/land_parcels.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "protocol/text_colors.h"

namespace {

constexpr std::int32_t kDisbandBelow = -30000;
constexpr std::int32_t kTownChargePerParcel = 100;

void Tell(std::int16_t slot, const std::string& text) {
  Send_V_Text(PlayerAt(slot).ConnectionIndex, text, kTextPink, 0);
}

// The owner and every listed member.
std::int16_t Recount(const GuildRecord& g) {
  int count = 1;
  for (const std::int32_t uuid : g.Members) {
    if (uuid != 0) ++count;
  }
  return static_cast<std::int16_t>(count);
}

// Runs one guild's part of a pass: an error on one guild is logged under the
// pass's name and the pass goes on with the next guild.
template <class F>
void Each_Guild(const char* pass, F&& body) {
  for (int id = 1; id <= guild.Upper(); ++id) {
    Guard(pass, [&] {
      GuildRecord& g = guild.at(id);
      if (Guild_Live(g)) body(id, g);
    });
  }
}

void Upkeep(std::int32_t id, GuildRecord& g) {
  if (g.HomeParcelX > 0) Land_Owner_Map.at(g.HomeParcelX, g.HomeParcelY).OwnerUUID = g.OwnerUUID;
  g.MemberCount = Recount(g);
  if (Settings.GUILDTOWN != 0) g.TownCharge = Mul32(g.LandCount, kTownChargePerParcel);
  // The debt test comes before this month's charges.
  if (g.Bank < kDisbandBelow) {
    modGuild_Destroy_DoIt(id);
    return;
  }
  const std::int32_t fee = Mul32(g.MemberCount, Settings.GUILDMAINTAINCOST);
  std::int32_t bank = Sub32(g.Bank, fee);
  if (g.TownCharge > 0) bank = Sub32(bank, g.TownCharge);
  g.Bank = bank;
  const std::int16_t owner = Guild_Online_Slot(g.OwnerUUID);
  if (owner == 0) return;
  Tell(owner, "A guild maintain fee of " + std::to_string(fee) + " has been deducted from your guilds bank. " +
                  std::to_string(Settings.GUILDMAINTAINCOST) + " gold per member");
  if (g.TownCharge > 0) {
    Tell(owner, "A guild town charge of " + std::to_string(g.TownCharge) + " has been deducted from your guilds bank. ");
  }
  if (g.Bank < 0) {
    Tell(owner, "WARNING! Your guild bank is less than 0. If it reaches -30,000, then your guild becomes disbanded.");
  }
}

void Pay(std::int16_t slot, std::int32_t& owed) {
  const std::int32_t xp = owed;
  modPlayer_Raise_Exp(slot, xp);
  modPlayer_Send_Stats(slot);
  Tell(slot, "You have received " + std::to_string(xp) + " XP from your guild");
  owed = 0;
}

void Share_Out(std::int32_t id, GuildRecord& g) {
  if (g.Bank < 1) return;
  g.MemberCount = Recount(g);
  if (g.XpPool < 1) return;
  std::int32_t weight = kGuildOwnerRank;
  for (int s = 0; s <= 500; ++s) {
    if (g.Members[s] != 0) weight = Add32(weight, g.MemberRanks[s]);
  }
  const double pool = g.XpPool;
  // The sum is rounded, not the new share alone: halves then fall as they do
  // for the members below.
  g.OwnerXpShare = CInt32(static_cast<double>(kGuildOwnerRank) / weight * pool + g.OwnerXpShare);
  for (int s = 0; s <= 500; ++s) {
    if (g.Members[s] == 0) continue;
    g.MemberXpShare[s] = CInt32(g.MemberXpShare[s] + pool * (static_cast<double>(g.MemberRanks[s]) / weight));
  }
  for (int p = Player.Lower(); p <= Player.Upper(); ++p) {
    const PlayerRecord& member = Player.at(p);
    if (member.InUse == 0 || member.GuildID != id) continue;
    if (member.ConnectionIndex <= 0 || member.ConnectionIndex == NoConnection) continue;
    const std::int16_t slot = static_cast<std::int16_t>(p);
    if (member.UUID == g.OwnerUUID && g.OwnerXpShare > 0) {
      Pay(slot, g.OwnerXpShare);
      continue;
    }
    for (int s = 0; s <= 500; ++s) {
      if (g.Members[s] != member.UUID || g.MemberXpShare[s] < 1) continue;
      Pay(slot, g.MemberXpShare[s]);
      break;
    }
  }
  // What the pay-outs just added to the pool is dropped with it.
  g.XpPool = 0;
}

}  // namespace

void modGuild_Process_X() {
  Each_Guild("modGuild_Process_X", [](std::int32_t, GuildRecord& g) {
    if (g.NoWarLock > 0) --g.NoWarLock;
  });
}

void modGuild_Process() {
  // Every tenth guild is where the pass once yielded to waiting events; here
  // no game code runs inside the pass, and each guild is read when reached.
  Each_Guild("modGuild_Process", Upkeep);
}

void modGuild_Process_XP() {
  if (Settings.GUILDTOWN != 0) return;
  Each_Guild("modGuild_Process_XP", Share_Out);
}
