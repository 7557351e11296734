/*
 * Delivers a character's speech, whispers, yells and emotes to the in-world connections whose
 * characters stand on the same level within a range: 21 for speech and emotes, 7 for whispers, 42
 * for yells. Each entry strips control marks and drops empty text and passed-out speakers. It then
 * runs the muzzle and spam guards, builds the line and hands it to For_Each_Listener. Afterwards
 * it sends the Ultra copy for a silently muzzled speaker, logs the line and stamps LastActionTime.
 * Speech in Ancient goes plain to listeners who know the skill and garbled to the rest.
 */
#include "commands/chat/local_chat.h"

#include <cmath>

#include "base/error_guard.h"
#include "base/errors.h"
#include "commands/chat/chat_guards.h"
#include "commands/chat/staff_chats.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/misc/misc_geometry.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_defs.h"
#include "protocol/text_colors.h"
#include "scripts/chat_listeners.h"
#include "world/world_log.h"

namespace {

// A listener exactly at the range still hears, since only a distance above the range is skipped.
constexpr std::int16_t kSayRange = 21, kWhisperRange = 7, kYellRange = 42;

bool Knows_Ancient(const PlayerRecord& p) {
  // A SkillReadAncient below 1 means nobody knows Ancient, and the index is never used.
  return SkillReadAncient >= 1 && p.Skill.at(SkillReadAncient).Trained != 0;
}

// Calls deliver(connection, listener slot) for each in-world connection whose
// character hears the speaker: in range, on its level, not ignoring it (unless
// the speaker may not be ignored), and only the speaker itself while it is
// silently muzzled.
template <class Deliver>
void For_Each_Listener(std::int16_t index, std::int16_t slot, std::int16_t range, bool adminPasses,
                       Deliver&& deliver) {
  const PlayerRecord& speaker = PlayerAt(slot);
  const bool connected = index != NoConnection;
  for (std::int16_t c = 1; c <= kMaxConnections; ++c) {
    const ClientRecord& client = ClientAt(c);
    if (client.ClientState != ClientInWorld || client.PlayerIndex < 1) continue;
    const PlayerRecord& listener = PlayerAt(client.PlayerIndex);
    // The ignore list is bypassed only when adminPasses is set and the speaker has Admin;
    // SuperAdmin alone does not count here. A speaker without a connection is never ignored.
    if (connected && !(adminPasses && speaker.Admin != 0) && Ignores(client.PlayerIndex, slot)) continue;
    // A silently muzzled speaker reaches only his own connection, so he sees his line as if it had
    // gone out.
    if (connected && speaker.SilentMuzzled != 0 && c != index) continue;
    if (listener.Zpos != speaker.Zpos) continue;
    // The speaker's own character is at distance 0, so he always hears himself unless he ignores
    // himself.
    if (modMisc_Dist(speaker.Xpos, speaker.Ypos, listener.Xpos, listener.Ypos) > range) continue;
    deliver(c, client.PlayerIndex);
  }
}

std::int16_t Speaker_Slot(std::int16_t index) {
  const std::int16_t slot = ClientAt(index).PlayerIndex;
  // A connection without a character raises SubscriptOutOfRange, which the caller's Guard catches
  // and logs.
  if (slot < 1) RaiseError(ErrorKind::SubscriptOutOfRange);
  return slot;
}

// Whisper and yell: the same road with another range and infix.
void Send_Near(std::int16_t index, const std::string& typed, std::int16_t range, const char* infix,
               const char* kind, bool yell) {
  const std::string text = Strip_Control_Marks(typed);
  if (text.empty()) return;
  const std::int16_t slot = Speaker_Slot(index);
  if (PlayerAt(slot).PassedOut > 0) return;
  if (modMisc_Muzzled(slot, text, 0)) return;
  if (modMisc_Spam_Chat(index, text, 0)) return;
  PlayerRecord& p = PlayerAt(slot);
  p.LastActionTime = GetTime();
  // The muzzle and spam guards and the LastActionTime stamp have already run when a yell is
  // refused for stamina. A yell costs one point and restarts regeneration, and the new stats are
  // sent before the line.
  if (yell) {
    if (p.Stamina <= 0) {
      Send_V_Text(index, "You need STAMINA to yell", kTextOrange, 0);
      return;
    }
    --p.Stamina;
    p.StaminaRegen = 0;
    modPlayer_Send_Stats(index);
  }
  const std::string line = DisplayName(PlayerAt(slot)) + infix + text;
  For_Each_Listener(index, slot, range, true, [&](std::int16_t c, std::int16_t) { Send_Text(c, line, 0); });
  // The Ultra copy carries the stripped text, not the built line.
  if (PlayerAt(slot).SilentMuzzled != 0) modMisc_Send_Silent_Chat(index, kind, text, kTextLightRed);
  modWorld_Log(line);
}

}  // namespace

std::string Garble_Ancient(const std::string& text) {
  std::string out = text;
  for (char& ch : out) {
    // Only ASCII letters and digits change; spaces and punctuation stay, so the garble keeps the
    // shape of the words.
    const bool letterOrDigit = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    // Rounding half to even makes A and Z half as likely as the other letters.
    if (letterOrDigit) ch = static_cast<char>('A' + static_cast<int>(std::nearbyint(25.0 * platform::Rnd())));
  }
  return out;
}

void modMisc_Send_Player_Chat(std::int16_t index, std::int16_t slot, const std::string& typed, std::int32_t color,
                              std::int16_t ancient) {
  try {
    const bool connected = index != NoConnection;
    // A line without a connection skips stripping, muzzle, spam and logging, and goes out exactly
    // as given.
    const std::string text = connected ? Strip_Control_Marks(typed) : typed;
    if (text.empty() || PlayerAt(slot).PassedOut > 0) return;
    std::string line = text;
    std::string garbled;
    // The ancient flag counts only for a connected speaker.
    const bool speaksAncient = connected && ancient != 0;
    if (connected) {
      const PlayerRecord& p = PlayerAt(slot);
      if (speaksAncient) {
        if (!Knows_Ancient(p)) {
          Send_V_Text(index, "You do not know how to speak Ancient", kTextOrange, 0);
          return;
        }
        // Garbled once per line, so every listener without the skill sees the same garble.
        garbled = Garble_Ancient(text);
      } else {
        line = DisplayName(p) + " says: " + text;
      }
      // Plain speech is muzzle-tested as the full "says:" line, Ancient as the bare text.
      if (modMisc_Muzzled(slot, line, 0)) return;
      if (modMisc_Spam_Chat(index, text, 0)) return;
      // The log keeps the real Ancient text, not the garble.
      modWorld_Log(speaksAncient ? DisplayName(PlayerAt(slot)) + " speaks Ancient: " + text : line);
    }
    const std::string ancientHead = DisplayName(PlayerAt(slot)) + " speaks Ancient: ";
    For_Each_Listener(index, slot, kSayRange, true, [&](std::int16_t c, std::int16_t listener) {
      if (!speaksAncient) {
        Send_Text(c, line, color);
      } else {
        // The choice is made per listener, by the listener's own skill.
        Send_Text(c, ancientHead + (Knows_Ancient(PlayerAt(listener)) ? text : garbled), color);
      }
    });
    // A speaker without a connection stops here: no silent copy, no stamp and no plot record.
    if (!connected) return;
    if (PlayerAt(slot).SilentMuzzled != 0) modMisc_Send_Silent_Chat(index, "chat", line, kTextLightRed);
    PlayerAt(slot).LastActionTime = GetTime();
    modPlotEvent_RecordChat(slot, text);
  } catch (...) {
    LogErrorLine("Error_modMisc_Send_Player_Chat : " + CurrentErrorDescription() + " : cindex= " +
                 std::to_string(index) + " : pindex=" + std::to_string(slot));
  }
}

void modMisc_Send_Player_Whisper(std::int16_t index, const std::string& text) {
  Guard("modMisc_Send_Player_Whisper", [&] { Send_Near(index, text, kWhisperRange, " whispers: ", "whisper", false); });
}

void modMisc_Send_Player_Yell(std::int16_t index, const std::string& text) {
  Guard("modMisc_Send_Player_Yell", [&] { Send_Near(index, text, kYellRange, " yells: ", "yell", true); });
}

void modMisc_Send_Emote(std::int16_t index, const std::string& typed) {
  Guard("modMisc_Send_Emote", [&] {
    const std::string text = Strip_Control_Marks(typed);
    if (text.empty()) return;
    const std::int16_t slot = Speaker_Slot(index);
    if (PlayerAt(slot).PassedOut > 0) return;
    if (modMisc_Spam_Chat(index, text, 0)) return;
    if (PlayerAt(slot).Muzzled != 0) return;
    const std::string line = DisplayName(PlayerAt(slot)) + " " + text;
    For_Each_Listener(index, slot, kSayRange, false, [&](std::int16_t c, std::int16_t) { Send_V_Text(c, line, 0, 0); });
    if (PlayerAt(slot).SilentMuzzled != 0) modMisc_Send_Silent_Chat(index, "emote", text, kTextLightRed);
    Add_Log(line);
    PlayerAt(slot).LastActionTime = GetTime();
  });
}
