// Writing a connection's account record back to client.dat.
#pragma once

#include <cstdint>
#include <functional>

// Writes the slot's whole record at its RecordNumber; false when the write failed.
bool modMisc_Save_Client(std::int16_t index);

// Tests stand in for the write here (nullptr: back to the store).
using ClientSaveHook = std::function<bool(std::int16_t index)>;
void SetClientSaveHook(ClientSaveHook hook);

// Writes a logged-on connection's account record back; a record number below
// 1 names no record and is never written, and a failed write is logged.
void Write_Back_Account(std::int16_t Index);
