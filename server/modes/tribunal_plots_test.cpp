// PLOT land by the tribunal's vote: the owner's request, the members' claim
// and un-claim commands, what a claim or un-claim carries out, and the
// hiding of the monsters the tribunal has not approved.
#include "modes/tribunal_plots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/map/map_items.h"
#include "modes/tribunal_commands.h"
#include "modes/tribunal_test_fixture.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawns.h"
#include "protocol/text_colors.h"
#include "world/world_maps.h"

namespace {

using Texts = std::vector<std::string>;
// The int32 maximum, used to push the pool and prestige to their limits.
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

// Members on connections 1..4 (UUIDs 1..4, accounts ACCT1..ACCT4) standing on
// parcel (2, 2), which character 6 ("Settler", online on connection 6 at its
// centre) owns; a stranger on connection 5.
class TribunalPlots : public TribunalTest {
 protected:
  // Definition IDs these cases use for the portal and the ruby.
  static constexpr std::int16_t kPortal = 5;
  static constexpr std::int16_t kRuby = 7;

  void SetUp() override {
    TribunalTest::SetUp();
    // Members 1..4 stand at x 41..44, y 45, all inside parcel (2, 2), whose cells run 40..59 on
    // both axes. A tribunal mark of -1 lets modTribunal_Is_Member accept them.
    for (std::int16_t c = 1; c <= 4; ++c) Walker(c, "Judge" + std::to_string(c), 40 + c, 45).Tribunal = -1;
    Walker(5, "Eve", 46, 45);
    // Settler stands at the parcel centre, where every task of this parcel is filed.
    Walker(6, "Settler", 50, 50);
    Parcel(2, 2).OwnerUUID = 6;
    world.Definition(kPortal).Name.Assign("Warp Portal");
    world.Definition(kRuby).Name.Assign("Ruby");
    // The spawn and monster tables are sized for the cases, and the monster table's old size is
    // kept so TearDown can restore it.
    ItemSpawns.Redim(20, false);
    MonsterSpawns.Redim(20, false);
    monstersBefore = Monsters.Upper();
    Monsters.Redim(20, false);
  }
  void TearDown() override {
    ItemSpawns.Redim(-1, false);
    MonsterSpawns.Redim(-1, false);
    Monsters.Redim(monstersBefore, false);
    TribunalTest::TearDown();
  }
  int monstersBefore = 0;

  // One text with its colour, in the form Coloured reports what a connection was sent.
  static std::vector<Text> One(const std::string& text, int color) { return {{text, color}}; }
  // A PLOT-claim (or un-claim) task of parcel (2, 2) with no votes; its slot.
  static std::int32_t Task_Of_Parcel(std::int16_t kind = kTaskPlotClaim, std::int32_t owner = 6) {
    const std::int32_t slot = modTribunal_Add_Task();
    TribunalTask& t = TribunalTasks.at(slot);
    t.Kind = kind;
    // The centre of parcel (2, 2), where Claim looks its tasks up.
    t.X = t.Y = 50;
    t.OwnerUUID = owner;
    return slot;
  }
  static int Live_Tasks() {
    int n = 0;
    for (const TribunalTask& t : TribunalTasks)
      if (t.InUse != 0) ++n;
    return n;
  }
  // Three members claim: the third carries the claim out.
  void Claimed_By_Three() {
    for (std::int16_t c : {1, 2, 3}) modTribunal_Plot_Claim(c);
  }
  // A monster of definition no in slot, its record idx, made by spawn point spawn.
  PlayerRecord& Spawned(std::int16_t slot, std::int16_t idx, std::int16_t no, int x, int y, std::int16_t spawn,
                        std::int16_t approved) {
    PlayerRecord& m = world.Monster(slot, no, x, y);
    m.MonsterIndex = idx;
    m.Approved = approved;
    MonsterRecord& r = Monsters.at(idx);
    // The monster record points back at its slot and spawn, so hiding can reach both.
    r.Active = -1;
    r.PlayerIndex = slot;
    r.SpawnIndex = spawn;
    return m;
  }
};

// Unclaimed (0), PLOT (-1) and someone else's (9) land all differ from the requester's UUID 6.
TEST_F(TribunalPlots, OnlyTheOwnerMayRequestPlot) {
  const struct {
    const char* what;
    std::int32_t owner;
  } cases[] = {{"unclaimed land", 0}, {"PLOT land", -1}, {"another's land", 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Parcel(2, 2).OwnerUUID = c.owner;
    modTribunal_Request_PLOT(6);
    EXPECT_EQ(Coloured(6), One("Sorry, but only the land owner may request PLOT.", kTextOrange));
    EXPECT_EQ(Live_Tasks(), 0);
  }
}

TEST_F(TribunalPlots, ARequestFilesAPlotClaimWithoutAnApprovalAndTellsTheTribunal) {
  modTribunal_Request_PLOT(6);
  EXPECT_EQ(Coloured(6), One("You have request this land become PLOT!", kTextLightRed));
  const std::string notice = "The land at (50, 50) owned by Settler has been requested for PLOT.";
  // Only the four members hear the notice; the stranger on connection 5 does not.
  for (int c : {1, 2, 3, 4}) EXPECT_EQ(Said(c), Texts{notice}) << c;
  EXPECT_TRUE(Said(5).empty());
  EXPECT_TRUE(Logged(notice));
  const TribunalTask& t = TribunalTasks.at(1);
  EXPECT_EQ(t.InUse, -1);
  EXPECT_EQ(t.Kind, kTaskPlotClaim);
  EXPECT_EQ(t.X, 50);
  EXPECT_EQ(t.Y, 50);
  EXPECT_EQ(t.OwnerUUID, 6);
  // The request itself counts no approval.
  EXPECT_EQ(Approval_Count(t), 0);

  // Member 1 finds the open task, so his is the first approval and the reply asks for two more.
  modTribunal_Plot_Claim(1);
  EXPECT_EQ(Coloured(1), One("2 more approvals needed to claim as PLOT.", kTextLightRed));
  // From anywhere on the parcel the claim is open already.
  PlayerAt(6).Xpos = 59;
  modTribunal_Request_PLOT(6);
  EXPECT_EQ(Coloured(6), One("Approval has already been started!", kTextOrange));
  EXPECT_EQ(Live_Tasks(), 1);
  EXPECT_EQ(Approval_Count(t), 1);
}

TEST_F(TribunalPlots, AClaimSetUpByAMemberAlsoBlocksTheRequest) {
  modTribunal_Plot_Claim(1);
  EXPECT_EQ(Coloured(1), One("Tribunal task setup. 2 more approvals needed to claim as PLOT.", kTextLightRed));
  modTribunal_Request_PLOT(6);
  EXPECT_EQ(Said(6), Texts{"Approval has already been started!"});
}

TEST_F(TribunalPlots, TheThirdClaimMakesThePlotAndPaysTheOwner) {
  modTribunal_Plot_Claim(1);
  modTribunal_Plot_Claim(2);
  // The second approval leaves one more needed.
  EXPECT_EQ(Said(2), Texts{"1 more approvals needed to claim as PLOT."});
  modTribunal_Plot_Claim(2);
  EXPECT_EQ(Coloured(2), One("You already approved this PLOT claim!", kTextLightRed));
  // The third approval executes, and owner 6, as the only recipient, takes the whole pool of 1000.
  modTribunal_Plot_Claim(3);
  EXPECT_EQ(Said(3), Texts{"The land (50, 50) has been claimed for PLOT!"});
  EXPECT_EQ(Coloured(6), One("You received 1000 prestige points!", kTextLightRed));
  EXPECT_EQ(PlayerAt(6).Prestige, 1000);
  EXPECT_EQ(Parcel(2, 2).OwnerUUID, -1);
  EXPECT_EQ(Live_Tasks(), 0);
  EXPECT_EQ(Said(4), Texts{"The land (50, 50) has been claimed for PLOT!"});

  // The parcel is PLOT now, so a claim is refused. An un-claim opens a task, reusing slot 1 freed
  // by the erase, with owner -1.
  modTribunal_Plot_Claim(4);
  EXPECT_EQ(Coloured(4), One("This land already is PLOT!", kTextLightRed));
  modTribunal_Un_Claim(4);
  EXPECT_EQ(Coloured(4), One("Tribunal task setup. 2 more approvals needed to UN-claim.", kTextLightRed));
  EXPECT_EQ(TribunalTasks.at(1).Kind, kTaskUnClaim);
  EXPECT_EQ(TribunalTasks.at(1).OwnerUUID, -1);
}

TEST_F(TribunalPlots, StrangersAreIgnored) {
  // A stranger hears nothing back and opens no task.
  modTribunal_Plot_Claim(5);
  modTribunal_Un_Claim(5);
  EXPECT_TRUE(Said(5).empty());
  EXPECT_EQ(Live_Tasks(), 0);
}

TEST_F(TribunalPlots, AMemberCannotApproveTheClaimOfHisOwnOrHisAccountsLandUnlessSuper) {
  // Character 8 plays on member 1's account, so land owned by him counts as member 1's own.
  Known(8, "Alt", "ACCT1");
  for (std::int32_t owner : {1, 8}) {
    SCOPED_TRACE(owner);
    Tribunal_Tasks_Reset();
    Parcel(2, 2).OwnerUUID = owner;
    PlayerAt(1).SuperAdmin = 0;
    modTribunal_Plot_Claim(1);
    // The first refusal still leaves the task open.
    EXPECT_EQ(Coloured(1), One("Task setup but you cannot approve your own claim.", kTextOrange));
    modTribunal_Plot_Claim(1);
    EXPECT_EQ(Coloured(1), One("You cannot approve your own claim.", kTextOrange));
    EXPECT_EQ(Live_Tasks(), 1);
    EXPECT_EQ(Approval_Count(TribunalTasks.at(1)), 0);
    PlayerAt(1).SuperAdmin = -1;
    modTribunal_Plot_Claim(1);
    // As super administrator, member 1's approval is recorded, the first on the open task.
    EXPECT_EQ(Said(1), Texts{"2 more approvals needed to claim as PLOT."});
  }
}

TEST_F(TribunalPlots, TheClaimLooksAtTheOwnerOfTheMomentAndPaysHim) {
  modTribunal_Plot_Claim(1);
  modTribunal_Plot_Claim(2);
  Parcel(2, 2).OwnerUUID = 3;  // the land changed hands: member 3 owns it now
  modTribunal_Plot_Claim(3);
  EXPECT_EQ(Said(3), Texts{"You cannot approve your own claim."});
  Parcel(2, 2).OwnerUUID = 5;
  modTribunal_Plot_Claim(3);
  // The payment goes to the owner at execution, not to the OwnerUUID stored in the task.
  EXPECT_EQ(PlayerAt(5).Prestige, 1000);
  EXPECT_EQ(PlayerAt(6).Prestige, 0);
}

TEST_F(TribunalPlots, AnUnClaimNeedsClaimedLandAndMayBeApprovedByTheOwner) {
  Parcel(2, 2).OwnerUUID = 0;
  modTribunal_Un_Claim(1);
  EXPECT_EQ(Coloured(1), One("This land is already unclaimed!", kTextOrange));
  Parcel(2, 2).OwnerUUID = 1;  // member 1's own land
  // Member 1 owns the land, yet may open and approve its un-claim.
  modTribunal_Un_Claim(1);
  EXPECT_EQ(Said(1), Texts{"Tribunal task setup. 2 more approvals needed to UN-claim."});
  modTribunal_Un_Claim(1);
  EXPECT_EQ(Said(1), Texts{"You already approved this UN-claim!"});
  modTribunal_Un_Claim(2);
  EXPECT_EQ(Said(2), Texts{"1 more approvals needed to UN-claim."});
  modTribunal_Un_Claim(3);
  EXPECT_EQ(Said(3), Texts{"The land (50, 50) has been UN-claimed!"});
  EXPECT_EQ(Parcel(2, 2).OwnerUUID, 0);
  EXPECT_EQ(Parcel(2, 2).NoPrestige, -1);
  EXPECT_EQ(Live_Tasks(), 0);
}

TEST_F(TribunalPlots, ThePoolIsSplitEvenlyOverTheOwnersPlaceAndTheHolders) {
  // Each case gives the land cost, owner, rights and expected share. 1000 over three places gives
  // 333. 1001 over two is 500.5, giving 500, and 1003 over two is 501.5, giving 502, by rounding
  // half to even. An owner of 0 still takes one of the two places, and a -1 holder is not listed,
  // so the owner takes all 1000.
  const struct {
    const char* what;
    std::int32_t cost;
    std::int32_t owner;
    std::vector<std::int32_t> rights;
    std::int32_t share;
  } cases[] = {
      {"owner and two holders", 1000, 6, {1, 2}, 333},
      {"1001 two ways", 1001, 6, {1}, 500},
      {"1003 two ways", 1003, 6, {1}, 502},
      {"unclaimed land: the owner's place is counted, paid to nobody", 1000, 0, {1}, 500},
      {"everyone's rights are cleared, not paid", 1000, 6, {-1}, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int s = 1; s <= 6; ++s) PlayerAt(s).Prestige = 0;
    LandParcel& land = Parcel(2, 2);
    // The whole parcel is reset so nothing from the previous case carries over.
    land = LandParcel{};
    land.OwnerUUID = c.owner;
    for (std::size_t k = 0; k < c.rights.size(); ++k) land.Rights.at(static_cast<int>(k)) = c.rights[k];
    Settings.LANDCLAIMCOST = c.cost;
    world.Clear();
    const std::int32_t slot = Task_Of_Parcel();
    modTribunal_Plot_Claim_DoIt(slot);
    const std::string told = "You received " + std::to_string(c.share) + " prestige points!";
    for (std::int32_t paid : c.rights) {
      if (paid <= 0) continue;
      EXPECT_EQ(PlayerAt(paid).Prestige, c.share) << paid;
      EXPECT_EQ(Said(paid).front(), told) << paid;
    }
    EXPECT_EQ(PlayerAt(6).Prestige, c.owner == 6 ? c.share : 0);
    EXPECT_EQ(Said(6), c.owner == 6 ? Texts{told} : Texts{});
    EXPECT_EQ(land.Rights, LandParcel{}.Rights);
    // DoIt leaves its task open, so the caller's erase is done here by hand.
    Tribunal_Task_Erase(slot);
  }
}

TEST_F(TribunalPlots, AnOwnerWhoAlsoHoldsRightsIsPaidTwiceAndToldOnce) {
  // Owner 6 is also a holder and so is listed twice: 1000 over two places gives 500, paid twice.
  Parcel(2, 2).Rights.at(3) = 6;
  PlayerAt(6).Prestige = 5;
  modTribunal_Plot_Claim_DoIt(Task_Of_Parcel());
  EXPECT_EQ(PlayerAt(6).Prestige, 5 + 2 * 500);
  EXPECT_EQ(Said(6), Texts{"You received 500 prestige points!"});
}

TEST_F(TribunalPlots, LandMarkedForNoPrestigePaysAndTellsNobody) {
  Parcel(2, 2).NoPrestige = -1;
  Parcel(2, 2).Rights.at(0) = 1;
  modTribunal_Plot_Claim_DoIt(Task_Of_Parcel());
  EXPECT_EQ(PlayerAt(6).Prestige, 0);
  EXPECT_EQ(PlayerAt(1).Prestige, 0);
  EXPECT_TRUE(Said(6).empty());
  // Member 1 hears the notice as a tribunal member, not as a payee.
  EXPECT_EQ(Said(1), Texts{"The land (50, 50) has been claimed for PLOT! NO Prestige was awarded!"});
  EXPECT_EQ(Parcel(2, 2).OwnerUUID, -1);
  // The claim leaves NoPrestige set.
  EXPECT_EQ(Parcel(2, 2).NoPrestige, -1);
}

TEST_F(TribunalPlots, PrestigeAndThePoolAreHeldAtTheLimitAndUnknownCharactersAreSkipped) {
  PlayerAt(6).Prestige = kMax32 - 10;
  LandParcel& land = Parcel(2, 2);
  land.Rights.at(0) = 150;  // known to nobody: no record to read
  land.Rights.at(1) = 5000;  // outside the directory
  land.Rights.at(2) = 2;
  ItemSpawnRecord& spawn = ItemSpawns.at(1);
  spawn.ItemID = kRuby;
  spawn.Xpos = 41;
  spawn.Ypos = 41;
  world.Definition(kRuby).Value = kMax32;
  // 5 × kMax32 × kMax32 overflows 64 bits, so the pool is held at the int64 limit, then at the
  // int32 limit when shared.
  Items.at(world.Item(kRuby, 41, 41)).Quantity = kMax32;
  // The recipients are owner 6 and holders 150, 5000 and 2: 2147483647 over four is 536870911.75,
  // which rounds to 536870912.
  modTribunal_Plot_Claim_DoIt(Task_Of_Parcel());
  // The pool is held at the 32-bit limit and split four ways.
  const std::int32_t share = 536870912;
  // kMax32 - 10 plus the share is held at kMax32.
  EXPECT_EQ(PlayerAt(6).Prestige, kMax32);
  EXPECT_EQ(PlayerAt(2).Prestige, share);
  EXPECT_EQ(Said(2).front(), "You received " + std::to_string(share) + " prestige points!");
  // Only the UUID outside the directory is logged; 150 is skipped silently.
  EXPECT_TRUE(Logged("Error_modTribunal_Plot_Claim_DoIt : no character 5000 to pay"));
  EXPECT_TRUE(Logged("The land (50, 50) has been claimed for PLOT!"));
}

TEST_F(TribunalPlots, TheClaimFixesTheItemsApprovesTheSpawnsAndDropsTheParcelsSpawnTasks) {
  LandParcel& land = Parcel(2, 2);
  land.GuildID = 4;
  land.ReservedBy = 3;
  land.FactionID = 2;
  // FactionID and PkMode are not touched by the claim.
  land.PkMode = 1;
  // A loose item on each level, a portal, and an item beside the parcel.
  const std::int32_t upper = world.Item(kRuby, 40, 40, 1);
  ItemRecord& loose = Items.at(world.Item(kRuby, 59, 59));
  loose.DegradeCount = loose.OwnerDegradeCount = 4;
  loose.OwnerUUID = 6;
  loose.Lifetime = 30;
  const std::int32_t portal = world.Item(kPortal, 45, 52);
  Items.at(portal).Unapproved = -1;
  // Column 60 belongs to the next parcel, so this item keeps its flags.
  const std::int32_t beside = world.Item(kRuby, 60, 59);
  // A pending and an approved monster spawn on the parcel, a pending one beside it.
  world.MonsterKind(3).Level = 7;
  MonsterSpawnRecord& pending = MonsterSpawns.at(2);
  // A pending spawn: active with TribunalTask 0, its monster in slot 150 unapproved.
  pending = MonsterSpawnRecord{.Active = -1, .MonsterNo = 3, .Xpos = 44, .Ypos = 44};
  pending.PlayerIndex = 150;
  world.Monster(150, 3, 44, 45).Approved = 0;
  MonsterSpawnRecord& approved = MonsterSpawns.at(3);
  approved = pending;
  // Already approved, so it adds nothing to the pool.
  approved.TribunalTask = -1;
  approved.PlayerIndex = 0;
  MonsterSpawnRecord& away = MonsterSpawns.at(4);
  away = pending;
  // Column 60 is off the parcel, so this spawn stays pending.
  away.Xpos = 60;
  away.PlayerIndex = 0;
  // A pending item spawn whose item waits on its cell.
  world.Definition(kRuby).Value = 3;
  ItemSpawnRecord& spawn = ItemSpawns.at(0);
  spawn.ItemID = kRuby;
  spawn.Xpos = 50;
  spawn.Ypos = 41;
  ItemRecord& waiting = Items.at(world.Item(kRuby, 50, 41));
  waiting.Quantity = 4;
  waiting.Unapproved = -1;
  // Open tasks: a spawn, a monster spawn and a portal on the parcel, one beside it, and an un-claim.
  std::vector<std::int32_t> erased, kept;
  // Spawn and portal tasks on the parcel are erased; the portal beside it and the un-claim are
  // kept.
  for (const auto& [kind, x, drop] : {std::tuple{kTaskItemSpawn, 50, true}, std::tuple{kTaskMonsterSpawn, 44, true},
                                      std::tuple{kTaskPortal, 45, true}, std::tuple{kTaskPortal, 60, false},
                                      std::tuple{kTaskUnClaim, 50, false}}) {
    const std::int32_t slot = modTribunal_Add_Task();
    TribunalTasks.at(slot).Kind = kind;
    TribunalTasks.at(slot).X = static_cast<std::int16_t>(x);
    TribunalTasks.at(slot).Y = 50;
    (drop ? erased : kept).push_back(slot);
  }

  modTribunal_Plot_Claim_DoIt(Task_Of_Parcel());

  EXPECT_EQ(land.OwnerUUID, -1);
  EXPECT_EQ(land.GuildID, 0);
  EXPECT_EQ(land.ReservedBy, 0);
  EXPECT_EQ(land.FactionID, 2);
  EXPECT_EQ(land.PkMode, 1);
  for (const ItemRecord* item : {&Items.at(upper), &loose, &Items.at(portal)}) {
    EXPECT_EQ(item->DegradeCount, 0);
    EXPECT_EQ(item->OwnerDegradeCount, 0);
    EXPECT_EQ(item->NoDegrade, -1);
    EXPECT_EQ(item->NotMovable, -1);
    EXPECT_EQ(item->OwnerUUID, 0);
    EXPECT_EQ(item->ResetID, item->ItemID);
    EXPECT_EQ(item->Lifetime, 0);
  }
  EXPECT_EQ(Items.at(portal).Unapproved, 0);
  // The item beside the parcel was not visited.
  EXPECT_EQ(Items.at(beside).NoDegrade, 0);
  EXPECT_EQ(pending.TribunalTask, -1);
  EXPECT_EQ(PlayerAt(150).Approved, -1);
  EXPECT_EQ(away.TribunalTask, 0);
  EXPECT_EQ(spawn.Approved, -1);
  EXPECT_EQ(waiting.Unapproved, 0);
  // The cell pass set NotMovable on this ruby, and the spawn pass then cleared it.
  EXPECT_EQ(waiting.NotMovable, 0);
  for (std::int32_t slot : erased) EXPECT_EQ(TribunalTasks.at(slot).InUse, 0) << slot;
  for (std::int32_t slot : kept) EXPECT_EQ(TribunalTasks.at(slot).InUse, -1) << slot;
  // 1000 for the land, 1000 for the portal, 10 x 7 for the pending monsters,
  // 5 x 3 x 4 for the waiting rubies.
  EXPECT_EQ(PlayerAt(6).Prestige, 1000 + 1000 + 70 + 60);
}

TEST_F(TribunalPlots, ASpawnOrItemWithoutADefinitionIsLoggedAndTheClaimFinishes) {
  // Monster 99 and item 88 have no definition.
  MonsterSpawns.at(1) = MonsterSpawnRecord{.Active = -1, .MonsterNo = 99, .Xpos = 44, .Ypos = 44};
  ItemSpawns.at(1).ItemID = kRuby;
  ItemSpawns.at(1).Xpos = ItemSpawns.at(1).Ypos = 42;
  Items.at(world.Item(kRuby, 42, 42)).ItemID = 88;  // a definition that is gone
  modTribunal_Plot_Claim_DoIt(Task_Of_Parcel());
  EXPECT_TRUE(Logged("Error_modTribunal_Plot_Claim_DoIt : monster spawn 1 names no monster 99"));
  EXPECT_TRUE(Logged("Error_modTribunal_Plot_Claim_DoIt : the item on item spawn 1 names no item 88"));
  // The spawn is approved even though its monster is unknown.
  EXPECT_EQ(MonsterSpawns.at(1).TribunalTask, -1);
  // Neither adds anything, so owner 6 receives just the land cost.
  EXPECT_EQ(PlayerAt(6).Prestige, 1000);
  EXPECT_TRUE(Logged("The land (50, 50) has been claimed for PLOT!"));
}

TEST_F(TribunalPlots, AnUnClaimFreesTheParcelItsItemsAndWithdrawsItsSpawnsApproval) {
  LandParcel& land = Parcel(2, 2);
  land.OwnerUUID = -1;
  land.GuildID = 2;
  land.Rights.at(0) = -1;
  land.ReservedBy = 4;
  ItemRecord& fixed = Items.at(world.Item(kRuby, 41, 58, 1));
  fixed.NoDegrade = fixed.NotMovable = -1;
  fixed.ResetID = kRuby;
  fixed.OwnerUUID = 3;
  fixed.Unapproved = -1;
  MonsterSpawns.at(0) = MonsterSpawnRecord{.Active = -1, .MonsterNo = 3, .Xpos = 44, .Ypos = 44};
  MonsterSpawns.at(0).TribunalTask = -1;
  MonsterSpawns.at(0).PlayerIndex = 150;
  world.Monster(150, 3, 44, 45).Approved = -1;
  ItemSpawns.at(0).ItemID = kRuby;
  ItemSpawns.at(0).Xpos = 50;
  ItemSpawns.at(0).Ypos = 41;
  ItemSpawns.at(0).Approved = -1;
  ItemRecord& spawned = Items.at(world.Item(kRuby, 50, 41));
  // An un-claim task filed with the PLOT owner -1.
  const std::int32_t slot = Task_Of_Parcel(kTaskUnClaim, -1);
  modTribunal_Un_Claim_DoIt(slot);
  EXPECT_EQ(land.OwnerUUID, 0);
  EXPECT_EQ(land.GuildID, 0);
  EXPECT_EQ(land.Rights, LandParcel{}.Rights);
  EXPECT_EQ(land.ReservedBy, 0);
  EXPECT_EQ(land.NoPrestige, -1);
  EXPECT_EQ(fixed.NoDegrade, 0);
  EXPECT_EQ(fixed.NotMovable, 0);
  EXPECT_EQ(fixed.ResetID, 0);
  EXPECT_EQ(fixed.OwnerUUID, 0);
  // The un-claim leaves an item's Unapproved flag alone.
  EXPECT_EQ(fixed.Unapproved, -1);
  EXPECT_EQ(MonsterSpawns.at(0).TribunalTask, 0);
  EXPECT_EQ(PlayerAt(150).Approved, 0);
  EXPECT_EQ(ItemSpawns.at(0).Approved, 0);
  // The spawn's item is marked unapproved and not movable again.
  EXPECT_EQ(spawned.Unapproved, -1);
  EXPECT_EQ(spawned.NotMovable, -1);
  EXPECT_EQ(Said(1), Texts{"The land (50, 50) has been UN-claimed!"});
  // An un-claim pays nobody.
  EXPECT_EQ(PlayerAt(6).Prestige, 0);
}

TEST_F(TribunalPlots, HidingRemovesTheUnapprovedMonstersOfTheParcelOnly) {
  MonsterSpawns.at(7).Active = -1;
  // An unapproved monster from spawn 7 at (55, 55), which is hidden, and its spawn's NextSpawn is
  // set to 1.
  PlayerRecord& wild = Spawned(150, 1, 3, 55, 55, 7, 0);
  PlayerRecord& cellar = Spawned(151, 2, 3, 56, 55, 0, 0);
  Player.at(151).Zpos = 1;
  // Presence maps hold the slot plus one, so level 1 of (56, 55) shows slot 151, the cellar
  // monster.
  Presence_Map.at(56, 55, 0) = 0;
  Presence_Map.at(56, 55, 1) = 152;
  Spawned(152, 3, 3, 57, 55, 0, -1);        // approved
  Spawned(153, 4, 3, 60, 55, 0, 0);         // beside the parcel
  modTribunal_Hide_Monsters(6);
  EXPECT_EQ(Coloured(6), One("Monsters hidden on this parcel.", kTextLightRed));
  EXPECT_EQ(Monsters.at(1).RemoveFlag, -1);
  EXPECT_EQ(MonsterSpawns.at(7).NextSpawn, 1);
  EXPECT_EQ(Monsters.at(2).RemoveFlag, -1);
  EXPECT_EQ(Monsters.at(3).RemoveFlag, 0);
  EXPECT_EQ(Monsters.at(4).RemoveFlag, 0);
  // Hiding sets the remove flag only; player slots stay in use.
  EXPECT_EQ(wild.InUse, -1);
  EXPECT_EQ(cellar.InUse, -1);
  EXPECT_EQ(PlayerAt(5).InUse, -1);
}

TEST_F(TribunalPlots, HidingIsForMembersAndHoldersOffPlotLand) {
  modTribunal_Hide_Monsters(5);  // a stranger on Settler's land
  EXPECT_EQ(Coloured(5), One("Sorry, but only Tribunal members and land owners can hide the monsters.", kTextOrange));
  modTribunal_Hide_Monsters(1);  // a member anywhere
  EXPECT_EQ(Said(1), Texts{"Monsters hidden on this parcel."});
  Parcel(2, 2).Rights.at(0) = 5;  // a holder of rights by name
  modTribunal_Hide_Monsters(5);
  EXPECT_EQ(Said(5), Texts{"Monsters hidden on this parcel."});
  Parcel(2, 2).Rights.at(0) = -1;  // rights for everyone do not count
  // With owner 9 and no named holder, Settler no longer passes the land test.
  Parcel(2, 2).OwnerUUID = 9;
  modTribunal_Hide_Monsters(6);
  EXPECT_EQ(Said(6), Texts{"Sorry, but only Tribunal members and land owners can hide the monsters."});
  // PLOT land is refused even for a member.
  Parcel(2, 2).OwnerUUID = -1;
  modTribunal_Hide_Monsters(1);
  EXPECT_EQ(Coloured(1), One("You cannot hide monsters on PLOT land.", kTextOrange));
}

}  // namespace
