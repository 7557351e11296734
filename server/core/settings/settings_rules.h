// The keys of "world.ini" that do more than store one value: lists and tables
// with their growth rules, derived values and the effects of a read on other
// subsystems. Each function handles one key's value, or one effect.
#pragma once

#include <string>
#include <vector>

#include "core/settings/settings_keys.h"

// List rules.
void Settings_Name_List_Add(std::vector<std::string>& list, const std::string& value);

// Values of their own.
void Read_MapSize(SettingsRead& r, const std::string& value);
void Read_CarryImage(SettingsRead& r, const std::string& value);
void Read_StartXPos(SettingsRead& r, const std::string& value);
void Read_StartYPos(SettingsRead& r, const std::string& value);
void Read_StartZPos(SettingsRead& r, const std::string& value);
void Read_StartPlace(SettingsRead& r, const std::string& value);
void Read_TeamFlag(SettingsRead& r, const std::string& value);
void Read_TeamName(SettingsRead& r, const std::string& value);
void Read_Swear(SettingsRead& r, const std::string& value);
void Read_GuildNpcBuy(SettingsRead& r, const std::string& value);
void Read_CaveInAnimation(SettingsRead& r, const std::string& value);
void Read_LandClaimRange(SettingsRead& r, const std::string& value);
void Read_Content(SettingsRead& r, const std::string& value);
void Read_FactionTroop(SettingsRead& r, const std::string& value);
void Read_TerrainClimb(SettingsRead& r, const std::string& value);
void Read_Terrain(SettingsRead& r, const std::string& value);
void Read_StarterItem(SettingsRead& r, const std::string& value);
void Read_StarterQty(SettingsRead& r, const std::string& value);
void Read_StarterSpell(SettingsRead& r, const std::string& value);
void Read_SurfaceDamage(SettingsRead& r, const std::string& value);
void Read_EventStart(SettingsRead& r, const std::string& value);

// Effects once a value is stored.
void After_VitaePenalty(SettingsRead& r);
void After_SimRules(SettingsRead& r);
void After_XpFactor(SettingsRead& r);
void After_LogThreshold(SettingsRead& r);
// The port is a 16-bit setting: 1..32767. Anything else is a bad value of its
// key, so the server never listens on a port other than the one configured.
void After_ServerPort(SettingsRead& r);
void After_SkillRoll(SettingsRead& r);

// The spread of the skill roll from the type and alpha in force.
void Settings_Derive_Skill_Roll_Spread(ServerSettings& s);

// A line that is logged shows "PASSWORD" lines hidden.
std::string Settings_Masked_Line(const std::string& line);
