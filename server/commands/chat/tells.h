// Private tells: to a character by name, again to whoever was told last, back
// to whoever told last, and the operator's tells from the console. A retell or
// reply remembers its partner as a connection and that character's UUID, so
// it never reaches someone who took the connection since.
#pragma once

#include <cstdint>
#include <string>

// The connection the operator told last (0 for none) and the UUID of the
// character it held then.
extern std::int16_t ServerTellIndex;
extern std::int32_t ServerTellUUID;

// "Name, message": the character after the comma is dropped unread.
void modMisc_Send_Player_Tell(std::int16_t index, const std::string& text);
void modMisc_Send_Player_ReTell(std::int16_t index, const std::string& text);
void modMisc_Send_Player_Reply(std::int16_t index, const std::string& text);
// The operator's tell ("Name, message"); with retell set, the console's whole
// "/RT message" line, whose first four characters are dropped, to the
// character told last. Answers whether the tell went out and the character's
// name: the one typed (empty without its comma), or the one told again.
struct ServerTellResult {
  bool Told = false;
  std::string Name;
};
ServerTellResult modMisc_Send_Server_Tell(const std::string& text, bool retell);
// Forgets the operator's last tell.
void modMisc_Server_Tell_Init();
