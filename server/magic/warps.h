// Putting a character or monster directly on another cell, and the
// administrators' warp commands.
#pragma once

#include <cstdint>
#include <string>

// Moves the slot to (x, y, z) or, when that cell cannot be entered, to the
// first cell that can in the squares of radius 1 (up to 5 with wideSearch)
// around it; x and y then hold the cell taken. False when none could be
// entered. wideSearch also silences "Warp blocked!" and "Warp!";
// showAnimation plays the warp animations (never for an administrator);
// announce tells the slot "Warp!"; ignoreBlocking lets it through blocking
// items and undug rock.
bool modMagic_Do_Warp(std::int16_t index, std::int16_t& x, std::int16_t& y, std::int16_t z, std::int16_t wideSearch,
                      std::int16_t showAnimation, std::int16_t announce, std::int16_t ignoreBlocking);

// The commands, each with the whole typed text (its mark first).
// WARP x,y: the caller to (x, y) on his level.
void modMagic_Warp_Player(std::int16_t connection, std::int16_t slot, const std::string& text);
// WARPTO name: the caller to the cell north of that character, dead or alive.
void modMagic_WarpTo_Player(std::int16_t connection, std::int16_t slot, const std::string& text);
// WARPME name: that living character to the cell north of the caller.
void modMagic_WarpMe_Player(std::int16_t connection, std::int16_t slot, const std::string& text);
// WARPMEX name: every living slot of that name to a cell next to the caller.
void modMagic_WarpMeX_Player(std::int16_t connection, std::int16_t slot, const std::string& text);
// WARPMEFOLLOWERS: the monsters following the caller to him.
void modMagic_WarpMe_Followers(std::int16_t connection);
