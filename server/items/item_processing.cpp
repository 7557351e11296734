/*
 * Runs the periodic item pass over the item pool, each in-world character's inventory and worn
 * spots, each in-use container, then the spawn points and the two meteorite draws.
 * modItem_Process_Items turns away nested calls through ItemsBusy and gives Run_Pass a stage
 * number and a Pass_Faults, which every step updates. A fault in one entry is caught, reported
 * with the last stage reached, and skipped. Blasts go through the ItemPassBlasts hooks. Each loop
 * yields to the event loop at intervals, so records are always read again by index rather than
 * held.
 */
#include "items/item_processing.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/global_message.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/land_rights.h"
#include "items/carried_items.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/fast_items.h"
#include "items/fire_spread.h"
#include "items/item_counters.h"
#include "items/item_pool.h"
#include "items/item_spawns.h"
#include "items/item_steps.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "items/map/map_item_moves.h"
#include "items/plants.h"
#include "items/worn_items.h"
#include "platform/event_loop.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "world/explosions.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

// Replaceable blast hooks; a default-constructed member means the real world function is called
// instead.
ItemPassBlasts g_blasts;

void Explode_At(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t strength) {
  if (g_blasts.Explode) {
    g_blasts.Explode(x, y, z, strength);
  } else {
    // The three trailing zeros give the blast no source.
    modMisc_Explode(x, y, z, strength, 0, 0, 0);
  }
}

void Meteorite_At(std::int16_t x, std::int16_t y, std::int16_t size, std::int16_t item) {
  if (g_blasts.Meteorite) {
    g_blasts.Meteorite(x, y, size, item);
  } else {
    modMisc_Meteorite(x, y, size, item);
  }
}

// Codes sent with an inventory slot: a changed slot is first cleared on the client, then shown
// again with its new contents.
constexpr std::int16_t kInventoryClear = 3;
constexpr std::int16_t kInventoryShow = 2;
constexpr std::int32_t kFirstItemMeteoritePass = 30240;  // seven days of passes
// Twice the first wait. A count at or past it drops the item meteorite without a draw, so it is
// the value set when no unclaimed land could be found.
constexpr std::int32_t kItemMeteoriteRetry = 60480;

// One equipment spot of PlayerRecord, reached by member pointer, together with the client codes
// that show and clear it.
struct WornSpot {
  ItemRecord PlayerRecord::*spot;
  std::int32_t show;
  std::int32_t clear;
};
// The order the client's codes were laid down in.
constexpr WornSpot kWornSpots[] = {
    {&PlayerRecord::Shield, 14, 15},   {&PlayerRecord::Weapon, 12, 13},   {&PlayerRecord::ChestArmor, 6, 7},
    {&PlayerRecord::LegArmor, 9, 10},  {&PlayerRecord::HeadArmor, 4, 5},  {&PlayerRecord::Ammo, 29, 30},
    {&PlayerRecord::Jewelry5, 27, 28}, {&PlayerRecord::Jewelry3, 23, 24}, {&PlayerRecord::Jewelry1, 19, 20},
    {&PlayerRecord::Jewelry4, 25, 26}, {&PlayerRecord::Jewelry2, 21, 22}, {&PlayerRecord::Clothes, 16, 17},
};

// Accepts ID 0, the empty definition, so callers that skip empty places must test for 0
// themselves.
bool Known_Definition(std::int16_t id) { return id >= 0 && id <= ItemDefs.Upper(); }

// One bad entry must not stop the pass for everything after it, nor fill the
// log every 20 seconds: the first is logged in full, the rest are counted.
class Pass_Faults {
 public:
  // Only the first call logs. count_ keeps growing so the destructor can report the rest.
  void Note(const std::string& description, int stage, const std::string& where) {
    if (count_++ == 0) {
      LogErrorLine(std::string("Error_modItem_Process_Items : ")
                       .append(description)
                       .append(" : stage=")
                       .append(std::to_string(stage))
                       .append(" : ")
                       .append(where)
                       .append(" skipped"));
    }
  }
  // Runs when modItem_Process_Items returns, so the summary follows the whole pass; three faults
  // give one full line and then "2 more entries".
  ~Pass_Faults() {
    if (count_ > 1) {
      LogErrorLine(std::string("Error_modItem_Process_Items : ")
                       .append(std::to_string(count_ - 1))
                       .append(" more entries skipped in this pass"));
    }
  }

 private:
  int count_ = 0;
};

// Labels naming the skipped entry in the log line, such as Player(1).Inventory(1).
std::string Where_Pool(std::int32_t i) { return std::string("Items(").append(std::to_string(i)).append(")"); }
std::string Where_Slot(std::int16_t j, const char* place, int k) {
  return std::string("Player(")
      .append(std::to_string(j))
      .append(").")
      .append(place)
      .append("(")
      .append(std::to_string(k))
      .append(")");
}
std::string Where_Container(int c, int s) {
  return std::string("Containers(").append(std::to_string(c)).append(").Slots(").append(std::to_string(s)).append(")");
}

// Every step reads the item through its index and the definition of its
// current ItemID: steps may grow the pool or turn the item into another.
void Process_Pool_Item(std::int32_t i, int& stage) {
  // Both accessors index again on every use. A reference held across a step would dangle if the
  // pool were reallocated, and would miss a changed ItemID.
  const auto item = [i]() -> ItemRecord& { return Items.at(i); };
  const auto def = [&]() -> const ItemDef& { return ItemDefs.at(item().ItemID); };
  {
    const ItemRecord& it = item();
    // Free slots, unknown IDs and items already queued for fast events are left alone. A queued
    // item is handled only by its events while the mark stays set.
    if (it.ItemID < 1 || it.ItemID > ItemDefs.Upper() || it.FastEventQueued != 0) return;
  }
  // Queuing does not end this pass's work on the item: it still takes the steps below once, and
  // only later passes skip it.
  if (def().FastProcess > 0) {
    modItem_Queue_Fast_Event(i, def().FastProcess);
  }
  // stage only tags error messages with the last step reached.
  stage = 1;
  bool changed = false;
  if (def().Explode != 0) {
    // Taken as a copy because the blast may rewrite this very slot.
    const ItemRecord before = item();
    Explode_At(before.Xpos, before.Ypos, before.Zpos, def().DamageHigh);
    // The blast may have destroyed the item itself and given its slot to another.
    const ItemRecord& after = item();
    if (after.ItemID != before.ItemID || after.Xpos != before.Xpos || after.Ypos != before.Ypos ||
        after.Zpos != before.Zpos) {
      return;
    }
    item().ItemID = 0;
    changed = true;
  }
  // Growth needs simulation rules off and either seasons off or a temperature above 50: 51 grows,
  // 50 does not.
  if (def().GrowthDelta != 0 && Settings.SIMRULES == 0 && (WorldState.Temp > 50 || Settings.NOSEASONS != 0)) {
    if (modItem_Process_GrowthItem(item())) changed = true;
  }
  // A degrading definition takes precedence over Lifetime. Otherwise Lifetime counts down one per
  // pass: 0 means no limit, and 1 deletes the item in this pass.
  if (def().DegradeDelta != 0) {
    if (modItem_Process_DegradeItem(item())) changed = true;
  } else if (item().Lifetime > 0) {
    ItemRecord& it = item();
    it.Lifetime = static_cast<std::int16_t>(it.Lifetime - 1);
    if (it.Lifetime < 1) {
      it.ItemID = 0;
      changed = true;
    }
  }
  if (def().ItemSpawn > 0) {
    const std::int16_t spawn = def().ItemSpawn;
    const std::int16_t delta = def().ItemSpawnDelta;
    ItemRecord& it = item();
    // With ItemSpawnDelta 3 the counter is set to 3 on the first pass and reaches 0 on the fourth.
    // That places one spawn item at the item's spot and restarts the counter at 3, so items appear
    // on passes 4, 7 and 10.
    if (it.ItemSpawnCount > 0) {
      it.ItemSpawnCount = static_cast<std::int16_t>(it.ItemSpawnCount - 1);
      if (it.ItemSpawnCount < 1) {
        it.ItemSpawnCount = delta;
        modItem_Place_Item(spawn, it.Xpos, it.Ypos, it.Zpos, 1, 0, 3, -1);
      }
    } else {
      it.ItemSpawnCount = delta;
    }
  }
  if (modItem_Process_Reset(item())) changed = true;
  if (modItem_Process_Day_Nite(item())) changed = true;
  // An owned item on unowned land starts a countdown of Settings.ITEMOWNERDECAY passes, and
  // modItem_Process_Degrade_Owner_Item carries it on from there. Items on owned land never start
  // it.
  if (item().OwnerDegradeCount < 1) {
    ItemRecord& it = item();
    if (it.OwnerUUID != 0 && modMisc_Land_Un_Owned(it.Xpos, it.Ypos)) it.OwnerDegradeCount = Settings.ITEMOWNERDECAY;
  } else {
    modItem_Process_Degrade_Owner_Item(item());
  }
  stage = 4;
  if (item().MagicWeaponDamage > 0) modItem_Process_Magic_Degrade(item(), -1);
  stage = 41;
  if (def().SpawnMonster >= 1 && modItem_Process_SpawnMonster(item())) changed = true;
  stage = 42;
  if (def().ProximityID >= 1 && modItem_Process_Proximity(item())) changed = true;
  stage = 5;
  // Fire on surface water is put out before modItem_Process_Fire can run, so it never spreads from
  // there.
  if (def().Class == ItemClassFire) {
    if (SurfaceWater.at(item().Xpos, item().Ypos) != 0) {
      item().ItemID = 0;
      changed = true;
    } else {
      modItem_Process_Fire(i);
    }
  }
  stage = 51;
  // Warmth is spread only in cold weather (below 60) with seasons on.
  if (WorldState.Temp < 60 && Settings.NOSEASONS == 0 && def().WarmthRadius > 0) modItem_Process_Warmth_Radius(i);
  stage = 6;
  modItem_Process_Goto(i);
  // An item at rest takes its definition's MoveDirection here and starts moving only in the next
  // pass.
  if (item().MoveType != 0) {
    modItem_Process_MoveType(i);
  } else if (def().MoveDirection != 0) {
    item().MoveType = def().MoveDirection;
  }
  stage = 7;
  if (changed) {
    // Copied before deletion, which resets the slot the position is read from.
    const ItemRecord it = item();
    if (it.ItemID < 1) {
      std::int32_t quantity = it.Quantity;
      // Map removal, viewer update and deletion run in that order; a changed item that survives is
      // announced instead.
      modItem_Remove_From_Map(i, quantity);
      modItem_Update_Item(i, it.Xpos, it.Ypos, it.Zpos, 0);
      modItem_Del_Item(i, 0);
    } else {
      modItem_Announce_Item(i, it.Xpos, it.Ypos, it.Zpos, -1, 0);
    }
  }
  stage = 8;
}

// False when the slot no longer holds the character it held (a blast killed him out of the world).
bool Same_Character(std::int16_t j, std::int32_t uuid) {
  const PlayerRecord& p = Player.at(j);
  // Comparing the UUID as well catches the slot having been given to another character during the
  // blast.
  return p.InUse != 0 && p.ConnectionIndex != NoConnection && p.UUID == uuid;
}

// One inventory slot; false when the character is gone and his slot must be left.
bool Process_Carried_Item(std::int16_t j, int k, int& stage, Pass_Faults& faults) {
  // Re-indexed on each use for the same reason as the pool items.
  const auto item = [j, k]() -> ItemRecord& { return Player.at(j).Inventory.at(k); };
  const std::int16_t carriedID = item().ItemID;
  // Unknown IDs are reported and skipped; returning true lets the rest of the pack go on.
  if (!Known_Definition(carriedID)) {
    faults.Note("Subscript out of range", stage, Where_Slot(j, "Inventory", k));
    return true;
  }
  const auto def = [&]() -> const ItemDef& { return ItemDefs.at(item().ItemID); };
  const std::int32_t uuid = Player.at(j).UUID;
  bool changed = false;
  if (def().Explode != 0) {
    const PlayerRecord& p = Player.at(j);
    Explode_At(p.Xpos, p.Ypos, p.Zpos, def().DamageHigh);
    // A blast that took the carrier out of the world ends all work on his items.
    if (!Same_Character(j, uuid)) return false;
    item().ItemID = 0;
    changed = true;
  }
  if (def().DegradeDelta != 0 && modItem_Process_DegradeItem(item())) changed = true;
  stage = 12;
  if (item().MagicWeaponDamage > 0) modItem_Process_Magic_Degrade(item(), j);
  if (def().ProximityID > 0) {
    const PlayerRecord& p = Player.at(j);
    // The carried item takes its carrier's position so the proximity check runs where he stands.
    ItemRecord& it = item();
    it.Xpos = p.Xpos;
    it.Ypos = p.Ypos;
    it.Zpos = p.Zpos;
    if (modItem_Process_Proximity(it)) changed = true;
  }
  stage = 13;
  if (changed) {
    PlayerRecord& p = Player.at(j);
    // Burden is taken off by the old definition and put back by the current one, since a step may
    // have turned the item into another. For example, two bombs at 5 each removed from a burden of
    // 14 leave 4 once the slot is empty.
    p.Burden = Sub32(p.Burden, Mul32(item().Quantity, ItemDefs.at(carriedID).Burden));
    modItem_Send_Item(j, item(), kInventoryClear, k);
    modItem_Send_Item(j, item(), kInventoryShow, k);
    p.Burden = Add32(p.Burden, Mul32(item().Quantity, def().Burden));
    // Light is recomputed because a light-giving item may have changed or gone.
    p.Light = modItem_Player_Light(j);
  }
  stage = 14;
  return true;
}

// Stops as soon as the character is gone, leaving his remaining slots and spots unvisited.
void Process_Character(std::int16_t j, int& stage, Pass_Faults& faults) {
  const std::int32_t uuid = Player.at(j).UUID;
  stage = 10;
  // Inventory slots 1 to 50, each in its own try, so one fault skips only that slot.
  for (int k = 1; k <= 50; ++k) {
    if (Player.at(j).Inventory.at(k).ItemID == 0) continue;
    stage = 11;
    try {
      if (!Process_Carried_Item(j, k, stage, faults)) return;
    } catch (...) {
      faults.Note(CurrentErrorDescription(), stage, Where_Slot(j, "Inventory", k));
    }
  }
  stage = 15;
  int done = 0;
  for (const WornSpot& worn : kWornSpots) {
    // Checked before each spot because spot processing may also take the character out.
    if (!Same_Character(j, uuid)) return;
    ItemRecord& spot = Player.at(j).*worn.spot;
    if (spot.ItemID != 0) modItem_Process_Spot_Item(j, worn.show, worn.clear, spot);
    // Stage 16 marks the later part of the spot list in error messages.
    if (++done == 5) stage = 16;
  }
  stage = 17;
}

void Process_Container(int c, int& stage, Pass_Faults& faults) {
  // Container slots 1 to 20; an ItemID of 0 or below is empty.
  for (int s = 1; s <= 20; ++s) {
    stage = 22;
    ItemRecord& it = Containers.at(c).Slots.at(s);
    if (it.ItemID <= 0) continue;
    stage = 220;
    if (!Known_Definition(it.ItemID)) {
      faults.Note("Subscript out of range", stage, Where_Container(c, s));
      continue;
    }
    try {
      if (ItemDefs.at(it.ItemID).DegradeDelta != 0) {
        stage = 221;
        modItem_Process_DegradeItem(it);
      }
      stage = 23;
      if (it.MagicWeaponDamage > 0) modItem_Process_Magic_Degrade(it, -1);
      stage = 24;
    } catch (...) {
      faults.Note(CurrentErrorDescription(), stage, Where_Container(c, s));
    }
  }
}

void Random_Meteorite() {
  const double r1 = platform::Rnd();
  const double r2 = platform::Rnd();
  // With a MAPSIZE of 40, draws of 0.5 and 0.5 put the meteorite at (20, 20).
  Meteorite_At(CInt16(Settings.MAPSIZE * r1), CInt16(Settings.MAPSIZE * r2), Settings.METEORITESIZE, 0);
}

void Random_Meteorites(int& stage) {
  stage = 40;
  // While busy lives, World_Busy is lowered so the falls act on the world, and it is restored
  // afterwards.
  World_Busy_Lifted busy;
  bool fell = false;
  stage = 41;
  // METEORITERATE counts hundredths of a meteorite per pass: 250 gives two sure falls and a 50
  // percent chance of a third.
  for (int n = Settings.METEORITERATE / 100; n > 0; --n) {
    fell = true;
    Random_Meteorite();
  }
  stage = 42;
  if (platform::Rnd() * 100 < Settings.METEORITERATE % 100) {
    Random_Meteorite();
    fell = true;
  }
  stage = 43;
  // The flash is announced only when something fell, and then only on a coin toss.
  if (platform::Rnd() > 0.5 && fell) modMisc_Send_Global_Message("You see a flash in the sky!", 4);
}

void Item_Meteorite(int& stage) {
  stage = 50;
  WorldState.MeteoriteCount = Add32(WorldState.MeteoriteCount, 1);
  stage = 51;
  // Nothing is drawn before the first wait is over.
  if (WorldState.MeteoriteCount < kFirstItemMeteoritePass) return;
  // Only a result of exactly 1000 is a hit, about one draw in 2000.
  const double r = RoundHalfEven(platform::Rnd() * 2000);
  // A miss puts the count back to the first wait, so each later pass draws again instead of
  // counting on toward the retry.
  if (WorldState.MeteoriteCount < kItemMeteoriteRetry && r != 1000) {
    WorldState.MeteoriteCount = kFirstItemMeteoritePass;
    return;
  }
  stage = 52;
  std::int16_t x = 0;
  std::int16_t y = 0;
  // With no unclaimed land the count is set to the retry value, so the next pass increments past
  // it and drops without a draw.
  if (!modMisc_Find_Unclaimed_Land(x, y)) {
    WorldState.MeteoriteCount = kItemMeteoriteRetry;
    return;
  }
  stage = 53;
  {
    World_Busy_Lifted busy;
    Meteorite_At(x, y, 2, Settings.METEORITEITEM);
    modMisc_Send_Global_Message("You see a flash in the sky!", 4);
  }
  // A fall restarts the wait from zero.
  WorldState.MeteoriteCount = 0;
}

void Run_Pass(int& stage, Pass_Faults& faults) {
  // The bound is taken once. Items created beyond it during the pass wait for the next pass, while
  // reused slots inside it are processed now.
  const int poolUpper = Items.Upper();
  for (std::int32_t i = 0; i <= poolUpper; ++i) {
    try {
      Process_Pool_Item(i, stage);
    } catch (...) {
      faults.Note(CurrentErrorDescription(), stage, Where_Pool(i));
    }
    // Yielding lets other events run mid-pass; any call back into modItem_Process_Items is turned
    // away by the busy flag.
    if (i % 500 == 0) platform::Yield_Events();
  }

  stage = 9;
  const int playerUpper = Player.Upper();
  // Slot 0 is never visited.
  for (int j = 1; j <= playerUpper; ++j) {
    const PlayerRecord& p = Player.at(j);
    // Characters are picked by their connection wherever they sit among the monsters.
    if (p.InUse != 0 && p.ConnectionIndex != NoConnection)
      Process_Character(static_cast<std::int16_t>(j), stage, faults);
    if (j % 40 == 0) platform::Yield_Events();
  }

  stage = 20;
  const int containerUpper = Containers.Upper();
  for (int c = 1; c <= containerUpper; ++c) {
    stage = 21;
    if (Containers.at(c).InUse != 0) Process_Container(c, stage, faults);
    if (c % 10 == 0) platform::Yield_Events();
  }

  stage = 30;
  // The spawn points run only after every item has taken its steps.
  modItem_Process_Item_Spawn();

  if (Settings.METEORITERATE > 0) Random_Meteorites(stage);
  if (Settings.METEORITEITEM > 0) Item_Meteorite(stage);
  stage = 60;
}

}  // namespace

void SetItemPassBlasts(ItemPassBlasts blasts) { g_blasts = std::move(blasts); }

void modItem_Process_Items() {
  // Returns at once while a pass runs, including one re-entered through a yield. The Done guard
  // clears the flag however the pass ends, exceptions included.
  if (ItemPoolState.ItemsBusy != 0) return;
  ItemPoolState.ItemsBusy = -1;
  struct Done {
    ~Done() { ItemPoolState.ItemsBusy = 0; }
  } done;
  int stage = 0;
  Pass_Faults faults;
  // The message builder tags anything escaping Run_Pass with the last stage reached.
  GuardWith(
      [&](const std::string& d) {
        return std::string("Error_modItem_Process_Items : ")
            .append(d)
            .append(" : stage=")
            .append(std::to_string(stage));
      },
      [&] { Run_Pass(stage, faults); });
}
