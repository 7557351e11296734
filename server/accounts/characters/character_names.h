#pragma once

#include <string>

// Why a character may not bear the name, "" when he may: no "@", not SERVER,
// none of the barred words, only letters A to Z, digits and spaces, at least
// one letter (an argument of digits alone is read as a number, a UUID), at
// most the 20 characters of the record's field, and not blank. Creation and
// "RENAME" both ask it.
std::string Character_Name_Fault(const std::string& name);
// True when the name passes those rules.
bool modPlayer_Valid_Name(const std::string& name);

// True when the upper-cased name holds one of the barred words.
bool Holds_Barred_Word(const std::string& name);
