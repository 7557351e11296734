// The console's log box: every log line is appended; it keeps itself short.
#pragma once

#include <string>
#include <string_view>

void txtMessage_Append(std::string_view line);
const std::string& txtMessage_Text();
void txtMessage_Clear();
// The server echoes log lines to standard output; tests leave it off.
void txtMessage_SetEcho(bool on);
