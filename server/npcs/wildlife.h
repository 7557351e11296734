// Wildlife: monsters whose definition has a SIM= kind live by a small state
// machine of their own instead of their TYPE= behaviour (kind 1 animals,
// kind 3 roaming traders), and every SIM monster ages, grows and breeds in a
// step that runs once per game day.
#pragma once

#include <cstdint>

#include "players/player_record.h"

// MonsterRecord.AnimalState; any other value leaves the monster idle.
constexpr std::int16_t AnimalResting = 0;  // a roaming trader's off duty
constexpr std::int16_t AnimalHungry = 1;
constexpr std::int16_t AnimalThreatened = 2;
constexpr std::int16_t AnimalRoaming = 3;
constexpr std::int16_t AnimalFighting = 4;
constexpr std::int16_t AnimalCourting = 5;
constexpr std::int16_t AnimalWorking = 6;  // roaming traders only

// The roam fields of a wild monster's slot keep the stored record's places.
inline std::int16_t& RoamStep(PlayerRecord& p) { return p.RoamX1; }   // goals given since last reset
inline std::int16_t& RoamGoalX(PlayerRecord& p) { return p.RoamY1; }
inline std::int16_t& RoamGoalY(PlayerRecord& p) { return p.RoamX2; }
inline std::int16_t& RoamTurns(PlayerRecord& p) { return p.RoamY2; }  // turns left before giving up

void modMonster_Load_Sim();
void modMonster_Save_Sim();
void modMonster_Process_Export();

// One turn of a SIM monster (monster index): its daily step when due, then
// the behaviour of its current definition's SIM kind.
void modMonster_Process_Sim(std::int16_t m);
// One turn of an animal's state machine.
void modMonster_Process_Animal(std::int16_t m);
// Eats grass (4 to 9) or a plant or growing item from the 3 by 3 cells around
// the animal, first offer wins; true when it ate.
bool modMonster_Eat_Grass(std::int16_t m);
// Finds the nearest meat within SightRange and bites it or steps toward it;
// true when it found some.
bool modMonster_Eat_Meat(std::int16_t m);
// One bite of the meat item when within a cell of it, else one step toward it.
void modMonster_Eat_Meat_Helper(std::int16_t m, std::int32_t item);
// The slot of the nearest monster of definition no within range cells (the
// animal's own cell included), 0 when none.
std::int16_t modMonster_Other_Nearby(std::int16_t m, std::int16_t no, std::int16_t range);
// The next roam goal: a corner of a square around home growing with RoamStep.
void modMonster_Set_Roam(std::int16_t m);

// The daily step's three parts.
void modMonster_Process_Growth(std::int16_t m);
void modMonster_Process_Age(std::int16_t m);
void modMonster_Process_Reproduction(std::int16_t m);

// Forgets the game days the monsters last took their daily step on: every
// monster then first takes it at the next change of day.
void modMonster_Sim_Forget_Days();
