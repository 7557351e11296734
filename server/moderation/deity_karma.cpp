// A deity's karma pays for his world-building while DEITYRULES is on; his
// deity number is the gawd other characters can be bound to.
#include "moderation/deity_karma.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/log/log.h"
#include "core/misc/misc_parse.h"
#include "core/settings/settings.h"
#include "moderation/admin_conventions.h"
#include "moderation/character_grants.h"
#include "moderation/name_lookups.h"
#include "moderation/online_characters.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/store/player_store.h"
#include "protocol/text_colors.h"

namespace {

// Name and deity number of "name[, number]" after the keyword: the number is
// read only when the typed text holds a comma, else it is 0.
std::int16_t Deity_Number(const std::string& text, const std::string& arguments) {
  if (text.find(',') == std::string::npos) return 0;
  return CInt16(ParseNumber(modMisc_Parse(arguments, 2, ',', 0)));
}

}  // namespace

bool modMisc_Deity_Karma_Use(std::int16_t index, std::int16_t cost) {
  return Guard("modMisc_Deity_Karma_Use", false, [&] {
    const std::int16_t slot = Command_Slot(index);
    PlayerRecord& p = PlayerAt(slot);
    if (p.Deity == 0 || Settings.DEITYRULES == 0) return true;
    if (p.Karma >= cost) {
      p.Karma = Sub32(p.Karma, cost);
      modPlayer_Send_Stats(slot);
      return true;
    }
    Reply(index, "This action costs " + std::to_string(cost) + " Karma!", kTextYellow);
    return false;
  });
}

void modMisc_Deity(std::int16_t index, const std::string& text) {
  Guard_With_Usage("modMisc_Deity", index, "Error... Usage: /deity <player>[, <gawd>]", [&] {
    const std::string arguments = Text_Rest(text, 7);
    const std::string name = UCaseAscii(TrimBlanks(modMisc_Parse(arguments, 1, ',', 0)));
    const std::int16_t number = Deity_Number(text, arguments);
    const std::int16_t slot = Find_Character_First_Hundred(name);
    if (slot == 0) {
      Reply(index, "Player not found: " + name);
      return;
    }
    PlayerRecord& p = PlayerAt(slot);
    const std::int16_t now = Toggle(p.Deity);
    p.Gawd = now != 0 ? number : 0;
    Reply(index, std::string("Deity= ") + Flag_Word(now) + " : Gawd=" + std::to_string(p.Gawd));
    Reply(p.ConnectionIndex, std::string("Deity = ") + Flag_Word(now));
    // A high character starts over whichever way the flag went, so
    // deity powers are not stacked on a built-up character.
    if (p.Level >= 100) modMisc_Clear_Stats(p.ConnectionIndex);
  });
}

void modMisc_Gawd(std::int16_t index, const std::string& text) {
  Guard("modMisc_Gawd", [&] {
    const std::string arguments = Text_Rest(text, 6);
    const std::string name = modMisc_Parse(arguments, 1, ',', 0);
    const std::int16_t number = Deity_Number(text, arguments);
    const std::int32_t uuid = Find_Stored_Character(name);
    if (uuid == 0) {
      Reply(index, "Player not found : " + name, kTextGrey);
      return;
    }
    PlayerRecord record;
    if (!modPlayer_Get_Record(uuid, record)) return;
    if (record.Gawd != 0) {
      if (number == 0) {
        Reply(index, name + " gawd is " + std::to_string(record.Gawd));
        return;
      }
      const PlayerRecord& me = PlayerAt(Command_Slot(index));
      if (record.Gawd != me.Gawd && me.UltraAdmin == 0) {
        Reply(index, "Only their gawd can release them!");
        return;
      }
      record.Gawd = 0;
      Reply(index, name + " has no gawd.");
      modPlayer_Put_Record(uuid, record);
      return;
    }
    if (number == 0) {
      Reply(index, name + " has no gawd.");
      return;
    }
    record.Gawd = number;
    Reply(index, name + " gawd is " + std::to_string(number));
    modPlayer_Put_Record(uuid, record);
  });
}
