// Tests of the connection code without a network: in-memory sockets, a clock
// and random draws set by the test, the settings at their defaults, and a
// client framing per slot to build what a client sends and to check what the
// server queued.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "testkit/client_framing.h"
#include "testkit/fake_clock.h"
#include "testkit/fake_sockets.h"
#include "testkit/scripted_random.h"
#include "testkit/temp_folder.h"

class WireMessage;

class TransportTest : public ::testing::Test {
 protected:
  // One message the server queued, its trailer checked; or a bare reply byte
  // (255 or 0, no trailer: no message has either ID).
  struct Out {
    std::uint8_t id = 0;
    std::vector<std::uint8_t> bytes;  // ID first; for a text the header
    std::string text;                 // a text's body
    bool reply = false;               // a reply byte, its value in id
  };

  void SetUp() override;
  void TearDown() override;

  // Everything logged since the set-up.
  static std::string Log();
  static bool Logged(const std::string& text) { return Log().find(text) != std::string::npos; }

  // A connection whose version was answered: state 2, the seed taken by the client's framing.
  int ConnectSeeded(const std::string& ip = "10.0.0.1");
  // ... and whose machine report was taken: state 3, awaiting the logon.
  int ConnectAwaitingLogon(const std::string& ip = "10.0.0.1");

  // The data framed with the slot client's next check byte and checksum.
  std::vector<std::uint8_t> Frame(int slot, std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> Frame(int slot, WireMessage& message);
  void Arrive(int slot, std::span<const std::uint8_t> bytes) { sockets.Arrive(slot, bytes); }
  void ArriveFramed(int slot, WireMessage& message) { Arrive(slot, Frame(slot, message)); }

  // The framed messages and texts the server queued for the slot since the
  // last call, each trailer checked against the slot client's rows (a wrong
  // one fails the test).
  std::vector<Out> Received(int slot);

  TempFolder folder;
  FakeClock clock;
  ScriptedRandom random{0.5};
  FakeSockets sockets;
  std::array<ClientFraming, 101> clients;
};
