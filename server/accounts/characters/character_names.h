#pragma once

#include <string>

// The rules a new character's name must pass: no "@", not SERVER, none of
// the barred words, only letters A to Z, digits and spaces, and not blank.
bool modPlayer_Valid_Name(const std::string& name);

// True when the upper-cased name holds one of the barred words.
bool Holds_Barred_Word(const std::string& name);
