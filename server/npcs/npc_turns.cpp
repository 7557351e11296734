// The turns of NPCs and traders: idle talk, roaming, the fights of NPCs that
// attack monsters (and of every NPC in a conquest game), and a trader's walk
// home or after its leader.
#include "base/error_guard.h"
#include "commands/chat/local_chat.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_common_steps.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_homing.h"
#include "monsters/monster_item_actions.h"
#include "monsters/monster_record.h"
#include "monsters/monster_targets.h"
#include "monsters/monster_turns.h"
#include "platform/random.h"
#include "players/player_record.h"

namespace {

constexpr std::int16_t kNpcFightRange = 4;
constexpr std::int32_t kIdleColour = 6;

PlayerRecord& Own(std::int16_t m) { return PlayerAt(Monsters.at(m).PlayerIndex); }

// Attacks, or steps toward the target when out of reach; a fast mover tries twice.
void Fight(std::int16_t m, std::int16_t t) {
  if (modMonster_Attack(m, t) != 0) return;
  modMonster_Step_Toward(m, t);
  if (modMonster_Def(m).MoveFast != 0 && modMonster_Attack(m, t) == 0) modMonster_Step_Toward(m, t);
}

void Go_Home(std::int16_t m) {
  modMonster_Goto_Home(m);
  if (Monsters.at(m).Active != 0 && Monsters.at(m).Leader != 0) modMonster_Extra_Step(m);
}

void Idle_Talk(std::int16_t m) {
  const MonsterDef& d = modMonster_Def(m);
  if (Settings.NPCIDLETIMEOUT <= 0 || d.TalkIdle.empty()) return;
  MonsterRecord& r = Monsters.at(m);
  if (r.IdleTimer > -32768) --r.IdleTimer;
  if (static_cast<float>(platform::Rnd()) > 0.95f && r.IdleTimer <= 0) {
    modMisc_Send_Player_Chat(NoConnection, r.PlayerIndex, d.TalkIdle, kIdleColour, 0);
    Monsters.at(m).IdleTimer = Settings.NPCIDLETIMEOUT;
  }
}

}  // namespace

void modMonster_Process_Normal_Type(std::int16_t m) {
  Guard("modMonster_Process_Normal_Type", [&] {
    Idle_Talk(m);
    if (Own(m).Blind > 0) return;
    if (modMonster_Def(m).AttackMonsters == 0) {
      modMonster_Roam(m);
      return;
    }
    const std::int16_t t = modMonster_Nearest_Enemy(m, kNpcFightRange);
    if (t != 0) {
      if (Own(m).Stamina <= 2) modMonster_Step_Away(m, t);
      else Fight(m, t);
    } else {
      Go_Home(m);
      if (Monsters.at(m).Active != 0) modMonster_Self_Heal(m);
    }
    if (Monsters.at(m).Active != 0) modMonster_Try_Hide(m);
  });
}

void modMonster_Process_Normal_Type_Conquest(std::int16_t m) {
  Guard("modMonster_Process_Normal_Type_Conquest", [&] {
    if (Own(m).Blind > 0) return;
    const std::int16_t t = modMonster_Nearest_Enemy(m, kNpcFightRange);
    if (t != 0) Fight(m, t);
    else Go_Home(m);
    if (Monsters.at(m).Active != 0) modMonster_Try_Hide(m);
  });
}

void modMonster_Process_Trader_Type(std::int16_t m) {
  Guard("modMonster_Process_Trader_Type", [&] {
    if (Monsters.at(m).UseTarget > 0) {
      modMonster_Use_Item(m);
      return;
    }
    modMonster_Goto_Home(m);
    // A following trader keeps up: up to three steps a turn.
    if (Monsters.at(m).Active != 0 && Monsters.at(m).Mode == MonsterModeFollow) {
      modMonster_Extra_Step(m);
      modMonster_Extra_Step(m);
    }
  });
}
