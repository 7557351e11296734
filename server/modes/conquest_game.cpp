/*
 * Runs conquest rounds. modConquest_New_Game advances the round counter, clears eliminations,
 * rebuilds the world and sets up every connected character, and only then clears
 * Conquest_Game_Over. modConquest_Process does each minute's work while a round is open, checks
 * all four teams, and ends the round with one survivor or with none. Both endings go through
 * Queue_Next_Round, which sets Conquest_Game_Over to -1 so later passes return at once until the
 * queued event starts the next round.
 */
#include "modes/conquest_game.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "commands/global_message.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "modes/conquest.h"
#include "modes/conquest_flags.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/terrain/world_create.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"
#include "world/world_state.h"

BoundedArray<std::int16_t, 0, 4> ConquestTeamEliminated{};
std::int16_t Conquest_Game_Over = 0;

namespace {

// The highest round number; the counter goes back to 1 after it.
constexpr std::int32_t kLastRound = 999'999'999;
// A member list goes out in pieces once it passes this length.
constexpr std::size_t kListPiece = 200;
// Points each connected member of the winning team receives.
constexpr std::int32_t kWinnerPoints = 50;
// Added to GetTime() for the next round's event, so a round ended at time t is due at t + 2.
constexpr double kNextRoundDelay = 2;
constexpr const char* kNextRound = "The next round will begin shortly. Creating map...";

// Slots without a connection get no setup, no place in the winners' list and no points.
bool Is_Character(const PlayerRecord& p) { return p.InUse != 0 && p.ConnectionIndex != NoConnection; }

// After a round has ended, the next one comes from the event timer.
void Queue_Next_Round() {
  modMisc_Send_Global_Message(kNextRound, kTextCream);
  modEvent_Add_Event(Conquest_New_Game, GetTime() + kNextRoundDelay, 0, 0, 0, 0, 0, 0);
  // This makes modConquest_Process return at once, so a round that has ended is not ended or
  // queued again before modConquest_New_Game clears it.
  Conquest_Game_Over = -1;
}

}  // namespace

const std::string& Conquest_Team_Name(int team) {
  // Team 0 passes this check as well as teams 1 to 4; anything else raises instead of reading past
  // the five names.
  if (team < 0 || team > 4) RaiseError(ErrorKind::SubscriptOutOfRange);
  return Settings.TeamNames[static_cast<std::size_t>(team)];
}

std::int16_t Conquest_Team_Flag(int team) {
  if (team < 0 || team > 4) RaiseError(ErrorKind::SubscriptOutOfRange);
  return Settings.TeamFlags[static_cast<std::size_t>(team)];
}

std::int32_t Conquest_Item_At(int x, int y, int level) {
  // Cells off the grids read as empty, and so do pool indexes outside 1..Items.Upper(), so callers
  // can index Items with any nonzero result.
  if (!Map_Inside_Grids(x, y, level)) return 0;
  const std::int32_t index = MapItems(x, y, level);
  return index > 0 && index <= Items.Upper() ? index : 0;
}

void modConquest_New_Game() {
  Guard("modConquest_New_Game", [] {
    // The sum is formed in 64 bits so the +1 cannot overflow. For example, 999,999,999 gives
    // 1,000,000,000, which is past kLastRound, so the round becomes 1; 41 becomes 42.
    const std::int64_t next = static_cast<std::int64_t>(WorldState.ConquestGame) + 1;
    WorldState.ConquestGame = next > kLastRound ? 1 : static_cast<std::int32_t>(next);
    WorldState.ConquestNextTeam = static_cast<std::int16_t>(1 + CInt16(platform::Rnd() * 3));
    for (int t = 1; t <= 4; ++t) ConquestTeamEliminated[t] = 0;
    modWorld_Create_World(-1);
    // Characters may stand in any slot: each is found by its connection.
    for (int s = 1; s <= Player.Upper(); ++s) {
      if (Is_Character(Player.at(s))) modConquest_Setup_Player(static_cast<std::int16_t>(s));
    }
    modWorld_Send_Update(0, 0, 0, -1);
    // This is cleared only after the world and every player are ready, so the minute's work never
    // sees a half-built round.
    Conquest_Game_Over = 0;
  });
}

void modConquest_Process() {
  Guard("modConquest_Process", [] {
    if (Settings.CONQUEST == 0 || Conquest_Game_Over != 0) return;
    modConquest_Clean_Base();
    for (const std::int16_t x : kConquestPlaces) {
      for (const std::int16_t y : kConquestPlaces) modConquest_Flag_Check(x, y);
    }
    // out counts fallen teams; left keeps the last team still standing, which is the winner when
    // out reaches 3.
    int out = 0;
    std::int16_t left = 0;
    for (std::int16_t t = 1; t <= 4; ++t) {
      if (modConquest_Team_Check(t)) {
        ++out;
      } else {
        left = t;
      }
      modConquest_Set_Warps(t);
    }
    if (out == 3) {
      modConquest_End_Game(left);
    } else if (out == 4) {
      // The last teams fell in the same minute: nobody wins, but a new round
      // must still come, or the world would stay without a winner for good.
      Queue_Next_Round();
    }
  });
}

bool modConquest_Team_Check(std::int16_t team) {
  return Guard<bool>("modConquest_Team_Check", false, [&] {
    // A fallen team returns here before the notice, so each team is announced once per round.
    if (ConquestTeamEliminated.at(team) != 0) return true;
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      // Any in-use slot of the team with life left on level 0 keeps it in play, connected or not.
      // A member on another level does not count.
      if (p.InUse != 0 && p.ConquestTeam == team && p.Life > 0 && p.Zpos == 0) return false;
    }
    for (const std::int16_t x : kConquestPlaces) {
      for (const std::int16_t y : kConquestPlaces) {
        const std::int32_t flag = Conquest_Item_At(x, y, 0);
        if (flag > 0 && Items.at(flag).Data3 == team) return false;
      }
    }
    // Reached only with no living member at level 0 and no flag of the team on the nine places.
    ConquestTeamEliminated.at(team) = -1;
    modMisc_Send_Global_Message("Team " + Conquest_Team_Name(team) + " has been eliminated!", kTextLightRed);
    return true;
  });
}

void modConquest_End_Game(std::int16_t winner) {
  Guard("modConquest_End_Game", [&] {
    std::string text = "Team " + Conquest_Team_Name(winner) + " has won the game! Members: ";
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (!Is_Character(p) || p.ConquestTeam != winner) continue;
      text += p.Name.Trimmed() + ", ";
      // A piece goes out as soon as it passes kListPiece, so it may run one name plus ", " past
      // 200, and it ends with ", ".
      if (text.size() > kListPiece) {
        modMisc_Send_Global_Message(text, kTextCream);
        text.clear();
      }
    }
    // Sends the rest of the list; it is empty when the last name just closed a piece or when the
    // team has no connected members.
    if (!text.empty()) modMisc_Send_Global_Message(text, kTextCream);
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (Is_Character(p) && p.ConquestTeam == winner) modConquest_Add_Point(static_cast<std::int16_t>(s), kWinnerPoints);
    }
    Queue_Next_Round();
  });
}
