/*
 * Answers one look request from a connection at a Player slot. modPlayer_Look applies the
 * throttle, then checks the target's slot, level, distance and stealth, and sets the looker's
 * ASSESS roll against the target's DECEPTION roll. A sure look counts as won: either side is an
 * administrator, or the target is the looker's own tame. One clsPktPlayerInfo2 is then built in a
 * fixed order: Fill_Values only for a won look, Fill_Appearance always, and Monster_Extras for a
 * target with no connection. It is sent once, at the end. A contested look at someone other than
 * oneself gives skill experience to both sides.
 */
#include "players/look.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "combat/attack_values.h"
#include "core/connections/client_record.h"
#include "core/misc/misc_geometry.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/guild_records.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/npc_trade_requests.h"
#include "npcs/races.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "players/store/player_directory.h"
#include "protocol/messages/stats_messages.h"
#include "protocol/text_colors.h"
#include "world/view/effect_broadcasts.h"

namespace {

// Inclusive: a target exactly 20 away is answered, and one 21 away gets the too-far text.
constexpr std::int16_t kMaxLookDistance = 20;
constexpr std::int32_t kTraderType = 3;

// True when the target is the looker's own tame. A tame whose owner record is
// gone belongs to nobody.
bool Owns_Tame(const PlayerRecord& looker, const PlayerRecord& target) {
  const std::int32_t owner = target.TameOwnerIndex;
  // Index 0 means no owner, and the bounds check keeps a stale index from reading past TameOwners.
  if (owner < 1 || owner > TameOwners.Upper()) return false;
  return TameOwners(owner).OwnerUUID == looker.UUID;
}

// Half a level, rounded half to even: level 9 gives 4.5, which rounds to 4, and level 11 gives
// 5.5, which rounds to 6. The side that lost the contest gains this much.
std::int16_t Half_Level(const PlayerRecord& p) { return CInt16(RoundHalfEven(p.Level / 2.0)); }

// A stale owner record or UUID names nobody rather than spoiling the look.
std::string Owner_Name(const PlayerRecord& target) {
  std::int32_t uuid = target.FormerOwnerUUID;
  // Any nonzero tame index wins over FormerOwnerUUID. An out-of-range index gives uuid 0, and so a
  // blank owner rather than the former owner's name.
  if (target.TameOwnerIndex != 0) {
    const std::int32_t owner = target.TameOwnerIndex;
    uuid = owner >= 1 && owner <= TameOwners.Upper() ? TameOwners(owner).OwnerUUID : 0;
  }
  if (uuid < 1 || uuid > PlayerDirectory.Upper()) return std::string(20, ' ');
  return PlayerDirectory(uuid).Name.Raw();
}

void Fill_Values(clsPktPlayerInfo2& m, std::int16_t target) {
  const PlayerRecord& t = PlayerAt(target);
  m.Level(t.Level);
  m.Life(t.Life);
  m.Stamina(t.Stamina);
  m.Mana(t.Mana);
  // MagicAttack shows the best of the four magic skills. For example, BLACK 40, WHITE 0, BLUE 60
  // and RED 50 give 60.
  std::int16_t magic = modPlayer_Skill_Value(target, SkillBlackMagic);
  for (std::int16_t skill : {SkillWhiteMagic, SkillBlueMagic, SkillRedMagic}) {
    const std::int16_t v = modPlayer_Skill_Value(target, skill);
    if (v > magic) magic = v;
  }
  m.MagicAttack(magic);
  m.MagicDefense(modPlayer_Skill_Value(target, SkillMagicDefense));
  // A skill id of 0 leaves that defense undefined. Both ids must be set for the separate values to
  // show; otherwise both defenses read EVASION.
  if (SkillMissleDefense != 0 && SkillMeleeDefense != 0) {
    m.MissleDefense(modPlayer_Skill_Value(target, SkillMissleDefense));
    m.MeleeDefense(modPlayer_Skill_Value(target, SkillMeleeDefense));
  } else {
    const std::int16_t evasion = modPlayer_Skill_Value(target, SkillEvasion);
    m.MissleDefense(evasion);
    m.MeleeDefense(evasion);
  }
  m.MeleeAttack(modPlayer_Melee_Attack_Value(target));
  m.MissleAttack(modPlayer_Missle_Attack_Value(target));
}

// What every look shows, whatever the contest gave.
void Fill_Appearance(clsPktPlayerInfo2& m, const PlayerRecord& t) {
  m.Name(t.Name.Raw());
  m.Image(t.Image);
  m.WeaponID(t.Weapon.ItemID);
  m.SheildID(t.Shield.ItemID);
  m.ArmorID(t.ChestArmor.ItemID);
  m.HeadID(t.HeadArmor.ItemID);
  m.LegID(t.LegArmor.ItemID);
  m.Owner(Owner_Name(t));
  // The order decides which flag wins. A target with no connection shows 2 even when it is outlaw
  // or PK. Otherwise outlaw (3) beats PK (1), and with none of these, flgPk is left as the message
  // was built.
  if (t.ConnectionIndex == NoConnection) {
    m.flgPk(2);
  } else if (t.Outlaw > 0) {
    m.flgPk(3);
  } else if (t.PK != 0) {
    m.flgPk(1);
  }
  if (const GuildRecord* g = Guild_Slot(t.GuildID)) m.Guild(g->Name.Raw());
}

// A monster's greeting, trade and (for administrators) race figures. The
// trade opens before the answer goes out, as the client expects.
void Monster_Extras(std::int16_t index, std::int16_t lookerSlot, std::int16_t target, clsPktPlayerInfo2& m) {
  const PlayerRecord& t = PlayerAt(target);
  const MonsterRecord& monster = Monsters(t.MonsterIndex);
  const MonsterDef& def = MonsterDefs(monster.MonsterNo);
  // Level is set even when Fill_Values did not run, so a monster's level shows on a failed look.
  m.Level(t.Level);
  if (!def.TalkGreeting.empty()) Send_V_Text(index, def.TalkGreeting, kTextTan, 0);
  if (def.GreetingAnimation != 0) {
    const PlayerRecord& looker = PlayerAt(lookerSlot);
    // The animation plays at the looker's position, not at the monster's.
    modMisc_Send_Animation(def.GreetingAnimation, looker.Xpos, looker.Ypos, looker.Zpos, index);
  }
  if (def.Type == kTraderType) modMonster_Start_Trade(lookerSlot, target);
  if (PlayerAt(lookerSlot).Admin != 0 && monster.RaceMonster != 0) modMonster_Race_Stats_DoIt(index, target);
}

}  // namespace

void modPlayer_Look(std::int16_t index, std::int16_t target) {
  Guard("modPlayer_Look", [&] {
    const std::int16_t lookerSlot = ClientAt(index).PlayerIndex;
    PlayerRecord& looker = PlayerAt(lookerSlot);
    const double now = GetTime();
    // A throttled look returns before the stamp below, so early retries do not push the next
    // allowed time further out. Administrators pass, but they are still stamped.
    if (now < looker.LastLookTime && looker.Admin == 0) return;
    // The stamp is written before any target check, so a look at a missing, distant or hidden
    // target also uses up the second.
    looker.LastLookTime = now + 1;

    // Slot 0 is raised as an error for Guard to log, while every other out-of-range slot returns
    // silently.
    if (target == 0) RaiseError(ErrorKind::SubscriptOutOfRange);
    if (target < 0 || target > Player.Upper()) return;
    const PlayerRecord& t = PlayerAt(target);
    if (t.InUse == 0 || t.Zpos != looker.Zpos) return;
    if (modMisc_Dist(looker.Xpos, looker.Ypos, t.Xpos, t.Ypos) > kMaxLookDistance && looker.Admin == 0 &&
        looker.SuperAdmin == 0) {
      Send_V_Text(index, "Target too far!", kTextOrange, 0);
      return;
    }
    const bool ownsTame = Owns_Tame(looker, t);
    // A hidden target gets no answer and no text unless the looker is an administrator, has
    // StealthVision above 0, or owns it as a tame.
    if (t.Stealth == 1 && looker.Admin == 0 && looker.StealthVision <= 0 && !ownsTame) return;

    const std::int16_t assess = modPlayer_Skill_Roll(lookerSlot, SkillAssess);
    const std::int16_t deception = modPlayer_Skill_Roll(target, SkillDeception);
    const bool sure = looker.Admin != 0 || t.Admin != 0 || ownsTame;
    const bool self = target == lookerSlot;

    clsPktPlayerInfo2 m;
    // A tie fails, because ASSESS must exceed DECEPTION. With rolls equal to the skills, 30
    // against 30 fails and 31 against 30 wins.
    if (sure || assess > deception) {
      Fill_Values(m, target);
      // The winner's side gains five times the other side's level, and the loser's side gains half
      // of it. A level 4 looker who wins against a level 9 target gains 45 ASSESS, and the target
      // gains 2 DECEPTION.
      if (!self && !sure) {
        modPlayer_Raise_Skill_Exp(lookerSlot, SkillAssess, Mul16(PlayerAt(target).Level, 5), -1);
        modPlayer_Raise_Skill_Exp(target, SkillDeception, Half_Level(PlayerAt(lookerSlot)), -1);
      }
    } else {
      Send_V_Text(index, "You fail to asses " + t.Name.Trimmed(), kTextOrange, 0);
      // On a failure the gains swap: the level 4 looker gains 4 ASSESS and the level 9 target
      // gains 20 DECEPTION.
      if (!self) {
        modPlayer_Raise_Skill_Exp(lookerSlot, SkillAssess, Half_Level(PlayerAt(target)), -1);
        modPlayer_Raise_Skill_Exp(target, SkillDeception, Mul16(PlayerAt(lookerSlot).Level, 5), -1);
      }
    }
    Fill_Appearance(m, PlayerAt(target));
    // The extras run before Send_Data, so the greeting, the animation and any trade reach the
    // client ahead of the answer.
    if (PlayerAt(target).ConnectionIndex == NoConnection) Monster_Extras(index, lookerSlot, target, m);
    Send_Data(index, m.GetData(), -1, -1);
    if (ownsTame && PlayerAt(lookerSlot).UltraAdmin != 0) {
      Send_V_Text(index, "EXP=" + std::to_string(PlayerAt(target).EarnedExp), kTextPaleBlue, 0);
    }
  });
}
