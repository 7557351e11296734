// What administrators change on a character: its stats, return point, image
// and right to tame.
#pragma once

#include <cstdint>
#include <string>

// Starts the connection's character over at level 1 with base stats and no
// earned skill points; trained and specialised skills stay so. CLEARSTATS
// calls it for the caller, DEITY for the character it changes.
void modMisc_Clear_Stats(std::int16_t index);
// "ATTUNE [name]": the named player's (alone: the caller's) return point becomes his cell.
void modMisc_Attune(std::int16_t index, const std::string& text);
// "IMAGETYPE name, type".
void modMisc_ImageType_Change(std::int16_t index, const std::string& text);
// "STOPTAME name": toggles the player's right to tame.
void modMisc_Stop_Tame(std::int16_t index, const std::string& text);
// Each takes the whole command text: a player's name and what he is given.
void modMisc_Train(std::int16_t index, const std::string& text);
void modMisc_Spec_Skill(std::int16_t index, const std::string& text);
void modMisc_Skill(std::int16_t index, const std::string& text);
void modMisc_Perks(std::int16_t index, const std::string& text);
void modMisc_AddXp(std::int16_t index, const std::string& text);
void modMisc_AddVitae(std::int16_t index, const std::string& text);
void modMisc_Vitae_Change(std::int16_t index, const std::string& text);
// "APARTMENT name, x, y, z": sets a player's apartment point.
void modMisc_Apartment_Change(std::int16_t index, const std::string& text);
