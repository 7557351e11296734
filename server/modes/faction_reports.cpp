// What the members read: the FACTION report, the FACTIONRANK list and the
// faction chat.
#include <algorithm>
#include <string>

#include "base/error_guard.h"
#include "commands/chat/chat_guards.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "modes/faction_commands.h"
#include "modes/faction_support.h"
#include "modes/factions.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"

namespace {

// Every report line ends in a carriage return and line feed, and Send_If_Long runs only after a
// whole line is added, so pieces split only between lines.
constexpr const char* kCrLf = "\r\n";
// A report goes out in pieces once its text passes this many characters.
constexpr std::size_t kReportPiece = 200;

// Sends the text once it passes kReportPiece characters, then empties it so the caller can keep
// appending. A sent piece is therefore over 200 characters, at most 200 plus the last line added.
// Whatever is left under the threshold is for the caller to flush.
void Send_If_Long(std::int16_t index, std::string& text) {
  if (text.size() <= kReportPiece) return;
  faction::Say(index, text, 1);
  text.clear();
}

}  // namespace

void modFaction_Command(std::int16_t index) {
  Guard("modFaction_Command", [&] {
    const PlayerRecord& p = PlayerAt(faction::Caller(index));
    // A character with faction 0 gets one refusal in colour 6 and no report.
    if (p.FactionID == 0) {
      faction::Say(index, "You are not in a faction!", 6);
      return;
    }
    const std::int16_t number = p.FactionID;
    const FactionRecord& f = Factions.at(number);
    std::string text = "Faction: " + f.Name.Trimmed() + kCrLf;
    text += "Leader: " + faction::Directory_Name(f.LeaderUUID) + kCrLf;
    text += "Home: " + std::to_string(f.HomeX) + "," + std::to_string(f.HomeY) + kCrLf;
    text += "Land Count: " + std::to_string(f.LandCount) + kCrLf;
    text += "Troop Count: " + std::to_string(f.TroopCount) + kCrLf;
    text += "Total Members: " + std::to_string(f.MemberCount) + kCrLf;
    text += kCrLf;
    text += std::string("Top 10 Ranks: ") + kCrLf;
    // Shows at most places 1 to 10 of the ranking and stops at the first empty place, so a UUID
    // after a gap is never shown.
    for (int i = 1; i <= 10; ++i) {
      const std::int32_t uuid = f.RankUUIDs[i];
      if (uuid == 0) break;
      const DirectoryEntry* e = faction::Entry(uuid);
      // A UUID the directory does not hold shows an empty name and Level 0.
      text += std::to_string(i) + " : " + faction::Directory_Name(uuid) + " : Level " +
              std::to_string(e == nullptr ? 0 : e->Level) + kCrLf;
      Send_If_Long(index, text);
    }
    text += kCrLf;
    text += std::string("Members: ") + kCrLf;
    // Members come from the directory in UUID order, not from the online slots, so stored
    // characters are listed too; deleted entries are skipped.
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& e = PlayerDirectory.at(u);
      if (e.FactionID != number || e.Deleted != 0) continue;
      text += e.Name.Trimmed() + kCrLf;
      Send_If_Long(index, text);
    }
    // Skipped when the last line has just gone out as a piece, so no empty message is sent.
    if (!text.empty()) faction::Say(index, text, 1);
  });
}

void modFaction_Rank(std::int16_t index) {
  Guard("modFaction_Rank", [&] {
    faction::Say(index, std::string("Faction Ranking:") + kCrLf, 1);
    int listed = 0;
    // Every live slot is listed, a faction with no land as Destroyed, and each one counts in the
    // total; free slots are skipped.
    for (int n = 1; n <= Factions.Upper(); ++n) {
      const FactionRecord& f = Factions.at(n);
      if (f.InUse == 0) continue;
      std::string line = f.Name.Trimmed() + " : Leader= " + faction::Directory_Name(f.LeaderUUID) + " : ";
      line += f.LandCount < 1 ? std::string("Destroyed")
                              : "Land= " + std::to_string(f.LandCount) + " : Members= " + std::to_string(f.MemberCount);
      faction::Say(index, line, 1);
      ++listed;
    }
    // The blank line before the total appears only after a faction line: two factions end with
    // "\r\nTotal Factions: 2", none with "Total Factions: 0".
    faction::Say(index, std::string(listed > 0 ? kCrLf : "") + "Total Factions: " + std::to_string(listed), 1);
  });
}

void modFaction_Send_Chat(std::int16_t index, const std::string& text) {
  Guard("modFaction_Send_Chat", [&] {
    const std::int16_t slot = faction::Caller(index);
    // The muzzle and spam checks run before the faction check, so a muzzled or spamming caller is
    // stopped before anything else.
    if (modMisc_Muzzled(slot, text, 0) || modMisc_Spam_Chat(index, text, 0)) return;
    const PlayerRecord& p = PlayerAt(slot);
    if (p.FactionID == 0) {
      faction::Say(index, "You are not in a Faction", 6);
      return;
    }
    // The text is not trimmed: " hello @@\\\\//there" from Ann becomes "Ann Factionsays:  hello
    // there", with two blanks after the colon.
    const std::string line = p.Name.Trimmed() + " Factionsays: " + Strip_Control_Marks(text);
    Add_Log(line);
    // Slot 0 is never scanned. The sender is in his own faction, so he gets the line too. Records
    // without a connection, such as monsters carrying a FactionID, are skipped.
    for (int s = std::max(1, Player.Lower()); s <= Player.Upper(); ++s) {
      const PlayerRecord& member = Player.at(s);
      if (member.InUse == 0 || member.ConnectionIndex == NoConnection || member.FactionID != p.FactionID) continue;
      faction::Say(member.ConnectionIndex, line, 16);
    }
  });
}
