/*
 * Computes effective attributes and the burden limit, and sends them. modPlayer_Attrib_Value adds
 * the bonuses and subtracts the penalty for each attribute. Burden_Limit multiplies effective
 * STRENGTH by 40 and feeds both the stored MaxBurden in modPlayer_Burden_Msg and the packet field
 * in modPlayer_Send_Stats2. modPlayer_Send_Attrib sends the five values.
 */
#include "players/effective_values.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/messages/skill_messages.h"
#include "protocol/messages/stats_messages.h"

namespace {

// Each step checks its 16-bit range, so an overflow raises out of here and the guard in
// modPlayer_Attrib_Value returns 0. Strength 12 with bonus 5 and penalty 2 is 15; a penalty above
// the sum gives 0.
std::int16_t Effective(std::int16_t base, std::int16_t bonus, std::int16_t magicBonus, std::int16_t magicPenalty) {
  const std::int16_t v = Sub16(Add16(Add16(base, bonus), magicBonus), magicPenalty);
  return v < 0 ? 0 : v;
}

// Computed in 32 bits, so even 32767 x 40 fits; an effective 16 gives 640.
std::int32_t Burden_Limit(std::int16_t Index) { return static_cast<std::int32_t>(modPlayer_Attrib_Value(Index, AttribStrength)) * 40; }

// The stats line carries 16-bit fields: a weight or a limit beyond them is
// shown at the nearest end rather than dropping the whole line.
std::int64_t Field16(std::int64_t v) { return std::clamp<std::int64_t>(v, -32768, 32767); }

}  // namespace

std::int16_t modPlayer_Attrib_Value(std::int16_t Index, std::int16_t attrib) {
  return Guard<std::int16_t>("modPlayer_Attrib_Value", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = PlayerAt(Index);
    switch (attrib) {
      case AttribStrength:
        return Effective(p.Strength, p.StrengthBonus, p.StrengthMagicBonus, p.StrengthMagicPenalty);
      case AttribDexterity:
        return Effective(p.Dexterity, p.DexterityBonus, p.DexterityMagicBonus, p.DexterityMagicPenalty);
      case AttribQuickness:
        return Effective(p.Quickness, p.QuicknessBonus, p.QuicknessMagicBonus, p.QuicknessMagicPenalty);
      case AttribIntelligence:
        return Effective(p.Intelligence, p.IntelligenceBonus, p.IntelligenceMagicBonus, p.IntelligenceMagicPenalty);
      case AttribWisdom:
        return Effective(p.Wisdom, p.WisdomBonus, p.WisdomMagicBonus, p.WisdomMagicPenalty);
      default:
        return 0;
    }
  });
}

void modPlayer_Burden_Msg(std::int16_t Index) {
  Guard("modPlayer_Burden_Msg", [&] {
    PlayerRecord& p = PlayerAt(Index);
    // MaxBurden is refreshed before the comparison, and one of the two texts goes out on every
    // call, even to a character who was never over.
    p.MaxBurden = Burden_Limit(Index);
    if (p.Burden > p.MaxBurden) {
      Send_V_Text(p.ConnectionIndex, "WARNING! You are OVER BURDENED. Reducing skills.", 7, 0);
    } else {
      Send_V_Text(p.ConnectionIndex, "You are no longer overburdened.", 8, 0);
    }
  });
}

void modPlayer_Send_Stats2(std::int16_t Index) {
  // Each step stands alone: one that fails is skipped and the rest still run.
  auto step = [](auto&& body) {
    try {
      body();
    } catch (...) {
    }
  };
  const PlayerRecord* p = nullptr;
  step([&] { p = &PlayerAt(Index); });
  // If the slot lookup throws, p stays null and nothing is sent.
  if (p == nullptr || p->Admin != 0) return;
  clsPktPlayerStats2 pkt;
  step([&] { pkt.Burden(Field16(p->Burden)); });
  // The limit is recomputed here rather than read from MaxBurden, so the field follows the current
  // STRENGTH.
  step([&] { pkt.MaxBurden(Field16(Burden_Limit(Index))); });
  step([&] { pkt.Food(p->Food); });
  step([&] { pkt.MaxFood(Settings.MAXPLAYERFOOD); });
  step([&] { pkt.Water(p->Water); });
  step([&] { pkt.MaxWater(Settings.MAXPLAYERWATER); });
  // The packet goes out even when an earlier field step failed, without that field's value having
  // been set.
  step([&] { Send_Data(p->ConnectionIndex, pkt.Outgoing(), -1, -1); });
}

void modPlayer_Send_Attrib(std::int16_t Index) {
  GuardWith(FixedLine("Error_modPlayer_Send_Attrib"), [&] {
    const PlayerRecord& p = PlayerAt(Index);
    // A slot with no connection, such as a monster's, gets nothing.
    if (p.ConnectionIndex == NoConnection) return;
    clsPktAttrib pkt;
    pkt.Strength(modPlayer_Attrib_Value(Index, AttribStrength));
    pkt.Dexterity(modPlayer_Attrib_Value(Index, AttribDexterity));
    pkt.Quickness(modPlayer_Attrib_Value(Index, AttribQuickness));
    pkt.Intelligence(modPlayer_Attrib_Value(Index, AttribIntelligence));
    pkt.Wisdom(modPlayer_Attrib_Value(Index, AttribWisdom));
    Send_Data(p.ConnectionIndex, pkt.Outgoing(), -1, -1);
  });
}
