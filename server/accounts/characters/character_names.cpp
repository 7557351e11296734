#include "accounts/characters/character_names.h"

#include "base/error_guard.h"
#include "base/text.h"

bool Holds_Barred_Word(const std::string& name) {
  const std::string upper = UCaseAscii(name);
  for (const char* word : {"SHIT", "FUCK", "PUSSY"}) {
    if (upper.find(word) != std::string::npos) return true;
  }
  return false;
}

bool modPlayer_Valid_Name(const std::string& name) {
  return Guard<bool>("modPlayer_Valid_Name", false, [&] {
    if (name.find('@') != std::string::npos) return false;
    const std::string key = UCaseAscii(TrimBlanks(name));
    if (key == "SERVER") return false;
    if (Holds_Barred_Word(name)) return false;
    for (const char ch : key) {
      const bool letter = ch >= 'A' && ch <= 'Z';
      const bool digit = ch >= '0' && ch <= '9';
      if (!letter && !digit && ch != ' ') return false;
    }
    // A blank name would list as nothing and could never be entered.
    return !key.empty();
  });
}
