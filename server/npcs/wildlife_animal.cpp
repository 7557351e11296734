/*
 * Runs the turn-by-turn behaviour of SIM kind 1 animals. modMonster_Process_Animal dispatches on
 * MonsterRecord.AnimalState and moves the animal between resting, hungry, roaming, courting,
 * threatened and fighting. Eating raises the slot's Food, and Food in turn decides between resting
 * and hungry. Roaming walks toward goals that modMonster_Set_Roam keeps in the roam fields of the
 * player slot. Enemies are found through Sim_Enemy, which a hook set by Sim_Set_Enemy_Search can
 * replace. Sim_Threatened and Sim_Fighting take the state to fall back to as a parameter, and
 * every random choice here goes through Sim_Draw.
 */
#include <algorithm>
#include <cstdlib>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/misc/misc_geometry.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/blood.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_delete.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_homing.h"
#include "monsters/monster_moves.h"
#include "monsters/monster_record.h"
#include "monsters/monster_targets.h"
#include "npcs/wildlife.h"
#include "npcs/wildlife_turns.h"
#include "platform/random.h"
#include "world/terrain/background_tiles.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

// The monster's player slot, which holds its position, Food, Life, Level and roam fields.
PlayerRecord& SlotOf(std::int16_t m) { return PlayerAt(Monsters.at(m).PlayerIndex); }

void Walk(std::int16_t m) { modMonster_Goto_Home(m); }

// Returns true so that the eat functions can end with return Feed(...).
bool Feed(PlayerRecord& p, int amount) {
  p.Food = Add16(p.Food, amount);
  return true;
}

// The animal's Roaming turn.
void Roam_Turn(std::int16_t m, const MonsterDef& d) {
  PlayerRecord& p = SlotOf(m);
  MonsterRecord& r = Monsters.at(m);
  // A grazer only looks for grass and plants here, even when its definition also sets EatMeat. A
  // meal sends it back to Hungry, which rests it once Food passes 200.
  if (d.EatGrass != 0) {
    if (modMonster_Eat_Grass(m)) {
      r.AnimalState = AnimalHungry;
      return;
    }
  } else if (d.EatMeat != 0 && modMonster_Eat_Meat(m)) {
    // After finding meat the next roam starts over: RoamStep 0 makes modMonster_Set_Roam aim at
    // home.
    RoamStep(p) = 0;
    r.AnimalState = AnimalHungry;
    return;
  }
  if (Sim_Enemy(m) != 0) {
    // Meat eaters turn on an enemy at once; other animals first weigh fleeing in Sim_Threatened.
    r.AnimalState = d.EatMeat != 0 ? AnimalFighting : AnimalThreatened;
    return;
  }
  // Reaching the goal ends the roam, and Hungry then eats or sets the next, wider goal.
  if (p.Xpos == RoamGoalX(p) && p.Ypos == RoamGoalY(p)) {
    r.AnimalState = AnimalHungry;
    return;
  }
  Walk(m);
  RoamTurns(p) = Sub16(RoamTurns(p), 1);
  // Once RoamTurns has run out, a draw above 0.75 gives up by making the current cell the goal, so
  // the next turn counts as arrived. The draw is taken on every turn, whatever the counter says.
  if (Sim_Draw() > 0.75f && RoamTurns(p) <= 0) {
    RoamGoalX(p) = p.Xpos;
    RoamGoalY(p) = p.Ypos;
    p.PathIndex = 0;
  }
}

// Courting turn. It flees enemies, turns hungry below 50 Food, and otherwise seeks a mate of
// definition Mate. A ReproduceTimer of 1 starts the daily count in
// modMonster_Process_Reproduction.
void Court_Turn(std::int16_t m, const MonsterDef& d) {
  PlayerRecord& p = SlotOf(m);
  MonsterRecord& r = Monsters.at(m);
  const std::int16_t enemy = Sim_Enemy(m);
  if (enemy != 0) {
    r.AnimalState = AnimalThreatened;
    Sim_Step(m, enemy, -1);
    return;
  }
  if (p.Food < 50) {
    r.AnimalState = AnimalHungry;
    return;
  }
  // Without a Mate definition the animal breeds alone, and the timer starts at once.
  if (d.Mate == 0) {
    r.ReproduceTimer = 1;
    r.AnimalState = AnimalResting;
    return;
  }
  const std::int16_t partner = modMonster_Other_Nearby(m, d.Mate, d.SightRange);
  if (partner != 0) {
    const PlayerRecord& q = PlayerAt(partner);
    // Being within one cell of the partner counts as mating, but only this animal's timer starts.
    if (modMisc_Dist(p.Xpos, p.Ypos, q.Xpos, q.Ypos) <= 1) {
      r.ReproduceTimer = 1;
      r.AnimalState = AnimalResting;
    } else {
      Sim_Step(m, partner, 0);
    }
    return;
  }
  // With no partner in sight the animal searches by roaming the widening squares of
  // modMonster_Set_Roam.
  if (p.Xpos == RoamGoalX(p) && p.Ypos == RoamGoalY(p)) {
    p.PathIndex = 0;
    modMonster_Set_Roam(m);
    return;
  }
  Walk(m);
  // A draw above 0.95 drops the current goal, so the next turn picks a new one.
  if (Sim_Draw() > 0.95f) {
    RoamGoalX(p) = p.Xpos;
    RoamGoalY(p) = p.Ypos;
  }
}

// Whether the item lying at the cell is something a grazer eats whole.
bool Is_Plant(std::int32_t item) {
  // An item index of 0 or less means the cell holds no item.
  if (item <= 0) return false;
  const ItemDef& def = ItemDefs.at(Items.at(item).ItemID);
  return def.Class == ItemClassPlant || def.GrowthItem != 0;
}

// Replaces the enemy search while set; null falls back to modMonster_Nearest_Enemy.
SimEnemySearch g_enemySearch = nullptr;

}  // namespace

void Sim_Set_Enemy_Search(SimEnemySearch search) { g_enemySearch = search; }

float Sim_Draw() { return static_cast<float>(platform::Rnd()); }

std::int16_t Sim_Enemy(std::int16_t m) {
  const std::int16_t range = modMonster_Def(m).SightRange;
  return g_enemySearch != nullptr ? g_enemySearch(m, range) : modMonster_Nearest_Enemy(m, range);
}

// away goes to modMonster_Player_Direction. The callers here pass -1 to move away from the other
// slot and 0 to close in.
void Sim_Step(std::int16_t m, std::int16_t enemy, std::int16_t away) {
  modMonster_Move_Dir(m, modMonster_Player_Direction(m, enemy, away), -1);
}

void Sim_Threatened(std::int16_t m, std::int16_t restState) {
  const MonsterDef& d = modMonster_Def(m);
  MonsterRecord& r = Monsters.at(m);
  const PlayerRecord& p = SlotOf(m);
  const std::int16_t enemy = Sim_Enemy(m);
  // With no enemy left, the animal settles into the caller's rest state in guard mode.
  if (enemy == 0) {
    r.AnimalState = restState;
    r.Mode = MonsterModeGuard;
    return;
  }
  if (d.StandStill != 0) {
    r.AnimalState = AnimalFighting;
    return;
  }
  // Flees below 40% of MaxLife: with MaxLife 50, Life 19 flees and 20 does not. Also flees when
  // the enemy's Level exceeds FearFactor plus its own: with FearFactor 2 and Level 5, an enemy at
  // 8 outmatches it and one at 7 does not.
  const bool weak = p.Life < 0.4 * p.MaxLife;
  const bool outmatched = PlayerAt(enemy).Level > d.FearFactor + p.Level;
  if (weak || outmatched) {
    Sim_Step(m, enemy, -1);
    return;
  }
  r.AnimalState = AnimalFighting;
}

void Sim_Fighting(std::int16_t m, std::int16_t restState) {
  const MonsterDef& d = modMonster_Def(m);
  MonsterRecord& r = Monsters.at(m);
  const PlayerRecord& p = SlotOf(m);
  const std::int16_t enemy = Sim_Enemy(m);
  if (enemy == 0) {
    // A meat eater whose enemy is gone turns hungry and goes looking for meat.
    r.AnimalState = d.EatMeat != 0 ? AnimalHungry : restState;
    return;
  }
  // Breaks off at 25% of MaxLife or less, a lower bar than the 40% that makes Sim_Threatened flee.
  // An animal between the two bars therefore keeps fighting.
  if (p.Life <= 0.25 * p.MaxLife || PlayerAt(enemy).Level > d.FearFactor + p.Level) {
    r.AnimalState = AnimalThreatened;
    return;
  }
  // A zero from modMonster_Attack leads to one step toward the enemy instead.
  if (modMonster_Attack(m, enemy) == 0) {
    Sim_Step(m, enemy, 0);
    return;
  }
  // While the enemy lives the state stays Fighting. After a kill only a meat eater without a
  // Target rests; others stay Fighting until Sim_Enemy finds nobody.
  if (PlayerAt(enemy).Life > 0) return;
  if (d.EatMeat != 0 && SlotOf(m).Target == 0) r.AnimalState = restState;
}

void modMonster_Process_Animal(std::int16_t m) {
  Guard("modMonster_Process_Animal", [&] {
    const MonsterDef& d = modMonster_Def(m);
    MonsterRecord& r = Monsters.at(m);
    PlayerRecord& p = SlotOf(m);
    // A monster in follow mode skips the state machine and only moves.
    if (r.Mode == MonsterModeFollow) {
      Walk(m);
      return;
    }
    switch (r.AnimalState) {
      case AnimalResting:
        // A resting animal goes straight to fighting, without weighing flight first.
        if (Sim_Enemy(m) != 0) {
          r.AnimalState = AnimalFighting;
        } else if (p.Food < 50) {
          r.AnimalState = AnimalHungry;
        } else if (d.ReproduceMonster != 0 && r.ReproduceTimer == 0 && Sim_Draw() > 0.95f) {
          r.AnimalState = AnimalCourting;
          RoamStep(p) = 0;
        } else {
          r.Mode = MonsterModeHome;
          Walk(m);
          RoamStep(SlotOf(m)) = 0;
        }
        break;
      case AnimalHungry: {
        if (Sim_Enemy(m) != 0) {
          r.AnimalState = AnimalFighting;
          break;
        }
        if (p.Food > 200) {
          r.AnimalState = AnimalResting;
          p.PathIndex = 0;
          break;
        }
        // A draw above 0.5 idles this turn.
        if (Sim_Draw() > 0.5f) break;
        bool ate = false;
        if (d.EatGrass != 0) ate = modMonster_Eat_Grass(m);
        else if (d.EatMeat != 0) ate = modMonster_Eat_Meat(m);
        if (ate) break;
        // With nothing to eat nearby, the animal roams toward a new goal and its path restarts.
        r.AnimalState = AnimalRoaming;
        SlotOf(m).PathIndex = 0;
        modMonster_Set_Roam(m);
        break;
      }
      case AnimalThreatened: Sim_Threatened(m, AnimalResting); break;
      case AnimalRoaming: Roam_Turn(m, d); break;
      case AnimalFighting: Sim_Fighting(m, AnimalResting); break;
      case AnimalCourting: Court_Turn(m, d); break;
      default: break;  // working belongs to traders; anything else idles
    }
  });
}

bool modMonster_Eat_Grass(std::int16_t m) {
  return Guard("modMonster_Eat_Grass", false, [&] {
    PlayerRecord& p = SlotOf(m);
    const std::int16_t z = p.Zpos;
    // Cells are tried in dx then dy order starting from (-1, -1), the animal's own cell included,
    // and the first grass or plant found is eaten.
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const std::int16_t x = Add16(p.Xpos, dx), y = Add16(p.Ypos, dy);
        if (Map_Check(x, y, z) == 0) continue;
        std::uint8_t& grass = Grass_Map.at(x, y, z);
        // Grass at levels 4 to 9 is edible, and each bite lowers it by one, so a cell at 4 drops
        // to 3 and is no longer eaten.
        if (grass >= 4 && grass <= 9) {
          --grass;
          modWorld_Update_Background(x, y, z);
          modWorld_Send_Update(x, y, z, 0);
          return Feed(p, 5);
        }
        const std::int32_t item = MapItems.at(x, y, z);
        // A plant is eaten whole, its full quantity taken off the map, and it feeds twice as much
        // as a grass bite.
        if (!Is_Plant(item)) continue;
        std::int32_t qty = Items.at(item).Quantity;
        modItem_Remove_From_Map(item, qty);
        modItem_Update_Item(item, x, y, z, 0);
        modItem_Del_Item(item, 0);
        return Feed(p, 10);
      }
    }
    return false;
  });
}

bool modMonster_Eat_Meat(std::int16_t m) {
  return Guard("modMonster_Eat_Meat", false, [&] {
    const PlayerRecord& p = SlotOf(m);
    const std::int16_t range = modMonster_Def(m).SightRange;
    const std::int16_t z = p.Zpos;
    // Ring k scans the whole square of radius k, so inner cells are checked again. Anything there
    // would already have been found, so the first hit lies at the smallest distance, counted as
    // the larger of the x and y gaps.
    for (int k = 0; k <= range; ++k) {
      for (int dx = -k; dx <= k; ++dx) {
        for (int dy = -k; dy <= k; ++dy) {
          const std::int16_t x = Add16(p.Xpos, dx), y = Add16(p.Ypos, dy);
          if (Map_Check(x, y, z) == 0) continue;
          const std::int32_t item = MapItems.at(x, y, z);
          // An ItemDef.Meat above 0 marks an item as meat and gives how much it holds.
          if (item <= 0 || ItemDefs.at(Items.at(item).ItemID).Meat <= 0) continue;
          modMonster_Eat_Meat_Helper(m, item);
          return true;
        }
      }
    }
    return false;
  });
}

void modMonster_Eat_Meat_Helper(std::int16_t m, std::int32_t item) {
  Guard("modMonster_Eat_Meat_Helper", [&] {
    PlayerRecord& p = SlotOf(m);
    ItemRecord& it = Items.at(item);
    if (modMisc_Dist(p.Xpos, p.Ypos, it.Xpos, it.Ypos) > 1) {
      modMonster_Move_Dir(m, modMonster_Map_Dir(p.Xpos, p.Ypos, it.Xpos, it.Ypos), -1);
      return;
    }
    Feed(p, 10);
    const std::int16_t x = it.Xpos, y = it.Ypos, z = it.Zpos;
    modItem_Drop_Blood(5, x, y, z, 0);
    ItemRecord& bitten = Items.at(item);
    // Data1 counts what has been eaten, 10 per bite. An item with Meat 25 goes on the third bite
    // (10, 20, 30).
    bitten.Data1 = Add16(bitten.Data1, 10);
    if (bitten.Data1 >= ItemDefs.at(bitten.ItemID).Meat) modItem_Delete_From_Map(x, y, z);
  });
}

std::int16_t modMonster_Other_Nearby(std::int16_t m, std::int16_t no, std::int16_t range) {
  return Guard<std::int16_t>("modMonster_Other_Nearby", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = SlotOf(m);
    // The scan starts at ring 1, so the monster's own cell is never examined.
    for (int k = 1; k <= range; ++k) {
      for (int dx = -k; dx <= k; ++dx) {
        for (int dy = -k; dy <= k; ++dy) {
          const std::int16_t x = Add16(p.Xpos, dx), y = Add16(p.Ypos, dy);
          if (Map_Check(x, y, 0) == 0) continue;
          const std::int16_t v = Presence_Map.at(x, y, p.Zpos);
          // Presence_Map holds slot + 1, with 0 meaning empty, so a v of 2 or more is slot 1 or
          // higher. The result is a slot, not a monster index.
          if (v >= 2 && PlayerAt(v - 1).MonsterNo == no) return S16(v - 1);
        }
      }
    }
    return 0;
  });
}

void modMonster_Set_Roam(std::int16_t m) {
  Guard("modMonster_Set_Roam", [&] {
    PlayerRecord& p = SlotOf(m);
    MonsterRecord& r = Monsters.at(m);
    const std::int16_t n = RoamStep(p);
    // e grows by a quarter step with each goal: SightRange 8 and RoamStep 5 give 8 * 1.75 * 1.25 =
    // 17.5 before CInt16, and 5 % 4 = 1 puts the goal at HomeX + e, HomeY - e. RoamStep 0 aims at
    // home itself.
    const std::int16_t e = CInt16(modMonster_Def(m).SightRange * 1.75 * (n / 4.0));
    std::int32_t gx = r.HomeX, gy = r.HomeY;
    switch (n % 4) {
      case 0: gx -= e, gy -= e; break;
      case 1: gx += e, gy -= e; break;
      case 2: gx += e, gy += e; break;
      case 3: gx -= e, gy += e; break;
      default: break;  // a negative counter aims at home
    }
    // Checked before anything changes, so a goal beyond the field's range
    // leaves the roam fields as they were.
    const std::int16_t goalX = Add16(gx, 0), goalY = Add16(gy, 0);
    // The turn budget is 1.5 times the larger axis distance to the goal, so a goal 18 cells away
    // gives 27 turns.
    const std::int16_t turns = CInt16(1.5 * std::max(std::abs(goalX - p.Xpos), std::abs(goalY - p.Ypos)));
    const std::int16_t nextStep = Add16(n, 1);
    r.Mode = MonsterModeRoam;
    RoamGoalX(p) = goalX;
    RoamGoalY(p) = goalY;
    RoamTurns(p) = turns;
    RoamStep(p) = nextStep;
  });
}
