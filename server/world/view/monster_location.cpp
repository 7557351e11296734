/*
 * Sends the short location message of a wild monster and answers -1. Otherwise it answers 0 so the
 * caller sends a player location. The body runs through Guard, which answers 0 on failure and logs
 * a line prefixed "Error_modWorld_Send_Monster : ". In the tests this happens for a column or row
 * outside a byte.
 */
#include "world/view/monster_location.h"

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "monsters/monster_defs.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "protocol/messages/location_messages.h"

std::int16_t modWorld_Send_Monster(std::int16_t connection, std::int16_t slot, std::int16_t column, std::int16_t row) {
  return Guard<std::int16_t>("modWorld_Send_Monster", 0, [&]() -> std::int16_t {
    if (Settings.CONQUEST != 0) return 0;
    const PlayerRecord& m = PlayerAt(slot);
    // Characters have a connection and tames have an owner index; both need the full player
    // location.
    if (m.ConnectionIndex != NoConnection || m.TameOwnerIndex != 0) return 0;
    if (MonsterDefs.at(m.MonsterNo).Clone != 0) return 0;
    clsPktMonsterLocation message;
    message.Xpos(column);
    message.Ypos(row);
    message.MonsterID(m.MonsterNo);
    message.pIndex(slot);
    message.Life(modPLayer_Life_Percent(slot));
    message.Stamina(modPLayer_Stamina_Percent(slot));
    message.Mana(modPLayer_Mana_Percent(slot));
    // Only Stealth 1 is sent as -1, which is byte 255.
    message.Stealth(m.Stealth == 1 ? -1 : 0);
    Send_Data(connection, message.Outgoing(), -1, -1);
    return -1;
  });
}
