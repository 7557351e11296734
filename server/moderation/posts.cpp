/*
 * Keeps player posts in a message store, with one record per owner UUID written through
 * modPost_Add, plus rate limiting, announcements, listing, deletion and aging. modPost_Add reuses
 * the poster's record or takes a new one, stamps WorldState.PostDate and tells online characters.
 * modPost_Delete frees every record of one UUID, and modPost_Process ages each record in use,
 * freeing it once its age passes APPEALTIMETOLIVE. Owners are kept as UUIDs, and their names are
 * read from the player directory when shown.
 */
#include "moderation/posts.h"

#include <string>

#include "base/error_guard.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "moderation/online_characters.h"
#include "platform/clock.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"
#include "world/world_state.h"

MessageStore<PostRecord> post("post.dat", kPostRecordSize, 10, 10);

namespace {

// The caller's post: the first record in use that he owns, or 0.
int Post_Of(std::int32_t uuid) {
  for (int i = 1; i <= post.Upper(); ++i) {
    if (post.at(i).InUse != 0 && post.at(i).OwnerUUID == uuid) return i;
  }
  return 0;
}

// A named character: a living one first, then any, deleted ones too, so that
// staff can still clear what a deleted character left.
std::int32_t Find_Poster(const std::string& name) {
  // A living entry of the name wins over an earlier deleted one; entries not in use are never
  // matched.
  for (const bool deletedToo : {false, true}) {
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& e = PlayerDirectory.at(u);
      if (e.InUse == 0 || (e.Deleted != 0 && !deletedToo)) continue;
      if (UCaseAscii(e.Name.Trimmed()) == name) return u;
    }
  }
  return 0;
}

}  // namespace

void modPost_Init() {
  Guard("modPost_Init", [] { post.Load("modPost_Init"); });
}

void modPost_Save() {}

void modPost_Add(std::int16_t index, const std::string& text) {
  // stage and postIndex go into the error line, telling how far the call got before it threw.
  int stage = 0;
  int postIndex = 0;
  try {
    const std::int16_t slot = Command_Slot(index);
    PlayerRecord& p = PlayerAt(slot);
    if (Settings.POSTDELAY < 0) {
      Send_V_Text(index, "Posting is currently disabled.", kTextOrange, 0);
      return;
    }
    // LastPostTime holds the earliest time of the next post: with POSTDELAY 10, a post at time 100
    // blocks posting until 110.
    if (GetTime() < p.LastPostTime) {
      // The text names 10 seconds whatever the delay is: players know it so.
      Send_V_Text(index, "You may only post once per 10 seconds.", kTextOrange, 0);
      return;
    }
    stage = 1;
    if (p.PostMuzzled != 0) {
      Send_V_Text(index, "You are muzzled on posts.", kTextOrange, 0);
      return;
    }
    stage = 2;
    // A poster's existing record is overwritten, so a second post replaces the first.
    postIndex = Post_Of(p.UUID);
    if (postIndex == 0) {
      stage = 4;
      postIndex = post.Take();
      stage = 5;
    }
    stage = 7;
    const std::string trimmed = TrimBlanks(Strip_Control_Marks(text));
    PostRecord& r = post.at(postIndex);
    r.InUse = -1;
    r.OwnerUUID = p.UUID;
    r.Text.Assign(trimmed);
    stage = 8;
    // A POSTDELAY of 0 blocks nothing, since the next allowed time is now.
    p.LastPostTime = GetTime() + Settings.POSTDELAY;
    Send_V_Text(index, "Message posted.", kTextCream, 0);
    modPost_Announce(slot);
    stage = 9;
    WorldState.PostDate = platform::Now_Serial();
    Add_Log("POST: " + TrimBlanks(DisplayName(p)) + " :: " + trimmed);
  } catch (...) {
    LogErrorLine("Error_modPost_Add : " + CurrentErrorDescription() + " : postIndex=" + std::to_string(postIndex) +
                 " : ubound(post)=" + std::to_string(post.Upper()) + " : stage=" + std::to_string(stage));
  }
}

void modPost_Announce(std::int16_t slot) {
  Guard("modPost_Announce", [&] {
    const std::string line = TrimBlanks(DisplayName(PlayerAt(slot))) + " has posted.";
    for (int i = 1; i <= Player.Upper(); ++i) {
      const PlayerRecord& p = Player.at(i);
      // The poster, slots without a connected character and characters ignoring posts are skipped.
      if (i == slot || !Is_Online_Character(p) || p.IgnorePosts != 0) continue;
      Send_V_Text(p.ConnectionIndex, line, kTextCream, 0);
    }
  });
}

void modPost_Display(std::int16_t index) {
  Guard("modPost_Display", [&] {
    Send_V_Text(index, "Player Posts:\r\n", kTextBlack, 0);
    for (int i = 1; i <= post.Upper(); ++i) {
      const PostRecord& r = post.at(i);
      if (r.InUse == 0) continue;
      // Posts are listed under the owner's trimmed directory name, without display marks.
      Send_V_Text(index, Directory_Name_Of(r.OwnerUUID) + " :: " + r.Text.Trimmed() + "\r\n",
                  kTextBlack, 0);
    }
  });
}

void modPost_Delete(std::int16_t index, const std::string& text) {
  Guard("modPost_Delete", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    const bool staff = p.Mod != 0 || p.Admin != 0 || p.SuperAdmin != 0;
    std::int32_t uuid = p.UUID;
    // Only staff whose text runs past its ninth character name another poster; anyone else, and
    // staff without a name, delete their own posts.
    if (staff && text.size() > 9) {
      const std::string name = UCaseAscii(TrimBlanks(text.substr(9)));
      uuid = Find_Poster(name);
      if (uuid == 0) {
        Send_V_Text(index, "Player not found : " + name, kTextOrange, 0);
        return;
      }
    }
    int freed = 0;
    for (int i = 1; i <= post.Upper(); ++i) {
      if (post.at(i).InUse == 0 || post.at(i).OwnerUUID != uuid) continue;
      post.Free(i);
      // PostDate is stamped once per freed post; when none is freed it is left alone and the reply
      // says 0.
      WorldState.PostDate = platform::Now_Serial();
      ++freed;
    }
    Send_V_Text(index, std::to_string(freed) + " posts deleted.", kTextCream, 0);
  });
}

void modPost_Process() {
  Guard("modPost_Process", [] {
    const int ttl = Settings.APPEALTIMETOLIVE;
    // A zero or negative lifetime turns aging off.
    if (ttl <= 0) return;
    for (int i = 1; i <= post.Upper(); ++i) {
      PostRecord& r = post.at(i);
      if (r.InUse == 0) continue;
      const int age = r.Age + 1;
      // With a lifetime of 3, a post at Age 3 is freed on the next call, since 4 > 3.
      if (age > ttl) {
        post.Free(i);
      } else {
        r.Age = static_cast<std::int16_t>(age);
      }
    }
  });
}
