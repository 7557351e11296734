/*
 * Keeps each victim's directory list of up to 20 recent killers, each stamped with
 * kKillMemoryPasses, and grows the MobEffect crowding penalty.
 */
#include "combat/kill_accounting.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"

namespace {
// Upkeep passes a recorded kill stays valid.
constexpr std::int16_t kKillMemoryPasses = 40;
constexpr std::int16_t kMobEffectLimit = 1000;
}  // namespace

void modPlayer_KilledBy(std::int16_t killer, std::int16_t victim) {
  Guard("modPlayer_KilledBy", [&] {
    const PlayerRecord& k = PlayerAt(killer);
    const PlayerRecord& v = PlayerAt(victim);
    // Only characters on both sides are recorded, since a monster slot has no connection.
    if (k.ConnectionIndex == NoConnection || v.ConnectionIndex == NoConnection) return;
    DirectoryEntry& e = PlayerDirectory.at(v.UUID);
    // The renewal pass runs first, so a known killer never gains a second element.
    for (int i = 1; i <= 20; ++i) {
      if (e.KilledBy(i) == k.UUID) {
        e.KilledByData(i) = kKillMemoryPasses;
        return;
      }
    }
    for (int i = 1; i <= 20; ++i) {
      if (e.KilledBy(i) == 0) {
        e.KilledBy(i) = k.UUID;
        e.KilledByData(i) = kKillMemoryPasses;
        return;
      }
    }
  });
}

std::int16_t modPlayer_KilledBy_Check(std::int32_t victimUUID, std::int32_t killerUUID) {
  return Guard("modPlayer_KilledBy_Check", std::int16_t{0}, [&] {
    // 0 marks a free element; it names no killer.
    if (killerUUID == 0) return std::int16_t{0};
    const DirectoryEntry& e = PlayerDirectory.at(victimUUID);
    for (int i = 1; i <= 20; ++i) {
      if (e.KilledBy(i) == killerUUID) return std::int16_t{-1};
    }
    return std::int16_t{0};
  });
}

void modPlayer_Mob_Effect(std::int16_t slot) {
  Guard("modPlayer_Mob_Effect", [&] {
    PlayerRecord& p = PlayerAt(slot);
    if (p.MobEffect >= kMobEffectLimit) {
      p.MobEffect = kMobEffectLimit;
    } else if (p.MobEffect > 0) {
      // Adds half again, rounded half to even: 10 gives 15, and 15 gives nearest(22.5) = 22. A
      // value of 850 reaches 1275 and is cut to 1000 on the next call.
      p.MobEffect = CInt16(RoundHalfEven(p.MobEffect + p.MobEffect / 2.0));
    } else {
      // A penalty of zero or below starts at MOBEFFECT.
      p.MobEffect = Settings.MOBEFFECT;
    }
  });
}
