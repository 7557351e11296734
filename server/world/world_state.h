// The world's calendar, clock, weather, store change dates, save timings,
// siege schedule, conquest game and backup slot: one record, saved in world.dat.
#pragma once

#include <array>
#include <cstdint>

struct WorldStateRecord {
  std::int16_t WorldRunning = 0;
  std::int16_t Year = 0;
  std::int16_t Month = 0;
  std::int16_t Day = 0;
  std::int16_t Hour = 0;
  std::int16_t Minute = 0;
  std::int16_t Seconds = 0;
  std::int16_t Temp = 0;
  std::int16_t Spare1 = 0;
  std::int16_t WindDirection = 0;
  std::int16_t WindCountdown = 0;
  std::int32_t NextSiegeID = 0;
  double MotdDate = 0;
  double AdminMotdDate = 0;
  double RulesDate = 0;
  double PostDate = 0;
  std::int16_t TempSwing = 0;
  std::int16_t LastSaveSeconds = 0;
  std::int16_t WarSpotX = 0;
  std::int16_t WarSpotY = 0;
  std::int16_t WarSpotZ = 0;
  std::int16_t WarTime1 = 0;
  std::int16_t WarTime2 = 0;
  std::int16_t WarResX = 0;
  std::int16_t WarResY = 0;
  std::int16_t WarResZ = 0;
  std::int16_t WarStarted1 = 0;
  std::int16_t WarStarted2 = 0;
  std::int16_t WarLevelMin1 = 0;
  std::int16_t WarLevelMin2 = 0;
  std::int16_t Reserved1 = 0;
  std::array<std::uint8_t, 10> Reserved2{};
  std::int32_t MeteoriteCount = 0;
  std::int16_t WaterLevel = 0;
  std::int16_t DayTemp = 0;
  std::int16_t BackupSlot = 0;
  double LastBackupDate = 0;
  std::int16_t SaveToggle = 0;
  std::int16_t SavePause = 0;
  std::array<std::int16_t, 2> Spare2{};
  std::int16_t SiegeHourCounter = 0;
  std::int32_t ConquestGame = 0;
  std::int16_t ConquestNextTeam = 0;
  std::int16_t ConquestMapType = 0;
  std::int16_t WarTime3 = 0;
  std::int16_t WarTime4 = 0;
  std::int16_t WarStarted3 = 0;
  std::int16_t WarStarted4 = 0;
  std::int16_t WarLevelMin3 = 0;
  std::int16_t WarLevelMin4 = 0;
  std::int16_t WarLevelMax1 = 0;
  std::int16_t WarLevelMax2 = 0;
  std::int16_t WarLevelMax3 = 0;
  std::int16_t WarLevelMax4 = 0;
  std::array<std::uint8_t, 101> Spare3{};

  bool operator==(const WorldStateRecord&) const = default;
};

extern WorldStateRecord WorldState;
// World processing allowed; the same word as WorldState.WorldRunning.
extern std::int16_t& World_Running;
// Set while Timer1 runs the world tick.
extern std::int16_t World_Busy;

// Clears World_Busy for a scope and puts back what it was however the scope
// ends: map writes of tools, blasts and meteorites made in the middle of a
// tick must reach the live map.
class World_Busy_Lifted {
 public:
  World_Busy_Lifted() : was_(World_Busy) { World_Busy = 0; }
  ~World_Busy_Lifted() { World_Busy = was_; }
  World_Busy_Lifted(const World_Busy_Lifted&) = delete;
  World_Busy_Lifted& operator=(const World_Busy_Lifted&) = delete;

 private:
  std::int16_t was_;
};

// A fresh record and both flags cleared.
void modWorld_Init_State();
