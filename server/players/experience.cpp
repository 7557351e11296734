#include "players/experience.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_records.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/store/player_directory.h"
#include "players/vitae.h"
#include "protocol/text_colors.h"
#include "world/view/effect_broadcasts.h"

namespace {

constexpr std::int16_t kLevelUpAnimation = 7;

void Rise_One_Level(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  p.NextLevel = 0;
  p.Level = Add16(p.Level, 1);
  // Only the rankings read the directory's copy; a slot without an entry
  // (a tamed monster) must still get its new price, or every later award
  // would find nothing left to pay and raise it again.
  try {
    DirectoryEntry& entry = PlayerDirectory.at(p.UUID);
    entry.Level = p.Level;
    entry.Stats.at(100) = p.Level;
  } catch (...) {
  }
  p.KillExp = CInt32(RoundHalfEven(p.Level * (p.Level / 5.0 + 1) * 10));
  p.SkillPoints = Add16(p.SkillPoints, 1);
  if (p.TameOwnerIndex != 0) {
    p.TameLevel = Add16(p.TameLevel, 1);
    p.NextLevel = modPlayer_Calc_Level_XP(p.TameLevel, slot);
  } else {
    p.NextLevel = modPlayer_Calc_Level_XP(p.Level, slot);
  }
  Send_Text(p.ConnectionIndex, std::string("You are now level ").append(std::to_string(p.Level)), kTextOrange);
  modPlayer_Send_Stats(slot);
  modMisc_Send_Animation(kLevelUpAnimation, p.Xpos, p.Ypos, p.Zpos, 0);
}

// The guild's cut comes on top of the member's gain, never out of it. A pool
// that has grown to the limit of its field stays there.
void Add_Guild_Share(const PlayerRecord& p, std::int32_t gain) {
  if (p.GuildID == 0 || Settings.GUILDTOWN != 0) return;
  // A number outside the guild table names no guild.
  GuildRecord* found = Guild_Slot(p.GuildID);
  if (found == nullptr) return;
  GuildRecord& g = *found;
  float share = Settings.GUILDXPPERCENT;
  if (g.MemberCount > 5) share = static_cast<float>(share + g.MemberCount / 100.0 / 2.0);
  const double pool = RoundHalfEven(static_cast<double>(share) * gain + g.XpPool);
  g.XpPool = static_cast<std::int32_t>(
      std::clamp<double>(pool, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t modPlayer_Calc_Level_XP(std::int16_t level, std::int16_t slot) {
  try {
    const double l = level;
    return CInt32(RoundHalfEven(std::pow(l, 4) + (std::pow(l, 3) + 20) * 50));
  } catch (...) {
    const std::string description = CurrentErrorDescription();
    std::string name;
    try {
      name = PlayerAt(slot).Name.Trimmed();
    } catch (...) {
    }
    LogErrorLine(std::string("Error_modPlayer_Calc_Level_XP : ").append(description).append(" : ").append(name));
    return 2000000000;
  }
}

void modPlayer_Raise_Exp(std::int16_t slot, std::int32_t experience) {
  try {
    PlayerRecord& p = PlayerAt(slot);
    if (p.ConnectionIndex == NoConnection && p.TameOwnerIndex == 0) return;
    if (p.Admin != 0 || p.Equalized != 0) return;
    if (Settings.LEVELXPLIMIT > 0 && p.Active == 0 && p.Level >= Settings.LEVELXPLIMIT) return;
    const std::int32_t gain = CInt32(RoundHalfEven(static_cast<double>(Settings.XPFACTOR) * experience));
    p.EarnedExp = Add32(p.EarnedExp, gain);
    // The lifetime total only shows; at its limit it simply stops growing.
    try {
      p.TotalExp = Add32(p.TotalExp, gain);
    } catch (...) {
    }
    try {
      PlayerDirectory.at(p.UUID).TotalExp = p.TotalExp;
    } catch (...) {
    }
    modPlayer_Vitae(slot, gain);
    p.NextLevel = Sub32(p.NextLevel, gain);
    if (p.NextLevel <= 0) Rise_One_Level(slot);
    Add_Guild_Share(p, gain);
  } catch (...) {
    std::string name;
    try {
      name = PlayerAt(slot).Name.Trimmed();
    } catch (...) {
    }
    LogErrorLine(std::string("Error: modPlayer_Raise_Exp : ").append(name));
  }
}
