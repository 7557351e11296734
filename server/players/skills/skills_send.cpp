/*
 * Sends skill entries to a character's connection as clsPktSkill messages. Send_One fills one
 * message from the skill's definition and entry. modPlayer_Send_Skills walks the trained skills in
 * ascending order, while modPlayer_Send_Skill sends a single skill. Both stop at a slot without a
 * connection and log any exception.
 */
#include "players/skills/skills_send.h"

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"
#include "protocol/messages/skill_messages.h"

namespace {

void Send_One(std::int16_t slot, std::int16_t skill, bool first) {
  PlayerRecord& p = PlayerAt(slot);
  const SkillDef& def = SkillDefs.at(skill);
  clsPktSkill pkt;
  pkt.Name(def.Name);
  pkt.SkillID(skill);
  pkt.Value(modPlayer_Skill_Value(slot, skill));  // refreshes Status before it is read
  // -1 asks the client to clear its list and is set only on the first entry of a full list.
  pkt.ClearList(first ? -1 : 0);
  pkt.Strength(def.Strength);
  pkt.Dexterity(def.Dexterity);
  pkt.Quickness(def.Quickness);
  pkt.Intel(def.Intel);
  pkt.Wisdom(def.Wisdom);
  pkt.Divisor(def.Divisor);
  const SkillEntry& e = p.Skill.at(skill);
  pkt.Status(e.Status);
  // Spec goes out as 1 or 0, whatever nonzero value the entry holds.
  pkt.Spec(e.Spec != 0 ? 1 : 0);
  Send_Data(p.ConnectionIndex, pkt.Outgoing(), -1, -1);
}

}  // namespace

void modPlayer_Send_Skills(std::int16_t slot) {
  try {
    const PlayerRecord& p = PlayerAt(slot);
    if (p.ConnectionIndex == NoConnection) return;
    bool first = true;
    for (std::int16_t n = 0; n <= 50; ++n) {
      if (p.Skill[n].Trained == 0) continue;
      // An exception here ends the loop: earlier entries stay sent and later ones are not sent.
      Send_One(slot, n, first);
      first = false;
    }
  } catch (...) {
    LogErrorLine("Error_modPlayer_Send_Skills");
  }
}

void modPlayer_Send_Skill(std::int16_t slot, std::int16_t skill) {
  try {
    if (PlayerAt(slot).ConnectionIndex == NoConnection) return;
    // There is no Trained check, so an untrained skill goes out with the value 10.
    Send_One(slot, skill, false);
  } catch (...) {
    LogErrorLine("Error_modPlayer_Send_Skill");
  }
}
