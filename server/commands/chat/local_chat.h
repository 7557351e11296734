// What a character says to those standing near it on its level: speech (plain
// or in Ancient), whispers, yells and emotes.
#pragma once

#include <cstdint>
#include <string>

// Speech of the character in slot; index is its connection, or NoConnection
// for a monster, whose line goes out exactly as given.
void modMisc_Send_Player_Chat(std::int16_t index, std::int16_t slot, const std::string& text, std::int32_t color,
                              std::int16_t ancient);
void modMisc_Send_Player_Whisper(std::int16_t index, const std::string& text);
void modMisc_Send_Player_Yell(std::int16_t index, const std::string& text);
void modMisc_Send_Emote(std::int16_t index, const std::string& text);
// A copy of text in which every letter and digit is a random capital letter.
std::string Garble_Ancient(const std::string& text);
