// modPlayer_Raise_Exp is a stand-in until experience and levels are built: it
// only adds to the totals, without scaling, levels or shares.
#include "players/experience.h"

#include <cmath>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/stub_trace.h"
#include "players/player_record.h"

std::int32_t modPlayer_Calc_Level_XP(std::int16_t level, std::int16_t slot) {
  try {
    const double l = level;
    return CInt32(RoundHalfEven(std::pow(l, 4) + (std::pow(l, 3) + 20) * 50));
  } catch (...) {
    std::string name;
    try {
      name = RTrimBlanks(PlayerAt(slot).Name.Raw());
    } catch (...) {
    }
    LogErrorLine("Error_modPlayer_Calc_Level_XP : " + CurrentErrorDescription() + " : " + name);
    return 2000000000;
  }
}

void modPlayer_Raise_Exp(std::int16_t slot, std::int32_t experience) {
  Stub_Trace("modPlayer_Raise_Exp");
  Guard("modPlayer_Raise_Exp", [&] {
    PlayerRecord& p = PlayerAt(slot);
    p.TotalExp = Add32(p.TotalExp, experience);
    p.EarnedExp = Add32(p.EarnedExp, experience);
  });
}
