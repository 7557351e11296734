// Connection slots 0..100: one account record per socket (0 is the listener).
// Only the fields the server core reads so far are here; the account record
// fills this in with its stored layout.
#pragma once

#include <cstdint>
#include <vector>

#include "base/fixed_text.h"

struct ClientRecord {
  std::int16_t ClientState = 0;   // 0 free .. 6 in the world
  std::int16_t PlayerIndex = -1;  // slot in Player of the character in use, -1 none
  FixedText ClientName{20};       // the logged-on account (the rights tests read it)
};

constexpr std::int16_t ClientInWorld = 6;

extern std::vector<ClientRecord> Clients;

// Fresh table: slots 0..100, all free.
void Clients_Init();
// Checked access: a slot out of range raises "Subscript out of range".
ClientRecord& ClientAt(int index);
