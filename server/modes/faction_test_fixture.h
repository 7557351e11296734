// The land fixture's map of 200 cells (parcels 0..9 each way) under the
// faction rules, with five free faction slots, start place 0 at (100, 100)
// and characters online (slot = connection = UUID) or only stored in
// player.dat (record number = UUID).
#pragma once

#include <string>

#include "guilds/land_test_fixture.h"
#include "modes/factions.h"
#include "players/store/pending_characters.h"
#include "players/store/player_dat.h"
#include "players/store/player_store.h"

class FactionTest : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    Settings.FACTIONRULES = -1;
    Settings.StartPlaces.at(1) = StartPlace{100, 100, 0};
    Factions.Redim(0, false);
    Factions.Redim(kFactionsMinimum, false);
    Pending_Characters_Init();
  }
  void TearDown() override {
    Pending_Characters_Init();
    Factions.Redim(0, false);
    LandTest::TearDown();
  }

  // A live faction in slot f led by leader, at home (x, y), holding its home parcel.
  static FactionRecord& Faction(int f, const std::string& name, std::int32_t leader, int x = 50, int y = 50) {
    FactionRecord& r = Factions.at(f);
    r = FactionRecordBlank;
    r.InUse = -1;
    r.Name.Assign(name);
    r.LeaderUUID = leader;
    r.HomeX = static_cast<std::int16_t>(x);
    r.HomeY = static_cast<std::int16_t>(y);
    r.LandCount = 1;
    r.Image = static_cast<std::int16_t>(10 + f);
    Land_Owner_Map.at(x / 20, y / 20).FactionID = f;
    return r;
  }
  // An online member of faction f (0 for none) on connection c.
  PlayerRecord& Member(std::int16_t c, const std::string& name, std::int16_t f, int x = 30, int y = 30,
                       std::int16_t level = 6) {
    PlayerRecord& p = Walker(c, name, x, y, level);
    p.FactionID = f;
    PlayerDirectory.at(c).FactionID = f;
    PlayerDirectory.at(c).Level = level;
    PlayerDirectory.at(c).RecordNo = c;
    if (f > 0) ++Factions.at(f).MemberCount;
    return p;
  }
  // A character only in player.dat (record uuid), of faction f.
  static PlayerRecord Offline(std::int32_t uuid, const std::string& name, std::int16_t f, std::int16_t level = 6) {
    PlayerRecord p;
    p.InUse = -1;
    p.Name.Assign(name);
    p.ClientName.Assign("ACCT" + std::to_string(uuid));
    p.UUID = uuid;
    p.Level = level;
    p.FactionID = f;
    p.Xpos = 61;
    p.Ypos = 62;
    {
      PlayerDat file;
      for (std::int64_t r = file.Count() + 1; r < uuid; ++r) file.Write(r, PlayerRecord{});
      file.Write(uuid, p);
    }
    DirectoryEntry& e = Known(uuid, name, "ACCT" + std::to_string(uuid));
    e.RecordNo = uuid;
    e.FactionID = f;
    e.Level = level;
    if (f > 0) ++Factions.at(f).MemberCount;
    return p;
  }
  // The character's current record, wherever it is.
  static PlayerRecord Current(std::int32_t uuid) {
    PlayerRecord p;
    EXPECT_TRUE(modPlayer_Get_Record(uuid, p)) << uuid;
    return p;
  }
};
