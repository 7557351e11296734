/*
 * Recovers vitae step by step. Experience is counted off the price held in VitaeExp, and each paid
 * step adds 0.011 and is priced again from the level until vitae reaches 1.
 */
#include "players/vitae.h"

#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skills_send.h"
#include "protocol/text_colors.h"

void modPlayer_Vitae(std::int16_t index, std::int32_t xp) {
  GuardWith(FixedLine("Error: modPlayer_Vitae"), [&] {
    PlayerRecord& p = PlayerAt(index);
    // Below 1 no step is under way, so the experience is ignored.
    if (p.VitaeExp < 1) return;
    p.VitaeExp = Sub32(p.VitaeExp, xp);
    if (p.VitaeExp > 0) return;
    // What is earned beyond the step's price does not count towards the next.
    p.Vitae = CSingle(static_cast<double>(p.Vitae) + 0.011);
    // VitaeExp is now zero or negative here, so Calc_Vitae prices the next step in full.
    if (p.Vitae < 1.0f) {
      modPlayer_Calc_Vitae(index);
      Send_Text(p.ConnectionIndex,
                std::string("Your VITAE has been increased, ")
                    .append(std::to_string(p.VitaeExp))
                    .append(" XP till next increase"),
                kTextOrange);
    } else {
      // The sum can pass 1 (0.995 + 0.011 does), so vitae is fixed at exactly 1.
      p.VitaeExp = 0;
      p.Vitae = 1.0f;
      Send_Text(p.ConnectionIndex, "Your VITAE is normal", kTextOrange);
    }
    modPlayer_Send_Skills(index);
    modPlayer_Send_Stats(index);
  });
}

void modPlayer_Calc_Vitae(std::int16_t index) {
  Guard("modPlayer_Calc_Vitae", [&] {
    PlayerRecord& p = PlayerAt(index);
    if (p.VitaeExp > 0) return;
    // Level 5 costs 500 and level 6 costs 2400. Level 0 costs 0, which leaves VitaeExp at 0, so
    // the next modPlayer_Vitae call returns at once.
    if (p.Level >= 0 && p.Level <= 5) {
      p.VitaeExp = p.Level * 100;
    } else if (p.Level >= 6 && p.Level <= 10) {
      p.VitaeExp = p.Level * 400;
    } else {
      p.VitaeExp =
          CInt32(RoundHalfEven(std::pow(static_cast<double>(p.Level), static_cast<double>(Settings.VITAEFACTOR))));
    }
  });
}
