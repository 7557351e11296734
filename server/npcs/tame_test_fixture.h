// A small world with one character (slot and connection 1, UUID 1) and
// monsters of one tamable kind put where a test wants them, each paired with
// its monster record; readers of what the character was told.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

class TameTest : public ::testing::Test {
 protected:
  static constexpr std::int16_t kMe = 1;
  static constexpr std::int16_t kBeast = 5;  // a MONSTER kind

  void SetUp() override {
    modMonster_Init_Monsters();
    TameOwners.Redim(kTameOwnersMinimum, false);
    Settings.TAMELEVELRANGE = 5;
    Settings.TAMEFACTOR = 8;
    Settings.MAXTAMECOUNT = 20;
    Settings.MONSTERCHASE = 15;
    Settings.SaveTamesOn = -1;
    // No mule another test defined answers the purchases.
    MuleDefNo = 0;
    MonsterDef& d = world.MonsterKind(kBeast);
    d.Active = -1;
    d.Type = MonsterTypeMonster;
    d.Name.Assign("Wolf");
    PlayerRecord& me = world.Character(kMe, kMe, 20, 20, 0, "Tamer");
    me.Level = 10;
    me.Stamina = 50;
    world.Clear();
  }
  void TearDown() override { modMonster_Init_Monsters(); }

  // A live monster of the kind in slot on (x, y, z), paired with record slot - 99.
  PlayerRecord& Beast(std::int16_t slot, int x, int y, int z = 0, const std::string& name = "Wolf") {
    PlayerRecord& t = world.Monster(slot, kBeast, x, y, z, name);
    const std::int16_t record = static_cast<std::int16_t>(slot - 99);
    while (Monsters.Upper() < record) Monsters.Grow(kMonstersGrowth);
    t.MonsterIndex = record;
    MonsterRecord& m = Monsters.at(record);
    m.Active = -1;
    m.MonsterNo = kBeast;
    m.PlayerIndex = slot;
    m.HomeX = static_cast<std::int16_t>(x);
    m.HomeY = static_cast<std::int16_t>(y);
    m.HomeZ = static_cast<std::int16_t>(z);
    return t;
  }
  // The same, already a tame of the owner record g.
  PlayerRecord& Tamed(std::int16_t slot, std::int32_t g, int x = 30, int y = 30) {
    PlayerRecord& t = Beast(slot, x, y);
    t.TameOwnerIndex = g;
    t.TameGroup = g;
    return t;
  }
  // Owner record g in use for the character with that UUID.
  TameOwner& Owner(std::int32_t g, std::int32_t uuid) {
    TameOwner& o = TameOwners.at(g);
    o.Active = -1;
    o.OwnerUUID = uuid;
    o.FriendAll = -1;
    return o;
  }
  static MonsterRecord& Record(std::int16_t slot) { return Monsters.at(PlayerAt(slot).MonsterIndex); }
  static PlayerRecord& Me() { return PlayerAt(kMe); }

  std::vector<view_test::Said> Said(std::int16_t connection = kMe) const {
    return view_test::TextsTo(world, connection);
  }
  std::vector<std::string> Texts(std::int16_t connection = kMe) const {
    std::vector<std::string> out;
    for (const auto& s : Said(connection)) out.push_back(s.text);
    return out;
  }

  SmallWorld world;
};
