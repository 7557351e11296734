// Test fixture of the races: a map of 200 cells, an ultra administrator Rook
// (connection 1, slot 1, UUID 1) at (60, 60), the monster kinds of an orc race
// and the three minor potions, race and alliance tables fresh, and files in a
// data folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/dispatcher/interpreters.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_loop.h"
#include "monsters/monster_record.h"
#include "npcs/race_files.h"
#include "npcs/races.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"

class RaceTest : public ::testing::Test {
 protected:
  static constexpr std::int16_t kMale = 1, kFemale = 2, kSoldier = 3, kArcher = 4, kMage = 5, kCommander = 6, kBoat = 7,
                                kChild = 8;
  static constexpr std::int16_t kLifePotion = 60, kStaminaPotion = 61, kManaPotion = 62, kSword = 63;
  static constexpr int kMapSize = 200;

  RaceTest() : world(kMapSize) {}
  void SetUp() override {
    modMonster_Init_Monsters();
    Kind(kMale, "Orc Male");
    Kind(kFemale, "Orc Female");
    Kind(kSoldier, "Orc Soldier");
    Kind(kArcher, "Orc Archer");
    Kind(kMage, "Orc Mage");
    Kind(kCommander, "Orc Chief");
    Kind(kBoat, "Orc Boat").WaterMove = -1;
    Kind(kChild, "Orc Child");
    Item(kLifePotion, "Minor Life Potion").FoodLife = 6;
    Item(kStaminaPotion, "Minor Stamina Potion").FoodStamina = 7;
    Item(kManaPotion, "Minor Mana Potion").FoodMana = 8;
    Item(kSword, "Long Sword");
    MinorPotionIds = {kLifePotion, kStaminaPotion, kManaPotion};
    PlayerRecord& p = world.Character(1, 1, 60, 60, 0, "Rook");
    p.UltraAdmin = p.Admin = -1;
    PlayerDirectory.at(1).InUse = -1;
    PlayerDirectory.at(1).Name.Assign("Rook");
    modRace_Clear();
    RaceAllies.Redim(0, false);
    RaceAllies.Redim(kRaceAllyMinimum, false);
    MonsterProcessBusy = false;
  }
  void TearDown() override {
    Monsters.Redim(0, false);
    modRace_Clear();
    RaceAllies.Redim(0, false);
    RaceAllies.Redim(kRaceAllyMinimum, false);
    MinorPotionIds = {};
  }

  MonsterDef& Kind(std::int16_t n, const std::string& name) {
    MonsterDef& d = world.MonsterKind(n);
    d.Active = -1;
    d.Name.Assign(name);
    d.Life = d.Stamina = d.Mana = 10;
    return d;
  }
  ItemDef& Item(std::int16_t id, const std::string& name) {
    ItemDef& d = world.Definition(id);
    d.Name.Assign(name);
    d.Stackable = -1;
    return d;
  }

  // Rook types the command.
  bool Type(const std::string& text) { return modMisc_Ultra_Admin_Text_Command(1, text); }
  // The texts sent to connection 1 since the last call (or the last world.Clear()).
  std::vector<std::string> Replies() {
    std::vector<std::string> texts;
    for (const SentMessage& m : world.sent) {
      if (m.connection != 1 || m.bytes.empty()) continue;
      if (std::all_of(m.bytes.begin(), m.bytes.end(), [](std::uint8_t b) { return b >= 32 && b < 127; }))
        texts.emplace_back(m.bytes.begin(), m.bytes.end());
    }
    world.sent.clear();  // the log lines stay for Logged
    return texts;
  }
  // True when a logged line holds text.
  bool Logged(const std::string& text) const {
    for (const std::string& l : world.LogLines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream out(platform::DataPath(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    Write(name, std::string(bytes.begin(), bytes.end()));
  }
  static std::vector<std::uint8_t> Read(const std::string& name) {
    std::ifstream in(platform::DataPath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static bool Exists(const std::string& name) { return std::ifstream(platform::DataPath(name)).good(); }
  // Names in the data folder that begin with prefix.
  static std::vector<std::string> Files(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& n : platform::ListFolder(platform::DataFolder().empty() ? "." : platform::DataFolder()))
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
  }

  // The race stores written as the world save writes them in its commit.
  static void Save_Races() {
    Race_Save_Files([](std::vector<std::uint8_t>&& table) { Write_Race_Store(kRaceFile, table); },
                    [](const std::string& name, std::span<const std::uint8_t> cells) { Write_Race_Store(name, cells); });
  }
  // monsterrace.dat likewise; the number of race monsters written (-1: none, the file held back).
  static std::int32_t Save_Race_Monsters() {
    std::int32_t count = 0;
    const auto image = Monster_Race_Save_Image(count);
    if (!image) return -1;
    Write_Race_Store(kMonsterRaceFile, *image);
    return count;
  }
  static void Save_Race_Allies() {
    if (const auto image = Race_Allies_Save_Image()) Write_Race_Store(kRaceAllyFile, *image);
  }

  // The definition file orcs.race.ini naming every role of the orcs.
  static void Orc_Definition(const std::string& extra = "") {
    Write("orcs.race.ini",
          "NAME=Orcs\r\nMALEID=Orc Male\r\nFEMALEID=Orc Female\r\nSOLDIERID=Orc Soldier\r\n"
          "ARCHERID=Orc Archer\r\nMAGEID=Orc Mage\r\nCOMMANDERID=Orc Chief\r\nBOATID=Orc Boat\r\n"
          "CHILDID=Orc Child\r\n" +
              extra);
  }

  SmallWorld world;
  ScriptedRandom random;
};
