// The 77 message types of the client protocol by ID: what the receive path
// needs before it has a message object (how many bytes make the message, and
// whether a client may send it at all).
#pragma once

#include <cstdint>
#include <span>

enum class MessageDirection : std::uint8_t {
  None,            // exists with its layout; neither sent nor dispatched
  ClientToServer,  // sent by the client, handled by the server
  ServerToClient,  // built and sent by the server
  Both,            // handled and also sent
};

struct MessageInfo {
  std::uint8_t id;
  std::int32_t size;  // counting the ID byte, not the two trailer bytes
  MessageDirection direction;
  const char* name;
};

// The entry of an ID, or nullptr for the IDs that belong to no type.
const MessageInfo* FindMessage(std::uint8_t id);
// All entries in ID order.
std::span<const MessageInfo> MessageTable();
