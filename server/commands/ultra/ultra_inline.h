// The ultra administrators' commands that their interpreter carries out
// itself: the calendar and clock, growth, siege and jail points, the lake
// fill, the caller's god mode and player type, the server's stop and the
// settings reload, and the account list's renumbering and the stream wipe.
// Each takes the connection and the whole typed text; a field that is no
// number raises, which the interpreter turns into its error line.
#pragma once

#include <cstdint>
#include <string>

void Ultra_Date(std::int16_t index, const std::string& text);
void Ultra_Hour(std::int16_t index, const std::string& text);
void Ultra_Item_Growth(std::int16_t index, const std::string& text);
void Ultra_Speed_Up_Growth(std::int16_t index, const std::string& text);
void Ultra_War_Spot_LS(std::int16_t index, const std::string& text);
void Ultra_War_Spot(std::int16_t index, const std::string& text);
void Ultra_Jail_Set(std::int16_t index, const std::string& text);
void Ultra_Lake_Fill(std::int16_t index, const std::string& text);
void Ultra_God_Mode(std::int16_t index, const std::string& text);
void Ultra_Non_Player(std::int16_t index, const std::string& text);
// Each writes its fixed note line itself, before or after its work.
void Ultra_Shutdown(std::int16_t index, const std::string& text);
void Ultra_Reload(std::int16_t index, const std::string& text);
void Ultra_Init_Client_List(std::int16_t index, const std::string& text);
void Ultra_Stream_Delete_All(std::int16_t index, const std::string& text);
