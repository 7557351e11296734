/*
 * Tests the entry checks through modPlayer_World_Add_Player. Each case of the table sets settings
 * and a stored record, binds it to connection 3 and checks the bound record, then blanks the slot.
 * The fixture defines items 1 (a weapon with durability 2000), 2 (delete on death) and 3 (class
 * 8), and start place 1 at (100,110,0). Further tests cover siege links, siege slots outside the
 * table, and guild outcomes, checked against the texts sent.
 */
#include "accounts/entering/entry_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "accounts/entering/entering_test_fixture.h"
#include "accounts/entering/slot_binding.h"
#include "guilds/guild_records.h"
#include "items/defs/item_defs.h"

namespace {

// Where a character stands and how it fares after entering, by the rules
// that check the stored record against the world.
struct EntryCase {
  // Given to SCOPED_TRACE so a failure names its case.
  const char* what;
  // Optional: when null, the case runs on the defaults the loop reapplies.
  std::function<void()> settings;
  // Edits the stored record before it is bound.
  std::function<void(PlayerRecord&)> record;
  // Receives the slot's record after binding.
  std::function<void(const PlayerRecord&)> check;
};

class EntryChecksTest : public EnteringTest {
 protected:
  void SetUp() override {
    EnteringTest::SetUp();
    // The table covers definitions 1..10; only 1 to 3 are filled.
    ItemDefs.Redim(10, false);
    ItemDefs.at(1) = ItemDef{};
    ItemDefs.at(1).Defined = -1;
    ItemDefs.at(1).Class = ItemClassWeapon;
    ItemDefs.at(1).WeaponDurability = 2000;
    ItemDefs.at(2).Defined = -1;
    ItemDefs.at(2).DeleteOnDeath = -1;
    ItemDefs.at(3).Defined = -1;
    ItemDefs.at(3).Class = 8;  // food: not for the weapon hand
    // Guild 2 is used by GuildTable.
    guild.Redim(3, false);
    Settings.StartPlaces.at(1) = StartPlace{100, 110, 0};
  }
  void TearDown() override {
    // Emptied so later tests see none of these definitions or guilds.
    ItemDefs.Redim(0, false);
    guild.Redim(0, false);
    EnteringTest::TearDown();
  }
};

// Checks all three coordinates in one call.
void At(const PlayerRecord& p, int x, int y, int z) {
  EXPECT_EQ(p.Xpos, x);
  EXPECT_EQ(p.Ypos, y);
  EXPECT_EQ(p.Zpos, z);
}

TEST_F(EntryChecksTest, EntryTable) {
  const std::vector<EntryCase> cases = {
      {"equalized zone left for the resurrect spot", nullptr,
       [](PlayerRecord& r) {
         // ResZpos is left at its default, so the expected z is 0.
         r.Equalized = -1;
         r.ResXpos = 50;
         r.ResYpos = 60;
       },
       [](const PlayerRecord& p) {
         At(p, 50, 60, 0);
         EXPECT_EQ(p.Equalized, 0);
       }},
      {"durability filled, delete-on-death item gone, slot left empty", nullptr,
       [](PlayerRecord& r) {
         // Slot 1 has durability 0 and gets 2000 from definition 1. Slot 3 keeps its 5, since only
         // a zero is filled.
         r.Inventory[1].ItemID = 1;
         r.Inventory[2].ItemID = 2;
         r.Inventory[3].ItemID = 1;
         r.Inventory[3].Durability = 5;
       },
       [](const PlayerRecord& p) {
         EXPECT_EQ(p.Inventory[1].Durability, 2000);
         EXPECT_EQ(p.Inventory[2].ItemID, 0);
         EXPECT_EQ(p.Inventory[3].ItemID, 1) << "not closed up";
         EXPECT_EQ(p.Inventory[3].Durability, 5);
       }},
      {"food in the weapon hand moves to the first free slot", nullptr,
       [](PlayerRecord& r) {
         // With slot 1 taken, the food is expected in slot 2.
         r.Inventory[1].ItemID = 1;
         r.Weapon.ItemID = 3;
       },
       [](const PlayerRecord& p) {
         EXPECT_EQ(p.Weapon.ItemID, 0);
         EXPECT_EQ(p.Inventory[2].ItemID, 3);
       }},
      {"with a full inventory it stays wielded", nullptr,
       [](PlayerRecord& r) {
         // With no free slot, Unwield finds nowhere to put the food, so it stays wielded.
         for (ItemRecord& i : r.Inventory) i.ItemID = 1;
         r.Weapon.ItemID = 3;
       },
       [](const PlayerRecord& p) { EXPECT_EQ(p.Weapon.ItemID, 3); }},
      {"a weapon stays wielded and gets its durability", nullptr, [](PlayerRecord& r) { r.Weapon.ItemID = 1; },
       [](const PlayerRecord& p) {
         EXPECT_EQ(p.Weapon.ItemID, 1);
         EXPECT_EQ(p.Weapon.Durability, 2000);
       }},
      {"resurrect on enter", [] { Settings.RESURRECTONENTER = -1; },
       [](PlayerRecord& r) {
         r.ResXpos = 40;
         r.ResYpos = 41;
       },
       [](const PlayerRecord& p) { At(p, 40, 41, 0); }},
      {"dead with MaxLife 30 enters with 22, fed and cured",
       nullptr,
       [](PlayerRecord& r) {
         // Three quarters is rounded half to even: 30*0.75 = 22.5 gives 22, 60 gives 45, and 20
         // gives 15. Food takes FOODONDEATH from the defaults, which the check expects to be 15.
         // Poison and the timed strength bonus are cleared.
         r.Life = 0;
         r.Poison = 9;
         r.Food = 100;
         r.ResXpos = 70;
         r.ResYpos = 71;
         r.StrengthBonus = 5;
         r.StrengthBonusTime = 3;
       },
       [](const PlayerRecord& p) {
         EXPECT_EQ(p.Life, 22);
         EXPECT_EQ(p.Stamina, 45);
         EXPECT_EQ(p.Mana, 15);
         EXPECT_EQ(p.Food, 15);
         EXPECT_EQ(p.Poison, 0);
         EXPECT_EQ(p.StrengthBonus, 0);
         At(p, 70, 71, 0);
       }},
      {"dead with MaxLife 25 enters with 19", nullptr,
       [](PlayerRecord& r) {
         // A negative Life also counts as dead. 25*0.75 = 18.75 rounds to 19.
         r.Life = -3;
         r.MaxLife = 25;
       },
       [](const PlayerRecord& p) { EXPECT_EQ(p.Life, 19); }},
      {"newcomer square: y 199 stays", [] { Settings.PLAYERACTIVATION = -1; },
       [](PlayerRecord& r) {
         // A record moves only when x or y is at least 200. Here y 199 with x 150 stays.
         r.Xpos = 150;
         r.Ypos = 199;
       },
       [](const PlayerRecord& p) { At(p, 150, 199, 0); }},
      {"newcomer square: y 200 goes to the first start place", [] { Settings.PLAYERACTIVATION = -1; },
       [](PlayerRecord& r) {
         r.Xpos = 150;
         r.Ypos = 200;
       },
       [](const PlayerRecord& p) {
         At(p, 100, 110, 0);
         // The resurrect spot moves to the start place as well.
         EXPECT_EQ(p.ResXpos, 100);
       }},
      {"beyond MAPSIZE 1001: the middle of the map", nullptr,
       [](PlayerRecord& r) {
         // x 1500 is beyond MAPSIZE 1001, so x and y both become round(500.5) = 500 under
         // half-even rounding, and z becomes 0.
         r.Xpos = 1500;
         r.Zpos = 1;
       },
       [](const PlayerRecord& p) { At(p, 500, 500, 0); }},
      {"off the map though within MAPSIZE: start place 0", nullptr, [](PlayerRecord& r) { r.Xpos = 1001; },
       [](const PlayerRecord& p) { At(p, 100, 110, 0); }},
      {"a negative place: start place 0", nullptr, [](PlayerRecord& r) { r.Ypos = -4; },
       [](const PlayerRecord& p) { At(p, 100, 110, 0); }},
      {"level 2: start place 0", nullptr, [](PlayerRecord& r) { r.Zpos = 2; },
       [](const PlayerRecord& p) { At(p, 100, 110, 0); }},
      {"outlaw cleared; factionless under the faction rules to the start place",
       [] { Settings.FACTIONRULES = -1; }, [](PlayerRecord& r) { r.Outlaw = -1; },
       [](const PlayerRecord& p) {
         EXPECT_EQ(p.Outlaw, 0);
         At(p, 100, 110, 0);
         EXPECT_EQ(p.PK, -1);
         EXPECT_EQ(p.Perks, -1);
       }},
  };
  for (const EntryCase& k : cases) {
    SCOPED_TRACE(k.what);
    // Defaults are reapplied for each case so a previous case's setting does not carry over.
    // MAPSIZE and the start place are then set again, since the defaults replace them.
    Settings_Apply_Defaults(Settings);
    Settings.MAPSIZE = 1001;
    Settings.StartPlaces.at(1) = StartPlace{100, 110, 0};
    if (k.settings) k.settings();
    PlayerRecord r = Character("Ann");
    k.record(r);
    const std::int16_t slot = modPlayer_World_Add_Player(Connection(), r);
    k.check(PlayerAt(slot));
    // Blanks the slot so the next case binds into a fresh one.
    Player.at(slot) = BlankPlayer;
  }
}

// Marking slot 1 in use makes the binding take slot 2, which siege 3's member entry 4 (UUID 1)
// then records. Later, WarID 78 does not match the siege's ID 77, so the mark is dropped.
TEST_F(EntryChecksTest, SiegeLinksToTheNewSlotOrIsDropped) {
  Sieges.at(3).ID = 77;
  Sieges.at(3).MemberUUID[4] = 1;
  PlayerRecord r = Character("Ann");
  r.WarID = 77;
  r.WarSlot = 3;
  PlayerAt(1).InUse = -1;
  const std::int16_t slot = modPlayer_World_Add_Player(Connection(), r);
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(Sieges.at(3).MemberIndex[4], 2);
  Player.at(slot) = BlankPlayer;
  r.WarID = 78;
  const std::int16_t again = modPlayer_World_Add_Player(Connection(), r);
  EXPECT_EQ(PlayerAt(again).WarID, 0);
  EXPECT_EQ(PlayerAt(again).WarSlot, 0);
}

// A stored siege mark whose slot number lies outside the table is stale:
// entering clears it instead of failing, whatever the number.
TEST_F(EntryChecksTest, SiegeMarkWithASlotOutsideTheTableIsCleared) {
  Sieges.at(1).ID = 77;
  // Each of 0, 11 and -3 is treated as outside the siege table. Life 0 also takes the dead-revival
  // path, which looks up the siege slot a second time.
  for (const std::int16_t warSlot : {std::int16_t{0}, std::int16_t{11}, std::int16_t{-3}}) {
    SCOPED_TRACE(warSlot);
    PlayerRecord r = Character("Ann");
    r.WarID = 77;
    r.WarSlot = warSlot;
    r.Life = 0;
    const std::int16_t slot = modPlayer_World_Add_Player(Connection(), r);
    ASSERT_GT(slot, 0);
    EXPECT_EQ(PlayerAt(slot).WarID, 0);
    EXPECT_EQ(PlayerAt(slot).WarSlot, 0);
    Player.at(slot) = BlankPlayer;
  }
}

TEST_F(EntryChecksTest, GuildTable) {
  // Each case gives guild 2's flags, the owner UUID, and whether UUID 1 is member entry 3. It also
  // gives the owed share and the expected GuildID, text and experience.
  struct GuildCase {
    const char* what;
    std::int16_t inUse, disbanded;
    std::int32_t owner;
    bool member;
    std::int32_t share;
    std::int32_t guildAfter;
    std::string text;
    std::int32_t exp;
  };
  const GuildCase cases[] = {
      {"disbanded", -1, -1, 9, true, 0, 0, "The guild you are in has been disbanded.", 0},
      {"kicked out", -1, 0, 9, false, 0, 0, "The guild you are in has kicked you out.", 0},
      {"member with a share", -1, 0, 9, true, 250, 2, "You have received 250 XP from your guild", 250},
      {"member without a share: no text", -1, 0, 9, true, 0, 2, "", 0},
      {"owner outside the list keeps the guild and the share", -1, 0, 1, false, 40, 2,
       "You have received 40 XP from your guild", 40},
  };
  for (const GuildCase& k : cases) {
    SCOPED_TRACE(k.what);
    // Clears the texts so only this case's texts are read back for connection 3.
    sent.clear();
    GuildRecord& g = guild.at(2);
    g = GuildRecord{};
    g.InUse = k.inUse;
    g.Disbanded = k.disbanded;
    g.OwnerUUID = k.owner;
    if (k.member) g.Members[3] = 1;
    // Owner 1 is the character's own UUID, so the share goes in the owner's field; otherwise it
    // goes in member entry 3's.
    if (k.owner == 1) {
      g.OwnerXpShare = k.share;
    } else {
      g.MemberXpShare[3] = k.share;
    }
    PlayerRecord r = Character("Ann");
    r.GuildID = 2;
    const std::int16_t slot = modPlayer_World_Add_Player(Connection(), r);
    EXPECT_EQ(PlayerAt(slot).GuildID, k.guildAfter);
    // TotalExp starts at 0, so it equals the share paid.
    EXPECT_EQ(PlayerAt(slot).TotalExp, k.exp);
    const std::vector<std::string> texts = Texts(3);
    if (k.text.empty()) {
      EXPECT_TRUE(texts.empty());
    } else {
      EXPECT_EQ(texts, std::vector<std::string>{k.text});
    }
    // Both share fields at zero shows the owed experience was paid and cleared, not left to be
    // paid again.
    EXPECT_EQ(g.MemberXpShare[3] + g.OwnerXpShare, 0) << "paid once";
    Player.at(slot) = BlankPlayer;
  }
}

}  // namespace
