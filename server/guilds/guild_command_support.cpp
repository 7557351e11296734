/*
 * Helpers shared by the guild commands: argument extraction by 1-based position, a
 * UUID-to-online-slot search, the owner check that replies on refusal, and a list sender that
 * splits long text into several messages.
 */
#include "guilds/guild_command_support.h"

#include "base/text.h"
#include "core/transport/send.h"
#include "guilds/guild_records.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

std::string Guild_Argument(const std::string& text, std::size_t from) {
  // With "/GUILDMESSAGE x" and from 15, substr(14) begins at the x; a position past the end or 0
  // gives an empty string.
  if (from < 1 || text.size() < from) return "";
  return TrimBlanks(std::string_view(text).substr(from - 1));
}

std::int16_t Guild_Online_Slot(std::int32_t uuid) {
  if (uuid == 0) return 0;
  for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    // A slot counts as online only while it is in use and has a real connection, meaning greater
    // than 0 and not NoConnection.
    if (p.InUse != 0 && p.UUID == uuid && p.ConnectionIndex > 0 && p.ConnectionIndex != NoConnection) {
      return static_cast<std::int16_t>(s);
    }
  }
  return 0;
}

GuildRecord* Guild_Of_Owner(std::int16_t index, const PlayerRecord& p, const char* notOwner) {
  GuildRecord* g = Guild_Slot(p.GuildID);
  if (g == nullptr) {
    Send_V_Text(index, "You are not in a guild.", kTextOrange, 0);
    return nullptr;
  }
  if (g->OwnerUUID != p.UUID) {
    Send_V_Text(index, notOwner, kTextOrange, 0);
    return nullptr;
  }
  return g;
}

std::string Guild_Character_Name(std::int32_t uuid) { return PlayerDirectory.at(uuid).Name.Trimmed(); }

void GuildListSender::Add(const std::string& entry) {
  text_ += entry;
  // The check comes after the append, so a piece can run past the limit by up to one entry, and
  // the heading counts toward the first piece.
  if (text_.size() > limit_) {
    Send_V_Text(index_, text_, kTextPink, 0);
    text_.clear();
  }
}

void GuildListSender::Finish() {
  if (!text_.empty()) Send_V_Text(index_, text_, kTextPink, 0);
  text_.clear();
}
