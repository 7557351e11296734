// Guild NPCs: the owner buys spawn points of the NPCs the world offers on
// his guild's land, sells them back for half the price, and switches a guild
// NPC beside him between home, following and guarding.
#include <string>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_command_support.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_records.h"
#include "guilds/land_parcels.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_remove.h"
#include "monsters/monster_spawn_pass.h"
#include "monsters/monster_spawns.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/world_maps.h"

namespace {

void Say(std::int16_t index, const std::string& text, std::int32_t colour = kTextOrange) {
  Send_V_Text(index, text, colour, 0);
}

// The lowest sale entry of that name, 0 when none. Free entries carry no
// name, so a blank request matches nothing rather than a free entry's price 0.
std::size_t Sale_Entry(const std::string& name) {
  const std::vector<std::string>& names = Settings.GuildNpcNames;
  if (name.empty()) return 0;
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (names[i] == name) return i;
  }
  return 0;
}

// The slots standing on the cells around the owner and his own, on his level,
// column by column from the west and north to south in each; visit answers
// true to end the search.
template <class F>
bool Search_Around(const PlayerRecord& owner, F&& visit) {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const std::int16_t x = S16(owner.Xpos + dx);
      const std::int16_t y = S16(owner.Ypos + dy);
      if (Map_Check(x, y, 0) == 0) continue;
      const std::int16_t who = Presence_Map.at(x, y, owner.Zpos);
      if (who == 0) continue;
      if (visit(S16(who - 1), x, y)) return true;
    }
  }
  return false;
}

// The first spawn point whose current monster stands in that slot, or nullptr.
MonsterSpawnRecord* Spawn_Of(std::int16_t slot) {
  for (int j = MonsterSpawns.Lower(); j <= MonsterSpawns.Upper(); ++j) {
    MonsterSpawnRecord& sp = MonsterSpawns.at(j);
    if (sp.Active != 0 && sp.PlayerIndex == slot) return &sp;
  }
  return nullptr;
}

enum class Order { Follow, Guard, Home, NewHome };

// A guild NPC beside the owner in the mode the order needs takes the order.
void Control(std::int16_t index, Order order) {
  const std::int16_t slot = Command_Slot(index);
  const PlayerRecord& p = PlayerAt(slot);
  if (Guild_Of_Owner(index, p, "You must be the creator to control an NPC.") == nullptr) return;
  const bool fromHome = order == Order::Follow || order == Order::Guard;
  const bool found = Search_Around(p, [&](std::int16_t w, std::int16_t, std::int16_t) {
    PlayerRecord& npc = PlayerAt(w);
    if (npc.MonsterNo <= 0 || npc.GuildID != p.GuildID) return false;
    MonsterRecord& m = Monsters.at(npc.MonsterIndex);
    if ((m.Mode == MonsterModeHome) != fromHome) return false;
    const std::string name = npc.Name.Trimmed();
    m.Leader = 0;
    m.OwnerUUID = 0;
    switch (order) {
      case Order::Follow:
        m.Mode = MonsterModeFollow;
        m.Leader = slot;
        m.OwnerUUID = p.UUID;
        Say(index, "NPC follow set on " + name);
        break;
      case Order::Guard:
        m.Mode = MonsterModeGuard;
        Say(index, "NPC guard set on " + name);
        break;
      case Order::Home:
        m.Mode = MonsterModeHome;
        Say(index, "NPC home set on " + name);
        break;
      case Order::NewHome: {
        m.Mode = MonsterModeHome;
        // The level goes with the cell, so home and spawn point stay together.
        m.HomeX = npc.Xpos;
        m.HomeY = npc.Ypos;
        m.HomeZ = npc.Zpos;
        if (MonsterSpawnRecord* sp = Spawn_Of(w)) {
          sp->Xpos = npc.Xpos;
          sp->Ypos = npc.Ypos;
          sp->Zpos = npc.Zpos;
        }
        Say(index, "NPC new home set on " + name);
        break;
      }
    }
    return true;
  });
  if (found) return;
  switch (order) {
    case Order::Follow:
    case Order::Guard:
      Say(index, "No NPC to set to follow.");
      break;
    case Order::Home:
      Say(index, "No NPC to set to home.");
      break;
    case Order::NewHome:
      Say(index, "No NPC to set to new home.");
      break;
  }
}

}  // namespace

void modGuild_NPC_Buy(std::int16_t index, const std::string& text) {
  Guard("modGuild_NPC_Buy", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    GuildRecord* g = Guild_Of_Owner(index, p, "You must be the creator to buy an NPC.");
    if (g == nullptr) return;
    const std::vector<std::string>& names = Settings.GuildNpcNames;
    if (text.size() == 12) {
      Say(index, "The following NPCs are available to buy:", kTextBlack);
      for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        Say(index, "   " + names[i] + " : " + std::to_string(Settings.GuildNpcPrices.at(i)) + " gold", kTextBlack);
      }
      return;
    }
    if (Land_Parcel_At(p.Xpos, p.Ypos).GuildID != p.GuildID) {
      Say(index, "You can only add spawns to guild land.");
      return;
    }
    const std::string name = UCaseAscii(Guild_Argument(text, 14));
    const std::size_t entry = Sale_Entry(name);
    if (entry == 0) {
      Say(index, "Sorry, that NPC is not for sale or not valid.");
      return;
    }
    const std::int16_t monster = modMonster_MonsterID(name);
    if (monster < 1) {
      Say(index, "Not a valid NPC.");
      return;
    }
    const std::int32_t price = Settings.GuildNpcPrices.at(entry);
    if (g->Bank < price) {
      Say(index, "Your guild needs " + std::to_string(price) + " gold in the bank.");
      return;
    }
    // Paid only once the spawn point stands.
    if (!modMonster_Add_Spawn(monster, p.Xpos, p.Ypos, p.Zpos, 30, p.UUID, 5, 0, 0, 0, 0, 0, 0, 0, 0)) {
      Say(index, "Failed to add NPC spawn. The NPC might be unique and only one is allowed.");
      return;
    }
    g->Bank = Sub32(g->Bank, price);
    Say(index, "NPC spawn added.");
  });
}

void modGuild_NPC_Sell(std::int16_t index, const std::string& text) {
  Guard("modGuild_NPC_Sell", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    GuildRecord* g = Guild_Of_Owner(index, p, "You must be the creator to sell an NPC.");
    if (g == nullptr) return;
    const std::string name = UCaseAscii(Guild_Argument(text, 15));
    const std::int16_t monster = modMonster_MonsterID(name);
    if (monster < 1) {
      Say(index, "Not a valid NPC name.");
      return;
    }
    // What counts is the land the NPC stands on, that a spawn point made it
    // and that its kind is still on the sale list, at today's price.
    const bool sold = Search_Around(p, [&](std::int16_t w, std::int16_t x, std::int16_t y) {
      const PlayerRecord& npc = PlayerAt(w);
      if (npc.MonsterNo != monster) return false;
      if (Land_Parcel_At(x, y).GuildID != p.GuildID) return false;
      MonsterSpawnRecord* sp = Spawn_Of(w);
      if (sp == nullptr) return false;
      const std::size_t entry = Sale_Entry(name);
      if (entry == 0) return false;
      *sp = MonsterSpawnRecord{};
      modMonster_Remove(npc.MonsterIndex, 0, -1);
      g->Bank = CInt32(g->Bank + Settings.GuildNpcPrices.at(entry) / 2.0);
      Say(index, "NPC sold for half the cost.");
      return true;
    });
    if (!sold) Say(index, "NPC not found.");
  });
}

void modGuild_NPC_Follow(std::int16_t index) {
  Guard("modGuild_NPC_Follow", [&] { Control(index, Order::Follow); });
}

void modGuild_NPC_Guard(std::int16_t index) {
  Guard("modGuild_NPC_Guard", [&] { Control(index, Order::Guard); });
}

void modGuild_NPC_Home(std::int16_t index) {
  Guard("modGuild_NPC_Home", [&] { Control(index, Order::Home); });
}

void modGuild_NPC_NewHome(std::int16_t index) {
  Guard("modGuild_NPC_NewHome", [&] { Control(index, Order::NewHome); });
}
