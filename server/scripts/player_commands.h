// Player commands of event scripts: characters counted, located, rewarded, hurt and warped.
// Each gets the running event's slot and the index of its line in ScriptLines;
// a test also gets negate (-1 for the IFNOT keyword) and answers -1 when it
// sent the event to its label.
#pragma once

#include <cstdint>

void modPlotEvent_MailSend(std::int16_t slot, std::int32_t line);
void modPlotEvent_LocalChat(std::int16_t slot, std::int32_t line);
void modPlotEvent_WarpPlayer(std::int16_t slot, std::int32_t line);
void modPlotEvent_SendMessage(std::int16_t slot, std::int32_t line);
void modPlotEvent_GiveXp(std::int16_t slot, std::int32_t line);
void modPlotEvent_Distance(std::int16_t slot, std::int32_t line);
void modPlotEvent_PlayerLocation(std::int16_t slot, std::int32_t line);
void modPlotEvent_GiveTame(std::int16_t slot, std::int32_t line);
void modPlotEvent_PlayerDeaths(std::int16_t slot, std::int32_t line);
void modPlotEvent_KarmaAdd(std::int16_t slot, std::int32_t line);
void modPlotEvent_PlayerKarma(std::int16_t slot, std::int32_t line);
void modPlotEvent_PlayerGawd(std::int16_t slot, std::int32_t line);
void modPlotEvent_SetPlayerGawd(std::int16_t slot, std::int32_t line);
void modPlotEvent_Life(std::int16_t slot, std::int32_t line);
void modPlotEvent_Stamina(std::int16_t slot, std::int32_t line);
void modPlotEvent_Mana(std::int16_t slot, std::int32_t line);
void modPlotEvent_Hero(std::int16_t slot, std::int32_t line);
void modPlotEvent_Vitae(std::int16_t slot, std::int32_t line);
void modPlotEvent_PlayerCount(std::int16_t slot, std::int32_t line);
void modPlotEvent_PlayerAttune(std::int16_t slot, std::int32_t line);
std::int16_t modPlotEvent_IfPlayerNear(std::int16_t slot, std::int32_t line, std::int16_t negate);
std::int16_t modPlotEvent_IfPlayerHasItemID(std::int16_t slot, std::int32_t line, std::int16_t negate);
