// Start-up: every subsystem initialised in a fixed order, the world loaded,
// the client sockets made and the listener opened.
#pragma once

#include <cstdint>
#include <string>

struct StartupOptions {
  // Overrides SERVERPORT= of world.ini when above 0.
  int Port = 0;
  // Address the listener binds to.
  std::string BindAddress = "0.0.0.0";
};

// Runs start-up; false (after logging why) when the server cannot start.
bool Form_Load(const StartupOptions& options);

// What a character in the world is told when the console's `load` takes him out of it.
inline constexpr const char* kLoadLeaveText =
    "The world is being loaded again from its last save: you leave it, and what you did since that save is "
    "undone. Log on again to play on.";

// The console's `load`: the last completed save comes back whole, as a
// restart after a crash would give it. The characters in the world leave it
// first (told why, their connections closed) and are not written back; then
// every store start-up reads (player.dat's directory, the world, the
// characters' stores, the tames, races and wildlife) is read again, the
// sieges end and, with CONQUEST, the next round begins, as at start-up, and
// the monsters of the spawn points are put back.
void Load_Last_Save();
