/*
 * Rolls a skill with one draw of width 100 centred on its value, so a value of 65 and a draw of
 * 0.5 give 65. The experience and vitae calls pass their own name to Stub_Trace and change no
 * state.
 */
#include "players/skills/skill_use.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/stub_trace.h"
#include "platform/random.h"
#include "players/skills/skill_values.h"

std::int16_t modPlayer_Skill_Roll(std::int16_t index, std::int16_t skill) {
  return Guard<std::int16_t>("modPlayer_Skill_Roll", 0, [&]() -> std::int16_t {
    const std::int16_t v = modPlayer_Skill_Value(index, skill);
    return CInt16(RoundHalfEven(100.0 * platform::Rnd() + v - 50));
  });
}

void modPlayer_Raise_Skill_Exp(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
  Stub_Trace("modPlayer_Raise_Skill_Exp");
}

void modPlayer_Calc_Vitae(std::int16_t) { Stub_Trace("modPlayer_Calc_Vitae"); }
