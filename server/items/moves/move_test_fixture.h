// A small world for the move-item request: a mover in slot 1 (connection 1)
// at (10, 10), a bystander in slot 2 (connection 2) next to him, and helpers
// to build requests and read what each was told.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "items/defs/item_defs.h"
#include "items/item_pass_test_support.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "items/moves/move_request.h"
#include "players/player_record.h"
#include "protocol/messages/item_messages.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"

// Every test builds a fresh SmallWorld, and the tests reach items and players through the global
// pools (Items, MapItems, PlayerAt) that this world fills.
class MoveTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The rule tests compute against these values: merges against a stack limit of 1000, and decay
    // against a lifetime of 9.
    Settings.ITEMSTACKLIMIT = 1000;
    Settings.ITEMOWNERDECAY = 9;
    Mover().InWorld = -1;
    // Each definition made through Def weighs 1, so a burden of 1000 leaves ordinary moves clear
    // of the weight check.
    Mover().MaxBurden = 1000;
    Mover().Strength = 40;
    Other().InWorld = -1;
    Other().MaxBurden = 1000;
    world.Clear();
  }

  ItemDef& Def(std::int16_t id, const char* name, std::int16_t itemClass = ItemClassNormal) {
    ItemDef& d = world.Definition(id);
    d.Name.Assign(name);
    d.Class = itemClass;
    d.Burden = 1;
    return d;
  }
  static PlayerRecord& Mover() { return PlayerAt(1); }
  static PlayerRecord& Other() { return PlayerAt(2); }
  // Builds a record that is not in any pool, for putting into a pack slot or container slot.
  static ItemRecord Stack(std::int16_t id, std::int32_t quantity) {
    ItemRecord r;
    r.ItemID = id;
    r.Quantity = quantity;
    return r;
  }
  // The quantity is set after placement, so laying an item always goes through world.Item first.
  std::int32_t Lay(std::int16_t id, int x, int y, std::int32_t quantity = 1) {
    const std::int32_t i = world.Item(id, x, y);
    Items.at(i).Quantity = quantity;
    return i;
  }
  // Reads the item index registered for the cell on level 0; 0 means the cell is empty.
  static std::int32_t At(int x, int y) { return MapItems.at(x, y, 0); }

  // Defaults of 0 leave the position, quantity and receiver unset. A qty of 0 makes a pick-up take
  // the whole stack.
  static void Move(std::int16_t slot, int type, std::int32_t index, int x = 0, int y = 0, std::int32_t qty = 0,
                   std::int16_t receiver = 0) {
    clsPktMoveItem request;
    request.MoveType(type);
    request.iIndex(index);
    request.Xpos(x);
    request.Ypos(y);
    request.Qty(qty);
    request.pIndex(receiver);
    modItem_Move_Item_2(slot, request);
  }
  // Connection 1 is the mover and 2 is the bystander.
  std::vector<std::string> Texts(std::int16_t connection = 1) const {
    std::vector<std::string> out;
    for (const auto& s : view_test::TextsTo(world, connection)) out.push_back(s.text);
    return out;
  }
  std::string LastText(std::int16_t connection = 1) const {
    const auto all = Texts(connection);
    // Returns an empty string when nothing was sent.
    return all.empty() ? std::string() : all.back();
  }

  // Members are constructed in declaration order, so world exists before the two characters are
  // placed in it, and both are placed before SetUp runs.
  SmallWorld world;
  PlayerRecord& mover_ = world.Character(1, 1, 10, 10, 0, "Mover");
  PlayerRecord& other_ = world.Character(2, 2, 11, 10, 0, "Other");
};
