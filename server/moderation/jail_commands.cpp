// The jail is a place, not a state: a jailed character comes back there after
// his next death, and a jailed creature takes it as its home, but nothing
// keeps either from walking out.
#include "moderation/jail_commands.h"

#include "base/error_guard.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "magic/warps.h"
#include "moderation/admin_conventions.h"
#include "moderation/jail.h"
#include "moderation/name_lookups.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "world/world_maps.h"

namespace {

// Onto the jail point, or the first free cell around it; a slot with no room
// there stays where it is (and its connection hears "Warp blocked!"). Either
// way the cell it ends on becomes its resurrect spot.
void Send_To_Jail(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t z) {
  modMagic_Do_Warp(slot, x, y, z, 0, -1, -1, 0);
  PlayerRecord& p = PlayerAt(slot);
  p.ResXpos = p.Xpos;
  p.ResYpos = p.Ypos;
  p.ResZpos = p.Zpos;
}

}  // namespace

void modMisc_Jail(std::int16_t index, const std::string& text) {
  Guard("modMisc_Jail", [&] {
    const JailPointRecord jail = JailRecord;
    const std::optional<std::string> typed = Argument_Or_Usage(index, text, 6, "Usage: /JAIL <name>");
    if (!typed) return;
    const std::string& name = *typed;
    const std::int16_t connection = Find_In_World_Connection(name);
    if (connection == 0) {
      Reply(index, "Player " + name + " NOT found");
      return;
    }
    Send_To_Jail(ClientAt(connection).PlayerIndex, jail.JailX, jail.JailY, jail.JailZ);
    Reply(index, "You jailed " + name);
    Reply(connection, "You have been jailed!");
    Add_Log("JAILNOTE: " + Caller_Name(index) + " jailed " + name);
  });
}

void modMisc_Jail_NPC(std::int16_t index) {
  Guard("modMisc_Jail_NPC", [&] {
    const PlayerRecord& me = PlayerAt(Command_Slot(index));
    // The creatures go to the jail point on the caller's own level.
    const std::int16_t z = me.Zpos;
    const std::int16_t jailX = JailRecord.JailX;
    const std::int16_t jailY = JailRecord.JailY;
    const std::int16_t meX = me.Xpos;
    const std::int16_t meY = me.Ypos;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const std::int16_t x = static_cast<std::int16_t>(meX + dx);
        const std::int16_t y = static_cast<std::int16_t>(meY + dy);
        if (Map_Check(x, y, z) == 0) continue;
        const int slot = Presence_Map.at(x, y, z) - 1;
        if (slot < 1) continue;
        const PlayerRecord& c = PlayerAt(slot);
        // Tamed creatures only: players, wild monsters and traders nobody
        // tamed stay.
        if (c.ConnectionIndex != NoConnection || c.TameOwnerIndex == 0) continue;
        const auto s = static_cast<std::int16_t>(slot);
        Send_To_Jail(s, jailX, jailY, z);
        const PlayerRecord& jailed = PlayerAt(s);
        MonsterRecord& m = Monsters.at(jailed.MonsterIndex);
        m.HomeX = jailed.Xpos;
        m.HomeY = jailed.Ypos;
        m.HomeZ = jailed.Zpos;
        const std::string creature = jailed.Name.Trimmed();
        Reply(index, "You jailed " + creature);
        Add_Log("JAILNOTE: " + Caller_Name(index) + " NPC jailed " + creature);
      }
    }
  });
}
