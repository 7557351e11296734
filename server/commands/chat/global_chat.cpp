/*
 * Relays global chat, departure notices and secure-trade lines. A global line is checked in this
 * order: stripped of control marks, then the passed-out check, the disabled setting and the
 * per-player interval (staff are exempt from the last two), then the spam guard. Only then is it
 * sent to each in-world connection that passes the ignore, shadowing and silent-muzzle filters,
 * and finally logged. LastGlobalTime holds the earliest time the next line is allowed and is set
 * only after a line goes out.
 */
#include "commands/chat/global_chat.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/chat/staff_chats.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/world_log.h"

namespace {

// Superadmins, admins and mods count as staff.
bool Chat_Staff(const PlayerRecord& p) { return p.SuperAdmin != 0 || p.Admin != 0 || p.Mod != 0; }

}  // namespace

void modMisc_Send_Player_Global(std::int16_t index, const std::string& typed) {
  // The stage reached is appended to the error line, so a failure can be placed within the method.
  int stage = 0;
  try {
    const std::string text = Strip_Control_Marks(typed);
    // A line that is empty after stripping returns before the spam guard or the timer is touched.
    if (text.empty()) return;
    const std::int16_t slot = Command_Slot(index);
    if (PlayerAt(slot).PassedOut > 0) return;
    stage = 10;
    const std::int16_t delay = Settings.GLOBALCHATDELAY;
    const bool staff = Chat_Staff(PlayerAt(slot));
    // A negative GLOBALCHATDELAY turns global chat off for everyone but staff.
    if (delay < 0 && !staff) {
      Send_V_Text(index, "Global chat is disabled", kTextOrange, 0);
      return;
    }
    stage = 20;
    PlayerRecord& p = PlayerAt(slot);
    // The record's LastGlobalTime is the time from which the next line is allowed.
    // A time set under a longer interval is pulled back to one interval ahead.
    if (p.LastGlobalTime - GetTime() > delay) p.LastGlobalTime = GetTime() + delay;
    if (GetTime() < p.LastGlobalTime && !staff) {
      // The wait left is rounded half to even to whole seconds, e.g. 12.5 is shown as 12.
      const double left = RoundHalfEven(p.LastGlobalTime - GetTime());
      Send_V_Text(index,
                  "Only One global message per " + std::to_string(delay) + " seconds allowed (" +
                      std::to_string(static_cast<long long>(left)) + " seconds left)",
                  kTextOrange, 0);
      return;
    }
    stage = 30;
    // The spam guard runs after the timer, so a line refused by the timer is never counted as a
    // repeat.
    if (modMisc_Spam_Chat(index, text, 0)) return;
    stage = 40;
    const std::string line = DisplayName(PlayerAt(slot)) + " globals: " + text;
    // An administrator's line passes ignore lists and is shown in light blue rather than white.
    const bool admin = PlayerAt(slot).Admin != 0;
    const bool silent = PlayerAt(slot).SilentMuzzled != 0;
    for (std::int16_t c = 1; c <= kMaxConnections; ++c) {
      stage = 50;
      const ClientRecord& client = ClientAt(c);
      if (client.ClientState != ClientInWorld || client.PlayerIndex < 1) continue;
      stage = 60;
      const PlayerRecord& listener = PlayerAt(client.PlayerIndex);
      if (!admin && Ignores(client.PlayerIndex, slot)) continue;
      stage = 80;
      if (listener.IgnoreGlobal != 0) continue;
      stage = 90;
      // A shadowing administrator hears the line through the copy of his
      // target's traffic, so a direct copy would reach him twice.
      if (listener.ShadowedBy != 0) continue;
      stage = 100;
      // A silently muzzled speaker's line reaches only the speaker's own connection, so to them it
      // looks sent.
      if (silent && c != index) continue;
      stage = 110;
      Send_Text(c, line, admin ? kTextLightBlue : kTextWhite);
      stage = 120;
    }
    if (silent) modMisc_Send_Silent_Chat(index, "global", text, kTextLightRed);
    stage = 130;
    // The world log records the line even when it was silently muzzled.
    modWorld_Log(line);
    PlayerRecord& after = PlayerAt(slot);
    // With GLOBALREQUIRESPERKS on, a player who has no perks and is not staff waits twice the
    // delay, e.g. 60 seconds for a delay of 30.
    const bool waitsTwice = Settings.GLOBALREQUIRESPERKS != 0 && after.Perks == 0 && !Chat_Staff(after);
    after.LastGlobalTime = GetTime() + (waitsTwice ? 2.0 : 1.0) * delay;
    stage = 140;
    after.LastActionTime = GetTime();
  } catch (...) {
    LogErrorLine("Error_modMisc_Send_Player_Global : " + CurrentErrorDescription() + " : stage " +
                 std::to_string(stage));
  }
}

void modMisc_Send_Player_Exit_Msg(std::int16_t index) {
  Guard("modMisc_Send_Player_Exit_Msg", [&] {
    if (index == NoConnection) return;
    const ClientRecord& leaving = ClientAt(index);
    const std::string line = DisplayName(PlayerAt(Command_Slot(index))) + " has left the world.";
    for (std::int16_t c = 1; c <= kMaxConnections; ++c) {
      const ClientRecord& client = ClientAt(c);
      // The leaving connection itself is skipped, along with anyone not in the world.
      if (c == index || client.ClientState != ClientInWorld || client.PlayerIndex < 1) continue;
      const PlayerRecord& listener = PlayerAt(client.PlayerIndex);
      if (listener.IgnoreNotices != 0) continue;
      // A Secret departure is announced only to UltraAdmin listeners.
      if (leaving.Secret != 0 && listener.UltraAdmin == 0) continue;
      Send_Text(c, line, kTextWhite);
    }
  });
}

void modMisc_Send_Secure_Trade_Chat(std::int16_t index, const std::string& command) {
  Guard("modMisc_Send_Secure_Trade_Chat", [&] {
    const std::int16_t slot = Command_Slot(index);
    const std::int32_t partnerUUID = PlayerAt(slot).TradeUUID;
    // A TradeUUID of 0 means there is no partner, and nothing is sent.
    if (partnerUUID == 0) return;
    const std::string line =
        DisplayName(PlayerAt(slot)) + " says: " + TrimBlanks(Strip_Control_Marks(Text_Rest(command, 12)));
    // The partner may stand in any slot; a monster's slot never holds one.
    for (int s = 1; s <= Player.Upper(); ++s) {
      // The first in-use slot holding the partner's UUID is taken, and both sides get the line
      // once.
      const PlayerRecord& partner = PlayerAt(s);
      if (partner.InUse == 0 || partner.UUID != partnerUUID) continue;
      const std::int16_t c = partner.ConnectionIndex;
      // A slot whose connection no longer points back at it is passed over. If no slot qualifies,
      // nothing is sent or logged.
      if (c < 1 || c > kMaxConnections || ClientAt(c).PlayerIndex != s) continue;
      Add_Log("SECURECHAT(" + DisplayName(PlayerAt(slot)) + " to " + DisplayName(partner) + ") : " + line);
      Send_V_Text(c, line, kTextNearBlack, 0);
      Send_V_Text(index, line, kTextNearBlack, 0);
      return;
    }
  });
}
