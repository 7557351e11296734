/*
 * Holds the steps each spell effect on a character uses: the rolled amount, the texts to caster
 * and target, the animation, the experience earned, the booking of a kill and the follow-up after
 * a blow. Arithmetic goes through checked 16- and 32-bit helpers with half-to-even rounding.
 * Effect_After_Blow queues a timed event rather than acting at once.
 */
#include "magic/effect_common.h"

#include "base/numbers.h"
#include "commands/global_message.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "items/map/blood.h"
#include "magic/magic_defs.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "world/view/effect_broadcasts.h"

namespace {

// Due on the seconds clock at once: the next pass of the queue runs it.
constexpr double kResurrectAtOnce = 0.1;

// A record with no connection counts as a monster: it is sent no death texts, and its kills add no
// PK death.
bool Is_Monster(const PlayerRecord& p) { return p.ConnectionIndex == NoConnection; }

}  // namespace

// The offset is Rnd x 2·variance - variance. With base 10, variance 3, power 1.5 and a draw of
// 0.25, the offset is 1.5 - 3 = -1.5, which rounds to -2; then 8 x 1.5 = 12.
std::int16_t Effect_Rolled_Amount(std::int16_t base, std::int16_t variance, float power) {
  const std::int16_t width = Mul16(2, variance);
  const std::int16_t spread = CInt16(RoundHalfEven(platform::Rnd() * width - variance));
  const std::int16_t sum = Add16(base, spread);
  return CInt16(RoundHalfEven(static_cast<float>(sum) * power));
}

void Effect_Tell(std::int16_t caster, std::int16_t target, std::int16_t spell, std::int32_t number,
                 const std::string& suffix, const EffectColours& colours) {
  const std::string name = SpellDefs.at(spell).Name.Trimmed();
  const std::string tail = " for " + std::to_string(number) + suffix;
  const PlayerRecord& me = PlayerAt(caster);
  // Casting on oneself sends one text in the self colour; otherwise caster and target each get
  // their own wording.
  if (caster == target) {
    Send_Text(me.ConnectionIndex, "You cast " + name + " on yourself" + tail, colours.self);
    return;
  }
  const PlayerRecord& them = PlayerAt(target);
  Send_Text(me.ConnectionIndex, "You cast " + name + " on " + them.Name.Trimmed() + tail, colours.caster);
  Send_Text(them.ConnectionIndex, me.Name.Trimmed() + " cast " + name + " on you" + tail, colours.target);
}

void Effect_Animate(std::int16_t spell, std::int16_t target) {
  const PlayerRecord& t = PlayerAt(target);
  modMisc_Send_Animation(SpellDefs.at(spell).Animation.at(0), t.Xpos, t.Ypos, t.Zpos, 0);
}

std::int32_t Effect_Experience(std::int16_t caster, std::int16_t target, std::int16_t amount) {
  // Nothing is earned for a zero or negative amount; 7 points earn 35 on oneself and 70 on
  // another.
  if (amount <= 0) return 0;
  const std::int16_t earned = Mul16(amount, 5);
  return caster == target ? earned : Mul32(earned, 2);
}

void Effect_Book_Death(std::int16_t caster, std::int16_t target) {
  const PlayerRecord& c = PlayerAt(caster);
  PlayerRecord& t = PlayerAt(target);
  if (!Is_Monster(t)) {
    const std::string killer = c.Name.Trimmed();
    Send_Text(t.ConnectionIndex, "You are killed by " + killer + ". (To resurrect, EXIT world then re-ENTER)", 3);
    modMisc_Send_Global_Message(killer + " killed " + t.Name.Trimmed() + ".", 6);
  }
  // The death itself was counted in Deaths when the life ran out; a monster's kill adds nothing more, a
  // character's kill is also a PK death.
  if (!Is_Monster(c)) t.PKDeaths = Add32(t.PKDeaths, 1);
}

void Effect_After_Blow(std::int16_t caster, std::int16_t target, std::int16_t damage, bool killed) {
  const PlayerRecord& t = PlayerAt(target);
  modItem_Drop_Blood(damage, t.Xpos, t.Ypos, t.Zpos, target);
  modPlayer_Raise_Skill_Exp(target, SkillMagicDefense, PlayerAt(caster).Level, 0);
  const PlayerRecord& after = PlayerAt(target);
  // A kill queues Resurrect at the fixed time 0.1, while a survivor's scream is due 0.2 seconds
  // after the current time.
  if (killed) {
    modEvent_Add_Event(Resurrect, kResurrectAtOnce, after.ConnectionIndex, target, 0, 0, 0, 0);
  } else {
    modEvent_Add_Event(Death_Scream, GetTime() + 0.2, after.ConnectionIndex, target, 0, 0, 0, 0);
  }
}
