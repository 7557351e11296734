#include "commands/dispatcher/text_command.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "commands/chat/swear_filter.h"
#include "commands/dispatcher/interpreters.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {


constexpr const char* kHelp[] = {
    "Chat Command Help (can use \\ / @ to prefix)",
    "    /PLAYER  : list players in world",
    "    /WHO  : list players in world",
    "    /KILL    : give the number of players you killed",
    "    /DEATH   : give the number of times you died",
    "    /DOB     : show players Date of Birth",
    "    /AGE     : show players age",
    "    /EMOTE <text>   [/E] : emote an action",
    "    /TELL <player>, <message>   [/T] : secret tell",
    "    /RETELL <message>  [/RT] : secret tell to last TELL'd player",
    "    /REPLY <message>  [/R] : secret reply to player who TELL'd you",
    "    /WHISPER <message>  [/WH] : short range tell",
    "    /YELL <message>  [/Y] : long range tell",
    "    /GLOBAL <message>  [/G] : global range tell",
    "    /GOTO <X>,<Y>   : have player move to X, Y on the map",
};

using Interpreter = bool (*)(std::int16_t, const std::string&);
constexpr Interpreter kInterpreters[] = {
    modMisc_Ultra_Admin_Text_Command, modMisc_Super_Admin_Text_Command,   modMisc_Admin_Text_Command,
    modMisc_Mod_Text_Command,         modMisc_Builder_Admin_Text_Command, modMisc_Cheat_Text_Commands,
};

constexpr std::string_view kSecretKeywords[] = {"PASSWORD", "EMAIL"};
// Commands that may carry a password, shown in an error line by their word
// alone; unlike the account's, a channel's name and password are filtered as
// typed, so the creator and the joiners meet the same text.
constexpr std::string_view kUnloggedKeywords[] = {"PASSWORD", "EMAIL", "CHANNELCREATE", "CHANNELJOIN"};

// What an error line may show of the text: a secret command keeps only its word.
std::string Loggable(const std::string& text) {
  for (const std::string_view k : kUnloggedKeywords) {
    if (Keyword_Matches(text, k)) return text.substr(0, 1 + k.size()) + " (not shown)";
  }
  return text;
}

}  // namespace

bool Is_Secret_Command(const std::string& text) {
  for (const std::string_view k : kSecretKeywords) {
    if (Keyword_Matches(text, k)) return true;
  }
  return false;
}

void modMisc_Text_Command(std::int16_t index, std::string& text) {
  try {
    for (const Interpreter interpreter : kInterpreters) {
      if (interpreter(index, text)) return;
    }
    // A password or address must reach its command exactly as typed.
    if (!Is_Secret_Command(text)) text = modMisc_Chat_Filter(text);
    if (Player_Text_Command(index, text)) return;
    if (PlayerAt(Command_Slot(index)).Admin != 0) {
      Send_V_Text(index, "Command not allowed or recognized", kTextOrange, 0);
      return;
    }
    for (const char* line : kHelp) Send_Text(index, line, kTextWhite);
  } catch (...) {
    LogErrorLine("Error: modMisc_Text_Command : " + CurrentErrorDescription() + " : strText= " + Loggable(text));
  }
}
