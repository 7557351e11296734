// Whole-server tests: the real server binary on the demo world in a temporary
// data folder, its start-up trace captured, and helpers to wait for what it
// logs or traces (always with a deadline).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "testkit/protocol_client.h"
#include "testkit/server_process.h"

class ServerTest : public ::testing::Test {
 protected:
  // Starts the server; extraSettings are lines appended to world.ini (a later
  // line wins). Fails the test when it does not report ready.
  void StartServer(const std::string& extraSettings = "");
  void TearDown() override;
  // Starts the server with settings that put ROOT on a staff list, over a
  // client.dat of the accounts Root and Bob, and enters Root's new character
  // Keeper (from 127.0.0.2) and Bob's Walker (from 127.0.0.3). Call it inside
  // ASSERT_NO_FATAL_FAILURE.
  void Start_With_Keeper_And_Walker(const std::string& settings, std::unique_ptr<ProtocolClient>& keeper,
                                    std::unique_ptr<ProtocolClient>& walker);

  // Starts the server once on a fresh world and stops it; then, over a
  // client.dat of the account Root (password "pw"), starts it again, makes
  // Root's character of that name and stops it, so the character is stored
  // for a test to place and enter. Call it inside ASSERT_NO_FATAL_FAILURE.
  void Store_Root_Character(const std::string& settings, const std::string& name);

  int Port() const { return server.Port(); }
  std::string Output() const { return server.Output(); }
  bool WaitForOutput(const std::string& text) { return server.WaitForOutput(text, kPatience); }
  // How often the output holds the text.
  int OutputCount(const std::string& text) const;
  // Waits until the output holds the text at least count times.
  bool WaitForOutputCount(const std::string& text, int count);

  // Lets the seconds pass at once on the server (its test control "advance"):
  // every timer tick due meanwhile runs, in order, before this returns.
  // Fails the test when the server does not confirm it.
  void AdvanceClock(double seconds);

  // The names the server's stand-in services left, one a line.
  std::string Trace() const;
  int TraceCount(const std::string& line) const;
  // Waits until the trace holds the line at least count times.
  bool WaitForTrace(const std::string& line, int count = 1);

  static constexpr std::chrono::milliseconds kPatience{20000};
  ServerProcess server;

 private:
  std::string trace_;
};
