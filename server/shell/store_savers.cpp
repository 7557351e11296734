#include "shell/store_savers.h"

#include <cmath>
#include <string>

#include "core/log/log.h"
#include "core/time/game_time.h"
#include "guilds/apartments.h"
#include "guilds/guild_store.h"
#include "moderation/appeals.h"
#include "moderation/history.h"
#include "moderation/mail.h"
#include "moderation/posts.h"
#include "moderation/rules.h"
#include "modes/factions.h"
#include "modes/thralls.h"
#include "modes/tribunal.h"
#include "npcs/races.h"
#include "npcs/tame_store.h"
#include "npcs/wildlife.h"
#include "world/stores/world_save.h"

void Save_All_Stores(bool worldInBackground) {
  // Every store goes into the world save's one journaled commit, so a crash
  // after it gives all of them back from that one moment; the stores' own
  // savers write nothing themselves.
  if (worldInBackground) {
    modWorld_Save_World_In_Background();
  } else {
    modWorld_Save_World();
  }
}

namespace {

// Runs one group of savers and logs its whole seconds.
template <class F>
void TimedGroup(const char* label, F&& savers) {
  const double start = GetTime();
  savers();
  Add_Log(std::string(label) + std::to_string(static_cast<long>(std::trunc(GetTime() - start))));
}

}  // namespace

// The groups after the world's keep their NOTE lines, which the operators'
// tools read; what they saved is now in the world save's commit.
void Save_All_Stores_Timed() {
  TimedGroup("NOTE: modWorld_Save_World : time=", [] { modWorld_Save_World(); });
  TimedGroup("NOTE: modGuild/Faction : time=", [] {
    modGuild_Save();
    modFaction_Save();
  });
  TimedGroup("NOTE: modhistory_save : time=", [] { modHistory_Save(); });
  TimedGroup("NOTE: modTame_Save : time=", [] { modTame_Save(); });
  TimedGroup("NOTE: Monster(traders, race,...) : time=", [] {
    modRace_Save();
    modMonster_Save_Race();
    modMonster_Ally_Save();
    modMonster_Save_Sim();
  });
  // The economy's counters go with the world save, in its commit.
  TimedGroup("NOTE: economy & appeal : time=", [] { modAppeal_Save(); });
  TimedGroup("NOTE: rule, mail, post, apartment : time=", [] {
    modRule_Save();
    modMail_Save();
    modBitch_Save();
    modPost_Save();
    modApartment_Save();
    modTribunal_Save();
  });
}
