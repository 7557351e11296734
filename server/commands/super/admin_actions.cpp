/*
 * Carries out the /ADMIN command: splits the text into an action and a character name, finds the
 * online character with that name, and applies the action to that record. CHAIN is open to any
 * caller that reaches this code, while every other action stops silently unless the caller's
 * UltraAdmin flag is set. Each action that succeeds tells the caller and the target in orange and
 * usually logs an ADMIN line. The whole command runs inside GuardWith, so an overflow in Add32 or
 * Add16 ends it with only the fixed error line logged.
 */
#include "commands/super/admin_actions.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "protocol/text_colors.h"
#include "world/view/player_location_updates.h"

namespace {

// With "/ADMIN CHAIN old tom", index 7 is the C of CHAIN.
constexpr std::size_t kActionStart = 7;  // the mark, ADMIN and its blank
// The experience ADDXP adds; for example 500 becomes 10500.
constexpr std::int32_t kExperienceGift = 10000;
// The value PKWait is set to each time PK flips.
constexpr std::int16_t kPkWait = 100;
// The death an administrator deals has nobody to credit or blame: no PK
// rule treats it as one character killing another.
constexpr std::int16_t kNoKiller = 0;

// The online character of that name: a slot in use held by a connection.
// A blank name is nobody's.
std::int16_t Online_Character(const std::string& name) {
  if (name.empty()) return 0;
  // Slots are scanned in order from 1, so if two characters share a name the lowest slot wins.
  for (int slot = 1; slot <= Player.Upper(); ++slot) {
    const PlayerRecord& p = PlayerAt(slot);
    if (p.InUse == 0 || p.ConnectionIndex == NoConnection) continue;
    // The record's name is trimmed and upper-cased to match the argument, which the caller has
    // already upper-cased.
    if (UCaseAscii(p.Name.Trimmed()) == name) return static_cast<std::int16_t>(slot);
  }
  return 0;
}

void Usage(std::int16_t index) {
  Send_Text(index, "Admin commands: /admin <command> <playername>", kTextWhite);
  Send_Text(index, "    <command> => { CHAIN }", kTextWhite);
  Send_Text(index, "    <command> => { KILL }", kTextWhite);
}

void Act(std::int16_t index, const std::string& action, std::int16_t target) {
  // The caller's record is found through the connection's PlayerIndex.
  const PlayerRecord& me = PlayerAt(ClientAt(index).PlayerIndex);
  PlayerRecord& t = PlayerAt(target);
  const std::string caller = me.Name.Trimmed();
  const std::string name = t.Name.Trimmed();
  // The target's own connection is where its side of each answer goes.
  const std::int16_t to = t.ConnectionIndex;
  const auto both = [&](const std::string& mine, const std::string& theirs) {
    Send_Text(index, mine, kTextOrange);
    Send_Text(to, theirs, kTextOrange);
  };
  if (action == "CHAIN") {
    // The inversion flips 0 and -1, so CHAIN given twice leaves the flag where it started.
    t.Chained = static_cast<std::int16_t>(~t.Chained);
    if (t.Chained != 0) {
      both("CHAIN successful!", "You have been CHAINED!");
      Add_Log("ADMIN: " + caller + " CHAINED " + name);
    } else {
      both("UN-CHAIN successful!", "You have been UN-CHAINED!");
      Add_Log("ADMIN: " + caller + " UN-CHAINED " + name);
    }
    return;
  }
  // A caller without the ultra flag gets no reply or log for any other action, whether or not the
  // action is known.
  if (me.UltraAdmin == 0) return;
  if (action == "UNCHEAT") {
    t.Cheater = 0;
    both("UNCHEAT successful!", "You are no longer a cheat!");
    Add_Log("ADMIN: " + caller + " UNCHEATed " + name);
  } else if (action == "ADDXP") {
    // Add32 and Add16 end the command through the guard when the sum would overflow, so nothing is
    // changed, told or logged beyond the fixed error line.
    t.EarnedExp = Add32(t.EarnedExp, kExperienceGift);
    // The new stats go to the target as a stats message, not as a text.
    modPlayer_Send_Stats(target);
    const std::string xp = std::to_string(t.EarnedExp);
    both(name + " now has " + xp + " earned XP", "You now have " + xp + " earned XP");
    Add_Log("ADMIN: " + caller + " ADDXP " + name);
  } else if (action == "ADDSP") {
    t.SkillPoints = Add16(t.SkillPoints, 1);
    const std::string sp = std::to_string(t.SkillPoints);
    both(name + " now has " + sp + " skillpoints", "You now have " + sp + " skillpoints");
    Add_Log("ADMIN: " + caller + " ADDSP " + name);
  } else if (action == "KILL") {
    // Answered and logged also when the target is spared (god mode, an administrator).
    modPlayer_Reduce_Life(target, t.Life, -1, kNoKiller);
    both("You KILLed " + name + "!", "You are KILLED by " + caller + "!");
    Add_Log("ADMIN: " + caller + " KILLed " + name);
    // After the kill, the target's connection gets the target's updated player state.
    modWorld_Send_Player_Update(to, target);
  } else if (action == "PK") {
    // PK flips and always resets PKWait to 100. Unlike the other actions it writes no log line.
    t.PK = static_cast<std::int16_t>(~t.PK);
    t.PKWait = kPkWait;
    if (t.PK != 0) {
      both(name + " is a now a PK.", "You are now a PK.");
    } else {
      both(name + " is a now a non-PK.", "You are now a non-PK.");
    }
  }
}

}  // namespace

void modMisc_Admin_Cmd(std::int16_t index, const std::string& text) {
  GuardWith(FixedLine("Error_modMisc_Admin_Cmd"), [&] {
    // The action runs up to the first blank; the name is all after it, inner blanks kept.
    std::string action, name;
    bool blank = false;
    // Every character up to and including the first blank goes into the action, and everything
    // after it goes into the name. With "/ADMIN CHAIN   Old Tom  " the action is "CHAIN " and the
    // name is "  Old Tom  ", and both are trimmed below.
    for (std::size_t i = kActionStart; i < text.size(); ++i) {
      (blank ? name : action) += text[i];
      if (text[i] == ' ') blank = true;
    }
    action = UCaseAscii(TrimBlanks(action));
    name = UCaseAscii(TrimBlanks(name));
    const std::int16_t target = Online_Character(name);
    // Text too short to reach index 7, an empty action, or a name with no online character all get
    // the usage lines. An unknown action with a valid target reaches Act and does nothing there.
    if (action.empty() || target == 0) {
      Usage(index);
      return;
    }
    Act(index, action, target);
  });
}
