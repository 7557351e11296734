#pragma once

#include <string>

class pktCreate;

// Builds and stores a new character of the account from the message; false
// (with its note line) when one of the creation rules refuses it.
bool modPlayer_Create_Player(const std::string& account, const pktCreate& message);
