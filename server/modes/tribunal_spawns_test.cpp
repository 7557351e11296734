// Monster spawn points bought on one's own land: the purchase and its task,
// the refusals that move no gold, the sale, and what the tribunal's vote does.
#include "modes/tribunal_spawns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "items/gold.h"
#include "modes/tribunal_commands.h"
#include "modes/tribunal_test_fixture.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawn_pass.h"
#include "monsters/monster_spawns.h"
#include "protocol/text_colors.h"

namespace {

using Texts = std::vector<std::string>;

// Members on connections 1..3 elsewhere; "Settler" (connection 6) stands at
// (50, 50) on parcel (2, 2), which he owns, with 1000 gold. Monsters: a Rat of
// level 3 (no 1), a unique Goblin King of level 50 stored with blanks (no 2),
// a Titan whose price does not fit 16 bits (no 3).
class TribunalSpawns : public TribunalTest {
 protected:
  // Judges 1 to 3 are tribunal members standing at (41, 45) to (43, 45), away from the Settler's
  // spot.
  void SetUp() override {
    TribunalTest::SetUp();
    for (std::int16_t c = 1; c <= 3; ++c) Walker(c, "Judge" + std::to_string(c), 40 + c, 45).Tribunal = -1;
    Walker(6, "Settler", 50, 50);
    // Owner 6 matches the Settler, whose UUID the tests read back as a point's Owner of 6.
    Parcel(2, 2).OwnerUUID = 6;
    Carry_Gold(PlayerAt(6), 1000);
    Kind(1, "Rat", 3);
    // The padded name exercises the trimming in both the name match and the notices.
    Kind(2, "  Goblin King ", 50).Unique = -1;
    // Level 4000 makes the price 10 × 4000 = 40000, which does not fit 16 bits.
    Kind(3, "Titan", 4000);
    MonsterSpawns.Redim(20, false);
    // Monsters is widened so that Kept_By can use record 4; TearDown restores the old upper bound.
    monstersBefore = Monsters.Upper();
    Monsters.Redim(20, false);
  }
  void TearDown() override {
    MonsterSpawns.Redim(-1, false);
    Monsters.Redim(monstersBefore, false);
    TribunalTest::TearDown();
  }
  int monstersBefore = 0;

  MonsterDef& Kind(std::int16_t no, const std::string& name, std::int16_t level) {
    MonsterDef& d = world.MonsterKind(no);
    d.Name.Assign(name);
    d.Level = level;
    return d;
  }
  // Every purchase is made by connection 6, the Settler.
  void Buy(const std::string& text) { modTribunal_Buy_MonsterSpawn(6, text); }
  static std::int32_t Gold() { return modPlayer_Total_Gold(6); }
  static int Active_Spawns() {
    int n = 0;
    for (const MonsterSpawnRecord& s : MonsterSpawns)
      if (s.Active != 0) ++n;
    return n;
  }
  // A living monster in slot 30 (record 4) kept by spawn point i.
  PlayerRecord& Kept_By(int i) {
    MonsterSpawnRecord& s = MonsterSpawns.at(i);
    PlayerRecord& m = world.Monster(30, s.MonsterNo, s.Xpos, s.Ypos);
    m.MonsterIndex = 4;
    Monsters.at(4).Active = -1;
    // Linking both indexes lets the sale and the decline find the monster and flag it.
    s.PlayerIndex = 30;
    s.MonsterIndex = 4;
    return m;
  }
  // Matches by spawn number alone, without the place.
  static std::int32_t Task_Slot_Of(int spawn) {
    for (int i = 1; i <= TribunalTasks.Upper(); ++i) {
      const TribunalTask& t = TribunalTasks.at(i);
      if (t.InUse != 0 && t.Kind == kTaskMonsterSpawn && t.ObjectID == spawn) return i;
    }
    return 0;
  }
};

TEST_F(TribunalSpawns, APurchaseMatchesTheNameInAnyCaseAndKeepsATimeoutOfAtLeastFive) {
  // The Goblin King leaves 1000 - 500 gold. "soon" is no number, so its timeout becomes 5, the
  // same as for "2".
  const struct {
    const char* text;
    const char* answer;
    std::int16_t timeout;  // 0: nothing bought
    std::int32_t goldLeft;
  } cases[] = {
      {"/BUYMONSTERSPAWN", "Usage: /buymonsterspawn <name>, <timeout>", 0, 1000},
      {"/BUYMONSTERSPAWN rAt", "Monster Spawn Added : RAT : costing 30 gold. It just needs Tribunal approval to become active.",
       5, 970},
      {"/BUYMONSTERSPAWN goblin king , 2",
       "Monster Spawn Added : GOBLIN KING : costing 500 gold. It just needs Tribunal approval to become active.", 5, 500},
      {"/BUYMONSTERSPAWN Rat,12", "Monster Spawn Added : RAT : costing 30 gold. It just needs Tribunal approval to become active.",
       12, 970},
      {"/BUYMONSTERSPAWN rat, soon", "Monster Spawn Added : RAT : costing 30 gold. It just needs Tribunal approval to become active.",
       5, 970},
      {"/BUYMONSTERSPAWN bat, 9", "Monster name not found: BAT", 0, 1000},
  };
  // Each case starts from empty spawns, no tasks and 1000 gold, so a bought point is always record
  // 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    MonsterSpawns.Redim(-1, false);
    MonsterSpawns.Redim(20, false);
    Tribunal_Tasks_Reset();
    Carry_Gold(PlayerAt(6), 1000);
    Buy(c.text);
    EXPECT_EQ(Coloured(6), (std::vector<Text>{{c.answer, kTextOrange}}));
    EXPECT_EQ(Gold(), c.goldLeft);
    EXPECT_EQ(Active_Spawns(), c.timeout == 0 ? 0 : 1);
    if (c.timeout != 0) {
      // SpawnTime holds the timeout as it was stored, after raising.
      EXPECT_EQ(MonsterSpawns.at(0).SpawnTime, c.timeout);
    }
  }
}

TEST_F(TribunalSpawns, APurchaseMakesThePendingPointAndOneTaskForIt) {
  // Level 1 checks that the point and its task take the buyer's z, not only x and y.
  PlayerAt(6).Zpos = 1;
  Buy("/BUYMONSTERSPAWN rat, 7");
  const MonsterSpawnRecord& s = MonsterSpawns.at(0);
  EXPECT_EQ(s.Active, -1);
  EXPECT_EQ(s.MonsterNo, 1);
  EXPECT_EQ(s.Xpos, 50);
  EXPECT_EQ(s.Ypos, 50);
  EXPECT_EQ(s.Zpos, 1);
  EXPECT_EQ(s.NextSpawn, 1);
  EXPECT_EQ(s.Owner, 6);
  EXPECT_EQ(s.ItemID, 0);
  EXPECT_EQ(s.HasTTL, 0);
  // TribunalTask 0: the point is live but not yet approved.
  EXPECT_EQ(s.TribunalTask, 0);
  const TribunalTask& t = TribunalTasks.at(1);
  EXPECT_EQ(t.InUse, -1);
  EXPECT_EQ(t.Kind, kTaskMonsterSpawn);
  // The task names spawn record 0 through ObjectID.
  EXPECT_EQ(t.ObjectID, 0);
  EXPECT_EQ(t.X, 50);
  EXPECT_EQ(t.Y, 50);
  EXPECT_EQ(t.Z, 1);
  EXPECT_EQ(t.OwnerUUID, 6);
  // The start-up spawn pass offers the same point again: still one task.
  modTribunal_Add_MonsterSpawn(0, 50, 50, 1, 6);
  EXPECT_EQ(Live_Tasks(), 1);
  // Another point, or the same place on the other level, gets its own.
  modTribunal_Add_MonsterSpawn(1, 50, 50, 1, 6);
  modTribunal_Add_MonsterSpawn(0, 50, 50, 0, 6);
  // Three tasks: the first one, the one for record 1, and the one for record 0 on level 0.
  EXPECT_EQ(Live_Tasks(), 3);
  // An item spawn's task is of its own kind.
  modTribunal_Add_ItemSpawn(0, 50, 50, 1, 6);
  EXPECT_EQ(Live_Tasks(), 4);
  EXPECT_EQ(TribunalTasks.at(4).Kind, kTaskItemSpawn);
  modTribunal_Add_ItemSpawn(0, 50, 50, 1, 6);
  EXPECT_EQ(Live_Tasks(), 4);
}

TEST_F(TribunalSpawns, RefusedPurchasesMoveNoGoldAndFileNothing) {
  Buy("/BUYMONSTERSPAWN goblin king");  // the one Goblin King there may be
  // 1000 - 500 leaves 500, the amount most cases restore.
  ASSERT_EQ(Gold(), 500);
  Coloured(6);
  const struct {
    const char* what;
    const char* text;
    const char* answer;  // "" for the silent end through the error line
    std::int32_t owner;
    std::int32_t gold;
    // Owner -1 marks PLOT land and owner 0 unclaimed land; a player is refused on both.
    bool plotClaimOpen;
  } cases[] = {
      {"a PLOT claim is open", "/BUYMONSTERSPAWN rat",
       "Cannot add any more spawns to this parcel. It is in the process of being approved by the Tribunal.", 6, 500, true},
      {"too little gold", "/BUYMONSTERSPAWN rat", "You lack the 30 gold needed to add!", 6, 29, false},
      {"too little gold comes before the land", "/BUYMONSTERSPAWN rat", "You lack the 30 gold needed to add!", 9, 29,
       false},
      {"another's land", "/BUYMONSTERSPAWN rat", "You can only add spawns to land you own or have rights to!", 9, 500,
       false},
      {"PLOT land", "/BUYMONSTERSPAWN rat", "You can only add spawns to land you own or have rights to!", -1, 500, false},
      {"unclaimed land", "/BUYMONSTERSPAWN rat", "You can only add spawns to land you own or have rights to!", 0, 500,
       false},
      {"a second unique", "/BUYMONSTERSPAWN GOBLIN KING", "Failed: Monster might be unique and can only be placed once.",
       6, 500, false},
      {"a timeout beyond 16 bits", "/BUYMONSTERSPAWN rat, 40000", "", 6, 500, false},
      {"a price beyond 16 bits", "/BUYMONSTERSPAWN titan", "", 6, 500, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Tasks are reset in every case. When a PLOT claim is opened, it is the one live task counted
    // at the end.
    Tribunal_Tasks_Reset();
    if (c.plotClaimOpen) Open_Plot_Claim();
    Parcel(2, 2).OwnerUUID = c.owner;
    Carry_Gold(PlayerAt(6), c.gold);
    world.Clear();
    Buy(c.text);
    // An empty answer means Guard ended the command, because a timeout of 40000 or a price of
    // 40000 passes 16 bits.
    if (*c.answer != 0) {
      EXPECT_EQ(Coloured(6), (std::vector<Text>{{c.answer, kTextOrange}}));
    } else {
      EXPECT_TRUE(Said(6).empty());
      EXPECT_TRUE(Logged("Error_modTribunal_Buy_MonsterSpawn : "));
    }
    // Gold stays at the case's amount, and only the first Goblin King point remains active.
    EXPECT_EQ(Gold(), c.gold);
    EXPECT_EQ(Active_Spawns(), 1);
    EXPECT_EQ(Live_Tasks(), c.plotClaimOpen ? 1 : 0);
  }
}

TEST_F(TribunalSpawns, ASaleTakesTheLowestPointOfTheSpotAndItsTaskAndRefundsIt) {
  Buy("/BUYMONSTERSPAWN rat");
  Buy("/BUYMONSTERSPAWN goblin king");
  // 1000 - 30 - 500 = 470.
  ASSERT_EQ(Gold(), 470);
  Coloured(6);
  // The Rat at record 0 gets a living monster; the Goblin King at record 1 has none.
  PlayerRecord& rat = Kept_By(0);

  // The first sale takes record 0, the lower of the two points at (50, 50).
  modTribunal_Sell_MonsterSpawn(6);
  EXPECT_EQ(Coloured(6), (std::vector<Text>{{"Monster Spawn Sold : Rat : returning 30 gold.", kTextOrange}}));
  EXPECT_EQ(Gold(), 500);
  EXPECT_EQ(MonsterSpawns.at(0), MonsterSpawnRecord{});
  EXPECT_EQ(Monsters.at(4).RemoveFlag, -1);
  EXPECT_EQ(rat.InUse, -1);  // the monster pass removes it, not the sale
  EXPECT_EQ(Task_Slot_Of(0), 0);
  // The Goblin King's task is untouched by the Rat's sale.
  EXPECT_NE(Task_Slot_Of(1), 0);

  // This sale refunds the Goblin King's 500, bringing the total back to 1000.
  modTribunal_Sell_MonsterSpawn(6);
  EXPECT_EQ(Said(6), Texts{"Monster Spawn Sold : Goblin King : returning 500 gold."});
  EXPECT_EQ(Gold(), 1000);
  EXPECT_EQ(Live_Tasks(), 0);

  // With no active point left, the spot is empty and no gold moves.
  modTribunal_Sell_MonsterSpawn(6);
  EXPECT_EQ(Coloured(6), (std::vector<Text>{{"Sorry, but no spawns are setup at this spot.", kTextOrange}}));
  EXPECT_EQ(Gold(), 1000);
}

TEST_F(TribunalSpawns, ASaleIsRefusedOnLandNotHeldAndWhileAPlotClaimIsOpen) {
  Buy("/BUYMONSTERSPAWN rat");
  Coloured(6);
  // Owner 9 is someone other than the Settler.
  Parcel(2, 2).OwnerUUID = 9;
  modTribunal_Sell_MonsterSpawn(6);
  EXPECT_EQ(Coloured(6),
            (std::vector<Text>{{"You can only sell spawns on land that you own or have rights to!", kTextOrange}}));
  Parcel(2, 2).OwnerUUID = 6;
  Open_Plot_Claim();
  modTribunal_Sell_MonsterSpawn(6);
  EXPECT_EQ(Said(6), Texts{"Cannot modify spawns on this parcel. It is in the process of being approved by the Tribunal."});
  EXPECT_EQ(Active_Spawns(), 1);
  // Two live tasks: the spawn's and the open PLOT claim.
  EXPECT_EQ(Live_Tasks(), 2);
  // Gold stays at 1000 - 30, since neither refused sale pays back.
  EXPECT_EQ(Gold(), 970);
}

TEST_F(TribunalSpawns, ThreeApprovalsApproveThePointAndItsMonsterOnlyOnPlotLand) {
  // Runs once on the Settler's parcel and once on PLOT land (owner -1).
  for (const bool plot : {false, true}) {
    SCOPED_TRACE(plot);
    MonsterSpawns.Redim(-1, false);
    MonsterSpawns.Redim(20, false);
    Tribunal_Tasks_Reset();
    Parcel(2, 2).OwnerUUID = 6;
    Carry_Gold(PlayerAt(6), 1000);
    Buy("/BUYMONSTERSPAWN rat");
    PlayerRecord& rat = Kept_By(0);
    // Approved starts at 0 so that the test sees whether the vote sets it.
    rat.Approved = 0;
    // The land turns to PLOT only after the purchase, since a player cannot buy there.
    if (plot) Parcel(2, 2).OwnerUUID = -1;
    const std::string number = std::to_string(TribunalTasks.at(1).TaskID);
    if (plot) {
      // The members' vote never carries a task on PLOT land (its owner is
      // nobody they know), so the third approval is made here by hand.
      modTribunal_MonsterSpawn_DoIt(1);
      Tribunal_Task_Erase(1);
    } else {
      // Three approvals carry the task: the point becomes approved and the task ends.
      for (std::int16_t c = 1; c <= 3; ++c) modTribunal_Approve(c, "/TRIBUNALAPPROVE " + number);
    }
    EXPECT_EQ(MonsterSpawns.at(0).TribunalTask, -1);
    // The monster itself becomes approved only on PLOT land.
    EXPECT_EQ(rat.Approved, plot ? -1 : 0);
    EXPECT_EQ(Live_Tasks(), 0);
    const std::string notice = "The monster spawn Rat at (50, 50) has been approved!";
    // Every member gets the notice as his latest message.
    for (int c : {1, 2, 3}) {
      const Texts said = Said(c);
      ASSERT_FALSE(said.empty()) << c;
      EXPECT_EQ(said.back(), notice) << c;
    }
  }
}

TEST_F(TribunalSpawns, ThreeDeclinesRemoveTheMonsterAndThePoint) {
  Buy("/BUYMONSTERSPAWN rat");
  Kept_By(0);
  const std::string number = std::to_string(TribunalTasks.at(1).TaskID);
  // Three declines carry the vote against the point.
  for (std::int16_t c = 1; c <= 3; ++c) modTribunal_Decline(c, "/TRIBUNALDECLINE " + number);
  EXPECT_EQ(Monsters.at(4).RemoveFlag, -1);
  EXPECT_EQ(MonsterSpawns.at(0), MonsterSpawnRecord{});
  EXPECT_EQ(Live_Tasks(), 0);
  // No refund on a decline: gold stays at 970.
  EXPECT_EQ(Gold(), 970);
  EXPECT_TRUE(Logged("The monster spawn Rat at (50, 50) has been declined!"));
}

TEST_F(TribunalSpawns, AVoteOnAPointFreedOrReusedElsewhereOnlyEndsTheTask) {
  const struct {
    const char* what;
    void (*change)(MonsterSpawnRecord&);
  } cases[] = {
      {"freed", [](MonsterSpawnRecord& s) { s = MonsterSpawnRecord{}; }},
      {"reused elsewhere", [](MonsterSpawnRecord& s) { s.Xpos = 70; }},
      {"reused on the other level", [](MonsterSpawnRecord& s) { s.Zpos = 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MonsterSpawns.Redim(-1, false);
    MonsterSpawns.Redim(20, false);
    Tribunal_Tasks_Reset();
    Buy("/BUYMONSTERSPAWN rat");
    // The change comes after the purchase, so the task still names record 0 at (50, 50, 0).
    c.change(MonsterSpawns.at(0));
    const MonsterSpawnRecord before = MonsterSpawns.at(0);
    world.Clear();
    // Both outcomes run on the same task; neither may touch the record or send a notice.
    modTribunal_MonsterSpawn_DoIt(1);
    modTribunal_MonsterSpawn_Decline(1);
    EXPECT_EQ(MonsterSpawns.at(0), before);
    EXPECT_FALSE(Logged("The monster spawn"));
  }
}

}  // namespace
