// Stand-in until event scripts listen to chat: a spoken line reaches no script.
#pragma once

#include <cstdint>
#include <string>

void modPlotEvent_RecordChat(std::int16_t slot, const std::string& text);
