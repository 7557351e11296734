/*
 * Helpers shared by the administrators' character commands: argument cutting, replies, flag words
 * and the named-character read. They keep no state of their own; each call leans on the text,
 * transport and player-store helpers it includes.
 */
#include "moderation/admin_conventions.h"

#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "moderation/name_lookups.h"
#include "players/player_record.h"
#include "players/store/player_store.h"

std::string Command_Argument(const std::string& text, std::size_t cut) {
  return UCaseAscii(TrimBlanks(Text_Rest(text, cut)));
}

std::optional<std::string> Argument_Or_Usage(std::int16_t index, const std::string& text, std::size_t cut,
                                             std::string_view usage) {
  // Unlike Command_Argument this cuts with Text_After, and an argument that trims to empty is
  // answered with usage rather than returned.
  std::string argument = UCaseAscii(TrimBlanks(Text_After(text, cut)));
  if (!argument.empty()) return argument;
  Reply(index, std::string(usage));
  return std::nullopt;
}

std::string Caller_Name(std::int16_t index) { return DisplayName(PlayerAt(Command_Slot(index))); }

void Reply(std::int16_t index, const std::string& text, std::int32_t color) { Send_V_Text(index, text, color, 0); }

const char* Flag_Word(std::int16_t flag) { return flag != 0 ? "True" : "False"; }

std::int16_t Toggle(std::int16_t& flag) {
  // Bitwise complement, not a logical not: the two flag values in use, -1 and 0, swap with each
  // other.
  flag = static_cast<std::int16_t>(~flag);
  return flag;
}

bool Read_Named_Character(std::int16_t index, const std::string& name, std::int32_t& uuid, PlayerRecord& record) {
  // Zero is the lookup's "no such character"; the caller gets the message and false before any
  // read is tried.
  uuid = Find_Stored_Character(name);
  if (uuid == 0) {
    Reply(index, "Player not found : " + name);
    return false;
  }
  // uuid stays set to the found character even when this read fails.
  return modPlayer_Get_Record(uuid, record);
}
