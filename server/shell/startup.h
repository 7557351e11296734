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
