// Reading back what the item pass and its steps sent to one connection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/messages/location_messages.h"
#include "testkit/small_world.h"

// The item location messages the connection received, in order.
inline std::vector<clsPktItemLocation> ItemMessagesTo(const SmallWorld& world, std::int16_t connection) {
  std::vector<clsPktItemLocation> out;
  for (const auto& bytes : world.SentTo(connection)) {
    if (bytes.empty() || bytes[0] != 19) continue;
    clsPktItemLocation m;
    m.SetData(bytes);
    out.push_back(m);
  }
  return out;
}

// The spot codes of those messages, in order.
inline std::vector<int> SpotsSentTo(const SmallWorld& world, std::int16_t connection) {
  std::vector<int> spots;
  for (const auto& m : ItemMessagesTo(world, connection)) spots.push_back(m.spot());
  return spots;
}

// Every byte the connection received as one string: texts arrive a
// character per message, so a text shows up whole in it.
inline std::string BytesTo(const SmallWorld& world, std::int16_t connection) {
  std::string all;
  for (const auto& bytes : world.SentTo(connection)) all.append(bytes.begin(), bytes.end());
  return all;
}

inline bool Logged(const SmallWorld& world, const std::string& line) {
  for (const std::string& l : world.LogLines()) {
    if (l.find(line) != std::string::npos) return true;
  }
  return false;
}
