// The ten siege slots 1..10, held in memory only (a restart empties them),
// the siege pass that starts and drives the automatic sieges, and starting
// and stopping a siege. A character's siege is Sieges(WarSlot).
#pragma once

#include <cstdint>
#include <string>

#include "base/checked_table.h"
#include "players/bounded_array.h"

constexpr int kSiegeSlots = 10;
constexpr int kSiegeEntries = 101;  // member and used-kind entries 0..100

// Owner codes of the automatic sieges: -1..-4 for the schedule slots, -10
// for one forced by command. A positive owner is the owning character's UUID.
constexpr std::int32_t kForcedSiegeOwner = -10;
constexpr std::int16_t kAutoSiegeOwnerIndex = -999;
constexpr std::int16_t kNoLevelLimit = 32000;

struct SiegeRecord {
  std::int32_t ID = 0;  // 0: the slot is free
  std::int32_t Owner = 0;
  std::int16_t OwnerIndex = 0;  // the owner's Player slot at the start; -999 for an automatic siege
  BoundedArray<std::int32_t, 0, 100> MemberUUID;
  BoundedArray<std::int16_t, 0, 100> MemberIndex;  // the Player slot of the member in the same entry
  std::int16_t ResX = 0;                           // 0: no resurrect point
  std::int16_t ResY = 0;
  std::int16_t ResZ = 0;
  std::int32_t MonstersSpawned = 0;
  std::int32_t Cost = 0;
  std::int16_t MemberCount = 0;
  std::int16_t WaveTimer = 0;    // passes until the next wave while the field is empty
  std::int16_t MinutesLeft = 0;  // goes below 0 in overtime
  BoundedArray<std::int16_t, 0, 100> MRU;  // monster kinds already spawned; 0 free
  std::int16_t AverageLevel = 0;
  std::int16_t FinalSpawned = 0;
  std::int16_t MinLevel = 0;
  std::int16_t MaxLevel = 0;
};

extern CheckedTable<SiegeRecord> Sieges;

// True for the owner codes the siege pass drives.
bool Siege_Is_Automatic(std::int32_t owner);
// The slot's siege by the marks a character carries, or nullptr when the
// slot number is outside 1..10.
SiegeRecord* Siege_At(std::int32_t slot);
// The last Player slot a siege looks at for its characters (1..100).
int Siege_Last_Slot();
// Live monsters whose SiegeIndex is the siege's owner code.
int Siege_Monsters_Alive(const SiegeRecord& siege);
// Empties every slot.
void modWar_Init();

// A connection index (1 or above) starts an owned siege for its character;
// an owner code (-1..-4, -10) starts an automatic siege.
void modWar_Start(std::int16_t index);
// Ends the siege the connection's character owns, or the automatic siege of
// an owner code.
void modWar_Stop(std::int16_t index);
// A member who is not in the world left the siege (removed, or the siege
// ended): his stored marks of that siege and the fee he kept are cleared, so
// that his next entry does not take it for a siege a restart ended. An
// online member only loses the fee; his marks are the caller's.
void Siege_Member_Left(std::int32_t uuid, std::int32_t siegeID);
// The server's stop: every running siege ends with it, in silence, and its
// members keep their marks and fees in their records; each gets his fee back,
// and is told, when he next enters the world (the entry finds the siege gone).
// The owner of an owned siege leaving in the stop therefore ends nothing.
void modWar_End_At_Stop();
// The siege pass, once a minute from the world tick.
void modWar_Process();
// The rotating schedule slot's hour test; moves the rotation on when it hits.
bool modWar_Hour_Check();

// The schedule commands of the top administrators (whole typed text).
void modWar_Set_Time(std::int16_t index, const std::string& text);
void modWar_Set_Level(std::int16_t index, const std::string& text);
void modWar_Force_Auto_War(std::int16_t index, const std::string& text);
