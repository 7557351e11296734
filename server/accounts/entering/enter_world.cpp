/*
 * Binds a named character of the connection's account to a Player slot and brings it into the
 * world. modPlayer_Enter finds the character in PlayerDirectory by account and name and reads its
 * stored record. It refuses barred names and used-up lives, then hands the record to
 * modPlayer_World_Add_Player. modPlayer_Enter_Final puts the bound slot on the map and greets it.
 * Send_Welcome sends the texts after the final answer, pays out thrall experience and returned
 * gold, and refreshes the name list. Enter must have bound the slot before Final and Welcome use
 * it.
 */
#include "accounts/entering/enter_world.h"

#include <cstdio>
#include <string>

#include "accounts/characters/character_names.h"
#include "accounts/entering/slot_binding.h"
#include "accounts/logon/duplicate_checks.h"
#include "base/dates.h"
#include "base/error_guard.h"
#include "base/text.h"
#include "commands/info/motd_commands.h"
#include "commands/info/players_online.h"
#include "core/connections/client_record.h"
#include "accounts/name_list.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "core/transport/socket_port.h"
#include "guilds/apartments.h"
#include "guilds/guild_records.h"
#include "moderation/mail.h"
#include "modes/thralls.h"
#include "modes/tribunal.h"
#include "monsters/warp_in.h"
#include "players/body_temperature.h"
#include "players/effective_values.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/returned_gold.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "world/view/presence.h"
#include "world/view/view_window.h"
#include "world/world_state.h"
#include "world/world_state_send.h"

namespace {

// Searches directory entries 1..Upper in order and compares name and account in upper case after
// trimming blanks. Entries not in use, or with Deleted -1, are skipped. Returns the matching
// index, which is the character's UUID, or 0 when none matches.
std::int32_t Find_Character(const std::string& account, const std::string& name) {
  const std::string a = UCaseAscii(TrimBlanks(account));
  const std::string n = UCaseAscii(TrimBlanks(name));
  for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
    const DirectoryEntry& e = PlayerDirectory.at(u);
    if (e.InUse == 0 || e.Deleted == -1) continue;
    if (UCaseAscii(e.Name.Trimmed()) == n && UCaseAscii(e.ClientName.Trimmed()) == a) return u;
  }
  return 0;
}

// Only the highest rank is greeted. A character flagged both UltraAdmin and Admin gets just the
// Ultra Admin greeting.
void Greet_Admin(const PlayerRecord& p) {
  const char* greeting = nullptr;
  if (p.UltraAdmin != 0) {
    greeting = "Welcome Ultra Admin!";
  } else if (p.SuperAdmin != 0) {
    greeting = "Welcome Super Admin!";
  } else if (p.Admin != 0) {
    greeting = "Welcome Admin!";
  }
  if (greeting == nullptr) return;
  // A marker line goes first and a single blank line after the greeting.
  Send_Text(p.ConnectionIndex, "{{[[admin]]}}", 0);
  Send_Text(p.ConnectionIndex, greeting, 6);
  Send_Text(p.ConnectionIndex, " ", 6);
}

// Maps a stored posture of 0..3 to its client command. Any other value gives nullptr, and
// Send_Welcome then sends no posture line.
const char* Profile_Text(std::int16_t profile) {
  switch (profile) {
    case 0: return "@@\\\\//PROFILE STAND";
    case 1: return "@@\\\\//PROFILE CROUCH";
    case 2: return "@@\\\\//PROFILE KNEEL";
    case 3: return "@@\\\\//PROFILE LAY";
    default: return nullptr;
  }
}

}  // namespace

// The time part is padded to two digits per field. A serial at 9:05:07 gives the short date text
// followed by " 09:05:07".
std::string Welcome_Date_Text(double serial) {
  const LocalDateTime d = DateFromSerial(serial);
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", d.Hour, d.Minute, d.Second);
  return ShortDateText(serial) + " " + time;
}

std::int16_t modPlayer_Enter(std::int16_t index, const std::string& name) {
  try {
    // The search uses the connection's own account name, so another account's character of the
    // same name is never found.
    const std::int32_t uuid = Find_Character(ClientAt(index).ClientName.Raw(), name);
    if (uuid == 0) return -1;
    DirectoryEntry& entry = PlayerDirectory.at(uuid);
    if (Holds_Barred_Word(entry.Name.Raw())) return -1;
    // The remote address is written to the directory entry even if the lives check below then
    // refuses the entry.
    entry.IP.Assign(Winsock1().RemoteHostIP(index));
    PlayerRecord record;
    {
      // The PlayerDat exists only for the read and is gone before the slot binding.
      PlayerDat file;
      file.Read(entry.RecordNo, record);
    }
    // A PLAYERLIVES of 0 or less means no limit. With PLAYERLIVES 3, a record with LivesUsed 3 is
    // refused.
    if (Settings.PLAYERLIVES > 0 && record.LivesUsed >= Settings.PLAYERLIVES) {
      Send_Text(index, "Sorry, this player has no more lives left.", 12);
      return -1;
    }
    return modPlayer_World_Add_Player(index, record);
  } catch (...) {
    LogErrorLine("Error: modPlayer_Enter : " + CurrentErrorDescription());
    return -1;
  }
}

bool modPlayer_Enter_Final(std::int16_t slot) {
  try {
    modApartment_Check(slot);
    {
      const PlayerRecord& p = PlayerAt(slot);
      modMonster_Player_Warp_In(p.Xpos, p.Ypos, p.Zpos);
    }
    modWorld_Add_Player(slot);
    PlayerRecord& p = PlayerAt(slot);
    p.InWorld = -1;
    // A Life below 1 means the character arrives dead.
    if (p.Life < 1) Send_Text(p.ConnectionIndex, "You are dead.", 3);
    modWorld_Send_World_State(slot);
    Greet_Admin(p);
    if (p.Admin == 0) modPlayer_Burden_Msg(slot);
    if (modTribunal_Is_Member(p.ConnectionIndex)) Send_Text(p.ConnectionIndex, "Welcome Tribunal Member!", 6);
    modMisc_Dup_IP_Check();
  } catch (...) {
    LogErrorLine("Error: modPlayer_Enter_Final");
  }
  // The result is true whether or not a step threw; a throw skips the remaining steps.
  return true;
}

void Send_Welcome(std::int16_t index, std::int16_t slot) {
  // The slot must already be bound by modPlayer_Enter.
  PlayerRecord& p = PlayerAt(slot);
  modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
  if (p.Perks != 0) Send_V_Text(index, "You have perks!", 12, 0);
  if (!Settings.SERVERMESSAGE.empty()) Send_V_Text(index, Settings.SERVERMESSAGE, 6, 0);
  Send_V_Text(index, "Last /MOTD change : " + Welcome_Date_Text(WorldState.MotdDate), 18, 0);
  Send_V_Text(index, "Last /RULES change : " + Welcome_Date_Text(WorldState.RulesDate), 18, 0);
  Send_V_Text(index, "Last /POST change : " + Welcome_Date_Text(WorldState.PostDate), 18, 0);
  if (Settings.POPUPMOTD != 0) modMisc_MOTD(index, "/MOTD");
  if (const char* posture = Profile_Text(p.Profile)) Send_V_Text(index, posture, 0, 0);
  if (p.Admin != 0 || p.SuperAdmin != 0) {
    Send_V_Text(index, "Last /AMOTD change : " + Welcome_Date_Text(WorldState.AdminMotdDate), 18, 0);
  }
  // A GuildID outside 1..Upper shows no guild message instead of failing.
  if (p.GuildID > 0 && p.GuildID <= guild.Upper()) {
    const std::string message = guild.at(p.GuildID).Message.Trimmed();
    if (!message.empty()) Send_V_Text(index, "Guild message: " + message, 16, 0);
  }
  if (Settings.PLAYERLIVES > 0) {
    // With PLAYERLIVES 5 and LivesUsed 2, the text reads "You have 3 lives left!".
    Send_V_Text(index, "You have " + std::to_string(Settings.PLAYERLIVES - p.LivesUsed) + " lives left!", 12, 0);
  }
  modMail_Check(index);
  std::int32_t bond = 0;
  // The owner and bond are looked up afresh on each entry and replace whatever the record held.
  p.ThrallOwnerUUID = modBitch_Get_Owner(p.UUID, bond);
  p.ThrallBond = bond;
  DirectoryEntry& entry = PlayerDirectory.at(p.UUID);
  // Experience gathered while away is paid once: raised, reported, logged, then zeroed on the
  // directory entry so it cannot be paid twice.
  if (entry.ThrallExp > 0) {
    const std::int32_t n = entry.ThrallExp;
    modPlayer_Raise_Exp(slot, n);
    Send_V_Text(index, "You have earned " + std::to_string(n) + " Xp from your bitch(es)!", 14, 0);
    modPlayer_Send_Stats(slot);
    Add_Log("Bitch_XP_Note : " + p.Name.Trimmed() + " earned " + std::to_string(n));
    entry.ThrallExp = 0;
  }
  modMisc_Send_Players_Online(index, true);
  // The notice is cleared as it is shown, so it appears only once.
  if (p.IdleLandNotice != 0) {
    p.IdleLandNotice = 0;
    Send_V_Text(index, "Because you were idle for a time, your land was automatically unclaimed.", 16, 0);
  }
  // Gold given back while he was away (a siege the server's stop ended, an
  // apartment whose building went with the old world): now in the world, his
  // pack can take it.
  Pay_Returned_Gold(slot);
  modPlayer_Temp_Effect(slot, 0);
  Update_Name_List();
}
