// What reading "world.ini" asks of the game: item and damage-type names turned
// into numbers, event scripts started, the recent-clients list made afresh as
// a read begins and the map layers sized once the start-up read fixed MAPSIZE.
// The shell installs the game's; without them a name stands for 0 and the
// rest does nothing.
#pragma once

#include <cstdint>
#include <string>

struct SettingsHooks {
  std::int16_t (*ItemID)(const std::string& text) = nullptr;
  std::int16_t (*DamageType)(const std::string& text) = nullptr;
  void (*StartEventScript)(const std::string& name) = nullptr;
  void (*ReadStarts)() = nullptr;
  void (*MapSized)() = nullptr;
};
void SetSettingsHooks(const SettingsHooks& hooks);
const SettingsHooks& Settings_Hooks();

// The reader's calls, through the installed hooks.
std::int16_t Settings_Item_ID(const std::string& text);
std::int16_t Settings_Damage_Type(const std::string& text);
void Settings_Start_Event_Script(const std::string& name);
void Settings_Read_Starts();
void Settings_Map_Sized();
