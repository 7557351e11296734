// What the world does to a being each pass: water, hunger, cold, stalkers,
// poison and the damage of what it stands on and carries.
#include <cstdlib>
#include <string>

#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried_items.h"
#include "items/map/stand_damage.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_followers.h"
#include "monsters/monster_record.h"
#include "platform/random.h"
#include "players/body_temperature.h"
#include "players/climb_swim.h"
#include "players/effective_values.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "players/upkeep/upkeep_steps.h"
#include "world/surface_damage.h"
#include "world/world_maps.h"

namespace {

// Passed as the killer argument when the damage has no attacker.
constexpr std::int16_t kNoKiller = 0;
// -1 and 0 are the announce flag handed to the life and item damage calls, meaning announced
// versus silent loss.
constexpr std::int16_t kAnnounce = -1;
constexpr std::int16_t kSilent = 0;
constexpr std::int16_t kStalkerRest = 1800;  // passes left alone after stalkers came: two hours
constexpr std::int16_t kStalkerPack = 5;

bool Connected(const PlayerRecord& p) { return p.ConnectionIndex != NoConnection; }

void Tell(const PlayerRecord& p, const std::string& text, std::int32_t colour) {
  Send_V_Text(p.ConnectionIndex, text, colour, 0);
}

// The stalker spawn call used by Upkeep_Stalkers. SetStalkerSpawner replaces it, and a null
// argument restores modMonster_Spawn_Stalker.
StalkerSpawner g_spawner = modMonster_Spawn_Stalker;

// Hunger and cold both take a point of STAMINA, and once it is gone a point of LIFE.
void Lose_Stamina_Point(std::int16_t slot) {
  PlayerRecord& p = PlayerAt(slot);
  p.StaminaRegen = 0;
  p.Stamina = Less16(p.Stamina, 1);
}

// Runs after a stamina point is taken. Stamina that fell from 0 to -1 is set back to 0 and one
// LIFE is lost silently, which flags life as changed; stamina is flagged as changed either way.
void Exhausted(std::int16_t slot, UpkeepPass& pass) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.Stamina < 0) {
    p.Stamina = 0;
    modPlayer_Reduce_Life(slot, 1, kSilent, kNoKiller);
    pass.LifeChanged = true;
  }
  pass.StaminaChanged = true;
}

// Wildlife eats like a character; other monsters do not.
bool Eats(const PlayerRecord& p) {
  if (Connected(p)) return true;
  return MonsterDefs.at(Monsters.at(p.MonsterIndex).MonsterNo).Sim > 0;
}

// The directory entry of a UUID that names a stored character, or none: a
// monster's slot may carry any number there.
DirectoryEntry* Checked_Entry(std::int32_t uuid) {
  if (uuid < 1 || uuid > PlayerDirectory.Upper()) return nullptr;
  DirectoryEntry& e = PlayerDirectory.at(uuid);
  return e.InUse != 0 ? &e : nullptr;
}

void Directory_Timers(const PlayerRecord& p) {
  DirectoryEntry* e = Checked_Entry(p.UUID);
  if (e == nullptr) return;
  if (e->ThrallProtect > 0) e->ThrallProtect = static_cast<std::int16_t>(e->ThrallProtect - 1);
  // Killer slots 1 to 20 each count down their data. When the data drops below 1 the slot is
  // cleared, so data of 1 becomes 0 and KilledBy(k) becomes 0 on the same pass.
  for (int k = 1; k <= 20; ++k) {
    if (e->KilledBy(k) == 0) continue;
    e->KilledByData(k) = Less16(e->KilledByData(k), 1);
    if (e->KilledByData(k) < 1) e->KilledBy(k) = 0;
  }
}

}  // namespace

void SetStalkerSpawner(StalkerSpawner spawner) { g_spawner = spawner ? spawner : modMonster_Spawn_Stalker; }

void Upkeep_Swimming(std::int16_t slot, UpkeepPass&) {
  const PlayerRecord& p = PlayerAt(slot);
  // Only beings on the surface (Zpos 0) that are not deities and stand on a cell Map_Check accepts
  // go to the water check, along with that cell's SurfaceWater value.
  if (p.Zpos != 0 || p.Deity != 0 || Map_Check(p.Xpos, p.Ypos, p.Zpos) == 0) return;
  modPlayer_In_Water(slot, SurfaceWater.at(p.Xpos, p.Ypos));
}

void Upkeep_Water_Bound(std::int16_t slot, UpkeepPass&) {
  const PlayerRecord& p = PlayerAt(slot);
  if (Connected(p) || MonsterDefs.at(p.MonsterNo).WaterMove == 0) return;
  // Applies only to unconnected monsters whose definition has WaterMove set; off the surface or on
  // a dry cell they lose 2 LIFE, announced.
  if (p.Zpos != 0 || SurfaceWater.at(p.Xpos, p.Ypos) == 0) modPlayer_Reduce_Life(slot, 2, kAnnounce, kNoKiller);
}

void Upkeep_Needs(std::int16_t slot, UpkeepPass& pass) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.Deity != 0 || p.GodMode != 0 || !Eats(p)) return;
  p.UseCount = 0;
  // A body too cold or too hot eats faster.
  p.Food = Less16(p.Food, 1 + std::abs(static_cast<std::int32_t>(p.TempLevel)));
  // For example, Food 2 with TempLevel -3 loses 4 and ends at -2, so Food is clamped to 0 and
  // STAMINA pays instead.
  if (p.Food < 0) {
    p.Food = 0;
    Lose_Stamina_Point(slot);
    Tell(p, "You are starving!", 3);
    Exhausted(slot, pass);
  } else if (p.Food < 50) {
    Tell(p, "You are hungry", 7);
  }
  modPlayer_Send_Stats2(slot);
  if (p.Cold > 0) {
    p.Cold = static_cast<std::int16_t>(p.Cold - 1);
    // Cold and Warmth each call the temperature effect with -1 once, on the pass their count
    // reaches 0.
    if (p.Cold < 1) modPlayer_Temp_Effect(slot, -1);
  }
  if (p.Warmth > 0) {
    p.Warmth = static_cast<std::int16_t>(p.Warmth - 1);
    if (p.Warmth < 1) modPlayer_Temp_Effect(slot, -1);
  }
  // Directory timers run only for beings that get this far, so deities, god mode and non-eating
  // monsters keep theirs unchanged.
  Directory_Timers(p);
}

void Upkeep_Freezing(std::int16_t slot, UpkeepPass& pass) {
  PlayerRecord& p = PlayerAt(slot);
  if (!Connected(p) || p.TempLevel >= -1) return;
  Lose_Stamina_Point(slot);
  Tell(p, "You are freezing!", 3);
  Exhausted(slot, pass);
}

void Upkeep_Stalkers(std::int16_t slot, UpkeepPass&) {
  PlayerRecord& p = PlayerAt(slot);
  if (Settings.AutoStalkersOn == 0 || Settings.SIMRULES != 0 || p.Deity != 0) return;
  if (p.Level <= Settings.AUTOSTALKERLEVEL) return;
  // The timer counts down only for characters above the level setting; while it is still 1 or
  // more, nothing else happens this pass.
  p.StalkerTimer = Less16(p.StalkerTimer, 1);
  if (p.StalkerTimer >= 1) return;
  const float r = static_cast<float>(platform::Rnd());
  // About one draw in a hundred summons a pack of five. A miss or a failed spawn sets the timer to
  // 0 so the next pass draws again, while a successful spawn rests it for 1800 passes.
  if (r >= 0.99f) {
    const bool came = g_spawner(slot, Settings.AUTOSTALKERID, kStalkerPack);
    PlayerAt(slot).StalkerTimer = came ? kStalkerRest : 0;
  } else {
    p.StalkerTimer = 0;
  }
}

void Upkeep_Hazards(std::int16_t slot, UpkeepPass& pass) {
  PlayerRecord& p = PlayerAt(slot);
  if (p.Poison > 0) {
    pass.LifeChanged = true;
    // Strength is at least 1, so poison always wears off and deals at least one LIFE per pass.
    if (p.PoisonStrength < 1) p.PoisonStrength = 1;
    const std::int16_t strength = p.PoisonStrength;
    modPlayer_Reduce_Life(slot, strength, kSilent, kNoKiller);
    PlayerRecord& q = PlayerAt(slot);
    q.Poison = Less16(q.Poison, strength);
    // For example, Poison 1 at strength 3 deals 3 LIFE and ends at 0 rather than -2.
    if (q.Poison < 0) q.Poison = 0;
    Tell(q, "You lose " + std::to_string(strength) + " LIFE to poison", 3);
  }
  // Damage from the ground or from carried items stops stamina regeneration for the pass and flags
  // life as changed.
  if (modItem_Stand_Damage(slot, kAnnounce) > 0) {
    PlayerAt(slot).StaminaRegen = 0;
    pass.LifeChanged = true;
  }
  if (modItem_Hold_Damage(slot, kAnnounce) > 0) {
    PlayerAt(slot).StaminaRegen = 0;
    pass.LifeChanged = true;
  }
  modWorld_Surface_Damage(slot);
}
