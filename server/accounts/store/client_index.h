// The in-memory index of account names: entry i stands for record i of
// client.dat. Built at start-up, grown by every new account, never saved.
#pragma once

#include <cstdint>
#include <string>

#include "base/checked_table.h"

struct ClientIndexEntry {
  std::int16_t InUse = 0;
  std::string Name;  // trimmed and upper-cased
};

// Entries 1..N; the entries in use form one run from entry 1.
extern CheckedTable<ClientIndexEntry> ClientIndex;

// With renumberOnly (the operator's command) sets every record's RecordNumber
// in client.dat to its position. Without it (start-up) builds ClientIndex from
// the records, with 50 free entries after them, and reports records whose
// number is not their position without writing the file. A partial record at
// the end of the file is reported, kept and not used.
void modMisc_Init_ClientList(std::int16_t renumberOnly);
// Enters a new account name in the first free entry, growing the index by 20
// when it is full.
void modMisc_Add_Client_To_List(const std::string& name);
// The record number of the account, 0 when the name is not in the index.
std::int32_t modMisc_Get_Client_Location(const std::string& name);

// Fresh start: an empty index.
void ClientIndex_Init();
