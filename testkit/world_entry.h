// The road from a fresh connection to a character standing in the world on
// the real server: logon (creating the account), character creation, and
// both steps of entering. Whole-server tests that need players in the world
// start from here.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testkit/protocol_client.h"

#include "protocol/messages/handshake_messages.h"

// The steps that wait for the server's answer to a request (the logon, a
// character made, the entry) wait as long as a whole-server test waits for
// its server: the answer comes when the server gets to it, which on a loaded
// machine (a world made or a tick run meanwhile, a password hashed) can take
// longer than the client's patience for a message that may never come. An
// answer that came costs nothing.
inline constexpr std::chrono::milliseconds kAnswerPatience{20000};

// For its scope, the client waits at least kAnswerPatience.
class Answer_Patience {
 public:
  explicit Answer_Patience(ProtocolClient& client);
  ~Answer_Patience();
  Answer_Patience(const Answer_Patience&) = delete;
  Answer_Patience& operator=(const Answer_Patience&) = delete;

 private:
  ProtocolClient& client_;
  std::chrono::milliseconds patience_;
};

// A character the demo world's skills allow.
pktCreate Demo_Character(const std::string& name);

// A connection from the given loopback address, logged on as account (made
// when create is set); nullptr when any step fails.
std::unique_ptr<ProtocolClient> Logged_On(int port, const std::string& from, const std::string& account, bool create);
// Creates the character on a logged-on connection; true on the answer 255.
bool Create_Character(ProtocolClient& client, const std::string& name);
// Enters the character and takes everything up to the last welcome line, the
// end of the list of the players in the world.
bool Enter_World(ProtocolClient& client, const std::string& name);
// The same, keeping every message that came in on the way (the view among them).
bool Enter_World(ProtocolClient& client, const std::string& name, std::vector<ProtocolClient::Incoming>* seen);
// The same, giving what was taken: every message after the entry request up
// to and with the last welcome line (the window the entry sends among them);
// empty when a step fails.
std::vector<ProtocolClient::Incoming> Enter_World_Messages(ProtocolClient& client, const std::string& name);

// For each i: account accounts[i], made now, logs on from 127.0.0.(i + 1),
// creates the character names[i] and disconnects; false at the first step
// that fails.
bool Create_Characters(int port, const std::vector<std::string>& accounts, const std::vector<std::string>& names);
// For each i: account accounts[i] logs on from 127.0.0.(i + 1) and enters
// names[i], and the connections already in the world take the notice of the
// arrival (and whatever came before it); the connections in that order, or
// none when a step fails.
std::vector<std::unique_ptr<ProtocolClient>> Enter_Characters(int port, const std::vector<std::string>& accounts,
                                                              const std::vector<std::string>& names);

// Reads on until the location message of the character of that name; its
// slot, or 0 when none came. Every message read is handed to take first.
int Read_Slot_Of(ProtocolClient& client, const std::string& name,
                 const std::function<void(const ProtocolClient::Incoming&)>& take);

// One step as a client makes it: the move request, sent again while the
// server answers 1 (too soon after the last step: the RUN interval). The
// messages that came in, up to and with the last answering event; empty when
// no answer came.
std::vector<ProtocolClient::Incoming> Walk_Step(ProtocolClient& client, int direction, int viewOffset = 5);
// The Result of the answering event that ends what Walk_Step returned; -1 without one.
int Step_Result(const std::vector<ProtocolClient::Incoming>& got);
