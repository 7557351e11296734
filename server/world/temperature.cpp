/*
 * Works out the world's temperature for the current hour as the month's base plus the hour's
 * offset plus a daily swing, which is drawn only at hour 1 and reused for the rest of the day. At
 * hour 24 the unfloored sum is also kept as the day's temperature. With seasons off, both values
 * are held at 80. Every call ends by passing the new temperature to every player.
 */
#include "world/temperature.h"

#include <cmath>
#include <cstdlib>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "platform/random.h"
#include "players/body_temperature.h"
#include "world/world_state.h"

namespace {
constexpr std::int16_t kSeasonlessTemp = 80;
}

std::int16_t Month_Base_Temp(std::int16_t month) {
  if (month < 1 || month > 12) return 0;
  // A triangle peaking in July: month 7 gives 90, month 1 gives 30 and month 12 gives 40.
  return static_cast<std::int16_t>(90 - 10 * std::abs(month - 7));
}

std::int16_t Hour_Temp_Offset(std::int16_t hour) {
  if (hour < 0 || hour > 24) return 0;
  // From -12 at hours 0 and 24 up to +12 at noon, in steps of 2 per hour.
  return static_cast<std::int16_t>(12 - 2 * std::abs(hour - 12));
}

// Rolls 38 and 39 give the largest swings, and any roll from 0 to 37 gives none.
std::int16_t Temp_Swing_For(std::int32_t roll) {
  if (roll >= 90) return 10;
  if (roll >= 80) return -10;
  if (roll >= 60) return 5;
  if (roll >= 40) return -5;
  if (roll == 39) return 15;
  if (roll == 38) return -15;
  return 0;
}

void modWorld_Calc_Temp() {
  Guard("modWorld_Calc_Temp", [] {
    if (Settings.NOSEASONS != 0) {
      WorldState.Temp = kSeasonlessTemp;
      WorldState.DayTemp = kSeasonlessTemp;
      modPlayer_Temp_Effect_All();
      return;
    }
    if (WorldState.Hour == 1) {
      // A draw in [0, 1) becomes a whole roll from 0 to 99; for example, 0.395 gives 39.
      const auto roll = static_cast<std::int32_t>(std::floor(static_cast<float>(platform::Rnd()) * 100.0f));
      WorldState.TempSwing = Temp_Swing_For(roll);
    }
    const std::int16_t t =
        Add16(Add16(Month_Base_Temp(WorldState.Month), Hour_Temp_Offset(WorldState.Hour)), WorldState.TempSwing);
    WorldState.Temp = t;
    // The day's temperature keeps a value below freezing; the world's is floored at 0.
    if (WorldState.Hour == 24) WorldState.DayTemp = t;
    if (t < 0) WorldState.Temp = 0;
    modPlayer_Temp_Effect_All();
  });
}
