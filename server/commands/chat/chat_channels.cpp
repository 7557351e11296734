/*
 * Keeps an in-memory table of up to 255 chat channels, each with a name, a password, an owner and
 * 100 member slots. Each member slot pairs a player slot with that character's UUID, so a member
 * is live only while the player slot still holds the same UUID. Create and join split
 * "name[,password]", refuse bad or overlong names and enforce the five-membership cap, then
 * announce the member and resend the member list. Quit, destroy and Clean remove members, and a
 * channel is freed once no member UUID remains. Every entry point runs inside Guard, which the
 * quit test shows logging a failure under the function's name.
 */
#include "commands/chat/chat_channels.h"

#include <vector>

#include "base/control_bytes.h"
#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/misc/misc_parse.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

// Indexed 1 to 255; a channel's index is its number, sent as the channel byte of every text about
// it.
BoundedArray<ChatChannel, 1, kChatChannels> ChatChannels;
const ChatChannel ChatChannelEmpty{};

namespace {

// Counted across every in-use channel's member UUIDs, owned channels included, so creating and
// joining share one limit.
constexpr int kMaxMemberships = 5;
// Control texts the client reads as window commands on the text's channel; kOpen and kListed end
// in a blank so a name can follow.
const std::string kOpen = "\\\\@@//CHANNELOPEN ";
const std::string kClose = "\\\\@@//CHANNELCLOSE";
const std::string kClear = "\\\\@@//CHANNELCLEAR";
const std::string kListed = "\\\\@@//CHANNELLIST ";

void Answer(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// Both the slot range and the UUID must match. A member slot pointing at player slot 3 with UUID
// 103 stops being live once slot 3 holds UUID 999.
bool Is_Live(const ChatChannel& ch, int i) {
  const std::int32_t uuid = ch.MemberUUID[i];
  const std::int16_t slot = ch.MemberIndex[i];
  return uuid > 0 && slot >= 1 && slot <= Player.Upper() && PlayerAt(slot).UUID == uuid;
}

// The connections of the live members, in member-slot order.
std::vector<std::int16_t> Live_Connections(const ChatChannel& ch) {
  std::vector<std::int16_t> out;
  for (int i = 1; i <= kChannelMembers; ++i) {
    if (Is_Live(ch, i)) out.push_back(PlayerAt(ch.MemberIndex[i]).ConnectionIndex);
  }
  return out;
}

// Judges emptiness by member UUIDs alone, not by MemberCount, which refreshes leave unchanged.
bool Any_Member(const ChatChannel& ch) {
  for (const std::int32_t uuid : ch.MemberUUID) {
    if (uuid != 0) return true;
  }
  return false;
}

// Copying the empty record clears InUse, so the name can be taken again at once, as the quit test
// does with "traders".
void Free_If_Empty(std::int16_t n) {
  ChatChannel& ch = ChatChannels.at(n);
  if (Any_Member(ch)) return;
  Add_Log("ChannelClose : " + std::to_string(n) + " : " + ch.Name);
  ch = ChatChannelEmpty;
}

// Name and password of "name[,password]". The text is split at the comma
// before anything else looks at it, with "\" and "/" kept as typed: were they
// read as escapes, "Trade/Sell,Xk9" would make "TradeSell,Xk9" one public name
// with the password in it.
void Name_And_Password(const std::string& argument, std::string& name, std::string& password) {
  // Fields 1 and 2 at commas; anything after a second comma is dropped, so "Trade,Xk9/,more" gives
  // name "Trade" and password "Xk9/". Blanks around either part are trimmed, so "Traders, Gold "
  // stores "Gold".
  name = TrimBlanks(modMisc_Parse(argument, 1, ',', -1));
  password = TrimBlanks(modMisc_Parse(argument, 2, ',', -1));
}

// The name is shown to every member's client, in the channel list and in the
// log. "\" and "/" make up the client's in-band marks, and a control byte (a
// CR LF) would forge a line in it, so a name holding one is refused rather than
// changed behind the player's back. The refusal, or nullptr for a good name.
const char* Name_Refusal(const std::string& name) {
  if (name.find_first_of("\\/") != std::string::npos) return "Sorry, a channel name may not hold \\ or /.";
  if (Holds_Control_Byte(name)) return "Sorry, a channel name may not hold control characters.";
  return nullptr;
}

// Each member's window opens by a client command that carries the name, and a
// command never travels cut: a name that would make it longer than one text
// carries is refused (237 bytes is the longest that fits).
constexpr const char* kLongName = "Sorry, that channel name is too long.";
// kOpen is 18 bytes, so a 237-byte name makes 255 and passes while 238 is refused.
bool Name_Fits(const std::string& name) { return kOpen.size() + name.size() <= kMaxTextSize; }

// Gives lines such as "ChannelCreate : 1 : Traders : Alice"; the password never enters them.
std::string Log_Line(const char* what, std::int16_t n, std::int16_t slot) {
  return std::string(what) + " : " + std::to_string(n) + " : " + ChatChannels.at(n).Name + " : " +
         DisplayName(PlayerAt(slot));
}

bool Is_Staff(const PlayerRecord& p) { return p.Admin != 0 || p.SuperAdmin != 0; }

}  // namespace

void modMisc_Channel_Init() {
  for (ChatChannel& ch : ChatChannels) ch = ChatChannelEmpty;
}

void modMisc_Channel_Create(std::int16_t index, const std::string& text) {
  Guard("modMisc_Channel_Create", [&] {
    std::string name, password;
    // 15 is the length of "/CHANNELCREATE ", so the rest is the name and password.
    Name_And_Password(Text_Rest(text, 15), name, password);
    // An empty name answers nothing at all.
    if (name.empty()) return;
    if (const char* refusal = Name_Refusal(name)) return Answer(index, refusal);
    if (!Name_Fits(name)) return Answer(index, kLongName);
    const std::int16_t slot = Command_Slot(index);
    const std::int32_t uuid = PlayerAt(slot).UUID;
    const std::string upper = UCaseAscii(name);
    // One pass finds the lowest free channel, refuses a taken name in any case, and counts the
    // caller's memberships. The name clash returns from inside the loop, so it is reported before
    // the cap even for a caller already at five.
    int memberships = 0;
    std::int16_t free = 0;
    for (std::int16_t n = 1; n <= kChatChannels; ++n) {
      const ChatChannel& ch = ChatChannels[n];
      if (ch.InUse == 0) {
        if (free == 0) free = n;
        continue;
      }
      if (UCaseAscii(ch.Name) == upper) return Answer(index, "Sorry, that name is in use.");
      for (const std::int32_t m : ch.MemberUUID) memberships += m == uuid ? 1 : 0;
    }
    if (memberships >= kMaxMemberships) return Answer(index, "You have the MAX 5 channels open.");
    if (free == 0) return Answer(index, "Sorry, there are no more free channels.");
    ChatChannel& ch = ChatChannels[free];
    // Reset first so no member slot or password left in this record from an earlier channel
    // survives.
    ch = ChatChannelEmpty;
    ch.InUse = -1;
    ch.OwnerUUID = uuid;
    ch.Password = password;
    ch.Name = name;
    // The creator takes member slot 1 and so becomes the first name in every list.
    ch.MemberIndex[1] = slot;
    ch.MemberUUID[1] = uuid;
    ch.MemberCount = 1;
    // The channel number fits the byte because there are at most 255 channels; the window opens
    // before the list refresh reaches it.
    Send_V_Text(index, kOpen + name, kTextGrey, static_cast<std::uint8_t>(free));
    Add_Log(Log_Line("ChannelCreate", free, slot));
    modMisc_Channel_Send_Player_List(free);
  });
}

void modMisc_Channel_Destroy(std::int16_t index, const std::string& text) {
  Guard("modMisc_Channel_Destroy", [&] {
    // Compared upper-cased, so a miss echoes the name upper-cased, as in "Channel not found:
    // MARKET".
    const std::string name = UCaseAscii(TrimBlanks(Text_Rest(text, 16)));
    std::int16_t n = 1;
    while (n <= kChatChannels && (ChatChannels[n].InUse == 0 || UCaseAscii(ChatChannels[n].Name) != name)) ++n;
    if (n > kChatChannels) return Answer(index, "Channel not found: " + name);
    const std::int16_t slot = Command_Slot(index);
    const PlayerRecord& p = PlayerAt(slot);
    ChatChannel& ch = ChatChannels[n];
    // Ownership is by UUID, so the creator keeps it while his character is the same; staff may
    // destroy any channel.
    if (p.UUID != ch.OwnerUUID && !Is_Staff(p)) return Answer(index, "Sorry, only the owner can destroy a channel.");
    Add_Log(Log_Line("ChannelDestroy", n, slot));
    // Only live members are told to close, and this must come before the reset, because
    // Live_Connections reads the member slots the reset wipes.
    for (const std::int16_t c : Live_Connections(ch)) Send_V_Text(c, kClose, kTextGrey, static_cast<std::uint8_t>(n));
    ch = ChatChannelEmpty;
  });
}

void modMisc_Channel_Join(std::int16_t index, const std::string& text) {
  Guard("modMisc_Channel_Join", [&] {
    std::string name, password;
    Name_And_Password(Text_Rest(text, 13), name, password);
    if (name.empty()) return;
    // No channel can bear such a name; the joiner hears why, not his own
    // text with its marks or control bytes echoed back.
    if (const char* refusal = Name_Refusal(name)) return Answer(index, refusal);
    if (!Name_Fits(name)) return Answer(index, kLongName);
    const std::int16_t slot = Command_Slot(index);
    const std::int32_t uuid = PlayerAt(slot).UUID;
    const std::string upper = UCaseAscii(name);
    std::int16_t found = 0;
    int memberships = 0;
    // found is set before the inner loop of that same channel, so a caller already in the named
    // channel gets "already belong", which is checked before both the cap and the existence test.
    for (std::int16_t n = 1; n <= kChatChannels; ++n) {
      const ChatChannel& ch = ChatChannels[n];
      if (ch.InUse == 0) continue;
      if (UCaseAscii(ch.Name) == upper) found = n;
      for (const std::int32_t m : ch.MemberUUID) {
        if (m != uuid) continue;
        ++memberships;
        if (n == found) return Answer(index, "You already belong to that channel");
      }
    }
    if (memberships >= kMaxMemberships) return Answer(index, "You have the MAX 5 channels open.");
    if (found == 0) return Answer(index, "Sorry, that channel does not exist: " + name);
    ChatChannel& ch = ChatChannels[found];
    // Exact comparison: "secret" fails against "Secret", and any password fails on an open
    // channel, whose stored password is empty.
    if (ch.Password != password) return Answer(index, "Sorry, wrong password");
    int free = 1;
    while (free <= kChannelMembers && ch.MemberIndex[free] != 0) ++free;
    if (free > kChannelMembers) return Answer(index, "Sorry, that channel is full.");
    ch.MemberIndex[free] = slot;
    ch.MemberUUID[free] = uuid;
    ch.MemberCount = Add16(ch.MemberCount, 1);
    // The joiner is already a member, so he hears his own announcement before his window opens;
    // then the refresh reaches everyone.
    modMisc_Channel_Send_Chat(0, found, DisplayName(PlayerAt(slot)) + " has joined the channel.", kTextWhite);
    Send_V_Text(index, kOpen + name, kTextGrey, static_cast<std::uint8_t>(found));
    modMisc_Channel_Send_Player_List(found);
    Add_Log(Log_Line("ChannelJoin", found, slot));
  });
}

void modMisc_Channel_Quit(std::int16_t index, const std::string& text) {
  Guard("modMisc_Channel_Quit", [&] {
    // 13 is the length of "/CHANNELQUIT ". The test shows that "256", "x" or nothing leave the
    // channel unchanged and log an error under this function; 0 returns quietly.
    const std::int16_t n = CByte(ParseNumber(Text_Rest(text, 13)));
    if (n == 0) return;
    const std::int16_t slot = Command_Slot(index);
    const std::int32_t uuid = PlayerAt(slot).UUID;
    ChatChannel& ch = ChatChannels.at(n);
    int i = 1;
    while (i <= kChannelMembers && ch.MemberUUID[i] != uuid) ++i;
    // A caller who is not a member of that channel gets no answer.
    if (i > kChannelMembers) return;
    ch.MemberUUID[i] = 0;
    ch.MemberIndex[i] = 0;
    // The quitter is out before the refresh, so he gets no control text; the rest get the new list
    // before the quit line.
    modMisc_Channel_Send_Player_List(n);
    ch.MemberCount = Sub16(ch.MemberCount, 1);
    modMisc_Channel_Send_Chat(0, n, DisplayName(PlayerAt(slot)) + " has quit the channel.", kTextWhite);
    Add_Log(Log_Line("ChannelQuit", n, slot));
    // The last member's quit frees the channel.
    Free_If_Empty(n);
  });
}

void modMisc_Channel_List(std::int16_t index) {
  Guard("modMisc_Channel_List", [&] {
    const bool staff = Is_Staff(PlayerAt(Command_Slot(index)));
    Send_V_Text(index, "Open Chat Channels:", kTextBlack, 0);
    for (int n = 1; n <= kChatChannels; ++n) {
      const ChatChannel& ch = ChatChannels[n];
      if (ch.InUse == 0) continue;
      // Gives lines such as "    1 : Traders : Members= 1".
      std::string line = "    " + std::to_string(n) + " : " + ch.Name + " : Members= " + std::to_string(ch.MemberCount);
      // Staff see whether a channel is protected, never the password itself.
      if (staff) line += " : Pass=" + std::string(ch.Password.empty() ? "" : "(set)");
      Send_V_Text(index, line, kTextBlack, 0);
    }
  });
}

void modMisc_Channel_Send_Chat(std::int16_t index, std::int16_t channel, const std::string& text, std::int32_t color) {
  Guard("modMisc_Channel_Send_Chat", [&] {
    // Channel 0 means no channel, and a number outside 1..255 fails in at().
    if (channel == 0) return;
    const ChatChannel& ch = ChatChannels.at(channel);
    if (ch.InUse == 0) return;
    std::string line = text;
    if (index >= 1) {
      const std::int16_t slot = Command_Slot(index);
      const PlayerRecord& p = PlayerAt(slot);
      // Only the Admin flag changes the colour; a super administrator without it keeps the given
      // colour.
      if (p.Admin != 0) color = kTextLightBlue;
      bool member = false;
      for (const std::int32_t m : ch.MemberUUID) member = member || m == p.UUID;
      if (!member) return;
      // The player's text is cleaned and trimmed: "  selling ore \\@@//CHANNELCLOSE " goes out as
      // "Bob says: selling ore CHANNELCLOSE".
      line = DisplayName(p) + " says: " + TrimBlanks(Strip_Control_Marks(text));
    }
    Add_Log("Channel " + std::to_string(channel) + " : " + ch.Name + " : " + line);
    for (const std::int16_t c : Live_Connections(ch)) Send_V_Text(c, line, color, static_cast<std::uint8_t>(channel));
  });
}

void modMisc_Channel_Send_Player_List(std::int16_t channel) {
  Guard("modMisc_Channel_Send_Player_List", [&] {
    ChatChannel& ch = ChatChannels.at(channel);
    const auto n = static_cast<std::uint8_t>(channel);
    // The live set is taken once, before stale slots are freed below. Each of n live members gets
    // a clear and n names, n + n·n texts in all.
    const std::vector<std::int16_t> live = Live_Connections(ch);
    for (const std::int16_t c : live) Send_V_Text(c, kClear, kTextGrey, n);
    for (int i = 1; i <= kChannelMembers; ++i) {
      if (ch.MemberUUID[i] <= 0) continue;
      // A stale member slot is freed here without lowering MemberCount, which the refresh test
      // confirms stays at 3.
      if (!Is_Live(ch, i)) {
        ch.MemberUUID[i] = 0;
        ch.MemberIndex[i] = 0;
        continue;
      }
      // The name comes from the player directory by UUID, so admin marks shown online are not part
      // of the listed name.
      const std::string line = kListed + PlayerDirectory.at(ch.MemberUUID[i]).Name.Trimmed();
      for (const std::int16_t c : live) Send_V_Text(c, line, kTextGrey, n);
    }
  });
}

void modMisc_Channel_Clean(std::int16_t slot) {
  Guard("modMisc_Channel_Clean", [&] {
    const PlayerRecord& p = PlayerAt(slot);
    // A slot with no connection is left in every channel untouched.
    if (p.ConnectionIndex == NoConnection) return;
    const std::int32_t uuid = p.UUID;
    const std::string left = DisplayName(p) + " has left the channel.";
    for (std::int16_t n = 1; n <= kChatChannels; ++n) {
      ChatChannel& ch = ChatChannels[n];
      if (ch.InUse == 0) continue;
      for (int i = 1; i <= kChannelMembers; ++i) {
        if (ch.MemberUUID[i] != uuid) continue;
        ch.MemberUUID[i] = 0;
        ch.MemberIndex[i] = 0;
        ch.MemberCount = Sub16(ch.MemberCount, 1);
        // The remaining live members hear the leave line in white on that channel.
        modMisc_Channel_Send_Chat(0, n, left, kTextWhite);
      }
      // Called for every in-use channel; only one left with no member UUID is freed and logged as
      // ChannelClose.
      Free_If_Empty(n);
    }
  });
}
