// A guild's everyday services: its message, its bank, its chat and the
// invitation requests characters send it.
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_command_support.h"
#include "guilds/guild_commands.h"
#include "guilds/guild_lookup.h"
#include "guilds/guild_records.h"
#include "items/carried/economy.h"
#include "items/gold.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

void Say(std::int16_t index, const std::string& text, std::int32_t colour) { Send_V_Text(index, text, colour, 0); }

// The amount typed after the keyword and one separator (the argument starts at
// the 0-based position from): a text that does not reach it, or no number
// there, raises into the command's error line with nothing changed.
std::int32_t Amount(const std::string& text, std::size_t from) { return CInt32(ParseNumber(Text_Rest(text, from))); }

// The caller's guild, or nullptr after "You are not in a guild.".
GuildRecord* Guild_Of_Member(std::int16_t index, const PlayerRecord& p) {
  GuildRecord* g = Guild_Slot(p.GuildID);
  if (g == nullptr) Say(index, "You are not in a guild.", kTextOrange);
  return g;
}

constexpr int kRequestSlots = 51;

}  // namespace

void modGuild_Message(std::int16_t index, const std::string& text) {
  Guard("modGuild_Message", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    GuildRecord* g = Guild_Of_Owner(index, p, "You must be the creator to set the message.");
    if (g == nullptr) return;
    // The fixed width cuts a longer text and pads a shorter one. The message
    // is shown to every member's client: no in-band marks in it.
    g->Message.Assign(TrimBlanks(Strip_Control_Marks(Text_Rest(text, 14))));
    Say(index, "Guild message set.", kTextPink);
  });
}

void modGuild_Deposit(std::int16_t index, const std::string& text) {
  Guard("modGuild_Deposit", [&] {
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    GuildRecord* g = Guild_Of_Member(index, p);
    if (g == nullptr) return;
    const std::int32_t amount = Amount(text, 14);
    if (amount < 1) {
      Say(index, "Amount must be > 0", kTextOrange);
      return;
    }
    if (modPlayer_Total_Gold(slot) < amount) {
      Say(index, "You do not have that much gold", kTextOrange);
      return;
    }
    // A bank that would pass 32 bits raises here, before any gold moves.
    const std::int32_t bank = Add32(g->Bank, amount);
    if (!modPlayer_Reduce_Gold(slot, amount)) return;
    g->Bank = bank;
    // The owner holds no member entry: his gold goes to the bank alone.
    for (int j = 0; j <= 500; ++j) {
      if (g->Members[j] != p.UUID) continue;
      g->Deposits[j] = Add32(g->Deposits[j], amount);
      break;
    }
    Say(index, "You deposit " + std::to_string(amount) + " gold into your guild's bank.", kTextPink);
  });
}

void modGuild_Withdraw(std::int16_t index, const std::string& text) {
  Guard("modGuild_Withdraw", [&] {
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    GuildRecord* g = Guild_Of_Owner(index, p, "You must be the creator to withdraw.");
    if (g == nullptr) return;
    std::int32_t amount = Amount(text, 15);
    if (amount < 1 || amount > Settings.ITEMSTACKLIMIT) {
      Say(index, "Amount must be > 0 and <= " + std::to_string(Settings.ITEMSTACKLIMIT), kTextOrange);
      return;
    }
    if (g->Bank < amount) {
      Say(index, "The guild bank only has " + std::to_string(g->Bank) + " gold", kTextOrange);
      return;
    }
    // Gold the inventory has no room for stays in the bank.
    if (modItem_Give_Gold(slot, amount)) {
      g->Bank -= amount;
    } else {
      amount = 0;
    }
    Say(index, "You withdraw " + std::to_string(amount) + " gold from the guild's bank", kTextPink);
  });
}

void modGuild_Send_Chat(std::int16_t index, const std::string& text) {
  Guard("modGuild_Send_Chat", [&] {
    const std::int16_t slot = Command_Slot(index);
    if (modMisc_Muzzled(slot, text, 0) || modMisc_Spam_Chat(index, text, 0)) return;
    const PlayerRecord& p = PlayerAt(slot);
    if (Guild_Slot(p.GuildID) == nullptr) {
      Say(index, "You are not in a guild", kTextOrange);
      return;
    }
    // A player may not steer the listeners' windows with the client's marks.
    const std::string line = p.Name.Trimmed() + " guildsays: " + Strip_Control_Marks(text);
    Add_Log(line);
    for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
      const PlayerRecord& member = Player.at(s);
      if (member.InUse == 0 || member.GuildID != p.GuildID || member.IgnoreGuildChat != 0) continue;
      if (member.ConnectionIndex <= 0 || member.ConnectionIndex == NoConnection) continue;
      Say(member.ConnectionIndex, line, kTextPink);
    }
  });
}

void modGuild_Request(std::int16_t index, const std::string& text) {
  Guard("modGuild_Request", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    GuildRecord* own = Guild_Slot(p.GuildID);
    if (own != nullptr && own->OwnerUUID == p.UUID) {
      GuildListSender list(index, "The following are requesting an invite to your guild: ");
      for (const std::int32_t uuid : own->Requests) {
        if (uuid != 0) list.Add(Guild_Character_Name(uuid) + ", ");
      }
      list.Finish();
      return;
    }
    const std::int32_t id = modGuild_Get_UUID(UCaseAscii(TrimBlanks(Text_Rest(text, 14))));
    if (id == 0) {
      Say(index, "Guild not found.", kTextOrange);
      return;
    }
    GuildRecord& g = guild.at(id);
    // The first slot that decides: his own entry withdraws, a free one asks.
    for (int k = 0; k < kRequestSlots; ++k) {
      std::int32_t& entry = g.Requests[k];
      if (entry == p.UUID) {
        entry = 0;
        Say(index, "You have un-requested that guild", kTextPink);
        return;
      }
      if (entry == 0) {
        entry = p.UUID;
        Say(index, "You have requested that guild", kTextPink);
        return;
      }
    }
    Say(index, "Sorry, there is no room to request that guild. Please tell Halvek", kTextOrange);
  });
}
