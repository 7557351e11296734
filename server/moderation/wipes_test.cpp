/*
 * Runs the three wipes on a 210-cell world whose characters are written straight into player.dat,
 * then reads back land, grass, map items, container records and stored characters. Store writes
 * the records and rebuilds the directory from the file. Online brings a stored character into the
 * world with his stored fields. Told turns one connection's sent messages back into texts and
 * colour codes. Land, grass, containers, spell definitions, the directory and the pending
 * characters are globals, so TearDown restores them for the next test.
 */
#include "moderation/wipes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "magic/magic_defs.h"
#include "players/player_record.h"
#include "players/store/pending_characters.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "protocol/field_encoding.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"

namespace {

// Item definition numbers: a plain item for the map and inventories, and two runes whose Rarity
// gives their rune-bag entries.
constexpr std::int16_t kStone = 2, kRuneA = 10, kRuneB = 11;

// A map of 210 cells, whose parcel grid (0..10 each way) reaches past the
// map's last cell, with characters stored in player.dat (UUID = record
// number) and some of them in the world.
class WipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Pending_Characters_Init();
    // 50 container records, the count the wipe itself resizes to.
    Containers.Redim(50, false);
    world.Definition(kStone).Name.Assign("Stone");
  }
  void TearDown() override {
    for (LandParcel& parcel : Land_Owner_Map.Cells()) parcel = LandParcel{};
    for (std::uint8_t& g : Grass_Map.Cells()) g = 0;
    Containers.Redim(50, false);
    SpellDefs.Redim(0, false);
    PlayerDirectory.Redim(10, false);
    NextUUID = 0;
    Pending_Characters_Init();
  }

  // Characters 1..names.size() in player.dat, each changed by edit, and the
  // directory built from them.
  static void Store(const std::vector<std::string>& names,
                    const std::function<void(std::int32_t, PlayerRecord&)>& edit = nullptr) {
    // Each record goes to the record number that is its UUID.
    PlayerDat file;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto uuid = static_cast<std::int32_t>(i + 1);
      PlayerRecord p;
      p.InUse = -1;
      p.UUID = uuid;
      p.Name.Assign(names[i]);
      p.ClientName.Assign("ACCT" + std::to_string(uuid));
      if (edit) edit(uuid, p);
      file.Write(uuid, p);
    }
    // Rebuilt from what was just written, so PlayerDirectory agrees with the file.
    modPlayer_Init_UUID();
  }
  // The stored character of that UUID brought into the world on connection c.
  PlayerRecord& Online(std::int32_t uuid, std::int16_t c, int x = 100, int y = 100) {
    PlayerRecord stored;
    EXPECT_TRUE(modPlayer_Get_Record(uuid, stored));
    // world.Character places a fresh character, which the stored record then replaces. Only the
    // placed connection index and position are kept, so the online copy matches the file.
    PlayerRecord& p = world.Character(c, c, x, y, 0, stored.Name.Trimmed());
    const PlayerRecord placed = p;
    p = stored;
    p.ConnectionIndex = placed.ConnectionIndex;
    p.Xpos = placed.Xpos;
    p.Ypos = placed.Ypos;
    return p;
  }
  static PlayerRecord Read(std::int32_t uuid) {
    PlayerRecord p;
    EXPECT_TRUE(modPlayer_Get_Record(uuid, p));
    return p;
  }
  // The texts connection c was sent, with their colours.
  std::vector<std::pair<std::string, int>> Told(int c) const {
    std::vector<std::pair<std::string, int>> out;
    const auto& sent = world.sent;
    for (std::size_t k = 0; k < sent.size(); ++k) {
      const auto& m = sent[k];
      // A 6-byte message starting with 41 is a text header; when its byte 4 is nonzero, the text
      // follows in the next sent message.
      if (m.bytes.size() != 6 || m.bytes[0] != 41) continue;
      std::string text;
      if (m.bytes[4] != 0 && k + 1 < sent.size()) {
        text.assign(sent[k + 1].bytes.begin(), sent[k + 1].bytes.end());
        // The body is consumed even for another connection, so it is never read as a header.
        ++k;
      }
      if (m.connection != c) continue;
      int color = -1;
      // The first code from 0 to 18 whose RGB matches header bytes 1 to 3; -1 when none does.
      for (int code = 0; code <= 18 && color < 0; ++code) {
        const codec::Rgb rgb = codec::TextColorRgb(code);
        if (rgb.r == m.bytes[1] && rgb.g == m.bytes[2] && rgb.b == m.bytes[3]) color = code;
      }
      out.emplace_back(text, color);
    }
    return out;
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : world.LogLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  SmallWorld world{210};
};

TEST_F(WipeTest, TheWipeEmptiesOwnedAndUnclaimedLandAndLeavesThePlotLand) {
  // Both characters hold 2 land claims and carry one item naming container record 4 and one with a
  // link set, so the unlinking of stored and online items is checked.
  Store({"Owner", "Keeper"}, [](std::int32_t uuid, PlayerRecord& p) {
    p.LandClaims = 2;
    // A carried bag naming a container record.
    p.Inventory[3].ItemID = kStone;
    p.Inventory[3].ContainerIndex = 4;
    p.Inventory[3].ContainerLink = 9;
    p.Weapon.ItemID = kStone;
    p.Weapon.ContainerLink = uuid;
  });
  // Keeper is also in the world, so his online slot is checked at the end.
  Online(2, 2);
  // Parcel (1, 1): Owner's, with rights and rules; (2, 2) a guild's, held by
  // its owner; (3, 3) unclaimed with rules of its own; (4, 4) PLOT land.
  LandParcel& owned = Land_Owner_Map.at(1, 1);
  owned.OwnerUUID = 1;
  owned.Rights(0) = 2;
  owned.PkMode = 1;
  owned.NoWarp = -1;
  Land_Owner_Map.at(2, 2).OwnerUUID = 1;
  Land_Owner_Map.at(2, 2).GuildID = 3;
  LandParcel& open = Land_Owner_Map.at(3, 3);
  open.FactionID = 4;
  open.PkMode = -1;
  Land_Owner_Map.at(4, 4).OwnerUUID = kLandPlotOwner;
  // Grass 70 everywhere tells reset cells (5 on the surface, 0 below) from untouched ones.
  for (std::uint8_t& g : Grass_Map.Cells()) g = 70;

  // With 20-cell parcels, 25,30 and 39,39 lie on parcel (1, 1), 45,45 on (2, 2), 60,79 on (3, 3)
  // and 85,85 on the PLOT parcel (4, 4).
  const std::int32_t onOwned = world.Item(kStone, 25, 30);
  const std::int32_t below = world.Item(kStone, 39, 39, 1);
  const std::int32_t onGuild = world.Item(kStone, 45, 45);
  const std::int32_t onOpen = world.Item(kStone, 60, 79);
  const std::int32_t onPlot = world.Item(kStone, 85, 85);
  // The kept item on PLOT land names container 7, in use in a table grown to 60. The wipe must
  // both shrink the table and unlink that item.
  Items.at(onPlot).ContainerIndex = 7;
  Items.at(onPlot).ContainerLink = 12;
  Containers.Redim(60, false);
  Containers.at(7).InUse = -1;
  // The last parcel reaches past the map (cells 200..219 of a map of 0..210).
  const std::int32_t atTheEdge = world.Item(kStone, 210, 205);
  // Setup messages are cleared, so the check below proves the wipe sends nothing.
  world.Clear();

  modMisc_Wipe();

  EXPECT_FALSE(Logged("Error_modMisc_Wipe")) << world.LogLines().size();
  EXPECT_TRUE(world.sent.empty());
  // Both owned parcels, the guild's included, become blank.
  EXPECT_EQ(Land_Owner_Map.at(1, 1), LandParcel{});
  EXPECT_EQ(Land_Owner_Map.at(2, 2), LandParcel{});
  EXPECT_EQ(Land_Owner_Map.at(3, 3).FactionID, 4) << "an unclaimed parcel keeps its rules";
  EXPECT_EQ(Land_Owner_Map.at(3, 3).PkMode, -1);
  EXPECT_EQ(Land_Owner_Map.at(4, 4).OwnerUUID, kLandPlotOwner);
  for (const std::int32_t gone : {onOwned, below, onGuild, onOpen, atTheEdge}) {
    EXPECT_EQ(Items.at(gone).ItemID, 0) << gone;
  }
  EXPECT_EQ(MapItems.at(25, 30, 0), 0);
  EXPECT_EQ(MapItems.at(39, 39, 1), 0);
  EXPECT_EQ(MapItems.at(210, 205, 0), 0);
  EXPECT_EQ(Items.at(onPlot).ItemID, kStone);
  EXPECT_EQ(MapItems.at(85, 85, 0), onPlot);
  // The grass starts over everywhere but on the PLOT land, and nothing below is dug.
  EXPECT_EQ(Grass_Map.at(0, 0, 0), 5);
  EXPECT_EQ(Grass_Map.at(25, 30, 0), 5);
  EXPECT_EQ(Grass_Map.at(210, 210, 0), 5);
  EXPECT_EQ(Grass_Map.at(39, 39, 1), 0);
  EXPECT_EQ(Grass_Map.at(85, 85, 0), 70);
  EXPECT_EQ(Grass_Map.at(85, 85, 1), 70);

  // Every container record is gone, and nothing names one any more.
  EXPECT_EQ(Containers.Upper(), 50);
  for (int k = Containers.Lower(); k <= Containers.Upper(); ++k) EXPECT_EQ(Containers.at(k), BlankContainer) << k;
  EXPECT_EQ(Items.at(onPlot).ContainerIndex, 0);
  EXPECT_EQ(Items.at(onPlot).ContainerLink, 0);
  for (const std::int32_t uuid : {1, 2}) {
    const PlayerRecord p = Read(uuid);
    EXPECT_EQ(p.Inventory[3].ItemID, kStone) << uuid;
    EXPECT_EQ(p.Inventory[3].ContainerIndex, 0) << uuid;
    EXPECT_EQ(p.Inventory[3].ContainerLink, 0) << uuid;
    EXPECT_EQ(p.Weapon.ContainerLink, 0) << uuid;
    // The claim count is not lowered, though the land is gone.
    EXPECT_EQ(p.LandClaims, 2) << "land counts stay";
  }
  EXPECT_EQ(PlayerAt(2).Inventory[3].ContainerIndex, 0) << "the online character's own slot";
}

class WipeSpellsTest : public WipeTest {
 protected:
  void SetUp() override {
    WipeTest::SetUp();
    // Rarity 0 and 7 put the runes at rune-bag entries 1 and 8.
    world.Definition(kRuneA).Rarity = 0;
    world.Definition(kRuneB).Rarity = 7;
    SpellDefs.Redim(5, false);
    SpellDefs.at(2).Defined = -1;
    SpellDefs.at(2).Skill = 4;
    SpellDefs.at(2).Rune(1) = kRuneA;
    SpellDefs.at(2).Rune(3) = kRuneB;
    SpellDefs.at(3).Defined = -1;
    SpellDefs.at(3).Skill = 6;
    // Starter slots 1 and 3 hold spell 2 (skill 4, two runes) and spell 3 (skill 6, no runes).
    Settings.StarterSpells = {0, 2, 0, 3};
    // 1 the caller, 2 online elsewhere, 3 stored, 4 stored and deleted; all
    // know spell 5 and carry runes. 1 and 3 trained skill 4.
    Store({"Caller", "Other", "Away", "Gone"}, [](std::int32_t uuid, PlayerRecord& p) {
      p.KnownSpells(5) = 1;
      p.RuneBag(50) = 9;
      p.RuneUses(50) = 3;
      if (uuid == 1 || uuid == 3) p.Skill(4).Trained = -1;
    });
    // Gone is deleted in the directory but still in the file, so the wipe must reach him too.
    PlayerDirectory.at(4).Deleted = -1;
    // The caller is online; Other is online at another spot and is the one to be booted.
    Online(1, 1).UltraAdmin = -1;
    Online(2, 2, 110, 110);
  }
};

TEST_F(WipeSpellsTest, EveryoneElseIsBootedAndEveryCharacterKeepsOnlyTheStarterSpellsOfHisSkills) {
  world.Clear();
  modMisc_Wipe_Spells(1);
  EXPECT_EQ(ClientAt(1).ClientState, ClientInWorld);
  EXPECT_NE(ClientAt(2).ClientState, ClientInWorld);
  // After the notices of the others leaving.
  const std::vector<std::pair<std::string, int>> told = Told(1);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), (std::pair<std::string, int>{"Spells wiped on all players.", 6}));

  for (const std::int32_t uuid : {1, 2, 3, 4}) {
    SCOPED_TRACE(uuid);
    const PlayerRecord p = Read(uuid);
    const bool trained = uuid == 1 || uuid == 3;
    // Only spell 2 comes back, and only to 1 and 3, who trained skill 4. Nobody trained skill 6,
    // and spell 5 is gone for all.
    for (int s = 1; s <= 300; ++s) EXPECT_EQ(p.KnownSpells(s), s == 2 && trained ? 1 : 0) << s;
    for (int r = 1; r <= 100; ++r) {
      // The trained get 5 in entries 1 and 8; the old entry 50 and every use count are cleared.
      EXPECT_EQ(p.RuneBag(r), trained && (r == 1 || r == 8) ? 5 : 0) << r;
      EXPECT_EQ(p.RuneUses(r), 0) << r;
    }
  }
}

TEST_F(WipeSpellsTest, AStarterSpellTheRecordsCannotHoldStopsItBeforeAnythingChanges) {
  // Each case spoils one starter value, including spell 6 past the 5-record spell table; the check
  // must raise before anything changes.
  const struct {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"spell number above 300", [] { Settings.StarterSpells[5] = 301; }},
      {"spell beyond the spell table", [] { Settings.StarterSpells[5] = 6; }},
      {"a negative spell number", [] { Settings.StarterSpells[5] = -2; }},
      {"skill above 50", [] { SpellDefs.at(3).Skill = 51; }},
      {"rune number above 99", [] { ItemDefs.at(kRuneB).Rarity = 100; }},
      {"rune number below 0", [] { ItemDefs.at(kRuneA).Rarity = -1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Defaults are restored first, since each case changes shared settings and definitions.
    Settings.StarterSpells = {0, 2, 0, 3};
    SpellDefs.at(3).Skill = 6;
    ItemDefs.at(kRuneA).Rarity = 0;
    ItemDefs.at(kRuneB).Rarity = 7;
    c.spoil();
    world.Clear();
    modMisc_Wipe_Spells(1);
    EXPECT_TRUE(Logged("Error_modMisc_Wipe_Spells : Subscript out of range"));
    EXPECT_TRUE(Told(1).empty());
    // Other still being connected and the stored spells unchanged show that nothing ran before the
    // check.
    EXPECT_EQ(ClientAt(2).ClientState, ClientInWorld);
    for (const std::int32_t uuid : {1, 2, 3}) EXPECT_EQ(Read(uuid).KnownSpells(5), 1) << uuid;
  }
}

TEST_F(WipeTest, WipingThePlayersKeepsAdministratorsAndCharactersInTheWorld) {
  // 1 the caller (no administrator's flag in his record), 2 an administrator,
  // 3 a super administrator, 4 and 5 plain, 5 holding land, 6 deleted before.
  Store({"Caller", "Admin", "Super", "Plain", "Lander", "Old"}, [](std::int32_t uuid, PlayerRecord& p) {
    // Caller has no administrator flag in his record and is kept only because he is in the world.
    p.Admin = uuid == 2 ? -1 : 0;
    p.SuperAdmin = uuid == 3 ? -1 : 0;
  });
  PlayerDirectory.at(6).Deleted = -1;
  Online(1, 1).UltraAdmin = -1;
  // Lander (5) holds parcel (2, 3), which must be free once he is deleted.
  Land_Owner_Map.at(2, 3).OwnerUUID = 5;
  world.Clear();

  modMisc_Wipe_Players(1);

  EXPECT_EQ(Told(1), (std::vector<std::pair<std::string, int>>{{"Players wiped!", 6}}));
  // Administrators and super administrators stay along with the caller; the plain characters go.
  for (const std::int32_t kept : {1, 2, 3}) EXPECT_EQ(PlayerDirectory.at(kept).Deleted, 0) << kept;
  for (const std::int32_t gone : {4, 5}) EXPECT_EQ(PlayerDirectory.at(gone).Deleted, -1) << gone;
  EXPECT_EQ(Land_Owner_Map.at(2, 3).OwnerUUID, 0) << "the deleted character's land is free";
  EXPECT_EQ(ClientAt(1).ClientState, ClientInWorld) << "nobody is disconnected";
}

}  // namespace
