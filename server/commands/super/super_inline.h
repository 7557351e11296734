// The super administrators' commands that their interpreter carries out
// itself: read-outs of the caller's cell, water painting, the run-time
// switches, the trails, the soccer message, the confirmations of the
// monster spot commands and the arguments of the stream tools. Each takes
// the connection and the whole typed text; a number that cannot be read or a
// value off its range raises, which the interpreter turns into its error line.
#pragma once

#include <cstdint>
#include <string>

// The answers of /GROUNDWATER and /AIRWATER in a world started without SIMRULES.
inline constexpr const char* kNoGroundWaterLayer = "This world has no ground water layer without SIMRULES.";
inline constexpr const char* kNoAirWaterLayer = "This world has no air water layer without SIMRULES.";

void Super_Skill_ID(std::int16_t index, const std::string& text);
void Super_Monster_ID(std::int16_t index, const std::string& text);
void Super_Water(std::int16_t index, const std::string& text);
void Super_Ground_Water(std::int16_t index, const std::string& text);
void Super_Air_Water(std::int16_t index, const std::string& text);
void Super_Grass(std::int16_t index, const std::string& text);
void Super_Item_Data(std::int16_t index, const std::string& text);

void Super_Add_Water(std::int16_t index, const std::string& text);
void Super_Del_Water(std::int16_t index, const std::string& text);

void Super_Post_Delay(std::int16_t index, const std::string& text);
void Super_Disable_Tell(std::int16_t index, const std::string& text);
void Super_Disable_Post(std::int16_t index, const std::string& text);
void Super_Disable_Mail(std::int16_t index, const std::string& text);

void Super_Stream_Trail(std::int16_t index, const std::string& text);
void Super_Surface_Trail_Width(std::int16_t index, const std::string& text);

void Super_Soccer(std::int16_t index, const std::string& text);
void Super_Monster_Shop(std::int16_t index, const std::string& text);
void Super_Monster_Sleep(std::int16_t index, const std::string& text);
void Super_Monster_Eat(std::int16_t index, const std::string& text);

void Super_Stream_Add(std::int16_t index, const std::string& text);
void Super_Stream_Del(std::int16_t index, const std::string& text);
void Super_Stream_Create(std::int16_t index, const std::string& text);
void Super_Stream_Fill(std::int16_t index, const std::string& text);
void Super_Stream_Destroy(std::int16_t index, const std::string& text);
