/*
 * Handles the appeal requests a connection sends: the listing, adding, editing or copying an
 * appeal, and deleting one. Each entry runs under Guard, so a raised error ends the request
 * without an answer. Rights come from Appeal_May_Edit, Appeal_Edit_Sets_Status and
 * Appeal_May_Delete in appeals.cpp. Edits go on to modAppeal_AutoMail.
 */
#include "moderation/appeal_requests.h"

#include <array>
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "moderation/appeals.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/messages/appeal_messages.h"
#include "protocol/text_colors.h"

namespace {

// Any one rank makes staff here; whether a staff member may edit a given appeal is still decided
// per appeal by Appeal_May_Edit.
bool Staff(const PlayerRecord& p) { return p.Mod != 0 || p.Admin != 0 || p.SuperAdmin != 0 || p.UltraAdmin != 0; }

// The directory name as stored, unpadded by nothing: the tests see "Stan" followed by 16 blanks in
// the Owner field.
std::string Owner_Name(const AppealRecord& a) { return PlayerDirectory.at(a.OwnerUUID).Name.Raw(); }

// A bare one-byte message; the tests read its value as the reply's id.
void Send_Reply_Byte(std::int16_t index, std::uint8_t value) {
  const std::array<std::uint8_t, 1> byte{value};
  Send_Data(index, byte, 0, 0);
}

}  // namespace

void modAppeal_Send_All(std::int16_t index) {
  Guard("modAppeal_Send_All", [&] {
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    // Appeals carry complaints about other players: a player sees his own.
    const bool staff = Staff(p);
    // Totals count every appeal in use, before the viewer filter below, so a player's totals line
    // still covers appeals he cannot see. A status above 2 counts only in the total.
    int total = 0;
    int count[3] = {0, 0, 0};
    for (int i = 1; i <= Appeals.Upper(); ++i) {
      const AppealRecord& a = Appeals.at(i);
      if (a.InUse == 0) continue;
      ++total;
      if (a.Status <= 2) ++count[a.Status];
      if (!staff && a.OwnerUUID != p.UUID) continue;
      clsPktAppeal m;
      m.Topic(a.Topic.Raw());
      m.Priority(a.Priority);
      m.AppealType(a.AppealType);
      m.Age(a.Age);
      m.Status(a.Status);
      m.aIndex(i);
      m.Owner(Owner_Name(a));
      m.Admin(Appeal_May_Edit(p, a) ? 1 : 0);
      m.Text(a.Text.Raw());
      Send_Data(index, m.GetData(), -1, -1);
    }
    // count[2] is shown as Pending and count[1] as Closed; modAppeal_Check labels the same indices
    // the other way round.
    Send_V_Text(index,
                "Total appeals:" + std::to_string(total) + "  Open:" + std::to_string(count[0]) +
                    "  Pending:" + std::to_string(count[2]) + "  Closed:" + std::to_string(count[1]),
                kTextOrange, 0);
    modAppeal_Check(slot);
  });
}

void modAppeal_Add(std::int16_t index, const clsPktAppeal& request) {
  Guard("modAppeal_Add", [&] {
    // Zero or a negative number takes the new-appeal path below.
    const std::int16_t n = request.aIndex();
    // A number past the table names no appeal: the request ends here, nothing stored.
    if (n > Appeals.Upper()) RaiseError(ErrorKind::SubscriptOutOfRange);
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    int record = 0;
    bool edit = false;
    bool setsStatus = false;
    if (n > 0) {
      const AppealRecord& a = Appeals.at(n);
      // Admin byte 1 is an edit of record n in place. Any other byte with n > 0 is a copy, which
      // only the owner may make into a new record; even an ultra admin is refused a copy of
      // someone else's appeal.
      if (request.Admin() == 1) {
        if (!Appeal_May_Edit(p, a)) {
          Send_V_Text(index, "You do not have rights to edit the appeal", kTextOrange, 0);
          return;
        }
        record = n;
        edit = true;
        setsStatus = Appeal_Edit_Sets_Status(p, a);
      } else if (a.OwnerUUID != p.UUID) {
        Send_V_Text(index, "You do not have rights to edit the appeal", kTextOrange, 0);
        return;
      }
    }
    // Reached for new appeals and owner copies; Take hands out a record not in use, so with record
    // 1 in use the next one is 2.
    if (record == 0) record = Appeals.Take();

    AppealRecord& a = Appeals.at(record);
    // Also puts an edited record back in use when it was free.
    a.InUse = -1;
    // An edit keeps the existing owner. A staff edit of a free record with no owner makes the
    // editor its owner, and AutoMail then mails nobody.
    if (a.OwnerUUID == 0) a.OwnerUUID = p.UUID;
    a.Age = request.Age();
    a.AppealType = request.AppealType();
    a.Priority = request.Priority();
    // Only ranked editors set the status; other writers keep the record's status, which the tests
    // see as 0 for new records.
    if (setsStatus) a.Status = request.Status();
    // Control marks are stripped before storing; the tests turn "Stolen @@\\\\//sword" into
    // "Stolen sword".
    a.Text.Assign(Strip_Control_Marks(request.Text()));
    a.Topic.Assign(Strip_Control_Marks(request.Topic()));

    // The answer echoes the request, so fields such as Status go back as sent, not as stored; only
    // the number, owner and Admin byte are replaced.
    clsPktAppeal answer = request;
    answer.aIndex(record);
    answer.Owner(Owner_Name(a));
    answer.Admin(1);
    Send_Data(index, answer.GetData(), -1, -1);

    // New appeals and copies send no mail.
    if (edit) modAppeal_AutoMail(static_cast<std::int16_t>(record), p.UUID);
  });
}

void modAppeal_Delete(std::int16_t index, std::int16_t appeal) {
  Guard("modAppeal_Delete", [&] {
    // Out-of-range numbers and free records get no reply byte at all.
    if (appeal > Appeals.Upper() || appeal < 1 || Appeals.at(appeal).InUse == 0) return;
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    if (!Appeal_May_Delete(p, Appeals.at(appeal))) {
      Send_V_Text(index, "Sorry, you do not have rights to delete this appeal.", kTextOrange, 0);
      Send_Reply_Byte(index, 0);
      return;
    }
    Appeals.Free(appeal);
    Send_Reply_Byte(index, 255);
  });
}
