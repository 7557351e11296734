/*
 * Checks a character name and returns the first rule it breaks as text; modPlayer_Valid_Name turns
 * that into a yes or no and gives false if the check throws.
 */
#include "accounts/characters/character_names.h"

#include <algorithm>

#include "base/error_guard.h"
#include "base/text.h"

namespace {

constexpr std::size_t kNameWidth = 20;  // PlayerRecord.Name

bool Letter(char ch) { return ch >= 'A' && ch <= 'Z'; }

}  // namespace

bool Holds_Barred_Word(const std::string& name) {
  const std::string upper = UCaseAscii(name);
  // The barred words are searched for in the upper-cased name, so they match anywhere and in any
  // case, as in "Pussycat".
  for (const char* word : {"SHIT", "FUCK", "PUSSY"}) {
    if (upper.find(word) != std::string::npos) return true;
  }
  return false;
}

std::string Character_Name_Fault(const std::string& name) {
  // '@' is tested on the raw name. Later rules use the trimmed, upper-cased key, so lower-case
  // letters pass as A to Z, and blanks around the name do not count toward its 20 characters.
  if (name.find('@') != std::string::npos) return "a name may not hold @";
  const std::string key = UCaseAscii(TrimBlanks(name));
  if (key == "SERVER") return "SERVER is the server's own name";
  if (Holds_Barred_Word(name)) return "the name holds a barred word";
  for (const char ch : key) {
    const bool digit = ch >= '0' && ch <= '9';
    if (!Letter(ch) && !digit && ch != ' ') return "a name holds only the letters A to Z, digits and blanks";
  }
  // A blank name would list as nothing and could never be entered.
  if (key.empty()) return "a name may not be blank";
  // A name such as " 2024 7 " passes the character test but has no letter.
  if (std::none_of(key.begin(), key.end(), Letter)) return "a name needs a letter";
  if (key.size() > kNameWidth) return "a name has at most " + std::to_string(kNameWidth) + " characters";
  return {};
}

bool modPlayer_Valid_Name(const std::string& name) {
  return Guard<bool>("modPlayer_Valid_Name", false, [&] { return Character_Name_Fault(name).empty(); });
}
