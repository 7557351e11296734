// What the guild commands share: where an argument starts in the typed text,
// the character found online by UUID, and lists sent in pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// The text from the 1-based character position on, blanks trimmed from both
// ends; empty when the text is shorter.
std::string Guild_Argument(const std::string& text, std::size_t from);

// The Player slot of the character with that UUID while he is in the world,
// found over every slot by its connection; 0 when he is not.
std::int16_t Guild_Online_Slot(std::int32_t uuid);

struct GuildRecord;
struct PlayerRecord;

// The guild the caller owns: nullptr after "You are not in a guild." when
// he has none, or after notOwner when he is not its owner (both colour 6).
GuildRecord* Guild_Of_Owner(std::int16_t index, const PlayerRecord& p, const char* notOwner);

// The trimmed name of the directory entry of the UUID.
std::string Guild_Character_Name(std::int32_t uuid);

// Sends a list in pieces in colour 16: the heading starts the text, entries
// are appended, and whenever the text grows past the limit it is sent and
// starts again empty; what is left is sent at the end when not empty.
class GuildListSender {
 public:
  GuildListSender(std::int16_t index, std::string heading, std::size_t limit = 200)
      : index_(index), limit_(limit), text_(std::move(heading)) {}
  void Add(const std::string& entry);
  void Finish();

 private:
  std::int16_t index_;
  std::size_t limit_;
  std::string text_;
};
