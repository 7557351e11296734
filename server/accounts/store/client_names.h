// The names client.dat holds, record by record, kept in memory so that a new
// account and a name the index does not know are answered without reading the
// whole file. Every write through ClientDat keeps it in step; it is read again
// from the file whenever the file is not the one it knows (another data
// folder, or a length it did not see come about).
#pragma once

#include <cstdint>
#include <span>
#include <string>

class ClientDat;

// The first record whose name, trimmed and upper-cased, is key; 0 when none.
std::int64_t Client_Names_First(ClientDat& file, const std::string& key);

// Record recordNo of the file at path now holds the name (as stored).
void Client_Names_Written(const std::string& path, std::int64_t recordNo, const std::string& name);

// Learns the file from its records as a pass over it reads them: records
// first .. first + n - 1, their stored images back to back.
void Client_Names_Begin(const std::string& path);
void Client_Names_Read(std::int64_t first, std::span<const std::uint8_t> images);
void Client_Names_End(std::int64_t count);

// Fresh start: nothing known.
void Client_Names_Forget();
