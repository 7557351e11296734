#include "scripts/player_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the script monster and player commands issue: each only leaves its name in the trace,
// and a test never holds.

void modPlotEvent_MailSend(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MailSend"); }
void modPlotEvent_LocalChat(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_LocalChat"); }
void modPlotEvent_WarpPlayer(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_WarpPlayer"); }
void modPlotEvent_SendMessage(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_SendMessage"); }
void modPlotEvent_GiveXp(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_GiveXp"); }
void modPlotEvent_Distance(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_Distance"); }
void modPlotEvent_PlayerLocation(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_PlayerLocation"); }
void modPlotEvent_GiveTame(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_GiveTame"); }
void modPlotEvent_PlayerDeaths(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_PlayerDeaths"); }
void modPlotEvent_KarmaAdd(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_KarmaAdd"); }
void modPlotEvent_PlayerKarma(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_PlayerKarma"); }
void modPlotEvent_PlayerGawd(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_PlayerGawd"); }
void modPlotEvent_SetPlayerGawd(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_SetPlayerGawd"); }
void modPlotEvent_Life(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_Life"); }
void modPlotEvent_Stamina(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_Stamina"); }
void modPlotEvent_Mana(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_Mana"); }
void modPlotEvent_Hero(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_Hero"); }
void modPlotEvent_Vitae(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_Vitae"); }
void modPlotEvent_PlayerCount(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_PlayerCount"); }
void modPlotEvent_PlayerAttune(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_PlayerAttune"); }
std::int16_t modPlotEvent_IfPlayerNear(std::int16_t, std::int32_t, std::int16_t) {
  Stub_Trace("modPlotEvent_IfPlayerNear");
  return 0;
}
std::int16_t modPlotEvent_IfPlayerHasItemID(std::int16_t, std::int32_t, std::int16_t) {
  Stub_Trace("modPlotEvent_IfPlayerHasItemID");
  return 0;
}
