/*
 * Routes private lines: a tell by name, a retell to the character last told, a reply to the last
 * teller, and the operator's tells to and from "SERVER". Each exchange records the other end as a
 * connection index paired with the character's UUID. The receiver keeps ReplyIndex/ReplyUUID and
 * the sender keeps ReTellIndex/ReTellUUID; the operator's pair is ServerTellIndex/ServerTellUUID.
 * Partner_Slot accepts a pair only while that connection still holds that UUID, and a stale pair
 * is cleared. Player commands strip control marks and run the passed-out, muzzle and spam steps
 * before any routing. Errors are logged by GuardWith or by the catch block.
 */
#include "commands/chat/tells.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/chat/staff_chats.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/world_log.h"

// The operator's last target; 0 means none. It is reset by modMisc_Server_Tell_Init, by a stale
// retell and by any error.
std::int16_t ServerTellIndex = 0;
std::int32_t ServerTellUUID = 0;

namespace {

// ReTellIndex of a tell to the operator.
constexpr std::int16_t kToServer = -9999;

// Name and message of "Name, message"; false without a name.
bool Split_Tell(const std::string& text, std::string& name, std::string& message) {
  const std::size_t comma = text.find(',');
  // A comma at 0 leaves no name. "Bob, hi" gives "Bob" and "hi", because the message starts two
  // places past the comma. "Bob," gives an empty message.
  if (comma == std::string::npos || comma == 0) return false;
  name = text.substr(0, comma);
  message = comma + 2 < text.size() ? text.substr(comma + 2) : std::string();
  return true;
}

// The character slot now at the connection when it is still the one with that
// UUID; 0 when the pair went stale (the connection closed, holds nobody, or
// holds another character; a monster's or the server's index never matches).
std::int16_t Partner_Slot(std::int16_t connection, std::int32_t uuid) {
  // Checked before ClientAt, so 0, kToServer and any index outside the connections give 0.
  if (connection < 1 || connection > kMaxConnections) return 0;
  const std::int16_t slot = ClientAt(connection).PlayerIndex;
  // A slot outside Player's bounds is refused before PlayerAt reads it.
  if (slot < 1 || slot > Player.Upper()) return 0;
  return PlayerAt(slot).UUID == uuid ? slot : 0;
}

void Refuse(std::int16_t index, const char* text) { Send_V_Text(index, text, kTextOrange, 0); }

// The last leg of a retell or a reply: the line, the echo, the log, and the
// target learns whom to reply to.
void Deliver_Again(std::int16_t index, std::int16_t slot, std::int16_t targetSlot, const std::string& message) {
  PlayerRecord& target = PlayerAt(targetSlot);
  const std::string sender = DisplayName(PlayerAt(slot));
  const std::string told = DisplayName(target);
  Send_Text(target.ConnectionIndex, sender + " tells you: " + message, kTextViolet);
  Send_Text(index, "You tell " + told + " : " + message, kTextViolet);
  modWorld_Log(sender + " tells " + told + " : " + message);
  // The target's next /reply goes back to this sender's connection and character.
  target.ReplyIndex = index;
  target.ReplyUUID = PlayerAt(slot).UUID;
}

// The first character slot whose name, as others see it, is the given one in
// any letter case; 0 for none. Monsters' slots take part.
std::int16_t Find_Named(const std::string& name) {
  const std::string upper = UCaseAscii(name);
  // The first match in slot order wins when two characters share a name.
  for (int s = 1; s <= Player.Upper(); ++s) {
    if (UCaseAscii(DisplayName(PlayerAt(s))) == upper) return static_cast<std::int16_t>(s);
  }
  return 0;
}

}  // namespace

void modMisc_Server_Tell_Init() {
  ServerTellIndex = 0;
  ServerTellUUID = 0;
}

void modMisc_Send_Player_Tell(std::int16_t index, const std::string& typed) {
  GuardWith(FixedLine("Error: modMisc_Send_Player_Tell"), [&] {
    const std::string text = Strip_Control_Marks(typed);
    const std::int16_t slot = Command_Slot(index);
    if (PlayerAt(slot).PassedOut > 0) return;
    if (modMisc_Muzzled(slot, text, 0)) return;
    if (modMisc_Spam_Chat(index, text, 0)) return;
    PlayerRecord& sender = PlayerAt(slot);
    sender.LastActionTime = GetTime();
    std::string name, message;
    // A line with no comma or no message still stamps LastActionTime but sends nothing.
    if (!Split_Tell(text, name, message) || message.empty()) return;
    const std::string senderName = DisplayName(sender);
    // A tell to "SERVER", in any case, is only echoed and logged. Setting ReTellIndex to kToServer
    // sends a later /retell there too.
    if (UCaseAscii(name) == "SERVER") {
      sender.ReTellIndex = kToServer;
      Send_Text(index, "You tell " + name + " : " + message, kTextViolet);
      modWorld_Log(senderName + " tells " + name + " : " + message);
      return;
    }
    const std::int16_t targetSlot = Find_Named(name);
    // An unknown name sends nothing and refuses nothing, but a silently muzzled sender's Ultra
    // copy still goes out.
    if (targetSlot != 0) {
      PlayerRecord& target = PlayerAt(targetSlot);
      // Admin and SuperAdmin senders pass the target's IgnoreTell and ignore list.
      if (sender.Admin == 0 && sender.SuperAdmin == 0) {
        if (target.IgnoreTell != 0) return Refuse(index, "This player is ignoring /tells");
        if (Ignores(targetSlot, slot)) return Refuse(index, "This player is ignoring your /tells");
      }
      // With DISABLETELL set, a tell still goes through when either side is Admin or SuperAdmin.
      const bool staffInvolved =
          sender.Admin != 0 || target.Admin != 0 || sender.SuperAdmin != 0 || target.SuperAdmin != 0;
      if (Settings.DISABLETELL != 0 && !staffInvolved) return Refuse(index, "Sorry, /tell is disabled");
      target.ReplyIndex = index;
      target.ReplyUUID = sender.UUID;
      sender.ReTellIndex = target.ConnectionIndex;
      sender.ReTellUUID = target.UUID;
      // A silently muzzled sender sees his echo and records the pairs, but the target gets
      // nothing.
      if (sender.SilentMuzzled == 0)
        Send_Text(target.ConnectionIndex, senderName + " tells you: " + message, kTextViolet);
      Send_Text(index, "You tell " + name + " : " + message, kTextViolet);
      modWorld_Log(senderName + " tells " + name + " : " + message);
    }
    if (PlayerAt(slot).SilentMuzzled != 0) modMisc_Send_Silent_Chat(index, "tell", text, kTextLightRed);
  });
}

void modMisc_Send_Player_ReTell(std::int16_t index, const std::string& typed) {
  GuardWith(FixedLine("Error: modMisc_Send_Player_ReTell"), [&] {
    const std::string message = Strip_Control_Marks(typed);
    const std::int16_t slot = Command_Slot(index);
    // This runs before the passed-out and muzzle steps, and only Admin is exempt, not SuperAdmin.
    if (Settings.DISABLETELL != 0 && PlayerAt(slot).Admin == 0) return Refuse(index, "Sorry, /retell is disabled");
    if (PlayerAt(slot).PassedOut > 0) return;
    if (modMisc_Muzzled(slot, message, 0)) return;
    if (modMisc_Spam_Chat(index, message, 0)) return;
    PlayerRecord& sender = PlayerAt(slot);
    // Without a recorded target the retell is dropped silently.
    if (sender.ReTellIndex < 1 && sender.ReTellIndex != kToServer) return;
    std::int16_t targetSlot = 0;
    if (sender.ReTellIndex != kToServer) {
      targetSlot = Partner_Slot(sender.ReTellIndex, sender.ReTellUUID);
      // The stale pair is cleared so that later retells stop at the check above.
      if (targetSlot == 0) {
        sender.ReTellIndex = 0;
        sender.ReTellUUID = 0;
        return;
      }
    }
    // The empty check comes after the stale check, so an empty retell still clears a dead pair.
    if (message.empty()) return;
    if (targetSlot == 0) {
      Send_Text(index, "You tell SERVER : " + message, kTextViolet);
      modWorld_Log(DisplayName(sender) + " tells SERVER : " + message);
      return;
    }
    // Staff pass IgnoreTell here, but the ignore list below applies to every sender.
    if (sender.SuperAdmin == 0 && sender.Admin == 0 && PlayerAt(targetSlot).IgnoreTell != 0) {
      return Refuse(index, "This player is ignoring /retell");
    }
    if (Ignores(targetSlot, slot)) return Refuse(index, "This player is ignoring your /tells");
    Deliver_Again(index, slot, targetSlot, message);
  });
}

void modMisc_Send_Player_Reply(std::int16_t index, const std::string& typed) {
  GuardWith(FixedLine("Error: modMisc_Send_Player_Reply"), [&] {
    const std::string message = Strip_Control_Marks(typed);
    const std::int16_t slot = Command_Slot(index);
    if (PlayerAt(slot).PassedOut > 0) return;
    if (modMisc_Muzzled(slot, message, 0)) return;
    if (modMisc_Spam_Chat(index, message, 0)) return;
    PlayerRecord& sender = PlayerAt(slot);
    // Nothing is said when no one has told this character anything.
    if (sender.ReplyIndex < 1) return;
    const std::int16_t targetSlot = Partner_Slot(sender.ReplyIndex, sender.ReplyUUID);
    if (targetSlot == 0) {
      sender.ReplyIndex = 0;
      sender.ReplyUUID = 0;
      return;
    }
    if (message.empty()) return;
    if (Ignores(targetSlot, slot)) return Refuse(index, "This player is ignoring your /reply");
    Deliver_Again(index, slot, targetSlot, message);
    // Only a delivered reply stamps LastActionTime; refusals and dropped replies do not.
    PlayerAt(slot).LastActionTime = GetTime();
  });
}

ServerTellResult modMisc_Send_Server_Tell(const std::string& text, bool retell) {
  ServerTellResult result;
  try {
    if (retell) {
      // The retell needs a character told earlier by name.
      if (ServerTellIndex == 0) return result;
      // Like a player's retell, the operator's goes only to the character he told.
      const std::int16_t slot = Partner_Slot(ServerTellIndex, ServerTellUUID);
      if (slot == 0) {
        modMisc_Server_Tell_Init();
        return result;
      }
      // Everything after the first four characters of text is the message.
      const std::string message = text.size() > 4 ? text.substr(4) : std::string();
      Send_Text(ServerTellIndex, "Server tells you: " + message, kTextViolet);
      result.Name = DisplayName(PlayerAt(slot));
      modWorld_Log("Server tells " + result.Name + " : " + message);
      result.Told = true;
      return result;
    }
    std::string name, message;
    if (!Split_Tell(text, name, message)) return result;
    result.Name = name;
    const std::string upper = UCaseAscii(name);
    // Unlike Find_Named, this scans connections, so only characters held by a connection that is
    // not ClientFree can be told. The first match is recorded for a later retell. With no match,
    // Name is filled and Told stays false.
    for (std::int16_t c = 1; c <= kMaxConnections; ++c) {
      const ClientRecord& client = ClientAt(c);
      if (client.ClientState == ClientFree || client.PlayerIndex < 1) continue;
      const PlayerRecord& p = PlayerAt(client.PlayerIndex);
      if (UCaseAscii(DisplayName(p)) != upper) continue;
      Send_Text(c, "Server tells you: " + message, kTextViolet);
      modWorld_Log("Server tells " + name + " : " + message);
      ServerTellIndex = c;
      ServerTellUUID = p.UUID;
      result.Told = true;
      return result;
    }
  } catch (...) {
    LogErrorLine("Error: modMisc_Send_Server_Tell : " + CurrentErrorDescription() + " : strText=>" + text + "<=");
    // The operator's pair is cleared so that a later retell does not go to a target left over from
    // the failed call.
    modMisc_Server_Tell_Init();
    result.Told = false;
  }
  return result;
}
