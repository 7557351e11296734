// The demo world.ini as an operator edits it to switch a mode on: the
// commented lines of the chosen keys are opened and nothing else changes.
#pragma once

#include <string>
#include <vector>

// The text with every line ";KEY..." of the given keys opened (its ";"
// removed); fails the test when a key has no such line.
std::string Switched_On(std::string ini, const std::vector<std::string>& keys);
