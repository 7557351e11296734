/*
 * These tests cover founding a faction, choosing its image, passing on its leadership and
 * destroying it, all against the shared FactionTest world. ScriptedRandom queues the values
 * platform::Rnd() returns and repeats the last one once the list runs out, so each draw list fixes
 * a home or an image. The draws 0.3 and 0.6 give the home (70, 130) on parcel (3, 6), and 0.5
 * gives image 50. FakeClock moves GetTime(), against which the founding wait is measured. The
 * world maps are globals, so the fixture sets and clears elevation and water around each test, and
 * loops over cases reset what each case changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/time/game_time.h"
#include "modes/faction_commands.h"
#include "modes/faction_test_fixture.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "world/world_maps.h"

namespace {

// Draws for a home at (70, 130), parcel (3, 6), then image 50.
constexpr double kHomeX = 0.3, kHomeY = 0.6, kImage50 = 0.5;

class FactionFoundingTest : public FactionTest {
 protected:
  void SetUp() override {
    FactionTest::SetUp();
    // This starts the game clock that clock.Advance moves forward.
    GetTime_Start();
    // Dry ground everywhere, above the water a founding settles and below
    // the height that needs climbing.
    for (std::uint8_t& h : Elevation_Map.Cells()) h = 120;
    Settings.MAXELEVATION = 300;
    // The staging area around the start place, where characters of no faction may stand.
    Parcel(5, 5).OwnerUUID = -1;
  }
  // Elevation and water are global, so they are zeroed for the tests that follow.
  void TearDown() override {
    for (std::uint8_t& h : Elevation_Map.Cells()) h = 0;
    for (std::uint8_t& w : SurfaceWater.Cells()) w = 0;
    FactionTest::TearDown();
  }
  FakeClock clock;
};

TEST_F(FactionFoundingTest, AFounderGetsAHomeParcelALevelledBlockAndLeadsHisFaction) {
  Walker(1, "Ann", 30, 30);
  PlayerDirectory.at(1).RecordNo = 1;
  Elevation_Map.at(65, 125) = 110;  // the block's corner, raised to the home's height
  Elevation_Map.at(76, 136) = 125;  // the far corner, brought down to it
  // With ten seconds on the clock, the founding wait ends at 10 + 120 = 130.
  clock.Advance(10);
  // The draws are used in order: home x, home y, then the founding image.
  ScriptedRandom draws{kHomeX, kHomeY, kImage50};
  modFaction_Create(1, "/FACTIONCREATE   Red Hand  ");

  // Add_Player's greeting and warp are said before the founding's own message.
  EXPECT_EQ(Said(1), (std::vector<std::string>{"You have joined faction: Red Hand", "Warp!", "Faction Created!"}));
  const FactionRecord& f = Factions.at(1);
  EXPECT_EQ(f.InUse, -1);
  // The name is stored trimmed and padded to 50 characters: 8 letters and 42 blanks.
  EXPECT_EQ(f.Name.Raw(), "Red Hand" + std::string(42, ' '));
  EXPECT_EQ(std::vector<int>({f.HomeX, f.HomeY, f.Image, f.MemberCount, f.LandCount}),
            std::vector<int>({70, 130, 50, 1, 1}));
  EXPECT_EQ(f.LeaderUUID, 1);
  EXPECT_EQ(std::vector<int>({f.ColorRed, f.ColorGreen, f.ColorBlue}), std::vector<int>({200, 0, 0}));
  EXPECT_EQ(f.RankUUIDs(1), 1);
  EXPECT_EQ(Parcel(3, 6).FactionID, 1);
  const PlayerRecord& ann = PlayerAt(1);
  EXPECT_EQ(std::vector<int>({ann.FactionID, ann.Xpos, ann.Ypos, ann.ResXpos, ann.ResYpos, ann.Image}),
            std::vector<int>({1, 70, 130, 70, 130, 50}));
  EXPECT_EQ(PlayerDirectory.at(1).FactionID, 1);
  EXPECT_DOUBLE_EQ(ann.LastFactionTime, 130);
  // The whole 12 x 12 block from (65, 125) to (76, 136) ends at the home's height: the low corner
  // is raised to 120 and the high corner brought down to it.
  for (int x = 65; x <= 76; ++x) {
    for (int y = 125; y <= 136; ++y) EXPECT_EQ(Elevation_Map.at(x, y), 120) << x << "," << y;
  }
}

TEST_F(FactionFoundingTest, RefusalsAndSilencesChangeNothing) {
  const struct {
    const char* what;
    std::function<void()> setUp;
    std::string text;
    std::vector<std::string> said;
  } cases[] = {
      {"a member", [] { PlayerAt(1).FactionID = 2; }, "/FACTIONCREATE Oak", {"You are already in a Faction!"}},
      {"the founding wait, with its fraction", [] { PlayerAt(1).LastFactionTime = GetTime() + 59.5; },
       "/FACTIONCREATE Oak", {"You must wait59.5 seconds before creating a faction!"}},
      {"no name", [] {}, "/FACTIONCREATE", {}},
      {"a blank after the keyword", [] {}, "/FACTIONCREATE ", {}},
      {"a clash by case and blanks", [] {}, "/FACTIONCREATE   rED hAND ", {"That name is already in use."}},
      {"a clash with a faction that lost its land", [] { Factions.at(2).LandCount = 0; }, "/FACTIONCREATE Blue",
       {"That name is already in use."}},
      {"a full map",
       [] {
         // Water on every cell refuses each of the 1,001 tries.
         for (std::uint8_t& w : SurfaceWater.Cells()) w = 1;
       },
       "/FACTIONCREATE Oak",
       {"Sorry, the map is full. You will need to wait for the next round, join an existing Faction, or try again."}},
  };
  // Each case starts from the same state: Red Hand and Blue are live, slot 3 is free, there is no
  // water, and Ann is a fresh walker. No refusal may claim slot 3 or the parcel (3, 6) that the
  // draws would give.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Shrinking the table to nothing and growing it back blanks every record an earlier case may
    // have written.
    Factions.Redim(0, false);
    Factions.Redim(5, false);
    Faction(1, "Red Hand", 9, 170, 170);
    Faction(2, "Blue", 8, 170, 30);
    for (std::uint8_t& w : SurfaceWater.Cells()) w = 0;
    PlayerAt(1) = BlankPlayer;
    Walker(1, "Ann", 30, 30);
    c.setUp();
    ScriptedRandom draws{kHomeX, kHomeY, kImage50};
    modFaction_Create(1, c.text);
    EXPECT_EQ(Said(1), c.said);
    EXPECT_EQ(Factions.at(3).InUse, 0);
    EXPECT_EQ(Parcel(3, 6).FactionID, 0);
  }
}

TEST_F(FactionFoundingTest, ALongNameIsComparedWholeAndStoredCutAndTheTableGrowsWhenFull) {
  const std::string fifty(50, 'N');
  // Five live factions fill slots 1..5, so Free_Slot grows the table by five and the founding goes
  // to slot 6.
  for (int f = 1; f <= 5; ++f) Faction(f, f == 1 ? fifty : "F" + std::to_string(f), 9, 10 + 40 * (f - 1), 190);
  Walker(1, "Ann", 30, 30);
  ScriptedRandom draws{kHomeX, kHomeY, kImage50};
  // The requested name is 51 characters, so it differs from faction 1's 50 and no clash is found;
  // stored at the fixed width, it loses its final X.
  modFaction_Create(1, "/FACTIONCREATE " + fifty + "X");
  EXPECT_EQ(Said(1).back(), "Faction Created!");
  ASSERT_EQ(Factions.Upper(), 10);
  EXPECT_EQ(Factions.at(6).Name.Raw(), fifty);
  EXPECT_EQ(Factions.at(6).Image, 50) << "the same image as faction 1 may be drawn";
  // The four other slots added by the growth stay free.
  for (int f = 7; f <= 10; ++f) EXPECT_EQ(Factions.at(f).InUse, 0);
}

TEST_F(FactionFoundingTest, TheHomeSearchRefusesEachRuleAndFindsTheNextPlace) {
  const struct {
    const char* what;
    std::function<void()> setUp;
    double x, y;
  } refused[] = {
      {"x within 20 of the start place", [] {}, 0.5, 0.3},
      {"y within 20 of the start place", [] {}, 0.3, 0.4},
      {"past the map", [] {}, 0.96, 0.3},
      {"water on the home cell", [] { SurfaceWater.at(70, 130) = 1; }, kHomeX, kHomeY},
      {"faction land two parcels away", [] { Land_Owner_Map.at(5, 8).FactionID = 4; }, kHomeX, kHomeY},
  };
  // Each refused case draws one refused pair, then 0.7 and 0.2, which give the accepted home (150,
  // 50): four draws in all.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    // Parcels and water are cleared first, so only the case's own setUp refuses the first pair.
    for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel = LandParcel{};
    for (std::uint8_t& w : SurfaceWater.Cells()) w = 0;
    c.setUp();
    ScriptedRandom draws{c.x, c.y, 0.7, 0.2};
    std::int16_t x = -1, y = -1;
    ASSERT_TRUE(modFaction_New_Home(x, y));
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({150, 50})) << "the second try";
    EXPECT_EQ(draws.Used(), 4u);
  }
  // Three parcels away and guild or PLOT land do not count.
  for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel = LandParcel{};
  // For the home (70, 130), cells 30..110 across make parcels 1..5, so (6, 6) lies outside the
  // search. Only FactionID is read, so the OwnerUUID and GuildID parcels pass.
  Land_Owner_Map.at(6, 6).FactionID = 4;
  Land_Owner_Map.at(3, 7).OwnerUUID = -1;
  Land_Owner_Map.at(4, 6).GuildID = 2;
  ScriptedRandom draws{kHomeX, kHomeY};
  std::int16_t x = 0, y = 0;
  EXPECT_TRUE(modFaction_New_Home(x, y));
  EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({70, 130}));
  // Nothing anywhere: 1,001 tries, then none.
  for (std::uint8_t& w : SurfaceWater.Cells()) w = 1;
  // The single value repeats for every draw, so 1,001 tries of two draws each make 2,002.
  ScriptedRandom none{0.3};
  EXPECT_FALSE(modFaction_New_Home(x, y));
  EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({0, 0}));
  EXPECT_EQ(none.Used(), 2002u);
}

TEST_F(FactionFoundingTest, TheImageIsTheLeadersChoiceMadeUniqueAndWornByOnlineMembers) {
  Faction(1, "Red", 1).Image = 3;
  Faction(2, "Blue", 8, 170, 30).Image = 40;
  Member(1, "Ann", 1);
  Member(2, "Bob", 1, 31, 30).Image = 3;
  Offline(5, "Eve", 1);
  const struct {
    const char* text;
    std::vector<double> draws;
    std::int16_t image;
  } cases[] = {
      {"/FACTIONIMAGE 150", {}, 150},
      {"/FACTIONIMAGE  0 ", {}, 0},
      {"/FACTIONIMAGE 200", {0.5}, 50},
      {"/FACTIONIMAGE -1", {0.5}, 50},
      {"/FACTIONIMAGE 40", {0.25}, 26},  // Blue's image: drawn again
  };
  // Ann leads faction 1, Bob is its online member, Eve a stored one, and Blue wears 40. The values
  // 150 and 0 are kept; 200 and -1 are replaced by the draw 0.5, giving 50. The value 40 is
  // Blue's, so the redraw 0.25 gives 25.75, which rounds to 26.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptedRandom draws;
    for (double d : c.draws) draws.Push(d);
    modFaction_Image(1, c.text);
    EXPECT_EQ(Factions.at(1).Image, c.image);
    EXPECT_EQ(PlayerAt(1).Image, c.image);
    EXPECT_EQ(PlayerAt(2).Image, c.image);
    EXPECT_TRUE(Said(1).empty()) << "no text confirms it";
  }
  EXPECT_EQ(Current(5).Image, 0) << "stored members keep theirs";

  // Every image 1..100 taken by other live factions: the last draw stays, with one warning.
  Factions.Redim(101, true);
  for (int f = 2; f <= 101; ++f) {
    Factions.at(f).InUse = -1;
    Factions.at(f).Image = static_cast<std::int16_t>(f - 1);
  }
  world.Clear();
  // 300 is out of range, so one draw replaces it and 1,000 redraws follow. Each draw is 0.0 and
  // gives image 1, making 1,001 draws in all.
  ScriptedRandom draws{0.0};
  modFaction_Image(1, "/FACTIONIMAGE 300");
  EXPECT_EQ(Factions.at(1).Image, 1);
  EXPECT_EQ(draws.Used(), 1001u);
  EXPECT_TRUE(Logged("Warning: modFaction_Image : every image from 1 to 100 is in use"));

  // Every image but 77 taken: the first free one.
  Factions.at(78).InUse = 0;
  // Freeing faction 78 frees image 77. The draws still give the taken image 1, so the scan from 1
  // stops at 77.
  modFaction_Image(1, "/FACTIONIMAGE 300");
  EXPECT_EQ(Factions.at(1).Image, 77);
}

TEST_F(FactionFoundingTest, TheImageRefusesOthersAndLogsWhatItCannotRead) {
  Faction(1, "Red", 1).Image = 3;
  Member(1, "Ann", 1);
  Member(2, "Bob", 1, 31, 30);
  Member(3, "Cid", 0, 32, 30);
  // Bob is a member but not the leader, so he is told so.
  modFaction_Image(2, "/FACTIONIMAGE 9");
  EXPECT_EQ(Said(2), std::vector<std::string>{"Only the top leader in the faction can change the image."});
  const struct {
    std::int16_t who;
    const char* text;
  } logged[] = {{3, "/FACTIONIMAGE 9"}, {1, "/FACTIONIMAGE nine"}, {1, "/FACTIONIMAGE 40000"}, {1, "/FACTIONIMAG"}};
  // Cid belongs to no faction, nine does not parse, 40000 does not fit in 16 bits, and
  // /FACTIONIMAG is shorter than 14 characters. Each ends in an error logged by Guard, with
  // nothing said.
  for (const auto& c : logged) {
    SCOPED_TRACE(c.text);
    world.Clear();
    modFaction_Image(c.who, c.text);
    EXPECT_TRUE(Logged("Error_modFaction_Image : "));
    EXPECT_TRUE(Said(c.who).empty());
  }
  EXPECT_EQ(Factions.at(1).Image, 3);
}

TEST_F(FactionFoundingTest, LeadershipPassesToAMemberOnlineOrNot) {
  Faction(1, "Red", 1);
  Member(1, "Ann", 1);
  Member(2, "Bob", 1, 31, 30);
  Member(3, "Cid", 0, 32, 30);
  Offline(5, "Eve", 1);
  // Eve is offline, but the directory holds her faction, so she can lead; no online character gets
  // the notice.
  modFaction_Transfer(1, "/FACTIONTRANSFER eve");
  EXPECT_EQ(Said(1), std::vector<std::string>{"You transfer the faction."});
  EXPECT_EQ(Factions.at(1).LeaderUUID, 5);
  // After handing over the leadership, Ann is no longer the leader.
  modFaction_Transfer(1, "/FACTIONTRANSFER bob");
  EXPECT_EQ(Said(1), std::vector<std::string>{"Only the leader in the faction can transfer."});

  Factions.at(1).LeaderUUID = 1;
  // The name is trimmed and matched in any case, and Bob, who is online, is told in colour 16.
  modFaction_Transfer(1, "/FACTIONTRANSFER  Bob ");
  EXPECT_EQ(Coloured(2), (std::vector<Text>{{"You have been transfered leadership of faction: Red", 16}}));
  EXPECT_EQ(Said(1), std::vector<std::string>{"You transfer the faction."});
  EXPECT_EQ(Factions.at(1).LeaderUUID, 2);
  EXPECT_EQ(PlayerAt(1).FactionID, 1) << "the old leader stays a member";

  Factions.at(1).LeaderUUID = 1;
  modFaction_Transfer(1, "/FACTIONTRANSFER nobody");
  EXPECT_EQ(Said(1), std::vector<std::string>{"Player not found : NOBODY"});
  modFaction_Transfer(1, "/FACTIONTRANSFER cid");
  EXPECT_EQ(Said(1), std::vector<std::string>{"Player is not in your faction."});
  // Cid has no faction, so the command ends without a word.
  modFaction_Transfer(3, "/FACTIONTRANSFER ann");
  EXPECT_TRUE(Said(3).empty()) << "no faction, no answer";
  world.Clear();
  // Text cut before the argument's position ends in a logged error, and the leader stays the same.
  modFaction_Transfer(1, "/FACTIONTRANS");
  EXPECT_TRUE(Logged("Error_modFaction_Transfer : "));
  EXPECT_EQ(Factions.at(1).LeaderUUID, 1);
}

TEST_F(FactionFoundingTest, DestroyingSendsEveryMemberToTheStartAndFreesTheLand) {
  Faction(1, "Red", 1);
  Parcel(3, 3).FactionID = 1;
  Faction(2, "Blue", 8, 170, 30);
  Member(1, "Ann", 1);
  Member(2, "Bob", 1, 31, 30);
  Offline(5, "Eve", 1);
  // The stored records get image 11 and ResXpos 50, so the reset made by the destruction can be
  // seen.
  for (std::int32_t uuid : {1, 2, 5}) {
    PlayerRecord p;
    ASSERT_TRUE(modPlayer_Get_Record(uuid, p));
    p.Image = 11;
    p.ResXpos = 50;
    modPlayer_Put_Record(uuid, p);
  }
  modFaction_Destroy_Command(2);
  EXPECT_EQ(Said(2), std::vector<std::string>{"Only the leader in the faction can destroy a faction."});
  // With five seconds on the clock, the destroyer's wait ends at 5 + 120 = 125.
  clock.Advance(5);
  modFaction_Destroy_Command(1);
  for (std::int16_t c : {1, 2}) {
    const auto texts = Coloured(c);
    ASSERT_FALSE(texts.empty()) << c;
    EXPECT_EQ(texts.front(), (Text{"Your faction was destroyed! ", 16}));
    // Dividing by 3 accepts any cell from 99 to 101, since a warp may land beside the start place.
    EXPECT_EQ(std::vector<int>({PlayerAt(c).Xpos / 3, PlayerAt(c).Ypos / 3}), std::vector<int>({33, 33}))
        << "at or beside the start place";
  }
  for (std::int32_t uuid : {1, 2, 5}) {
    const PlayerRecord p = Current(uuid);
    EXPECT_EQ(std::vector<int>({p.FactionID, p.Image, p.ResXpos, p.ResYpos, p.ResZpos}),
              std::vector<int>({0, 0, 100, 100, 0}))
        << uuid;
    EXPECT_EQ(PlayerDirectory.at(uuid).FactionID, 0);
  }
  // Eve is offline, so only her stored record changes and she is not warped.
  EXPECT_EQ(Current(5).Xpos, 61) << "stored members stay where they were";
  EXPECT_EQ(Parcel(2, 2).FactionID, 0);
  EXPECT_EQ(Parcel(3, 3).FactionID, 0);
  // Blue's land is left untouched.
  EXPECT_EQ(Parcel(8, 1).FactionID, 2);
  EXPECT_EQ(Factions.at(1).InUse, 0);
  EXPECT_TRUE(Factions.at(1).Name.NeverSet());
  EXPECT_DOUBLE_EQ(PlayerAt(1).LastFactionTime, 125);
}

TEST_F(FactionFoundingTest, DestroyingWithoutClearingKeepsTheRecordAndItsName) {
  Faction(1, "Red", 1);
  Member(1, "Ann", 1);
  // This is the path modFaction_DeClaim takes when a faction loses its last parcel.
  modFaction_Destroy(1, false);
  EXPECT_EQ(PlayerAt(1).FactionID, 0);
  EXPECT_EQ(Parcel(2, 2).FactionID, 0);
  EXPECT_EQ(Factions.at(1).InUse, -1);
  EXPECT_EQ(Factions.at(1).Name.Trimmed(), "Red");
  EXPECT_EQ(Factions.at(1).LeaderUUID, 1);
  EXPECT_EQ(Factions.at(1).MemberCount, 0);
  EXPECT_DOUBLE_EQ(PlayerAt(1).LastFactionTime, 0) << "no founding wait but after FACTIONDESTROY";
}

}  // namespace
