// Test fixture of the combat rules: a small world with the settings' defaults,
// one character (Hero, slot 1 on connection 1) and what was sent to him.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "protocol/messages/location_messages.h"
#include "protocol/messages/skill_messages.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"
#include "world/world_state.h"

class CombatTest : public ::testing::Test {
 protected:
  static constexpr std::int16_t kHero = 1;

  CombatTest() : world(200) {}
  void SetUp() override {
    Settings_Apply_Defaults(Settings);
    Settings.SKILLCAP = 1000;
    // A skill roll gives the skill's value itself (still taking its one draw).
    Settings.SKILLROLLALPHA = 0;
    Settings.SkillRollSpread = 0;
    // The world state message carries the calendar in bytes: start from a fresh one.
    modWorld_Init_State();
    GetTime_Start();
    PlayerRecord& p = world.Character(1, kHero, 50, 50, 0, "Hero");
    p.InWorld = -1;
    p.Level = 10;
    world.Clear();
  }
  void TearDown() override { modPlayer_Reset_Skills(); }

  static PlayerRecord& Hero() { return PlayerAt(kHero); }

  // A defined item of that name and class.
  ItemDef& Def(std::int16_t id, const std::string& name, std::int16_t itemClass = ItemClassWeapon) {
    ItemDef& d = world.Definition(id);
    d.Name.Assign(name);
    d.Class = itemClass;
    return d;
  }
  static ItemRecord Item(std::int16_t id, std::int32_t quantity = 1) {
    ItemRecord r;
    r.ItemID = id;
    r.Quantity = quantity;
    return r;
  }

  std::vector<view_test::Said> Texts(std::int16_t connection = 1) const {
    return view_test::TextsTo(world, connection);
  }
  // The item location messages sent to the connection, in order.
  std::vector<clsPktItemLocation> Locations(std::int16_t connection = 1) const {
    std::vector<clsPktItemLocation> out;
    for (const auto& bytes : world.SentTo(connection)) {
      if (bytes.size() != clsPktItemLocation{}.GetData().size() || bytes[0] != 19) continue;
      out.emplace_back();
      out.back().SetData(bytes);
    }
    return out;
  }

  // The IDs of the messages sent to the connection, a text counted once as 41.
  std::vector<std::uint8_t> Ids(std::int16_t connection = 1) const {
    std::vector<std::uint8_t> ids;
    const auto got = world.SentTo(connection);
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (got[i].empty()) continue;
      ids.push_back(got[i][0]);
      if (got[i][0] == 41 && got[i].size() == 6) ++i;  // its body follows
    }
    return ids;
  }
  // The skill numbers of the skill messages sent to the connection, in order.
  std::vector<int> Skills_Sent(std::int16_t connection = 1) const {
    std::vector<int> out;
    for (const auto& bytes : world.SentTo(connection)) {
      if (bytes.size() != 34 || bytes[0] != 36) continue;
      clsPktSkill m;
      m.SetData(bytes);
      out.push_back(m.SkillID());
    }
    return out;
  }

  FakeClock clock;
  SmallWorld world;
};
