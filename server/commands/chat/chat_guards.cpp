/*
 * Decides whether a player's chat line is dropped and cleans its text before other players see it.
 * The muzzle and spam checks return true when the line must be dropped. The spam check keeps a
 * per-connection last line and repeat count, warns at SPAMCOUNT repeats and boots at twice that.
 * The ignore list is a fixed 1-based array where 0 marks a free entry: the command stores
 * directory entry numbers in it, and Ignores compares those entries with the speaker's UUID.
 */
#include "commands/chat/chat_guards.h"

#include <string_view>

#include "base/control_bytes.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/text.h"
#include "commands/global_message.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

// Entries run from 1 to 25. The "MAX 25" and "of 25 possible" replies spell the number out
// separately, so they must change with it.
constexpr int kIgnoreSize = 25;

std::string Trimmed_Name(const PlayerRecord& p) { return DisplayName(p); }

// The first live directory entry whose name is the given one, 0 for none.
std::int32_t Find_Directory_Entry(const std::string& upperName) {
  // Entry 0 is never searched, so 0 can mean "not found", and a bare "IGNORE" never matches a
  // blank name.
  if (upperName.empty()) return 0;
  for (int i = 1; i <= PlayerDirectory.Upper(); ++i) {
    const DirectoryEntry& e = PlayerDirectory.at(i);
    // Deleted entries are skipped, and both sides are upper-cased, so "p2" finds "P2".
    if (e.Deleted == 0 && UCaseAscii(e.Name.Trimmed()) == upperName) return i;
  }
  return 0;
}

}  // namespace

bool modMisc_Muzzled(std::int16_t slot, const std::string& text, std::int16_t global) {
  try {
    const PlayerRecord& p = PlayerAt(slot);
    // The global muzzle counts only when global is set; the plain Muzzled flag drops every kind of
    // line.
    const bool muzzled = (global != 0 && p.GlobalMuzzle != 0) || p.Muzzled != 0;
    if (!muzzled) return false;
    Send_V_Text(p.ConnectionIndex, "You are muzzled.", kTextOrange, 0);
    Add_Log(Trimmed_Name(p) + "MUZZLED: " + text);
    return true;
  } catch (...) {
    LogErrorLine("Error_modMisc_Muzzled");
    return false;
  }
}

bool modMisc_Spam_Chat(std::int16_t index, const std::string& text, std::int16_t mail) {
  return Guard("modMisc_Spam_Chat", false, [&] {
    ClientRecord& c = ClientAt(index);
    PlayerRecord& p = PlayerAt(c.PlayerIndex);
    if (p.Admin != 0 || p.SuperAdmin != 0) return false;
    // Both sides are trimmed, so " buy " repeats "buy", but the match is case-sensitive. A new
    // line is stored and resets the count, so the first send counts 0. With SPAMCOUNT 3, the 4th
    // identical send reaches 3 and is warned, and the 7th reaches 6 and boots.
    if (TrimBlanks(text) != c.LastChat.Trimmed()) {
      c.LastChat.Assign(text);
      c.RepeatCount = 0;
      return false;
    }
    ++c.RepeatCount;
    // Twice the count is a 16-bit number as the setting is.
    const int boot = 2 * Settings.SPAMCOUNT;
    // The overflow is raised before any comparison, so a SPAMCOUNT above 16383 never boots.
    if (boot > 32767) RaiseError(ErrorKind::Overflow);
    if (c.RepeatCount >= boot) {
      Add_Log("AUTO BOOT SPAMMER : " + p.Name.Raw());
      if (mail != 0) p.MailMuzzled = -1;
      // The name is taken before Boot_Client runs, for the announcement.
      const std::string name = Trimmed_Name(p);
      Boot_Client(index);
      modMisc_Send_Global_Message(name + " has been booted.", kTextOrange);
      return true;
    }
    // A warned line is still let through.
    if (c.RepeatCount >= Settings.SPAMCOUNT) Send_V_Text(index, "SPAM WARNING! Stop spamming!", kTextPaleBlue, 0);
    return false;
  });
}

bool Ignores(std::int16_t listenerSlot, std::int16_t speakerSlot) {
  const PlayerRecord& listener = PlayerAt(listenerSlot);
  const std::int32_t uuid = PlayerAt(speakerSlot).UUID;
  // A free entry (0) ignores nobody.
  if (uuid == 0) return false;
  for (int i = 1; i <= kIgnoreSize; ++i) {
    if (listener.Ignore.at(i) == uuid) return true;
  }
  return false;
}

void modMisc_Ignore_Player(std::int16_t index, const std::string& text) {
  try {
    PlayerRecord& p = PlayerAt(ClientAt(index).PlayerIndex);
    // The name is whatever follows the first 8 characters, trimmed and upper-cased. "/IGNORE p2"
    // gives "P2", and shorter text gives an empty name and "Player not found".
    const std::string name = UCaseAscii(TrimBlanks(text.size() > 8 ? std::string_view(text).substr(8) : ""));
    const std::int32_t entry = Find_Directory_Entry(name);
    if (entry == 0) {
      Send_V_Text(index, "Player not found", kTextOrange, 0);
      return;
    }
    // An entry already on the list is cleared instead of added, so the same command toggles it.
    for (int i = 1; i <= kIgnoreSize; ++i) {
      if (p.Ignore.at(i) == entry) {
        p.Ignore.at(i) = 0;
        Send_V_Text(index, "You have un-ignored " + name, kTextOrange, 0);
        return;
      }
    }
    // A new entry takes the lowest free entry, which can be one that was just freed.
    for (int i = 1; i <= kIgnoreSize; ++i) {
      if (p.Ignore.at(i) == 0) {
        p.Ignore.at(i) = entry;
        Send_V_Text(index, "You have ignored " + name, kTextOrange, 0);
        return;
      }
    }
    Send_V_Text(index, "You have the MAX 25 already ignored.", kTextOrange, 0);
  } catch (...) {
    LogErrorLine("Error_modMisc_Ignore_Player");
  }
}

void modMisc_Disp_Ignore_List(std::int16_t index) {
  try {
    const PlayerRecord& p = PlayerAt(ClientAt(index).PlayerIndex);
    std::string names;
    int count = 0;
    for (int i = 1; i <= kIgnoreSize; ++i) {
      if (p.Ignore.at(i) == 0) continue;
      if (count > 0) names += ", ";
      // Each stored entry number indexes the directory to get the name shown.
      names += PlayerDirectory.at(p.Ignore.at(i)).Name.Trimmed();
      ++count;
    }
    if (count == 0) {
      Send_V_Text(index, "Your ignore list is empty.", kTextOrange, 0);
    } else {
      Send_V_Text(index, "You are ignoring: " + names + ". Total = " + std::to_string(count) + " of 25 possible",
                  kTextOrange, 0);
    }
  } catch (...) {
    LogErrorLine("Error_modMisc_Disp_Ignore_List");
  }
}

std::string Strip_Control_Marks(std::string text) {
  // Control bytes are masked before marks are searched.
  text = MaskControlBytes(text);
  // Removing one mark can join two halves into a new one, so search until none is left.
  bool found = true;
  while (found) {
    found = false;
    for (const std::string_view mark : kClientCommandMarks) {
      const std::size_t at = text.find(mark);
      if (at == std::string::npos) continue;
      // Only the first occurrence of each mark goes in one pass. The outer loop ends because every
      // pass that finds a mark shortens the text.
      text.erase(at, mark.size());
      found = true;
    }
  }
  return text;
}
