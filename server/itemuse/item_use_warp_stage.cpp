// The warp of a successful use: the warp item used says where it leads and
// who may pass; every test that fails says so, and only a warp none refused
// moves the user. A refused warp is still a successful use.
#include <cmath>
#include <string>

#include "base/text.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "items/item_pool.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/item_use_stages.h"
#include "itemuse/itemuse_defs.h"
#include "magic/warps.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"

namespace {

constexpr std::int32_t kMainlandWarp = 1, kApartmentWarp = 100, kSiegeWarp = 200, kConquestWarp = 300;
constexpr std::int16_t kNoUpperLevel = 32000;

struct WarpTrip {
  std::int16_t DestX = 0, DestY = 0, DestZ = 0;
  bool Refused = false;
  bool Conquest = false;
};

void Tell(const ItemUseRollState& s, const std::string& text, std::int32_t colour) {
  Send_V_Text(Roll_User(s).ConnectionIndex, text, colour, 0);
}

void Refuse(WarpTrip& trip, const ItemUseRollState& s, const std::string& text, std::int32_t colour = 6) {
  Tell(s, text, colour);
  trip.Refused = true;
}

void Make_Active(PlayerRecord& p) {
  p.Active = -1;
  PlayerDirectory.at(p.UUID).Active = -1;
}

// The tests for who may pass, in their order; each failing one tells why.
void Test_Passage(WarpTrip& trip, const ItemUseRollState& s, const ItemRecord& warp) {
  PlayerRecord& p = Roll_User(s);
  const bool admin = p.Admin != 0;
  std::int16_t levelMin = warp.Data3, levelMax = warp.Data4;
  if (!admin && (levelMin != 0 || levelMax != 0)) {
    if (levelMax == 0) levelMax = kNoUpperLevel;
    if (p.Level < levelMin || p.Level > levelMax)
      Refuse(trip, s, "Warp failed. Level restricted from " + std::to_string(levelMin) + " to " +
                          std::to_string(levelMax));
  }
  if (!admin && warp.Data5 != 0 && warp.Data5 != p.UUID) Refuse(trip, s, "Warp failed. Player restricted");
  if (!admin && warp.Data7 != 0 && p.Perks == 0)
    Refuse(trip, s, "Warp failed. You must have perks to use this warp.");
  if (warp.Data8 == kMainlandWarp && !admin) {
    if (modPlayer_Client_Active(s.PlayerIndex) != 0) {
      const std::string text = "You are forbidden to enter mainland area because you already have a player there!";
      Refuse(trip, s, text, 3);
      Tell(s, text, 4);
    } else {
      // Whatever the other tests found, the character now belongs to the mainland.
      Make_Active(p);
      p.ResXpos = trip.DestX;
      p.ResYpos = trip.DestY;
      p.ResZpos = trip.DestZ;
    }
  }
  if (warp.Data8 == kApartmentWarp) {
    if (p.AptXpos == 0) {
      Refuse(trip, s, "Warp failed. You must have an apartment to use this warp.");
    } else if (p.Apartment == warp.Data1) {
      trip.DestX = p.AptXpos;
      trip.DestY = p.AptYpos;
      trip.DestZ = p.AptZpos;
    } else {
      Refuse(trip, s, "Warp failed. This apartment warp does not go to your apartment.");
    }
  }
  if (warp.Data8 == kSiegeWarp && !admin && p.WarID == 0)
    Refuse(trip, s, "Warp failed. You must be in a siege to use this warp.");
  trip.Conquest = warp.Data8 == kConquestWarp;
  if (warp.Data9 > 0) {
    if (p.DungeonLevels.at(warp.Data9) == 0) {
      Refuse(trip, s,
             "Warp failed. You must complete dungeon level " + std::to_string(warp.Data9) +
                 " before you can use this warp.",
             4);
    } else {
      Tell(s, "Warped to dungeon level " + std::to_string(warp.Data9 + 1), 14);
    }
  }
  if (admin) trip.Refused = false;
}

// "##": no leading zeros, and nothing at all for 0.
std::string Seconds_Text(double seconds) {
  const long long rounded = std::llrint(seconds);  // halves to even
  return rounded == 0 ? std::string() : std::to_string(rounded);
}

bool Inside_Map(const WarpTrip& trip) {
  return trip.DestX >= 1 && trip.DestX < Settings.MAPSIZE && trip.DestY >= 1 && trip.DestY < Settings.MAPSIZE &&
         (trip.DestZ == 0 || trip.DestZ == 1);
}

void Move(const WarpTrip& trip, ItemUseRollState& s, const ItemRecord& warp) {
  if (!Inside_Map(trip)) {
    Tell(s, "Use item failed. Warp destination invalid.", 6);
  } else {
    std::int16_t x = trip.DestX, y = trip.DestY;
    // A temporary warp item searches wider and quietly.
    modMagic_Do_Warp(s.PlayerIndex, x, y, trip.DestZ, warp.Lifetime != 0 ? -1 : 0, -1, -1, 0);
  }
  if (!trip.Conquest) return;
  PlayerRecord& p = Roll_User(s);
  p.ResXpos = p.Xpos;
  p.ResYpos = p.Ypos;
  p.ResZpos = p.Zpos;
  Make_Active(p);
  Add_Log("ACTIVENOTE VIA WARP: " + p.Name.Trimmed());
}

}  // namespace

void modItemUse_Roll_Warp(ItemUseRollState& s) {
  s.UseStage = 250;
  if (Roll_Rule(s).Warp == 0) return;
  s.SkipSuccessMsg = true;
  // Only an item standing on the map carries where a warp leads.
  if ((s.UseType != kUseItemOnMapItem && s.UseType != kUseHandOnMapItem) || s.FocusItem == -1) {
    Tell(s, "Use item failed. Warp destination invalid.", 6);
    return;
  }
  const ItemRecord warp = Items.at(s.FocusItem);
  WarpTrip trip;
  trip.DestX = warp.Data1;
  trip.DestY = warp.Data2;
  trip.DestZ = warp.Data6;
  Test_Passage(trip, s, warp);
  const PlayerRecord& p = Roll_User(s);
  if (Settings.CONQUEST != 0 && GetTime() < p.ConquestTime)
    Refuse(trip, s,
           "Warp failed. You have " + Seconds_Text(p.ConquestTime - GetTime()) +
               " seconds before you can enter the playing field.",
           4);
  if (!trip.Refused) Move(trip, s, warp);
}
