/*
 * Keeps the appeal store and decides who may edit, set the status of or delete an appeal. Ranked
 * holds the rank rule that the three rights functions share with ownership. The daily process ages
 * closed appeals and frees them past APPEALTIMETOLIVE. After an edit, AutoMail mails the owner and
 * earlier editors through modMail_Add_2, then records the editor in the appeal's five Editors
 * slots.
 */
#include "moderation/appeals.h"

#include <string>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "moderation/mail.h"
#include "moderation/online_characters.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

// The tests see Upper() of 100 for this store.
MessageStore<AppealRecord> Appeals("appeal.dat", kAppealRecordSize, 100, 50);

namespace {

constexpr const char* kAppealSender = "<Appeal System>";

// An ultra admin always passes, whatever the type. An admin, or a moderator when moderatorsToo,
// passes only for types other than 2. For example, a moderator on a type 0 appeal may edit it but
// not delete it.
bool Ranked(const PlayerRecord& p, const AppealRecord& a, bool moderatorsToo) {
  if (p.UltraAdmin != 0) return true;
  const bool rank = p.Admin != 0 || (moderatorsToo && p.Mod != 0);
  return rank && a.AppealType != 2;
}

}  // namespace

bool Appeal_May_Edit(const PlayerRecord& p, const AppealRecord& a) {
  return a.OwnerUUID == p.UUID || Ranked(p, a, true);
}

bool Appeal_Edit_Sets_Status(const PlayerRecord& p, const AppealRecord& a) { return Ranked(p, a, true); }

bool Appeal_May_Delete(const PlayerRecord& p, const AppealRecord& a) {
  return a.OwnerUUID == p.UUID || Ranked(p, a, false);
}

void modAppeal_Init() {
  Guard("modAppeal_Init", [] { Appeals.Load("modAppeal_Init"); });
}

void modAppeal_Save() {}

void modAppeal_Process() {
  Guard("modAppeal_Process", [] {
    // A lifetime of zero or less turns ageing off. With 15, a closed appeal of age 0 reaches 15
    // after fifteen calls and is freed on the sixteenth.
    const int ttl = Settings.APPEALTIMETOLIVE;
    if (ttl <= 0) return;
    for (int i = 1; i <= Appeals.Upper(); ++i) {
      AppealRecord& a = Appeals.at(i);
      // Only status 1 ages; open and pending appeals keep their age.
      if (a.InUse == 0 || a.Status != 1) continue;
      const int age = a.Age + 1;
      if (age > ttl) {
        Appeals.Free(i);
      } else {
        a.Age = static_cast<std::int16_t>(age);
      }
    }
  });
}

void modAppeal_Check(std::int16_t slot) {
  Guard("modAppeal_Check", [&] {
    const PlayerRecord& p = PlayerAt(slot);
    int total = 0;
    int count[3] = {0, 0, 0};
    for (int i = 1; i <= Appeals.Upper(); ++i) {
      const AppealRecord& a = Appeals.at(i);
      if (a.InUse == 0 || a.OwnerUUID != p.UUID) continue;
      ++total;
      if (a.Status <= 2) ++count[a.Status];
    }
    if (total == 0) return;
    // Here status 1 is "Pending" and 2 "Closed", the other way round from the
    // totals line of the listing; players have long read them so.
    Send_V_Text(p.ConnectionIndex,
                "Your personal appeal count:" + std::to_string(total) + "  Open:" + std::to_string(count[0]) +
                    "  Pending:" + std::to_string(count[1]) + "  Closed:" + std::to_string(count[2]),
                kTextOrange, 0);
  });
}

void modAppeal_AutoMail(std::int16_t record, std::int32_t editor) {
  Guard("modAppeal_AutoMail", [&] {
    AppealRecord& a = Appeals.at(record);
    const std::string topic = a.Topic.Trimmed();
    // The owner is mailed unless he made the edit himself.
    if (editor != a.OwnerUUID) {
      modMail_Add_2(kAppealSender, Directory_Name_Of(a.OwnerUUID),
                    "Your appeal titled '" + topic + "' has changed and should be reviewed.");
    }
    for (const std::int32_t staff : a.Editors) {
      // Empty slots and the editor himself are skipped.
      if (staff == 0 || staff == editor) continue;
      modMail_Add_2(kAppealSender, Directory_Name_Of(staff),
                    "The appeal you edited titled '" + topic + "' has changed and should be reviewed.");
    }
    // The owner is never recorded as an editor.
    if (editor == a.OwnerUUID) return;
    // The editor goes into the first empty slot unless he is already listed; when all five slots
    // hold others, he is not recorded.
    for (std::int32_t& staff : a.Editors) {
      if (staff == editor) return;
      if (staff == 0) {
        staff = editor;
        return;
      }
    }
  });
}
