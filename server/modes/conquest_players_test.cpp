/*
 * Tests for joining a round, kit resets, point awards and team flag recognition, on the
 * ConquestTest world (round 7, team flags starting at 910, 920, 930 and 940, cursor at team 1).
 * Define_Kit names items 201..206 after the kit, so the kit is found by name. Newcomer makes a
 * character of round 0 with a worn-down body, and Carried lists the filled inventory slots in
 * order.
 */
#include <string>
#include <vector>

#include "items/carried_items.h"
#include "modes/conquest.h"
#include "modes/conquest_test_fixture.h"
#include "core/time/game_time.h"
#include "players/store/player_dat.h"
#include "players/store/player_store.h"

namespace {

using view_test::Told;

// Same names and order as the start kit, so item 201 + i is kit row i.
constexpr const char* kKit[] = {"MRE", "long knife", "9mm revolver", "9mm round", "M-14 Semi-Auto Rifle", "Rifle Round"};

class ConquestPlayerTest : public ConquestTest {
 public:
  // The kit items are 201..206, in the order of the kit.
  void Define_Kit() {
    for (std::int16_t i = 0; i < 6; ++i) world.Definition(static_cast<std::int16_t>(201 + i)).Name.Assign(kKit[i]);
  }
  // A character who has never played a round, standing somewhere on the surface.
  PlayerRecord& Newcomer(std::int16_t slot, const std::string& name) {
    // ConquestGame 0 differs from round 7, so setup treats him as new; low life and stamina and a
    // Stealth of -1 make the refresh visible.
    PlayerRecord& p = Online(slot, name, 0, 100 + slot, 100);
    p.ConquestGame = 0;
    p.MaxLife = 80;
    p.Life = 3;
    p.MaxStamina = 60;
    p.Stamina = 1;
    p.Stealth = -1;
    return p;
  }
  static std::vector<std::pair<std::int16_t, std::int32_t>> Carried(std::int16_t slot) {
    std::vector<std::pair<std::int16_t, std::int32_t>> out;
    for (const ItemRecord& i : PlayerAt(slot).Inventory) {
      if (i.ItemID != 0) out.emplace_back(i.ItemID, i.Quantity);
    }
    return out;
  }
};

TEST_F(ConquestPlayerTest, ANewcomerGetsTheNextTeamHisBaseAFreshBodyAndTheKit) {
  Define_Kit();
  struct Case {
    std::int16_t team;
    double draw;
    std::int16_t x, y, image;
  };
  // Each team's spot and image range; the draw picks the image within it.
  const Case cases[] = {{1, 0.0, 28, 28, 81}, {2, 0.5, 168, 28, 88}, {3, 0.99, 168, 168, 94}, {4, 0.74, 28, 168, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.team);
    WorldState.ConquestNextTeam = c.team;
    draws.emplace(std::initializer_list<double>{c.draw});
    PlayerRecord& p = Newcomer(5, "Ann");
    // A weapon and an inventory item placed before setup must both be gone afterwards.
    p.Weapon.ItemID = 3;
    p.Inventory.at(7).ItemID = 4;
    world.Clear();
    modConquest_Setup_Player(5);
    EXPECT_EQ(p.ConquestGame, 7);
    EXPECT_EQ(p.ConquestTeam, c.team);
    // The cursor moves one team past the dealt one, wrapping 4 to 1.
    EXPECT_EQ(WorldState.ConquestNextTeam, c.team % 4 + 1);
    EXPECT_EQ((std::vector<int>{p.Xpos, p.Ypos, p.Zpos, p.ResXpos, p.ResYpos, p.ResZpos}),
              (std::vector<int>{c.x, c.y, 1, c.x, c.y, 1}));
    EXPECT_EQ(p.Image, c.image);
    EXPECT_EQ(p.Life, 80);
    EXPECT_EQ(p.Stamina, 60);
    EXPECT_EQ(p.Stealth, 0);
    EXPECT_EQ(p.Weapon.ItemID, 0);
    EXPECT_EQ(Carried(5), (std::vector<std::pair<std::int16_t, std::int32_t>>{
                              {201, 2}, {202, 1}, {203, 1}, {204, 30}, {205, 1}, {206, 100}}));
    const auto told = Texts(5);
    ASSERT_FALSE(told.empty());
    // The join message is the last text sent, after any inventory traffic.
    EXPECT_EQ(told.back(), Told("You have been added to the new Conquest round: 7. You are on team " +
                                    Settings.TeamNames[static_cast<std::size_t>(c.team)],
                                14));
  }
}

TEST_F(ConquestPlayerTest, NewcomersAreDealtInTurnPastEliminatedTeams) {
  // With teams 2 and 3 out and the cursor at 2, the deal goes 4 (cursor 1), 1 (cursor 2), 4, 1,
  // with no warning.
  ConquestTeamEliminated[2] = ConquestTeamEliminated[3] = -1;
  WorldState.ConquestNextTeam = 2;
  std::vector<int> teams;
  for (std::int16_t s = 1; s <= 4; ++s) {
    Newcomer(s, "P" + std::to_string(s));
    modConquest_Setup_Player(s);
    teams.push_back(PlayerAt(s).ConquestTeam);
  }
  EXPECT_EQ(teams, (std::vector<int>{4, 1, 4, 1}));
  EXPECT_EQ(Logged_Starting("WARNING_modConquest_Setup_Player"), 0);

  // With every team out the sixth step gives up and takes the team it reached.
  ConquestTeamEliminated[1] = ConquestTeamEliminated[4] = -1;
  WorldState.ConquestNextTeam = 1;
  Newcomer(9, "Last");
  modConquest_Setup_Player(9);
  EXPECT_TRUE(Logged("WARNING_modConquest_Setup_Player : Count > 5 trying to get a free team!!!"));
  EXPECT_EQ(PlayerAt(9).ConquestTeam, 3);
  // The cursor lands one past the forced team 3.
  EXPECT_EQ(WorldState.ConquestNextTeam, 4);
}

TEST_F(ConquestPlayerTest, ReEnteringTheSameRoundChangesNothingUnlessTheTeamFell) {
  Define_Kit();
  // Online puts Ann in round 7 on team 2, so a second setup must change nothing.
  PlayerRecord& p = Online(5, "Ann", 2, 120, 80);
  p.ResXpos = 168;
  p.ResYpos = 28;
  p.ResZpos = 1;
  p.Inventory.at(3).ItemID = 202;
  p.Life = 4;
  const PlayerRecord before = p;
  modConquest_Setup_Player(5);
  EXPECT_EQ(p, before);
  EXPECT_TRUE(Texts(5).empty());

  ConquestTeamEliminated[2] = -1;
  modConquest_Setup_Player(5);
  // The fall moves her to her resurrection point and keeps her items.
  EXPECT_EQ((std::vector<int>{p.Xpos, p.Ypos, p.Zpos}), (std::vector<int>{168, 28, 1}));
  EXPECT_EQ(p.ConquestTeam, 2);
  EXPECT_EQ(p.Inventory.at(3).ItemID, 202);
  EXPECT_EQ(Texts(5), (std::vector<view_test::Said>{Told("Your team has been eliminated!", 4)}));
}

TEST_F(ConquestPlayerTest, AdministratorsAndCreaturesStayOutAndALongWaitIsCut) {
  PlayerRecord& admin = Newcomer(5, "Boss");
  admin.Admin = -1;
  admin.ConquestTeam = 3;
  admin.Weapon.ItemID = 3;
  modConquest_Setup_Player(5);
  // An administrator only loses his team: round, weapon and position stay.
  EXPECT_EQ(admin.ConquestTeam, 0);
  EXPECT_EQ(admin.ConquestGame, 0);
  EXPECT_EQ(admin.Weapon.ItemID, 3);
  EXPECT_EQ(admin.Xpos, 105);

  // Slot 150 is expected to keep team 4 and round 0.
  PlayerRecord& troop = world.Monster(150, 3, 90, 90);
  troop.ConquestTeam = 4;
  modConquest_Setup_Player(150);
  EXPECT_EQ(troop.ConquestTeam, 4);
  EXPECT_EQ(troop.ConquestGame, 0);

  // A wait stored before a restart (the clock began again) is cut to 20 s.
  PlayerRecord& p = Online(6, "Ann", 1);
  struct Case {
    double ahead, expected;
  };
  // A wait of 500 s is cut to 20 s; 20 s is not above the limit and stays; 5 s stays.
  for (const Case c : {Case{500, 20}, Case{20, 20}, Case{5, 5}}) {
    p.ConquestTime = GetTime() + c.ahead;
    modConquest_Setup_Player(6);
    EXPECT_DOUBLE_EQ(p.ConquestTime, GetTime() + c.expected) << c.ahead;
  }
}

TEST_F(ConquestPlayerTest, TheResetGivesTheKitThenEveryBoughtEntry) {
  Define_Kit();
  for (std::int16_t d : {300, 301, 303}) world.Definition(d).Name.Assign("Shop " + std::to_string(d));
  PlayerRecord& p = Online(5, "Ann", 1);
  // Slot 40 and two equipment spots hold items that the reset must clear.
  p.Inventory.at(40).ItemID = 3;
  p.Inventory.at(40).Quantity = 9;
  p.HeadArmor.ItemID = 3;
  p.Jewelry5.ItemID = 3;
  p.Burden = 400;
  p.KnownSpells.at(52) = 1;  // 300 x 1
  p.KnownSpells.at(54) = 1;  // 303 x 1
  p.KnownSpells.at(55) = 1;  // 303 x 1 again: a purchase of its own
  // A mark of 2 is not a purchase, and shop number 20 has no entry, so neither gives an item.
  p.KnownSpells.at(50) = 2;  // a spell flag, not a purchase
  p.KnownSpells.at(20) = 1;  // no shop entry
  modConquest_Reset_Player_Items(5);
  EXPECT_EQ(Carried(5), (std::vector<std::pair<std::int16_t, std::int32_t>>{
                            {201, 2}, {202, 1}, {203, 1}, {204, 30}, {205, 1}, {206, 100}, {300, 1}, {303, 1}, {303, 1}}));
  EXPECT_EQ(p.HeadArmor.ItemID, 0);
  EXPECT_EQ(p.Jewelry5.ItemID, 0);
  // The reset gives items but leaves the purchase marks in place.
  EXPECT_EQ(p.KnownSpells.at(52), 1) << "purchases outlive the reset";
}

TEST_F(ConquestPlayerTest, PointsAreToldTwiceInTheColoursOfAGainOrALoss) {
  struct Case {
    std::int32_t start, points, total;
    std::vector<view_test::Said> told;
  };
  const Case cases[] = {
      {5, 10, 15, {Told("You earned 10 point(s)!", 8), Told("You earned 10 point(s)!", 14)}},
      {5, 0, 5, {Told("You lost 0 point(s)!", 3), Told("You lost 0 point(s)!", 4)}},
      {5, -7, -2, {Told("You lost -7 point(s)!", 3), Told("You lost -7 point(s)!", 4)}},
      {2'147'483'640, 50, 2'147'483'647, {Told("You earned 50 point(s)!", 8), Told("You earned 50 point(s)!", 14)}},
      {-2'147'483'640, -50, -2'147'483'647 - 1, {Told("You lost -50 point(s)!", 3), Told("You lost -50 point(s)!", 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    PlayerRecord& p = Online(5, "Ann", 1);
    p.ConquestPoints = p.ConquestSpendable = c.start;
    world.Clear();
    modConquest_Add_Point(5, c.points);
    EXPECT_EQ(p.ConquestPoints, c.total);
    EXPECT_EQ(p.ConquestSpendable, c.total);
    EXPECT_EQ(Texts(5), c.told);
  }
  // With CONQUEST off, nothing changes, so the total stays where the last case left it and no text
  // is sent.
  Settings.CONQUEST = 0;
  world.Clear();
  modConquest_Add_Point(5, 10);
  EXPECT_EQ(PlayerAt(5).ConquestPoints, -2'147'483'647 - 1);
  EXPECT_TRUE(Texts(5).empty());
}

TEST_F(ConquestPlayerTest, PointsByUUIDReachOnlyCharactersOfTheRoundOnlineOrNot) {
  // UUID 5 online; UUID 6 offline in record 1 of player.dat; UUID 7 of an older round.
  PlayerRecord& online = Online(5, "Ann", 1);
  PlayerDirectory.at(5).InUse = -1;
  PlayerRecord stored = BlankPlayer;
  stored.InUse = -1;
  stored.UUID = 6;
  stored.Name.Assign("Away");
  stored.ConquestGame = 7;
  stored.ConquestPoints = 3;
  PlayerRecord old = stored;
  old.UUID = 7;
  old.ConquestGame = 6;
  {
    PlayerDat file;
    file.Write(1, stored);
    file.Write(2, old);
  }
  for (std::int32_t u : {6, 7}) {
    // UUIDs 6 and 7 are listed in the directory and point at records 1 and 2.
    PlayerDirectory.at(u).InUse = -1;
    PlayerDirectory.at(u).RecordNo = u - 5;
  }
  world.Clear();
  EXPECT_EQ(modConquest_Add_Point_X(5, 10), 5);
  EXPECT_EQ(online.ConquestPoints, 10);
  EXPECT_EQ(Texts(5), (std::vector<view_test::Said>{Told("You earned 10 point(s)!", 8),
                                                     Told("You earned 10 point(s)!", 14)}));
  EXPECT_EQ(modConquest_Add_Point_X(6, -1), 0);
  PlayerRecord read;
  ASSERT_TRUE(modPlayer_Get_Record(6, read));
  // The stored record of UUID 6 goes from 3 to 2 points and from 0 to -1 spendable; the award
  // returns 0 because nobody holds that UUID online.
  EXPECT_EQ(read.ConquestPoints, 2);
  EXPECT_EQ(read.ConquestSpendable, -1);
  EXPECT_EQ(modConquest_Add_Point_X(7, 10), 0);
  ASSERT_TRUE(modPlayer_Get_Record(7, read));
  EXPECT_EQ(read.ConquestPoints, 3);
  // Nobody answers to a UUID outside the directory, nor to a free entry.
  for (std::int32_t u : {0, -4, 9999, 40}) EXPECT_EQ(modConquest_Add_Point_X(u, 10), 0) << u;
  EXPECT_EQ(Logged_Starting("Error_"), 0);
  // Once the online character's round differs, the award returns 0 and leaves his points alone.
  online.ConquestGame = 6;
  EXPECT_EQ(modConquest_Add_Point_X(5, 10), 0);
  EXPECT_EQ(online.ConquestPoints, 10);
}

TEST_F(ConquestPlayerTest, OnlyTheTenStagesOfATeamsFlagAreTeamFlags) {
  struct Case {
    std::int16_t id;
    bool flag;
  };
  // Team flags cover 910..949; 901 is neutral, and 909 and 950 lie just outside.
  const Case cases[] = {{kNeutral, false}, {909, false}, {910, true}, {919, true}, {925, true},
                        {949, true},       {950, false}, {3, false}};
  for (const Case& c : cases) {
    const std::int32_t i = world.Item(c.id, 70, 70);
    EXPECT_EQ(modConquest_Is_Team_Flag(i), c.flag) << c.id;
  }
  // A team without a flag line names no items; a pool index out of range is no flag.
  Settings.TeamFlags[2] = 0;
  // With team 2's flag setting at 0, item 5 falls in the range 0..9; the first > 0 check keeps it
  // from counting as a flag.
  EXPECT_FALSE(modConquest_Is_Team_Flag(world.Item(5, 71, 71)));
  EXPECT_FALSE(modConquest_Is_Team_Flag(Items.Upper() + 1));
  EXPECT_TRUE(Logged("Error_modConquest_Is_Team_Flag : Subscript out of range"));
}

}  // namespace
