/*
 * Sends lines to in-world connections chosen by their character's rights instead of by place. The
 * moderators' chat reaches Admin, SuperAdmin and Mod characters, the silent copy reaches
 * UltraAdmin characters, and plot chat reaches everyone. All three go through Send_In_World_To on
 * channel 0, and their errors are caught and logged by Guard.
 */
#include "commands/chat/staff_chats.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/world_log.h"

namespace {

// Sends the line on channel 0 to every in-world connection whose character
// passes the test.
template <class Test>
void Send_In_World_To(const std::string& line, std::int32_t color, Test&& receives) {
  for (std::int16_t c = 1; c <= kMaxConnections; ++c) {
    const ClientRecord& client = ClientAt(c);
    // Connections not in the world, or holding no character, are skipped before the test.
    if (client.ClientState != ClientInWorld || client.PlayerIndex < 1) continue;
    if (receives(PlayerAt(client.PlayerIndex))) Send_V_Text(c, line, color, 0);
  }
}

bool Reads_Mod_Chat(const PlayerRecord& p) { return p.Admin != 0 || p.SuperAdmin != 0 || p.Mod != 0; }

}  // namespace

void modMisc_Send_Mod_Chat(std::int16_t index, const std::string& typed, std::int32_t color) {
  Guard("modMisc_Send_Mod_Chat", [&] {
    const std::string text = Strip_Control_Marks(typed);
    if (text.empty()) return;
    PlayerRecord& p = PlayerAt(Command_Slot(index));
    // A sender without rights gets no refusal, no stamp and no line; the senders are the same set
    // as the readers, so the sender reads his own line.
    if (!Reads_Mod_Chat(p)) return;
    const std::string line = DisplayName(p) + " modsays: " + text;
    p.LastActionTime = GetTime();
    Send_In_World_To(line, color, Reads_Mod_Chat);
    modWorld_Log(line);
  });
}

void modMisc_Send_Silent_Chat(std::int16_t index, const std::string& kind, const std::string& text,
                              std::int32_t color) {
  Guard("modMisc_Send_Silent_Chat", [&] {
    if (text.empty()) return;
    const std::string line = DisplayName(PlayerAt(Command_Slot(index))) + " (" + kind + ") silent: " + text;
    Send_In_World_To(line, color, [](const PlayerRecord& p) { return p.UltraAdmin != 0; });
  });
}

void modMisc_Plot_Chat(std::int16_t, const std::string& line) {
  Guard("modMisc_Plot_Chat", [&] {
    // The eight letters after the leading mark are compared in upper case. The text then starts
    // after "/PLOTCHAT " (10 characters) or after "/PC " (4 characters).
    const bool longForm = line.size() > 1 && UCaseAscii(line.substr(1, 8)) == "PLOTCHAT";
    const std::string text = Text_Rest(line, longForm ? 10 : 4);
    Send_In_World_To(text, kTextCream, [](const PlayerRecord&) { return true; });
    Add_Log("PLOTCHAT: " + text);
  });
}
