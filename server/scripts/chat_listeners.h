// A spoken line handed to the event scripts that listen to chat.
#pragma once

#include <cstdint>
#include <string>

void modPlotEvent_RecordChat(std::int16_t slot, const std::string& text);
