// Drink: the penalty wears off a point a pass, a heavy drinker may pass out
// and a drunk one hiccups; the intoxication level decays on its own.
#include <string>

#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/skills/skills_send.h"
#include "players/upkeep/upkeep_steps.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/view_window.h"
#include "world/world_state_send.h"

namespace {

constexpr std::int16_t kHiccupAnimation = 30;
constexpr std::int16_t kHiccupStars = 32;
constexpr std::int16_t kEveryoneWhoSees = 0;

void Tell(const PlayerRecord& p, const std::string& text, std::int32_t colour) {
  Send_V_Text(p.ConnectionIndex, text, colour, 0);
}

float Draw() { return static_cast<float>(platform::Rnd()); }

std::int16_t Nearest(double v) { return CInt16(RoundHalfEven(v)); }

void Pass_Out(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  p.PassedOut = Nearest(p.DrunkPenalty * 0.1);
  p.CarryImage = p.Image;
  if (Settings.PASSEDOUTIMAGE > 0) p.Image = Settings.PASSEDOUTIMAGE;
  p.Blind = Less16(p.Blind, -static_cast<std::int32_t>(p.PassedOut));
  modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
  Tell(p, "You have passed out!", 6);
  Tell(p, "You have passed out!", 7);
  modWorld_Send_World_State(slot);
}

// The hiccup for everyone who sees the cell, and stars around the drinker for his eyes alone.
void Hiccup(const PlayerRecord& p) {
  modMisc_Send_Animation(kHiccupAnimation, p.Xpos, p.Ypos, p.Zpos, kEveryoneWhoSees);
  const std::int16_t n = Nearest(Draw() * 5.0f + 5.0f);
  for (int k = 0; k <= n; ++k) {
    const float r1 = Draw();
    const float r2 = Draw();
    modMisc_Send_Animation(kHiccupStars, Nearest(r1 * 7.0f + p.Xpos - 3), Nearest(r2 * 7.0f + p.Ypos - 3), p.Zpos,
                           p.ConnectionIndex);
  }
  Tell(p, "**HICCUP**", 7);
}

}  // namespace

void Upkeep_Intoxication(std::int16_t slot, UpkeepPass&) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.DrunkPenalty <= 0) return;
  p.DrunkPenalty = static_cast<std::int16_t>(p.DrunkPenalty - 1);
  // About every fourth pass the skill list shows the penalty as it wears off.
  if (Draw() > 0.75f) modPlayer_Send_Skills(slot);
  if (p.DrunkPenalty == 0) {
    Tell(p, "You are no longer intoxicated.", 6);
    modPlayer_Send_Skills(slot);
  }
  if (p.DrunkPenalty > 50 && p.PassedOut == 0) {
    if (Draw() * 100.0f + static_cast<float>(p.DrunkPenalty) - 50.0f > 90.0f) Pass_Out(slot);
  }
  if (p.DrunkPenalty > 20) {
    if (Draw() * 50.0f + static_cast<float>(p.DrunkPenalty) - 20.0f > 25.0f) Hiccup(p);
  }
}

void Upkeep_Passed_Out(std::int16_t slot, UpkeepPass& pass) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.PassedOut <= 0) return;
  p.PassedOut = Nearest(static_cast<double>(p.PassedOut) - static_cast<double>(pass.Multi));
  if (p.PassedOut > 0) return;
  p.Image = p.CarryImage;
  p.CarryImage = 0;
  p.PassedOut = 0;
  modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
  Tell(p, "You wake up.", 6);
}

void Upkeep_Drunk_Decay(std::int16_t slot, UpkeepPass&) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.Drunk > 0) p.Drunk = static_cast<std::int16_t>(p.Drunk - 1);
}
