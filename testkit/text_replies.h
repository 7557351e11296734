// Waiting for the texts the server sends a player (message 41) in
// whole-server tests: the reply to a typed command, a notice, a chat line.
// Each reads until the client's patience runs out with nothing coming in, so
// a text that never comes ends the wait once the server falls quiet.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testkit/protocol_client.h"

// Reads on until a text satisfies test; that message, or nothing. Every other
// message read is dropped.
std::optional<ProtocolClient::Incoming> Hear_If(ProtocolClient& c, const std::function<bool(const std::string&)>& test);
// A text that equals text.
std::optional<ProtocolClient::Incoming> Hear(ProtocolClient& c, const std::string& text);
// A text that begins with start.
std::optional<ProtocolClient::Incoming> Hear_Start(ProtocolClient& c, const std::string& start);
// Every text read, up to and with the first that satisfies test; all of them
// when none did.
std::vector<std::string> Texts_Until(ProtocolClient& c, const std::function<bool(const std::string&)>& test);
