/*
 * Moves a character or monster slot straight onto a cell, and carries out the administrators' warp
 * commands. modMagic_Do_Warp asks the move check whether the slot may enter the asked cell and,
 * failing that, searches the squares around it; it then sends the map, updates, animations, world
 * state and PK message for the move. The text commands parse their typed text, find the named
 * slots by trimmed upper-case name, and either call modMagic_Do_Warp or check one cell and place
 * the slot there through Place_Moved. Every path tests a cell through Moves, from the slot's
 * current position.
 */
#include "magic/warps.h"

#include <cstddef>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "monsters/monster_record.h"
#include "monsters/warp_in.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "world/moves/move_check.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/player_location_updates.h"
#include "world/view/view_window.h"
#include "world/view/zone_messages.h"
#include "world/world_state_send.h"

namespace {

constexpr std::int32_t kWarpColor = 11;
constexpr std::int16_t kAnimationLeave = 4;
constexpr std::int16_t kAnimationArrive = 3;
constexpr int kNarrowRadius = 1;
constexpr int kWideRadius = 5;
constexpr std::size_t kNameLength = 30;
// WARPMEX tries at most five random cells next to the caller for each slot it moves.
constexpr int kWarpMeXTries = 5;

bool Moves(std::int16_t index, std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t ignoreBlocking) {
  const PlayerRecord& p = PlayerAt(index);
  // Any nonzero answer from the move check counts as the cell being enterable.
  return modWorld_Move_Player(index, p.Xpos, p.Ypos, p.Zpos, x, y, z, ignoreBlocking) != 0;
}

// The name after the keyword: the text from position `from` (1-based), at
// most 30 characters, trimmed and upper-cased.
std::string NameFrom(const std::string& text, std::size_t from) {
  // from is 1-based: "/WARPTO target" with from 8 starts at index 7, reads " target" and returns
  // "TARGET". Callers check the length first, so the start never lies past the end.
  return UCaseAscii(TrimBlanks(text.substr(from - 1, kNameLength)));
}

bool NameIs(const PlayerRecord& p, const std::string& name) { return UCaseAscii(p.Name.Trimmed()) == name; }

// The commands' own move: no search, no throttle reset, no world state; the
// animations always show.
void Place_Moved(std::int16_t target, std::int16_t x, std::int16_t y, std::int16_t z) {
  PlayerRecord& t = PlayerAt(target);
  // The map is sent for the old position before the coordinates change.
  modWorld_Send_Map(t.ConnectionIndex, t.Xpos, t.Ypos, 0);
  t.OldXpos = t.Xpos;
  t.OldYpos = t.Ypos;
  t.OldZpos = t.Zpos;
  t.Xpos = x;
  t.Ypos = y;
  t.Zpos = z;
  modWorld_Send_Update(x, y, z, 0);
  modWorld_Send_Player_Update(t.ConnectionIndex, target);
  modMisc_Send_Animation(kAnimationLeave, t.OldXpos, t.OldYpos, t.OldZpos, 0);
  modMisc_Send_Animation(kAnimationArrive, x, y, z, 0);
}

}  // namespace

bool modMagic_Do_Warp(std::int16_t index, std::int16_t& x, std::int16_t& y, std::int16_t z, std::int16_t wideSearch,
                      std::int16_t showAnimation, std::int16_t announce, std::int16_t ignoreBlocking) {
  try {
    PlayerRecord& p = PlayerAt(index);
    // Backdates the last move by 10 before any check; this is the throttle reset that Place_Moved
    // leaves out.
    p.LastMoveTime = GetTime() - 10;
    bool found = Moves(index, x, y, z, ignoreBlocking);
    // Counting the asked cell, the narrow search tries at most 1 + 9 cells and the wide one 1 + 9
    // + 25 + 49 + 81 + 121 = 286.
    const int reach = wideSearch != 0 ? kWideRadius : kNarrowRadius;
    // Each radius walks its whole square, inner cells included, column by column.
    for (int r = 1; r <= reach && !found; ++r) {
      for (int dx = -r; dx <= r && !found; ++dx) {
        for (int dy = -r; dy <= r && !found; ++dy) {
          // Add16 keeps the shifted coordinates in 16 bits.
          const std::int16_t cx = Add16(x, dx), cy = Add16(y, dy);
          if (Moves(index, cx, cy, z, ignoreBlocking)) {
            found = true;
            x = cx;
            y = cy;
          }
        }
      }
    }
    if (!found) {
      // Only the narrow search reports a failure.
      if (wideSearch == 0) Send_Text(p.ConnectionIndex, "Warp blocked!", kWarpColor);
      return false;
    }
    // Monster warp-in runs at the destination, and the world state is sent here, before the
    // position changes, and again at the end.
    modMonster_Player_Warp_In(x, y, z);
    modWorld_Send_World_State(index);
    modWorld_Send_Map(p.ConnectionIndex, p.Xpos, p.Ypos, 0);
    p.OldXpos = p.Xpos;
    p.OldYpos = p.Ypos;
    p.OldZpos = p.Zpos;
    p.Xpos = x;
    p.Ypos = y;
    p.Zpos = z;
    modWorld_Send_Update(x, y, z, 0);
    modWorld_Send_Player_Update(p.ConnectionIndex, index);
    // Administrators never show the warp animations, whatever showAnimation asks.
    if (showAnimation != 0 && p.Admin == 0) {
      modMisc_Send_Animation(kAnimationLeave, p.OldXpos, p.OldYpos, p.OldZpos, 0);
      modMisc_Send_Animation(kAnimationArrive, x, y, z, 0);
    }
    if (wideSearch == 0 && announce != 0) Send_Text(p.ConnectionIndex, "Warp!", kWarpColor);
    modWorld_Send_World_State(index);
    modWorld_PK_Change_Message(index);
    return true;
  } catch (...) {
    // Any exception is logged with its description and reported as a failed warp.
    LogErrorLine("Error_modMagic_Do_Warp : " + CurrentErrorDescription());
    return false;
  }
}

void modMagic_Warp_Player(std::int16_t connection, std::int16_t slot, const std::string& text) {
  GuardWith(FixedLine("Error_modMagic_Warp_Player"), [&] {
    // Coordinates start after the six characters of "/WARP ": "/WARP 100,110" reads x from "100"
    // and y from "110". Text of six characters or fewer yields no comma.
    const std::size_t comma = text.size() > 6 ? text.find(',', 6) : std::string::npos;
    std::int16_t x = 0, y = 0;
    if (comma != std::string::npos) {
      x = CInt16(ParseNumber(text.substr(6, comma - 6)));
      y = CInt16(ParseNumber(text.substr(comma + 1)));
    }
    // A missing comma or a zero coordinate is refused; text that does not parse as a number throws
    // and ends in the guard's fixed error line.
    if (comma == std::string::npos || x == 0 || y == 0) {
      Send_Text(connection, "Warp blocked!", kWarpColor);
      return;
    }
    // The wide search keeps Do_Warp silent, so the caller is told nothing whether the warp
    // succeeds or fails.
    modMagic_Do_Warp(slot, x, y, PlayerAt(slot).Zpos, -1, -1, -1, 0);
  });
}

void modMagic_WarpTo_Player(std::int16_t, std::int16_t slot, const std::string& text) {
  GuardWith(FixedLine("Error_modMagic_WarpTo_Player"), [&] {
    // Text of eight characters or fewer holds no name and does nothing.
    if (text.size() <= 8) return;
    const std::string name = NameFrom(text, 8);
    for (int i = 1; i <= Player.Upper(); ++i) {
      const PlayerRecord& t = PlayerAt(i);
      if (t.InUse == 0 || !NameIs(t, name)) continue;
      // The first slot in use with that name, dead or alive, is the target; the caller goes one
      // cell north (y - 1) of it on its level, with the narrow search.
      std::int16_t x = t.Xpos, y = Sub16(t.Ypos, 1);
      const std::int16_t show = PlayerAt(slot).Admin != 0 ? 0 : -1;
      modMagic_Do_Warp(slot, x, y, t.Zpos, 0, show, -1, 0);
      return;
    }
  });
}

void modMagic_WarpMe_Player(std::int16_t connection, std::int16_t slot, const std::string& text) {
  GuardWith(FixedLine("Error_modMagic_WarpMe_Player"), [&] {
    if (text.size() <= 8) return;
    const std::string name = NameFrom(text, 8);
    for (int i = 1; i <= Player.Upper(); ++i) {
      const PlayerRecord& t = PlayerAt(i);
      // Only living slots (Life above 0) are taken, and only the first match.
      if (t.InUse == 0 || t.Life <= 0 || !NameIs(t, name)) continue;
      const auto target = static_cast<std::int16_t>(i);
      const PlayerRecord& me = PlayerAt(slot);
      // The log line is written once a match is found, before the move is tried.
      Add_Log("WARPMENOTE: " + me.Name.Trimmed() + " warped " + t.Name.Trimmed());
      const std::int16_t x = me.Xpos, y = Sub16(me.Ypos, 1), z = me.Zpos;
      // Only this one cell is checked: if it is refused the command stops, with no search.
      if (!Moves(target, x, y, z, 0)) {
        Send_Text(connection, "Warp blocked!", kWarpColor);
        return;
      }
      Place_Moved(target, x, y, z);
      Send_Text(connection, "Warp!", kWarpColor);
      Send_Text(t.ConnectionIndex, "You have been WARPed!", kWarpColor);
      modWorld_PK_Change_Message(target);
      return;
    }
  });
}

void modMagic_WarpMeX_Player(std::int16_t connection, std::int16_t slot, const std::string& text) {
  GuardWith(FixedLine("Error_modMagic_WarpMeX_Player"), [&] {
    if (text.size() <= 9) return;
    const std::string name = NameFrom(text, 9);
    const PlayerRecord& me = PlayerAt(slot);
    // Logged before any match is sought, so it appears even when none is found, with the
    // upper-cased name.
    Add_Log("WARPMEXNOTE: " + me.Name.Trimmed() + " warped X " + name);
    for (int i = 1; i <= Player.Upper(); ++i) {
      const PlayerRecord& t = PlayerAt(i);
      if (t.InUse == 0 || t.Life <= 0 || !NameIs(t, name)) continue;
      const auto target = static_cast<std::int16_t>(i);
      bool moved = false;
      std::int16_t x = 0, y = 0;
      for (int tries = 0; tries < kWarpMeXTries && !moved; ++tries) {
        // Each offset is round(2 * Rnd) - 1, one of -1, 0 or +1: a draw of 1/3 gives 0, one of 0.9
        // gives +1. Each try takes two draws.
        x = Add16(me.Xpos, CInt16(RoundHalfEven(2 * platform::Rnd())) - 1);
        y = Add16(me.Ypos, CInt16(RoundHalfEven(2 * platform::Rnd())) - 1);
        moved = Moves(target, x, y, me.Zpos, 0);
      }
      // A slot that finds no cell in five tries stops the command, so later matches are not moved.
      if (!moved) {
        Send_Text(connection, "Warp blocked!", kWarpColor);
        return;
      }
      // No return follows, unlike WARPME, so every living slot of that name is moved.
      Place_Moved(target, x, y, me.Zpos);
      Send_Text(connection, "Warp!", kWarpColor);
      Send_Text(t.ConnectionIndex, "You have been WARPed!", kWarpColor);
    }
  });
}

void modMagic_WarpMe_Followers(std::int16_t connection) {
  Guard("modMagic_WarpMe_Followers", [&] {
    const std::int16_t slot = Clients.at(connection).PlayerIndex;
    const int upper = Monsters.Upper();
    for (int m = 1; m <= upper; ++m) {
      const MonsterRecord& r = Monsters.at(m);
      // Only active monsters in mode 1 led by the caller's slot are warped; the caller's record is
      // read again for each.
      if (r.Active == 0 || r.Mode != 1 || r.Leader != slot) continue;
      const PlayerRecord& me = PlayerAt(slot);
      std::int16_t x = me.Xpos, y = me.Ypos;
      // Narrow search around the caller's own cell, with no animation.
      modMagic_Do_Warp(r.PlayerIndex, x, y, me.Zpos, 0, 0, -1, 0);
    }
    // Told even when no follower was found.
    Send_Text(connection, "Followers warped", 6);
  });
}
