/*
 * Handles training, untraining, raise requests and experience for a character's skills. Each entry
 * point checks the skill number against 0..50 and runs inside a handler that logs a line instead
 * of letting an error escape. Experience lowers a skill's remaining Exp; reaching zero raises the
 * skill, prices the next raise with modPlayer_Calc_Needed_XP and tells the player. Half of each
 * gain passes along the skill's mastery chain. Training and untraining change SkillPoints and the
 * skill entry, then call modPlayer_Adjust_Skill and resend the skill list.
 */
#include "players/skills/skill_training.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "players/attributes.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"
#include "players/skills/skills_send.h"
#include "players/vitae.h"
#include "protocol/text_colors.h"

namespace {

// Skill numbers come from the client as a byte: anything beyond the table is
// refused before it touches a record.
void Check_Skill_Number(std::int16_t skill) {
  if (skill < 0 || skill > 50) RaiseError(ErrorKind::SubscriptOutOfRange);
}

void Tell(const PlayerRecord& p, const std::string& text) { Send_Text(p.ConnectionIndex, text, kTextOrange); }

// A mastery chain passes through each skill at most once (skill.ini is
// refused otherwise); this bounds it should the table ever hold a loop.
constexpr int kMasteryDepthLimit = 51;

// This is one step of the experience chain. It applies xp to one skill, then calls itself for that
// skill's mastery with half the scaled gain and depth plus one.
void Raise_Skill_Exp(std::int16_t index, std::int16_t skill, std::int16_t xp, std::int16_t skipVitae, int depth) {
  std::int16_t gain = 0;
  std::int16_t mastery = 0;
  try {
    // Past the limit the step raises, its own handler logs the error, and the chain ends there.
    if (depth > kMasteryDepthLimit) RaiseError(ErrorKind::Other, "mastery chain too long");
    Check_Skill_Number(skill);
    PlayerRecord& p = PlayerAt(index);
    // A record without a connection earns skill experience only if it is tamed or NPCLEVEL or
    // SIMRULES is nonzero.
    const bool monster = p.ConnectionIndex == NoConnection;
    if (monster && p.TameOwnerIndex == 0 && Settings.NPCLEVEL == 0 && Settings.SIMRULES == 0) return;
    if (p.Admin != 0 || p.Equalized != 0) return;
    // With a level cap set, a record whose Active is 0 stops earning once its level reaches the
    // cap.
    if (Settings.LEVELXPLIMIT > 0 && p.Active == 0 && p.Level >= Settings.LEVELXPLIMIT) return;
    SkillEntry& e = p.Skill[skill];
    if (e.Trained == 0) return;
    const SkillDef& def = SkillDefs[skill];
    // xp passes through float, is scaled, and is then rounded half to even: xp 5 at XPFACTOR 1.5
    // gives 7.5, which rounds to 8. CInt16 raises if the result leaves 16 bits.
    gain = CInt16(RoundHalfEven(static_cast<double>(static_cast<float>(xp)) * static_cast<double>(Settings.XPFACTOR)));
    // Exp holds what is still needed for the next raise, so the gain is taken off it: 5 needed and
    // 8 gained gives -3.
    e.Exp = Sub32(e.Exp, gain);
    // Mastery steps always pass 0 here, so their gains always reach vitae.
    if (skipVitae == 0) modPlayer_Vitae(index, gain);
    if (e.Exp <= 0) {
      // The new price replaces what is left: experience beyond it is lost.
      e.Raised = Add16(e.Raised, 1);
      e.SkillData = Add16(e.SkillData, 1);
      e.Exp = modPlayer_Calc_Needed_XP(e.SkillData, e.Spec);
      Tell(p, std::string("Your ")
                  .append(TrimBlanks(def.Name))
                  .append(" is now ")
                  .append(std::to_string(modPlayer_Skill_Value(index, skill)))
                  .append(" . ")
                  .append(std::to_string(e.Exp))
                  .append(" XP till next raise."));
      // A skill with a level requirement resends the whole list; any other skill resends only
      // itself.
      if (def.LevelReq <= 0) {
        modPlayer_Send_Skill(index, skill);
      } else {
        modPlayer_Send_Skills(index);
      }
    }
    // This is read inside the handler but followed after it. An early return above leaves the
    // chain unvisited, and an error in a mastery step is logged by that step without undoing this
    // one.
    mastery = def.Mastery;
  } catch (...) {
    LogErrorLine("Error: modPlayer_Raise_Skill_Exp");
    return;
  }
  if (mastery != 0) {
    // Half the gain is rounded half to even: 7 gives 4 and 5 gives 2. The mastery step multiplies
    // its xp by XPFACTOR again, and a gain of 1 still recurses, with 0.
    Raise_Skill_Exp(index, mastery, CInt16(RoundHalfEven(gain * 0.5)), 0, depth + 1);
  }
}

}  // namespace

void modPlayer_Train_Skill(std::int16_t index, std::int16_t skill) {
  try {
    Check_Skill_Number(skill);
    PlayerRecord& p = PlayerAt(index);
    SkillEntry& e = p.Skill[skill];
    const SkillDef& def = SkillDefs[skill];
    // The checks run in this order: trained, level, special feature, exclusions, name, then cost.
    // The first one that fails is the only one reported.
    if (e.Trained != 0) return Tell(p, "That skill is already trained");
    if (p.Level < def.LevelReq) {
      return Tell(p, std::string("You need to be at least level ")
                         .append(std::to_string(def.LevelReq))
                         .append(" to train that skill."));
    }
    if (Settings.SPECIALFEATURES == 0 && def.SpecialFeature != 0) {
      return Tell(p, "Sorry, this skill is disabled for this server.");
    }
    // Each nonzero entry among the ten ExcludeSkill slots names a skill that blocks this one once
    // it is trained; the first such skill found is named in the refusal.
    for (int i = 0; i <= 9; ++i) {
      const std::int16_t other = def.ExcludeSkill[i];
      if (other != 0 && p.Skill.at(other).Trained != 0) {
        return Tell(p, std::string("You can not train that skill. It conflicts with a skill you already have trained: ")
                           .append(TrimBlanks(SkillDefs.at(other).Name)));
      }
    }
    const std::string name = TrimBlanks(def.Name);
    // A skill whose name is empty or only blanks is refused here, after the exclusion checks.
    if (name.empty()) return Tell(p, "That skill does not exist");
    if (def.FreeSkill == 0) {
      // The full cost must be available: a cost of 5 with 4 points is refused and nothing changes.
      if (p.SkillPoints < def.SkillPoints) return Tell(p, "You need more skill points");
      p.SkillPoints = Sub16(p.SkillPoints, def.SkillPoints);
    }
    e.Trained = -1;
    // The first raise is priced from SkillData 0 and Spec 0.
    e.Exp = modPlayer_Calc_Needed_XP(0, 0);
    modPlayer_Adjust_Skill(index);
    modPlayer_Send_Skills(index);
    Tell(PlayerAt(index), std::string("You have trained ").append(UCaseAscii(name)));
  } catch (...) {
    LogErrorLine(std::string("Error_modPlayer_Train_Skill : ").append(CurrentErrorDescription()));
  }
}

void modPlayer_UnTrain_Skill(std::int16_t index, std::int16_t skill) {
  try {
    Check_Skill_Number(skill);
    PlayerRecord& p = PlayerAt(index);
    SkillEntry& e = p.Skill[skill];
    const SkillDef& def = SkillDefs[skill];
    // Specialised skills, untrained skills, and skills that are free or cost nothing are all
    // refused before anything changes.
    if (e.Spec != 0) return Tell(p, "You can NOT untrain specialized skills");
    if (e.Trained == 0) return Tell(p, "That skill is not trained");
    if (def.SkillPoints <= 0 || def.FreeSkill != 0) {
      return Tell(p, "That skill costs zero and therefore cannot be untrained");
    }
    // The refund is worked out first: one that would not fit leaves the skill trained.
    const std::int16_t refund = Sub16(def.SkillPoints, 1);
    // A cost of 5 refunds 4, one point less than training took.
    const std::int16_t points = Add16(p.SkillPoints, refund);
    // Spec needs no reset, because the check above has already required it to be 0.
    e.Trained = 0;
    e.Base = 0;
    e.Raised = 0;
    e.Exp = 0;
    e.SkillData = 0;
    p.SkillPoints = points;
    modPlayer_Adjust_Skill(index);
    modPlayer_Send_Skills(index);
    Tell(PlayerAt(index), std::string("You have Un-Trained ")
                              .append(TrimBlanks(def.Name))
                              .append(" and have regained ")
                              .append(std::to_string(refund))
                              .append(" skill points"));
  } catch (...) {
    LogErrorLine(std::string("Error_modPlayer_UnTrain_Skill : ").append(CurrentErrorDescription()));
  }
}

void modPlayer_Raise_Skill(std::int16_t index, std::int16_t skill) {
  GuardWith(FixedLine("Error: modPlayer_Raise_Skill"), [&] {
    Check_Skill_Number(skill);
    const PlayerRecord& p = PlayerAt(index);
    // A character with Life below 1 gets no reply at all.
    if (p.Life < 1) return;
    const SkillEntry& e = p.Skill[skill];
    if (e.Trained == 0) return Tell(p, "That skill must be trained.");
    // Skills rise through experience only; this call just reports the Exp still needed.
    Tell(p, std::string("You need ")
                .append(std::to_string(e.Exp))
                .append(" XP to raise ")
                .append(TrimBlanks(SkillDefs[skill].Name))
                .append(". (No direct raising allowed)"));
  });
}

void modPlayer_Raise_Skill_Exp(std::int16_t index, std::int16_t skill, std::int16_t xp, std::int16_t skipVitae) {
  // The chain starts at depth 1, and each mastery step adds one, up to kMasteryDepthLimit.
  Raise_Skill_Exp(index, skill, xp, skipVitae, 1);
}
