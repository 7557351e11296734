// A logged-on client's character into the world, in two steps: bound to a
// Player slot (the connection then awaits the final step), then put on the
// map and greeted.
#pragma once

#include <cstdint>
#include <string>

// The account's character of that name (not deleted) bound to a slot; the
// slot, or -1 when it may not enter.
std::int16_t modPlayer_Enter(std::int16_t index, const std::string& name);
// Puts the character on the map and greets it; true, even after a logged error.
bool modPlayer_Enter_Final(std::int16_t slot);
// The texts after the final answer: the newcomer shown, the server message,
// the change dates, posture, guild message, lives, mail, thralls, the
// others told, and the body temperature.
void Send_Welcome(std::int16_t index, std::int16_t slot);

// A stored date with its time of day, as the welcome shows it.
std::string Welcome_Date_Text(double serial);
