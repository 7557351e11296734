/*
 * Shows the caller's own karma. For an administrator, it looks up a character in the first hundred
 * slots and shows or changes that character's karma, logging every change.
 */
#include "moderation/karma.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/log/log.h"
#include "moderation/admin_conventions.h"
#include "moderation/name_lookups.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

void modMisc_Karma(std::int16_t index, const std::string& text) {
  Guard_With_Usage("modMisc_Karma", index, "Error... Usage: /karma[ <player>[, <amount>]]", [&] {
    const PlayerRecord& me = PlayerAt(Command_Slot(index));
    // Only administrators look at or change someone else's karma; to
    // anyone else the command shows his own, whatever follows it.
    if (text.size() == 6 || (me.Admin == 0 && me.SuperAdmin == 0)) {
      Reply(index, "Karma = " + std::to_string(me.Karma), kTextBrightYellow);
      return;
    }
    std::string name;
    std::int16_t amount = 0;
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) {
      // The name lies between position 6 and the comma, and a comma before position 6 gives an
      // empty name.
      name = text.substr(6, comma < 6 ? 0 : comma - 6);
      // An amount that does not fit in 16 bits, such as 40000, ends in the usage reply.
      amount = CInt16(ParseNumber(text.substr(comma + 1)));
    } else {
      name = Text_Rest(text, 7);
    }
    name = UCaseAscii(TrimBlanks(name));
    const std::int16_t slot = Find_Character_First_Hundred(name);
    if (slot == 0) {
      Reply(index, "Player not found : " + name);
      return;
    }
    PlayerRecord& p = PlayerAt(slot);
    if (p.Deity != 0) {
      Reply(index, "Cannot give deity Karma!!!");
      return;
    }
    // A missing amount, or 0, only shows the karma.
    if (amount == 0) {
      Reply(index, "Karma = " + std::to_string(p.Karma), kTextBrightYellow);
      return;
    }
    p.Karma = Add32(p.Karma, amount);
    const std::string now = std::to_string(p.Karma);
    Add_Log("KARMANOTE :: " + Caller_Name(index) + " changed " + TrimBlanks(DisplayName(p)) + " :: by " +
            std::to_string(amount) + " to " + now);
    Reply(index, "Karma = " + now, kTextBrightYellow);
    Reply(p.ConnectionIndex, "Your karma is now " + now, kTextBrightYellow);
  });
}
