// A client that floods the server: well-framed requests that the server checks
// and refuses (a container action on slot 0, an attack on slot 9999, training
// skill 200), sent as fast as the connection takes them, while whatever the
// server answers is read and dropped.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "testkit/protocol_client.h"

// Framed invalid requests for the client's connection, a whole number of
// check-byte rounds long, so the block can be sent again and again.
std::vector<std::uint8_t> Invalid_Requests(ProtocolClient& client);
// How many requests Invalid_Requests holds.
std::size_t Invalid_Request_Count();

struct FloodResult {
  std::size_t requests = 0;  // whole requests handed to the system
  bool closed = false;       // the server ended the connection
};

// One move request and its answer, the event that ends it (a step, or "too
// soon"); the messages before it are dropped. False when no answer came.
bool Step_Answered(ProtocolClient& client, int direction);

// Sends the block on the client's connection over and over until stop is
// set or the server ends the connection; progress, when given, counts the
// requests sent as they go. A rate above 0 holds the flood to that many
// requests a second; 0 sends as fast as the connection takes them.
FloodResult Flood(ProtocolClient& client, const std::vector<std::uint8_t>& block, const std::atomic<bool>& stop,
                  std::atomic<std::size_t>* progress = nullptr, double requestsPerSecond = 0);
