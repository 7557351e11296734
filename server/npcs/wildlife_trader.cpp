/*
 * Runs one turn of a roaming trader as a switch on the record's AnimalState, reading its
 * definition and the player slot that holds its food, places and shop mode. A follower only walks
 * home and skips the switch. Resting and Working check for an enemy first, then food below 50,
 * then the working hours; Hungry walks to or eats at its eat place until food passes 200.
 * Threatened and Fighting use the shared Sim_ turns with Resting as the state a passed threat
 * leads to. Every walk goes through Go_To, and the shop opens only in a working turn inside the
 * hours.
 */
#include "npcs/wildlife_trader.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/misc/misc_geometry.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_homing.h"
#include "monsters/monster_record.h"
#include "npcs/npc_places.h"
#include "npcs/wildlife.h"
#include "npcs/wildlife_turns.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kShopOpen = 0;
constexpr std::int16_t kShopClosed = -1;

// Walks one step toward the place, which becomes the trader's home meanwhile.
void Go_To(std::int16_t m, std::int16_t x, std::int16_t y) {
  MonsterRecord& r = Monsters.at(m);
  // Setting home mode and the home cell first is what makes modMonster_Goto_Home head for this
  // place. The home keeps these values afterwards.
  r.Mode = MonsterModeHome;
  r.HomeX = x;
  r.HomeY = y;
  modMonster_Goto_Home(m);
}

// The working hours are a plain interval of the day: a wake hour not below
// the sleep hour never works.
bool Working_Hours(const MonsterDef& d) { return d.WakeHour <= WorldState.Hour && WorldState.Hour < d.SleepHour; }

}  // namespace

void modMonster_Process_NPC_Trader(std::int16_t m) {
  Guard("modMonster_Process_NPC_Trader", [&] {
    const MonsterDef& d = modMonster_Def(m);
    MonsterRecord& r = Monsters.at(m);
    PlayerRecord& p = PlayerAt(r.PlayerIndex);
    // A follower keeps following whatever its state, and its shop mode is left alone.
    if (r.Mode == MonsterModeFollow) {
      modMonster_Goto_Home(m);
      return;
    }
    switch (r.AnimalState) {
      case AnimalResting:
        // In both the resting and working turns an enemy outranks hunger, and hunger outranks
        // work.
        if (Sim_Enemy(m) != 0) {
          r.AnimalState = AnimalFighting;
        } else if (p.Food < 50) {
          r.AnimalState = AnimalHungry;
        } else if (Working_Hours(d)) {
          r.AnimalState = AnimalWorking;
        } else {
          Go_To(m, SleepX(p), SleepY(p));
          p.ShopMode = kShopClosed;
        }
        break;
      case AnimalHungry:
        if (Sim_Enemy(m) != 0) {
          r.AnimalState = AnimalFighting;
        } else if (p.Food > 200) {
          r.AnimalState = AnimalResting;
        } else {
          // Within one cell of the eat place the trader eats 5 food a turn; farther off it walks
          // there and eats nothing that turn.
          if (modMisc_Dist(EatX(p), EatY(p), p.Xpos, p.Ypos) > 1) Go_To(m, EatX(p), EatY(p));
          else p.Food = Add16(p.Food, 5);
          p.ShopMode = kShopClosed;
        }
        break;
      case AnimalThreatened:
        Sim_Threatened(m, AnimalResting);
        // Resting afterwards means the threat has passed; a trader still threatened keeps its shop
        // mode.
        if (r.AnimalState == AnimalResting) p.ShopMode = kShopClosed;
        break;
      case AnimalFighting:
        Sim_Fighting(m, AnimalResting);
        // Only a turn that stays in Fighting closes the shop; a fight that ends leaves the shop as
        // it was.
        if (r.AnimalState == AnimalFighting) p.ShopMode = kShopClosed;
        break;
      case AnimalWorking:
        if (Sim_Enemy(m) != 0) {
          r.AnimalState = AnimalFighting;
        } else if (p.Food < 50) {
          r.AnimalState = AnimalHungry;
        } else if (Working_Hours(d)) {
          Go_To(m, p.ShopX, p.ShopY);
          p.ShopMode = kShopOpen;
        } else {
          r.AnimalState = AnimalResting;
        }
        break;
      default: break;  // roaming and courting are no trader's; anything else idles
    }
  });
}
