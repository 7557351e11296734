// Finding and reading an event's source file. The name comes from an
// administrator's command, a settings line or another script, so it may only
// name a file of the data folder itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Letters, digits, "_" and "-", at least one of them.
bool Event_Name_Allowed(std::string_view name);
// The text of "<name>.es" (found in any letter case). Raises "File not found"
// for a name that is not allowed or a file that is missing, and the
// platform's reason for any other failure.
std::string Read_Event_File(const std::string& name);
// Source lines end at LF; a CR just before it is dropped, every other byte
// stays. A last line without its LF still counts.
std::vector<std::string> Split_Source_Lines(const std::string& text);
