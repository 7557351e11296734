// Runs one typed command: the rights-level interpreters first, then the
// player commands on the swear-filtered text, else the help text.
#pragma once

#include <cstdint>
#include <string>

// The caller's text is replaced by its filtered form when no interpreter took it.
void modMisc_Text_Command(std::int16_t index, std::string& text);
// True for the commands whose text holds a secret and is never filtered or logged.
bool Is_Secret_Command(const std::string& text);
