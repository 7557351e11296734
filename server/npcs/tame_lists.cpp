/*
 * Carries out an owner's management of his tames: listing his live tames with their places,
 * toggling characters on his group's friend and enemy lists, renaming a tame, handing a tame to
 * another online player, and switching whether he accepts tames from others. Each entry point runs
 * inside Guard under its own procedure name. Every entry point except the acceptance toggle first
 * resolves the caller's slot and stops unless he has a tame group. Names are matched upper-cased
 * against the player directory or the online slots. Replies go through Refuse or Tell, which
 * differ only in color.
 */
#include "npcs/tame_lists.h"

#include <algorithm>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "monsters/monster_defs.h"
#include "npcs/bought_tames.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"
#include "world/view/view_window.h"

namespace {

// Refusals are shown in this color and results in the other; the acceptance toggle uses the
// refusal color for both of its answers.
constexpr std::int32_t kRefusal = kTextOrange;
constexpr std::int32_t kResult = kTextPaleGreen;
constexpr int kFirstMonsterSlot = 100;
// Append sends a report only once it has passed this length, so a sent text can be longer by the
// piece that pushed it over.
constexpr std::size_t kLongestText = 200;
constexpr std::size_t kTameNameWidth = 20;
// Worked example: "/TAMERENAME " is 1 + 10 + 1 = 12 characters, the length handed to Text_Rest to
// reach the new name and slot.
constexpr std::size_t kRenameArgAt = 12;    // the mark, TAMERENAME and one blank
// "/TAMETRANSFER" is 1 + 12 = 13 characters; the blank after it stays in the value and TrimBlanks
// removes it.
constexpr std::size_t kTransferArgAt = 13;  // the mark and TAMETRANSFER; its blank joins the name

void Refuse(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kRefusal, 0); }
void Tell(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kResult, 0); }

// The caller's slot when he has a tame group; otherwise he is told and 0.
std::int16_t Owner_Slot(std::int16_t index) {
  // A TameGroup of 0 means the caller has no entry in TameOwners; every caller of this function
  // stops when it returns 0.
  const std::int16_t P = Command_Slot(index);
  if (PlayerAt(P).TameGroup != 0) return P;
  Refuse(index, "You do not have any monsters tamed");
  return 0;
}

// Appends a piece to a report; a text grown beyond 200 characters is sent and
// the report goes on in a new one.
void Append(std::int16_t index, std::string& text, const std::string& piece) {
  // Worked example: "Tamed list: " (12) plus nine 21-character entries makes 201, which passes
  // 200, so all of it is sent and the tenth entry opens a new text; a text of exactly 200
  // characters is kept.
  text += piece;
  if (text.size() > kLongestText) {
    Tell(index, text);
    text.clear();
  }
}

// The name a directory entry stands under; a never-set entry has a blank one.
std::string Directory_Name(const DirectoryEntry& e) { return e.Name.NeverSet() ? std::string() : e.Name.Trimmed(); }

// The living character of that upper-cased name; an empty name names nobody,
// not one of the directory's unused entries.
std::int32_t Living_UUID(const std::string& upperName) {
  // A directory entry whose name was never set reads as empty, so without this check an empty name
  // would match it.
  if (upperName.empty()) return 0;
  // Entry 0 is skipped even when the directory starts there; the first undeleted entry with that
  // name wins, and its index is the UUID.
  for (int u = std::max(1, PlayerDirectory.Lower()); u <= PlayerDirectory.Upper(); ++u) {
    const DirectoryEntry& e = PlayerDirectory.at(u);
    if (e.Deleted == 0 && UCaseAscii(Directory_Name(e)) == upperName) return u;
  }
  return 0;
}

bool Deleted_UUID(std::int32_t uuid) {
  return uuid >= PlayerDirectory.Lower() && uuid <= PlayerDirectory.Upper() && PlayerDirectory.at(uuid).Deleted != 0;
}

std::string Name_Of_UUID(std::int32_t uuid) {
  if (uuid < PlayerDirectory.Lower() || uuid > PlayerDirectory.Upper()) return {};
  return Directory_Name(PlayerDirectory.at(uuid));
}

// The words that let Toggle_List serve both lists. showLength is the text length at which the
// keyword stands alone: 11 for "/tamefriend" and 10 for "/tameenemy". forgetDeleted is set only
// for the friend list.
struct ListWords {
  const char* procedure;
  std::size_t showLength;  // the mark and the keyword alone
  const char* heading;
  const char* which;       // "friend" or "enemy"
  bool forgetDeleted;
};

// Text exactly showLength long shows the list; anything longer, even one trailing blank, is taken
// as a name. Removal is tried before adding, so naming a listed character takes him off even when
// all 21 entries are full.
void Toggle_List(std::int16_t index, const std::string& text, BoundedArray<std::int32_t, 0, 20>& (*list)(TameOwner&),
                 const ListWords& w) {
  Guard(w.procedure, [&] {
    const std::int16_t P = Owner_Slot(index);
    if (P == 0) return;
    TameOwner& owner = TameOwners.at(PlayerAt(P).TameGroup);
    auto& entries = list(owner);
    if (text.size() == w.showLength) {
      std::string out = w.heading;
      int count = 0;
      for (int i = 0; i <= 20; ++i) {
        if (entries[i] == 0) continue;
        Append(index, out, Name_Of_UUID(entries[i]) + ", ");
        ++count;
      }
      Tell(index, out + " Total=" + std::to_string(count));
      return;
    }
    // Because the name is trimmed and upper-cased, "/tameenemy  Rowan " and "/tamefriend rowan"
    // name the same character; an empty name ends in "player not found: ".
    const std::string name = UCaseAscii(TrimBlanks(Text_Rest(text, w.showLength + 1)));
    const std::int32_t uuid = Living_UUID(name);
    if (uuid == 0) return Refuse(index, "player not found: " + name);
    // On the friend list, entries for characters deleted since they were listed are cleared before
    // any toggle, whoever is named, which frees room; the enemy list keeps such entries.
    if (w.forgetDeleted) {
      for (int i = 0; i <= 20; ++i) {
        if (entries[i] != 0 && Deleted_UUID(entries[i])) entries[i] = 0;
      }
    }
    // Only the first matching entry is cleared, and it is set to 0 in place, so the later entries
    // do not move.
    for (int i = 0; i <= 20; ++i) {
      if (entries[i] != uuid) continue;
      entries[i] = 0;
      return Tell(index, std::string("Player removed from ") + w.which + " list");
    }
    for (int i = 0; i <= 20; ++i) {
      if (entries[i] != 0) continue;
      entries[i] = uuid;
      return Tell(index, std::string("Player added to ") + w.which + " list");
    }
    Refuse(index, std::string("Sorry, you have no more room in your ") + w.which + " list");
  });
}

BoundedArray<std::int32_t, 0, 20>& Friends(TameOwner& o) { return o.FriendUUID; }
BoundedArray<std::int32_t, 0, 20>& Enemies(TameOwner& o) { return o.EnemyUUID; }

bool Has_Control_Character(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

// The online character of that upper-cased name, found by his connection in
// whatever slot he stands; 0 when none.
std::int16_t Online_Character(const std::string& upperName) {
  // Only slots in use that have a connection count, and the first slot whose trimmed name matches
  // wins.
  for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    if (p.InUse == 0 || p.ConnectionIndex == NoConnection) continue;
    if (UCaseAscii(p.Name.Trimmed()) == upperName) return static_cast<std::int16_t>(s);
  }
  return 0;
}

}  // namespace

void modTame_List(std::int16_t index) {
  Guard("modTame_List", [&] {
    const std::int16_t P = Owner_Slot(index);
    if (P == 0) return;
    const std::int32_t group = PlayerAt(P).TameGroup;
    std::string out = "Tamed list: ";
    int count = 0;
    // Only tames whose TameOwnerIndex equals the caller's group are listed; each entry shows name,
    // level and x, y, z.
    for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
      const PlayerRecord& t = Player.at(s);
      if (t.InUse == 0 || t.TameOwnerIndex != group) continue;
      Append(index, out,
             t.Name.Trimmed() + "-" + std::to_string(t.Level) + " (" + std::to_string(t.Xpos) + ", " +
                 std::to_string(t.Ypos) + ", " + std::to_string(t.Zpos) + ") : ");
      ++count;
    }
    Tell(index, out + " Total=" + std::to_string(count));
  });
}

void modTame_Friend(std::int16_t index, const std::string& text) {
  Toggle_List(index, text, Friends, {"modTame_Friend", 11, "Friend list: ", "friend", true});
}

void modTame_Enemy(std::int16_t index, const std::string& text) {
  Toggle_List(index, text, Enemies, {"modTame_Enemy", 10, "Enemy list: ", "enemy", false});
}

void modTame_Rename(std::int16_t index, const std::string& text) {
  Guard("modTame_Rename", [&] {
    const std::int16_t P = Owner_Slot(index);
    if (P == 0) return;
    // The swear filter's mask holds "@"; control characters would let a name
    // forge lines on the clients that show it.
    if (text.find('@') != std::string::npos || Has_Control_Character(text)) {
      return Refuse(index, "Illegal characters used.");
    }
    // Text no longer than the keyword and its blank ends the command without any reply.
    if (text.size() < kRenameArgAt + 1) return;
    const ValueAndSlot arg = Tame_Value_And_Slot(Text_Rest(text, kRenameArgAt));
    const std::int16_t T = Tame_Argument_Slot(arg);
    std::string name = TrimBlanks(arg.value);
    // The name is cut before the duplicate check, so a long name is compared in its 20-character
    // form.
    if (name.size() > kTameNameWidth) name.resize(kTameNameWidth);
    if (!Tame_Owned_Or_Refuse(index, PlayerAt(P), T)) return;
    PlayerRecord& t = PlayerAt(T);
    const std::string upper = UCaseAscii(name);
    // An empty name starts out as a duplicate, so a blank rename gets the duplicate refusal; the
    // loop stops at the first match.
    bool duplicate = name.empty();
    // Only undeleted directory names block a rename, compared without regard to case, so the name
    // of a deleted character is free to take.
    for (int u = PlayerDirectory.Lower(); u <= PlayerDirectory.Upper() && !duplicate; ++u) {
      const DirectoryEntry& e = PlayerDirectory.at(u);
      duplicate = e.Deleted == 0 && UCaseAscii(Directory_Name(e)) == upper;
    }
    if (duplicate) return Refuse(index, "Cannot rename, duplicate name found");
    t.Name.Assign(name);
    // The update at the tame's place lets the clients there see the new name.
    modWorld_Send_Update(t.Xpos, t.Ypos, t.Zpos, 0);
    Tell(index, "Tamed monster name changed to " + name);
  });
}

void modTame_Transfer(std::int16_t index, const std::string& text) {
  Guard("modTame_Transfer", [&] {
    const std::int16_t P = Owner_Slot(index);
    if (P == 0) return;
    if (text.size() < kTransferArgAt + 1) return;
    const ValueAndSlot arg = Tame_Value_And_Slot(Text_Rest(text, kTransferArgAt));
    const std::int16_t T = Tame_Argument_Slot(arg);
    const std::string name = UCaseAscii(TrimBlanks(arg.value));
    const PlayerRecord& p = PlayerAt(P);
    if (!Tame_Owned_Or_Refuse(index, p, T)) return;
    PlayerRecord& t = PlayerAt(T);
    // Mules and traders are refused before the target is looked up, so these refusals come
    // whichever player is named.
    if (t.MonsterNo == MuleDefNo) return Refuse(index, "Mules can not be transfered");
    if (t.MonsterNo == TraderDefNo) return Refuse(index, "Traders can not be transfered");
    const std::int16_t R = Online_Character(name);
    if (R == 0) return Refuse(index, "Player not found or not online: " + name);
    if (R == P) return Refuse(index, "You cannot transfer a tame to yourself.");
    const PlayerRecord& r = PlayerAt(R);
    // This refusal tells both sides: the target learns who tried and which command opens
    // transfers.
    if (r.AllowTransfer == 0) {
      Refuse(index, "This player is not accepting any tames.");
      Refuse(r.ConnectionIndex, p.Name.Trimmed() +
                                    " tried to transfer a tame to you but currently you are not accepting tames. "
                                    "Type /tameallowtransfer to toggle transfers of tames.");
      return;
    }
    if (Settings.PLAYERACTIVATION != 0 && r.Active == 0) {
      return Refuse(index, "This player must be active to accept any tames.");
    }
    // Both limits are checked against the target's UUID; once he holds TRADERBUYMAX bought
    // traders, the trader limit blocks any tame, not only traders.
    if (modTame_Count(r.UUID) >= Settings.MAXTAMECOUNT) return Refuse(index, "The target owner has the MAX tames allowed.");
    if (Tame_Bought_Count(r.UUID, TraderDefNo) >= Settings.TRADERBUYMAX) {
      return Refuse(index, "The target owner has the MAX traders allowed.");
    }
    // modTame_Add puts the tame in the target's keeping; OwnerUUID follows only when it was
    // already set, so a tame with none keeps none.
    modTame_Add(R, T);
    if (t.OwnerUUID != 0) t.OwnerUUID = r.UUID;
    Tell(index, "Tamed monster transfered to " + name);
    Tell(r.ConnectionIndex, p.Name.Trimmed() + " transfered a tame to you.");
  });
}

void modTame_AllowTransfer(std::int16_t index) {
  Guard("modTame_AllowTransfer", [&] {
    PlayerRecord& p = PlayerAt(Command_Slot(index));
    // Bitwise NOT turns 0 into -1 and -1 back into 0, so three calls starting from 0 end with
    // transfers open.
    p.AllowTransfer = static_cast<std::int16_t>(~p.AllowTransfer);
    Refuse(index, p.AllowTransfer != 0 ? "You can now have tames transfered to you."
                                       : "You no longer can have tames transfered to you.");
  });
}
