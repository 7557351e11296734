// Reading and writing the race stores (race.dat, the race planes,
// monsterrace.dat, raceally.dat) in the data folder.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// Hands the bytes of the store file name to read. A missing file is created
// empty; it and an empty file are not read (false). When read raises, the
// file cannot be trusted: it is moved aside under a dated name, which the log
// tells as caller, and false is returned, so the store starts as without it.
bool Read_Race_Store(const std::string& caller, const std::string& name,
                     const std::function<void(std::span<const std::uint8_t>)>& read);
// Replaces the store file name whole; raises with the reason when it cannot.
void Write_Race_Store(const std::string& name, std::span<const std::uint8_t> bytes);

// True when text is made of letters, digits, "_" and "-" only (and blanks
// where blanks are allowed): such a name can only name a file of the data
// folder itself.
bool Race_File_Name_OK(const std::string& text, bool blanks);
