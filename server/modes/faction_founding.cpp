// Founding a faction, its image, handing over the leadership and ending it.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "modes/faction_commands.h"
#include "modes/faction_support.h"
#include "modes/factions.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "world/terrain/ground_height.h"
#include "world/terrain/grass.h"
#include "world/view/view_window.h"
#include "world/water/surface_water.h"
#include "world/world_maps.h"

namespace {

// Seconds a character must wait before modFaction_Create accepts him again, after founding or
// after destroying his faction by command; both store GetTime() plus this in LastFactionTime.
constexpr double kFoundingWait = 120;
// modFaction_New_Home loops while tries <= this, so it makes 1,001 tries of two draws each: 2,002
// draws when every place is refused.
constexpr int kHomeTries = 1000;
// The number of redraws Unique_Image makes before it scans images 1 to 100 in order.
constexpr int kImageDraws = 1000;

// Rnd() lies in [0, 1), so 99 * Rnd() + 1 lies in [1, 100) and CInt16 rounds it into 1..100. A
// draw of 0.5 gives 50.5, which rounds to 50, and a draw of 0.25 gives 25.75, which rounds to 26.
std::int16_t Random_Image() { return CInt16(99 * platform::Rnd() + 1); }

// One place along x or y: the middle cell of a parcel; the last can lie past the map.
std::int16_t Home_Coordinate() {
  // The draw picks a parcel index, rounded half to even, and adding 10 puts the home on that
  // parcel's middle cell. When Rnd() * MAPSIZE / 20 rounds to 3, the coordinate is 70.
  return S16(20 * static_cast<int>(RoundHalfEven(platform::Rnd() * Settings.MAPSIZE / 20.0)) + 10);
}

// Whether a parcel within two parcels of (x, y) belongs to a faction: the
// parcels of the cells up to 40 away that lie on the map.
bool Faction_Land_Near(int x, int y) {
  // The search box runs 40 cells each way, clamped to cells 1..MAPSIZE-1. Dividing its ends by 20
  // turns them into parcel indices, so a home at (70, 130) looks at parcels 1..5 by 4..8.
  const int last = Settings.MAPSIZE - 1;
  const int x1 = std::max(1, x - 40) / 20, x2 = std::min(last, x + 40) / 20;
  const int y1 = std::max(1, y - 40) / 20, y2 = std::min(last, y + 40) / 20;
  // The parcel range is also capped at Sector_Count, so Land_Owner_Map is read only at indices up
  // to it.
  for (int i = x1; i <= std::min(x2, static_cast<int>(Settings.Sector_Count.X)); ++i) {
    for (int j = y1; j <= std::min(y2, static_cast<int>(Settings.Sector_Count.Y)); ++j) {
      if (Land_Owner_Map.at(i, j).FactionID != 0) return true;
    }
  }
  return false;
}

// A home whose parcel or levelled block would leave the map cannot be held.
bool Home_Fits(int x, int y) {
  // Level_Home touches cells x-5..x+6 and y-5..y+6, so that whole block, and the home's parcel
  // index, must lie inside the map.
  if (x / 20 > Settings.Sector_Count.X || y / 20 > Settings.Sector_Count.Y) return false;
  return x + 6 <= Settings.MAPSIZE && y + 6 <= Settings.MAPSIZE && x - 5 >= 0 && y - 5 >= 0;
}

bool Home_Refused(std::int16_t x, std::int16_t y) {
  const StartPlace& start = faction::Start();
  // Any single rule refuses the place: lying within 20 cells of the start place on either axis, or
  // Map_Check giving 0.
  if (std::abs(x - start.X) <= 20 || Map_Check(x, y, 0) == 0 || std::abs(y - start.Y) <= 20) return true;
  if (!Home_Fits(x, y)) return true;
  // This runs after Home_Fits, so the water and land maps are read only for a home whose block
  // lies on the map. Only the water on the home cell itself counts.
  if (SurfaceWater.at(x, y) != 0) return true;
  return Faction_Land_Near(x, y);
}

// The home block: its north-west corner is raised to the home's height, the
// 12 x 12 block brought to the corner's height, and the water settled again.
void Level_Home(std::int16_t x, std::int16_t y) {
  // This makes at most 5,001 single steps. If the corner never reaches the home's height, the
  // block is levelled to wherever the corner stopped.
  for (int counter = 0; Elevation_Map.at(x - 5, y - 5) < Elevation_Map.at(x, y) && counter <= 5000; ++counter) {
    std::int16_t step = 1;
    modWorld_Raise(S16(x - 5), S16(y - 5), 1, step, -1);
  }
  modWorld_Level_Land(S16(x - 5), S16(y - 5), S16(x + 6), S16(y + 6), -1);
  modWorld_Level_Water(2);
}

int Free_Slot() {
  // Free_Slot reuses the lowest slot that no live faction holds. Only when every slot is taken
  // does the table grow by five, and then the first new slot is returned: 6 when slots 1..5 were
  // full.
  for (int f = 1; f <= Factions.Upper(); ++f) {
    if (Factions.at(f).InUse == 0) return f;
  }
  const int first = Factions.Upper() + 1;
  Factions.Grow(5);
  return first;
}

std::string Seconds_Text(double seconds) {
  char text[32];
  // The value passes through float, so %.7g prints a short form: a wait of 59.5 seconds reads
  // 59.5.
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(static_cast<float>(seconds)));
  return text;
}

// The faction's image made unique among the live factions: a bounded number
// of draws, then the first image nobody uses; with every image taken the last
// draw stays, and the log says so.
void Unique_Image(std::int16_t faction) {
  FactionRecord& f = Factions.at(faction);
  for (int draw = 0; draw < kImageDraws && modFaction_Image_In_Use(faction, f.Image); ++draw) f.Image = Random_Image();
  if (!modFaction_Image_In_Use(faction, f.Image)) return;
  // This scan is reached only when all 1,000 draws hit images that are taken. Images above 100 are
  // never tried here.
  for (std::int16_t image = 1; image <= 100; ++image) {
    if (!modFaction_Image_In_Use(faction, image)) {
      f.Image = image;
      return;
    }
  }
  Add_Log("Warning: modFaction_Image : every image from 1 to 100 is in use; faction " + std::to_string(faction) +
          " keeps image " + std::to_string(f.Image));
}

}  // namespace

bool modFaction_New_Home(std::int16_t& x, std::int16_t& y) {
  // Each try draws x, then y, and any rule in Home_Refused discards the pair. x and y are written
  // only for an accepted pair, or as 0, 0 when the tries run out.
  for (int tries = 0; tries <= kHomeTries; ++tries) {
    const std::int16_t tx = Home_Coordinate();
    const std::int16_t ty = Home_Coordinate();
    if (Home_Refused(tx, ty)) continue;
    x = tx;
    y = ty;
    return true;
  }
  x = 0;
  y = 0;
  return false;
}

void modFaction_Create(std::int16_t index, const std::string& text) {
  Guard("modFaction_Create", [&] {
    const std::int16_t slot = faction::Caller(index);
    const PlayerRecord& p = PlayerAt(slot);
    if (p.FactionID != 0) {
      faction::Say(index, "You are already in a Faction!", 6);
      return;
    }
    const double now = GetTime();
    // Founding and the destroy command both set LastFactionTime. Until that time passes, the
    // caller is told the seconds that remain.
    if (now < p.LastFactionTime) {
      faction::Say(index, "You must wait" + Seconds_Text(p.LastFactionTime - now) + " seconds before creating a faction!",
                   6);
      return;
    }
    // The name starts after the 15 characters of the command and its blank. Text of 15 characters
    // or fewer ends silently.
    if (text.size() <= 15) return;
    const std::string name = TrimBlanks(std::string_view(text).substr(15));
    const std::string upper = UCaseAscii(name);
    // Names are compared trimmed and in upper case against every live faction, including one that
    // has lost all its land, so rED hAND clashes with Red Hand.
    for (int f = 1; f <= Factions.Upper(); ++f) {
      const FactionRecord& other = Factions.at(f);
      if (other.InUse != 0 && UCaseAscii(other.Name.Trimmed()) == upper) {
        faction::Say(index, "That name is already in use.", 6);
        return;
      }
    }
    std::int16_t x = 0, y = 0;
    // The home is searched for before a slot is taken, so a full map leaves the faction table
    // untouched.
    if (!modFaction_New_Home(x, y)) {
      faction::Say(index,
                   "Sorry, the map is full. You will need to wait for the next round, join an existing Faction, or try "
                   "again.",
                   6);
      return;
    }
    // Free_Slot may grow the table, so the reference f is taken only after it returns.
    const std::int16_t number = S16(Free_Slot());
    FactionRecord& f = Factions.at(number);
    f = FactionRecordBlank;
    f.InUse = -1;
    // Assign stores the name at the field's fixed width, padded with blanks or cut short; the
    // clash check above compared the whole name.
    f.Name.Assign(name);
    // The founding image is drawn but not made unique; only modFaction_Image does that.
    f.Image = Random_Image();
    f.LeaderUUID = p.UUID;
    f.HomeX = x;
    f.HomeY = y;
    modFaction_Set_Color(number);
    f.LandCount = 1;
    Level_Home(x, y);
    Land_Parcel_At(x, y).FactionID = number;
    modFaction_Add_Player(number, slot);
    // p is a const view of the record, so the wait is written through PlayerAt again.
    PlayerAt(slot).LastFactionTime = GetTime() + kFoundingWait;
    faction::Say(index, "Faction Created!", 6);
  });
}

bool modFaction_Image_In_Use(std::int16_t faction, std::int16_t image) {
  for (int f = 1; f <= Factions.Upper(); ++f) {
    const FactionRecord& r = Factions.at(f);
    // Only live factions count, and the faction asking is skipped, so its own current image never
    // counts as a clash.
    if (r.InUse != 0 && r.Image == image && f != faction) return true;
  }
  return false;
}

void modFaction_Image(std::int16_t index, const std::string& text) {
  Guard("modFaction_Image", [&] {
    const PlayerRecord& p = PlayerAt(faction::Caller(index));
    const std::int16_t number = p.FactionID;
    FactionRecord& f = Factions.at(number);
    if (p.UUID != f.LeaderUUID) {
      faction::Say(index, "Only the top leader in the faction can change the image.", 6);
      return;
    }
    // The number starts after the 14 characters of /FACTIONIMAGE and its blank. Shorter text
    // raises an error, which Guard logs, and nothing changes.
    if (text.size() < 14) RaiseError(ErrorKind::InvalidArgument);
    const std::int16_t wanted = CInt16(ParseNumber(std::string_view(text).substr(14)));
    // Values 0..199 are kept as chosen, 0 included. Anything else is replaced by a random image in
    // 1..100 before the uniqueness check.
    f.Image = (wanted < 0 || wanted > 199) ? Random_Image() : wanted;
    Unique_Image(number);
    // Only characters in the Player table take the new image; stored members keep theirs.
    for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
      PlayerRecord& member = Player.at(s);
      if (member.InUse != 0 && member.FactionID == number) member.Image = f.Image;
    }
    modWorld_Send_Update(0, 0, 0, -1);
  });
}

void modFaction_Transfer(std::int16_t index, const std::string& text) {
  Guard("modFaction_Transfer", [&] {
    const PlayerRecord& p = PlayerAt(faction::Caller(index));
    if (p.FactionID == 0) return;
    FactionRecord& f = Factions.at(p.FactionID);
    if (p.UUID != f.LeaderUUID) {
      faction::Say(index, "Only the leader in the faction can transfer.", 6);
      return;
    }
    // The name follows the 17 characters of /FACTIONTRANSFER and its blank, and is matched in
    // upper case; the not-found text echoes it in that form.
    const std::string name = UCaseAscii(faction::Argument(text, 17));
    const std::int32_t uuid = faction::Find_Stored(name);
    if (uuid == 0) {
      faction::Say(index, "Player not found : " + name, 6);
      return;
    }
    // Membership is read from the directory, so an offline member can receive the leadership.
    if (PlayerDirectory.at(uuid).FactionID != p.FactionID) {
      faction::Say(index, "Player is not in your faction.", 6);
      return;
    }
    // The old leader stays a member; only LeaderUUID changes.
    f.LeaderUUID = uuid;
    if (const std::int16_t online = faction::Online_Slot(uuid)) {
      faction::Say(PlayerAt(online).ConnectionIndex,
                   "You have been transfered leadership of faction: " + f.Name.Trimmed(), 16);
    }
    faction::Say(index, "You transfer the faction.", 6);
  });
}

void modFaction_Destroy_Command(std::int16_t index) {
  Guard("modFaction_Destroy_Command", [&] {
    const std::int16_t slot = faction::Caller(index);
    const PlayerRecord& p = PlayerAt(slot);
    if (p.FactionID == 0) return;
    if (p.UUID != Factions.at(p.FactionID).LeaderUUID) {
      faction::Say(index, "Only the leader in the faction can destroy a faction.", 6);
      return;
    }
    modFaction_Destroy(p.FactionID, true);
    // Only the destroyer gets the wait. modFaction_Destroy sets none itself, so a faction ended by
    // losing its land leaves its members free to found again at once.
    PlayerAt(slot).LastFactionTime = GetTime() + kFoundingWait;
  });
}

void modFaction_Destroy(std::int32_t number, bool clear) {
  Guard("modFaction_Destroy", [&] {
    const std::int16_t faction = CInt16(number);
    Factions.at(faction);
    // The start place is read once, before the loop, and every online member is warped to it.
    const StartPlace start = faction::Start();
    // One heap record is reused for every member, reset to BlankPlayer before each read.
    auto record = std::make_unique<PlayerRecord>();
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      DirectoryEntry& e = PlayerDirectory.at(u);
      if (e.FactionID != faction || e.InUse == 0) continue;
      // A member whose record cannot be read leaves the faction in the
      // directory only: a record never read is never written back.
      *record = BlankPlayer;
      if (!modPlayer_Get_Record(u, *record)) {
        e.FactionID = 0;
        continue;
      }
      // The record is written back after the removal whether or not the member is online; only
      // online members are told and warped.
      modFaction_Remove_Player(faction, *record);
      modPlayer_Put_Record(u, *record);
      if (const std::int16_t online = faction::Online_Slot(u)) {
        faction::Say(PlayerAt(online).ConnectionIndex, "Your faction was destroyed! ", 16);
        faction::Warp(online, start.X, start.Y, start.Z);
      }
    }
    // Every parcel on the map is scanned, so all of the faction's land is freed, not only its home
    // parcel.
    for (LandParcel& parcel : Land_Owner_Map.Cells()) {
      if (parcel.FactionID == faction) parcel.FactionID = 0;
    }
    // With clear false, the record stays live with its name and leader, so the name keeps blocking
    // new factions; modFaction_DeClaim destroys a faction this way.
    if (clear) Factions.at(faction) = FactionRecordBlank;
  });
}
