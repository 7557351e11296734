/*
 * Keeps character mail in the global Mails store and serves the mail commands on it. Each command
 * walks the whole table for records in use whose recipient is the caller's UUID, and counts them
 * in table order to give each letter its mail number. Display and Del count the same way, so a
 * number read in a listing picks the same record when deleting. Store_Mail writes every new
 * record, for players and for game-written mail alike. The table stays in memory between
 * modMail_Init's load and the world save.
 */
#include "moderation/mail.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "moderation/online_characters.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "protocol/text_colors.h"
#include "world/world_state.h"

// Ten records of 353 bytes to start, growing ten at a time once Take finds none free.
MessageStore<MailRecord> Mails("mail.dat", kMailRecordSize, 10, 10);

namespace {

std::string Number(long long n) { return std::to_string(n); }

// Stores one unread mail stamped with the game clock.
void Store_Mail(std::int32_t from, std::int32_t to, const std::string& message) {
  // Take only picks a free record; it becomes taken when InUse is set below, and until then the
  // next Take would return it again.
  const int i = Mails.Take();
  MailRecord& m = Mails.at(i);
  // Clears every field, FromName and Spare included, so nothing of an earlier letter in that
  // record survives.
  m = MailRecord{};
  m.InUse = -1;
  m.New = -1;
  m.FromUUID = from;
  m.ToUUID = to;
  m.Message.Assign(message);
  m.Year = WorldState.Year;
  m.Month = WorldState.Month;
  m.Day = WorldState.Day;
  m.Hour = WorldState.Hour;
  m.Minute = WorldState.Minute;
}

bool Is_Mail_Of(int i, std::int32_t uuid) {
  const MailRecord& m = Mails.at(i);
  return m.InUse != 0 && m.ToUUID == uuid;
}

// k is the letter's number among the caller's mail, not its table index i. With the clock at
// 1/3/10 7:5 the heading reads " NEW :: Mail 1 :: 1/3/10  7:5 :: From: Hero"; the numbers are not
// padded, and game-written mail (FromUUID 0) shows nothing after "From: ".
void Send_Mail(std::int16_t index, int i, int k) {
  const MailRecord& m = Mails.at(i);
  const std::string heading = std::string(m.New != 0 ? " NEW :: " : " ") + "Mail " + Number(k) + " :: " +
                              Number(m.Year) + "/" + Number(m.Month) + "/" + Number(m.Day) + "  " + Number(m.Hour) +
                              ":" + Number(m.Minute) + " :: From: " + Directory_Name_Of(m.FromUUID);
  Send_V_Text(index, heading, kTextBrightYellow, 0);
  Send_V_Text(index, "  Message: " + m.Message.Trimmed(), kTextCream, 0);
}

}  // namespace

void modMail_Init() {
  // The caller name appears in the store's log lines, such as "Error_modMail_Init".
  Guard("modMail_Init", [] { Mails.Load("modMail_Init"); });
}

void modMail_Save() {}

void modMail_Check(std::int16_t index) {
  Guard("modMail_Check", [&] {
    // Letters are not indexed by recipient, so every count walks each record up to the upper
    // bound.
    const std::int32_t uuid = PlayerAt(Command_Slot(index)).UUID;
    int total = 0;
    int unread = 0;
    for (int i = 1; i <= Mails.Upper(); ++i) {
      if (!Is_Mail_Of(i, uuid)) continue;
      ++total;
      if (Mails.at(i).New != 0) ++unread;
    }
    // A character with no mail gets no line at all.
    if (total == 0) return;
    Send_V_Text(index, "You have " + Number(unread) + " new mail with " + Number(total) + " total mail",
                kTextBrightYellow, 0);
  });
}

void modMail_Display(std::int16_t index, const std::string& text) {
  Guard("modMail_Display", [&] {
    const std::int32_t uuid = PlayerAt(Command_Slot(index)).UUID;
    const std::string line = TrimBlanks(text);
    // The number is read from offset 6 of the trimmed text; five characters or fewer give 0, every
    // letter.
    const std::int16_t n = line.size() > 5 ? CInt16(ParseNumber(line.substr(6))) : std::int16_t{0};
    // k is advanced before the mode is checked, so all three modes number the caller's mail alike.
    int k = 0;
    int shown = 0;
    for (int i = 1; i <= Mails.Upper(); ++i) {
      if (!Is_Mail_Of(i, uuid)) continue;
      ++k;
      // Listing everything leaves the unread marks as they are.
      if (n == 0) {
        Send_Mail(index, i, k);
      } else if (n == -1) {
        if (Mails.at(i).New == 0) continue;
        Send_Mail(index, i, k);
        Mails.at(i).New = 0;
        ++shown;
      } else if (n == k) {
        Send_Mail(index, i, k);
        Mails.at(i).New = 0;
        return;
      }
    }
    if (n == 0) Send_V_Text(index, "You have " + Number(k) + " total mail", kTextBrightYellow, 0);
    if (n == -1) Send_V_Text(index, "You have " + Number(shown) + " total new mail", kTextBrightYellow, 0);
  });
}

void modMail_Add(std::int16_t index, const std::string& text) {
  // A try instead of Guard, so any error, such as a bare "/MAILSEND", is both logged and answered
  // with the usage line.
  try {
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& sender = PlayerAt(slot);
    if (sender.MailMuzzled != 0) {
      Send_V_Text(index, "You are muzzled on mail and cannot send", kTextOrange, 0);
      return;
    }
    // A sender the guard boots is mail-muzzled as well.
    if (modMisc_Spam_Chat(index, text, -1)) return;

    const std::string rest = Text_Rest(text, 10);
    // The rest is split at its first comma into name and message; without a comma nothing is sent
    // or stored.
    const std::size_t comma = rest.find(',');
    if (comma == std::string::npos) return;
    const std::string name = UCaseAscii(TrimBlanks(rest.substr(0, comma)));
    // The client's in-band marks are never stored, so no reader's window can be steered by a letter.
    const std::string message = TrimBlanks(Strip_Control_Marks(rest.substr(comma + 1)));
    // A message of nothing but blanks and marks is dropped without a reply.
    if (message.empty()) return;

    const std::int32_t to = modPlayer_Get_UUID(name);
    if (to == 0) {
      Send_V_Text(index, "Player not found: " + name, kTextOrange, 0);
      if (name.find('@') != std::string::npos) {
        Send_V_Text(index, "If mailing an admin, do not use @ in the name", kTextOrange, 0);
      }
      return;
    }
    PlayerRecord recipient;
    modPlayer_Get_Record(to, recipient);
    // The recipient's ignore list is read at entries 1 to 25; the sender's UUID in any of them
    // refuses the letter.
    for (int k = 1; k <= 25; ++k) {
      if (recipient.Ignore[k] == sender.UUID) {
        Send_V_Text(index, "This player is blocking your emails.", kTextBrightYellow, 0);
        return;
      }
    }

    Store_Mail(sender.UUID, to, message);
    // The log names the recipient by display name only when he is online; otherwise it uses the
    // name as typed, upper-cased.
    const std::string from = TrimBlanks(DisplayName(sender));
    std::string toName = name;
    if (const std::int16_t online = Online_Slot_Of(to); online != 0) {
      const PlayerRecord& r = PlayerAt(online);
      Send_V_Text(r.ConnectionIndex, "You got mail from " + from, kTextCream, 0);
      toName = TrimBlanks(DisplayName(r));
    }
    Send_V_Text(index, "Mail sent to " + name, kTextCream, 0);
    Add_Log("MAILSENT: From:" + from + "  To:" + toName + "   Msg:" + message);
  } catch (...) {
    LogErrorLine("Error_modMail_Add : " + CurrentErrorDescription());
    Send_V_Text(index, "Usage: /mailsend <name>, <message>", kTextOrange, 0);
  }
}

void modMail_Del(std::int16_t index, const std::string& text) {
  Guard("modMail_Del", [&] {
    const std::int32_t uuid = PlayerAt(Command_Slot(index)).UUID;
    const std::string argument = Text_Rest(text, 9);
    const bool all = TrimBlanks(argument) == "*";
    std::int16_t n = 0;
    // The range check uses the table's upper bound, not the caller's count, so with 10 records
    // "11" and "0" get no reply while "3" of two letters gets "Mail not found: 3". A non-number
    // leaves n at 0, which no letter number matches, so it ends in "Mail not found: 0".
    if (IsNumeric(argument)) {
      n = CInt16(ParseNumber(argument));
      if (n > Mails.Upper() || n < 1) return;
    }
    int k = 0;
    int freed = 0;
    for (int i = 1; i <= Mails.Upper(); ++i) {
      if (!Is_Mail_Of(i, uuid)) continue;
      ++k;
      if (all) {
        // Freeing during the scan is harmless, because Free only zeroes the record and moves the
        // first-free mark down.
        Mails.Free(i);
        ++freed;
      } else if (k == n) {
        Mails.Free(i);
        Send_V_Text(index, "Mail " + Number(n) + " deleted", kTextBrightYellow, 0);
        return;
      }
    }
    if (all) {
      Send_V_Text(index, "All mail deleted : " + Number(freed), kTextBrightYellow, 0);
    } else {
      Send_V_Text(index, "Mail not found: " + Number(n), kTextOrange, 0);
    }
  });
}

void modMail_Add_2(const std::string& from, const std::string& to, const std::string& text) {
  Guard("modMail_Add_2", [&] {
    // The name is matched as passed: blanks around it match no directory name.
    const std::string name = UCaseAscii(to);
    // Because the name is upper-cased first, case does not matter; leading or trailing blanks, or
    // an empty name, drop the letter without a log line.
    if (name != TrimBlanks(name) || name.empty()) return;
    const std::int32_t uuid = modPlayer_Get_UUID(name);
    if (uuid == 0) return;
    // The text is neither trimmed nor checked for emptiness here, and the recipient's ignore list
    // is not consulted.
    const std::string message = Strip_Control_Marks(text);
    // from is used only in the notice and the log, never stored.
    Store_Mail(0, uuid, message);
    if (const std::int16_t online = Online_Slot_Of(uuid); online != 0) {
      Send_V_Text(PlayerAt(online).ConnectionIndex, "You got mail from " + TrimBlanks(from), kTextCream, 0);
    }
    // to is logged as passed, trimmed but not upper-cased, such as "To:bob".
    Add_Log("MAILSENT: From:" + TrimBlanks(from) + "  To:" + TrimBlanks(to) + "   Msg:" + message);
  });
}
