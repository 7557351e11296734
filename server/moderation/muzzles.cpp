// The muzzles are flags of the character's record, so they outlast logging
// out; the readers (chat, tells, global chat, mail, posts) test them.
#include "moderation/muzzles.h"

#include "accounts/store/client_save.h"
#include "base/checked_numbers.h"
#include "base/error_guard.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "commands/global_message.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "moderation/admin_conventions.h"
#include "moderation/name_lookups.h"
#include "moderation/posts.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "protocol/text_colors.h"

namespace {

// The texts of a muzzle set or lifted, in their order: caller, target,
// world notice, log.
struct MuzzleTexts {
  std::string caller, target, notice, log;
};

void Tell(std::int16_t index, const PlayerRecord& target, const MuzzleTexts& t) {
  Reply(index, t.caller);
  Reply(target.ConnectionIndex, t.target);
  modMisc_Send_Global_Message(t.notice, kTextOrange);
  Add_Log(t.log);
}

// A moderator who is no super administrator keeps global chat between half
// a minute and five minutes, or turns it off with -1.
std::int16_t Moderators_Delay(std::int16_t value) {
  if (value == -1) return value;
  if (value < 30) return 30;
  if (value > 300) return 300;
  return value;
}

// MUZZLEPOST and MUZZLEMAIL: the flag toggled on the character found, and
// its new state told to the caller. False when no character bears the name.
bool Toggle_Store_Muzzle(std::int16_t index, const std::string& name, std::int16_t PlayerRecord::*flag,
                         const std::string& label) {
  const std::int16_t slot = Find_Character_First_Hundred(name);
  if (slot == 0) {
    Reply(index, "Player not found : " + name);
    return false;
  }
  const std::int16_t now = Toggle(PlayerAt(slot).*flag);
  Reply(index, label + Flag_Word(now));
  return true;
}

}  // namespace

void modMisc_Muzzle_Player(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_Muzzle_Player"), [&] {
    const std::string name = Command_Argument(text, 7);
    const std::int16_t slot = Find_Online_Character(name);
    if (slot == 0) return;
    PlayerRecord& p = PlayerAt(slot);
    const std::string admin = Caller_Name(index);
    if (Toggle(p.Muzzled) != 0) {
      Tell(index, p,
           {"You Muzzled " + name, "You are Muzzled.", name + " has been muzzled.", admin + " MUZZLED " + name});
    } else {
      Tell(index, p,
           {"You UN-Muzzled " + name, "You are UN-Muzzled.", name + " has been un-muzzled.",
            admin + " UN-MUZZLED " + name});
    }
  });
}

void modMisc_Global_Muzzle_Player(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_Global_Muzzle_Player"), [&] {
    const std::string name = Command_Argument(text, 13);
    const std::int16_t slot = Find_Online_Character(name);
    if (slot == 0) return;
    PlayerRecord& p = PlayerAt(slot);
    const PlayerRecord& me = PlayerAt(Command_Slot(index));
    // Only the administrator who laid the muzzle, or a super administrator,
    // lifts it.
    if (p.GlobalMuzzle != 0 && p.GlobalMuzzleTime != 0 && p.GlobalMuzzleTime != me.UUID && me.SuperAdmin == 0) {
      Reply(index, "Only @@ or " + PlayerDirectory.at(p.GlobalMuzzleTime).Name.Trimmed() + " can unmuzzle this person");
      return;
    }
    const std::int16_t now = Toggle(p.GlobalMuzzle);
    p.GlobalMuzzleTime = me.UUID;
    // The account keeps its own copy, written through the account store's
    // writer so the stored password hash stays as it is.
    ClientAt(p.ConnectionIndex).GlobalMuzzle = now;
    Write_Back_Account(p.ConnectionIndex);
    const std::string admin = Caller_Name(index);
    if (now != 0) {
      Tell(index, p,
           {"You Globally Muzzled " + name, "You are Globally Muzzled.", name + " has been muzzled on globals.",
            admin + " GLOBALLY MUZZLED " + name});
    } else {
      Tell(index, p,
           {"You UN Globally Muzzled " + name, "You are UN Globally Muzzled.",
            name + " has been un-muzzled on globals.", admin + " UN GLOABLLY MUZZLED " + name});
    }
  });
}

void modMisc_Muzzle_Silent(std::int16_t index, const std::string& text) {
  Guard("modMisc_Muzzle_Silent", [&] {
    const std::optional<std::string> typed = Argument_Or_Usage(index, text, 14, "Usage: /MUZZLESILENT <name>");
    if (!typed) return;
    const std::string& name = *typed;
    // Online the slot is changed, offline the stored record.
    std::int32_t uuid = 0;
    PlayerRecord record;
    if (!Read_Named_Character(index, name, uuid, record)) return;
    const std::int16_t now = Toggle(record.SilentMuzzled);
    modPlayer_Put_Record(uuid, record);
    Reply(index, "Muzzle Silent " + name + " => " + Flag_Word(now));
    Add_Log("@@@ MUZZLESILENT NOTE: " + Caller_Name(index) + " on " + record.Name.Trimmed() + " = " + Flag_Word(now));
  });
}

void modMisc_Muzzle_Post(std::int16_t index, const std::string& text) {
  Guard("modMisc_Muzzle_Post", [&] {
    const std::optional<std::string> typed = Argument_Or_Usage(index, text, 12, "Usage: /MUZZLEPOST <name>");
    if (!typed) return;
    const std::string& name = *typed;
    if (!Toggle_Store_Muzzle(index, name, &PlayerRecord::PostMuzzled, "Muzzle Post = ")) return;
    // Setting or lifting, the character's posts go: what he posted while
    // muzzled is gone, and so is what earned him the muzzle.
    modPost_Delete(index, "\\POSTDEL " + name);
  });
}

void modMisc_Muzzle_Mail(std::int16_t index, const std::string& text) {
  Guard("modMisc_Muzzle_Mail", [&] {
    const std::optional<std::string> typed = Argument_Or_Usage(index, text, 12, "Usage: /MUZZLEMAIL <name>");
    if (typed) Toggle_Store_Muzzle(index, *typed, &PlayerRecord::MailMuzzled, "Muzzle Mail = ");
  });
}

void modMisc_Set_Global_Delay(std::int16_t index, const std::string& text) {
  Guard("modMisc_Set_Global_Delay", [&] {
    if (text.size() == 12) {
      Reply(index, "Global Chat Delay = " + std::to_string(Settings.GLOBALCHATDELAY));
      return;
    }
    const std::optional<std::int32_t> typed = WholeNumberWithin(Text_After(text, 13), -32768, 32767);
    if (!typed) {
      Reply(index, "Usage: /GLOBALDELAY [seconds] (-1 turns global chat off)");
      return;
    }
    std::int16_t value = static_cast<std::int16_t>(*typed);
    const PlayerRecord& me = PlayerAt(Command_Slot(index));
    if (me.Mod != 0 && me.SuperAdmin == 0) value = Moderators_Delay(value);
    Settings.GLOBALCHATDELAY = value;
    if (value < 0) {
      modMisc_Send_Global_Message("Global chat has been turned off", kTextOrange);
    } else {
      modMisc_Send_Global_Message("Global chat timeout set to " + std::to_string(value) + " seconds", kTextOrange);
    }
  });
}
