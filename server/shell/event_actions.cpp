#include "shell/event_actions.h"

#include <cstdint>

#include "core/transport/send.h"
#include "items/item_processing.h"
#include "modes/conquest.h"
#include "monsters/monster_actions.h"
#include "players/player_record.h"
#include "players/resurrection.h"
#include "protocol/messages/effect_messages.h"
#include "shell/effects_bridge.h"
#include "world/explosions.h"
#include "world/tick_hand_back.h"
#include "world/view/player_location_updates.h"

namespace {

void Run_Death_Scream(const EventRecord& e) {
  modWorld_Send_Player_Update(e.Data1, e.Data2);
  const PlayerRecord& p = PlayerAt(e.Data2);
  // A character already back on his feet only has his place resent.
  if (p.Life <= 0) Event_Send_Sound("DIESCREAM", p.Xpos, p.Ypos, p.Zpos);
}

void Run_Resurrect(const EventRecord& e) {
  PlayerRecord& p = PlayerAt(e.Data2);
  // A slot already back on its feet (raised by other means since) is left alone.
  if (p.Life > 0) return;
  if (p.ConnectionIndex == NoConnection) {
    modMonster_Remove(p.MonsterIndex, -1, -1);
    return;
  }
  clsPktEvent event;
  event.EventValue(4);
  Send_Data(p.ConnectionIndex, event.Outgoing(), -1, -1);
  const int lives = Event_Player_Lives();
  const bool vital = p.Vitae > 0.9f || p.Equalized != 0;
  if (vital && (lives <= 0 || p.LivesUsed < lives)) modPlayer_Resurrect(e.Data2);
}

void Run_Explode(const EventRecord& e) {
  std::int16_t causer = e.Data5;
  std::int16_t pk = 0;
  if (causer != 0) {
    const PlayerRecord& p = PlayerAt(causer);
    // The shot's owner has left and someone else holds his slot: the blast
    // still goes off, but is nobody's doing.
    if (p.UUID != e.LongData) causer = 0;
    else pk = p.PK;
  }
  modMisc_Explode(e.Data1, e.Data2, e.Data3, e.Data4, pk, causer, causer ? e.LongData : 0);
}

}  // namespace

std::optional<std::int32_t> Event_Slot_Identity(std::int16_t slot) {
  if (slot < 1 || slot > Player.Upper()) return std::nullopt;
  const PlayerRecord& p = PlayerAt(slot);
  if (p.ConnectionIndex == NoConnection) return modMonster_Identity(p.MonsterIndex);
  return p.UUID;
}

std::int32_t Event_Monster_Identity(std::int16_t monsterIndex) { return modMonster_Identity(monsterIndex); }

void Run_Event_Action(const EventRecord& e) {
  switch (e.EventType) {
    case Death_Scream: Run_Death_Scream(e); break;
    case Resurrect: Run_Resurrect(e); break;
    case Close_Connection: Event_Close_Connection(e.Data1); break;
    case Explode: Run_Explode(e); break;
    case Item_Fast_Process: modItem_Process_Fast(e.LongData, e.Data1); break;
    case Monster_Fast_Process: modMonster_Fast_Process(e.Data1, e.Data2); break;
    // A new world replaces every grid: never in the middle of a world tick.
    case Conquest_New_Game: After_World_Tick(modConquest_New_Game); break;
    case Add_Troops: modWorld_Add_Troops(); break;
    default: break;
  }
}
