// Joining and leaving a faction: the invitations, FACTIONJOIN, FACTIONKICK
// and FACTIONQUIT, and the two operations every change of membership goes through.
#include <algorithm>
#include <memory>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "magic/warps.h"
#include "modes/faction_commands.h"
#include "modes/faction_support.h"
#include "modes/factions.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"

namespace {

// Only inviting checks this limit. Joining does not, so invitations sent below ten can still be
// taken up after that.
constexpr std::int16_t kMemberLimit = 10;

// The online character of that name (trimmed, upper case), among every slot with a connection; 0 for none.
std::int16_t Find_Online(const std::string& upperName) {
  // Slot 0 is skipped, so the 0 that means no match is never a real slot. The first match wins.
  for (int s = std::max(1, Player.Lower()); s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    if (p.InUse != 0 && p.ConnectionIndex != NoConnection && UCaseAscii(p.Name.Trimmed()) == upperName) {
      return static_cast<std::int16_t>(s);
    }
  }
  return 0;
}

void To_Start(std::int16_t slot) {
  const StartPlace& start = faction::Start();
  faction::Warp(slot, start.X, start.Y, start.Z);
}

}  // namespace

// Counts the member, points his resurrect spot at the home on level 0 and gives him the faction's
// image. The directory entry changes before modFaction_Process because the ranking is rebuilt from
// the directory; the other order would leave him out of it.
void modFaction_Add_Player(std::int16_t faction, std::int16_t slot) {
  Guard("modFaction_Add_Player", [&] {
    FactionRecord& f = Factions.at(faction);
    PlayerRecord& p = PlayerAt(slot);
    f.MemberCount = Add16(f.MemberCount, 1);
    p.FactionID = faction;
    p.ResXpos = f.HomeX;
    p.ResYpos = f.HomeY;
    p.ResZpos = 0;
    p.Image = f.Image;
    if (DirectoryEntry* e = faction::Entry(p.UUID)) e->FactionID = faction;
    faction::Say(p.ConnectionIndex, "You have joined faction: " + f.Name.Trimmed(), 6);
    // Given the resurrect spot itself: a member who lands beside a taken home
    // cell rises where he landed.
    modMagic_Do_Warp(slot, p.ResXpos, p.ResYpos, 0, 0, -1, -1, 0);
    modFaction_Process();
  });
}

// Takes the record by reference, so Quit can pass a live slot and Kick a stored record. It neither
// warps nor tells the character; callers do that afterwards. Clearing the directory entry first
// drops the member from the rebuilt ranking.
void modFaction_Remove_Player(std::int16_t faction, PlayerRecord& record) {
  Guard("modFaction_Remove_Player", [&] {
    FactionRecord& f = Factions.at(faction);
    const StartPlace& start = faction::Start();
    f.MemberCount = Sub16(f.MemberCount, 1);
    record.FactionID = 0;
    record.ResXpos = start.X;
    record.ResYpos = start.Y;
    record.ResZpos = start.Z;
    record.Image = 0;
    if (DirectoryEntry* e = faction::Entry(record.UUID)) e->FactionID = 0;
    modFaction_Process();
  });
}

// The leader or whoever is first in the ranking may invite. The limit is tested before the target
// is looked up, so at ten members a withdrawal is refused too. A caller with no faction gets no
// reply.
void modFaction_Invite(std::int16_t index, const std::string& text) {
  Guard("modFaction_Invite", [&] {
    const PlayerRecord& p = PlayerAt(faction::Caller(index));
    if (p.FactionID == 0) return;
    const std::int16_t number = p.FactionID;
    const FactionRecord& f = Factions.at(number);
    if (p.UUID != f.LeaderUUID && p.UUID != f.RankUUIDs[1]) {
      faction::Say(index, "Only the leader in the faction can recruit.", 6);
      return;
    }
    if (f.MemberCount >= kMemberLimit) {
      faction::Say(index, "You already have the MAX 10 members.", 6);
      return;
    }
    // 15 is the length of "/FACTIONINVITE " with its space.
    const std::string name = UCaseAscii(faction::Argument(text, 15));
    const std::int16_t target = Find_Online(name);
    if (target == 0) {
      faction::Say(index, "Player not found : " + name, 6);
      return;
    }
    PlayerRecord& t = PlayerAt(target);
    if (t.FactionID != 0) {
      faction::Say(index, "Player is already in a faction.", 6);
      return;
    }
    // Every slot is searched for this faction's invitation before any empty slot is filled, so a
    // repeat withdraws the invitation wherever it lies.
    for (std::int16_t& invite : t.FactionInvite) {
      if (invite != number) continue;
      invite = 0;
      faction::Say(index, "Player has been UN-invited.", 16);
      faction::Say(t.ConnectionIndex, "You have been UN-invited to faction: " + f.Name.Trimmed() + ".", 16);
      return;
    }
    for (std::int16_t& invite : t.FactionInvite) {
      if (invite != 0) continue;
      invite = number;
      faction::Say(index, "Player has been invited.", 16);
      faction::Say(t.ConnectionIndex,
                   "You have been invited to faction: " + f.Name.Trimmed() +
                       ". Type /factionjoin <name> to join a faction or /factionjoin to see a list of those inviting "
                       "you.",
                   16);
      return;
    }
    // Ten invitations wait already: this one has nowhere to go.
    faction::Say(index, "Player has too many invitations.", 6);
  });
}

void modFaction_Join(std::int16_t index, const std::string& text) {
  Guard("modFaction_Join", [&] {
    const std::int16_t slot = faction::Caller(index);
    PlayerRecord& p = PlayerAt(slot);
    if (p.FactionID != 0) {
      faction::Say(index, "You are already in a Faction.", 6);
      return;
    }
    // 12 is the length of "/FACTIONJOIN" alone. With a trailing space the text is 13 long and goes
    // on to look up an empty name.
    if (text.size() == 12) {
      faction::Say(index, "Factions that have invited you:", 1);
      for (const std::int16_t invite : p.FactionInvite) {
        // An invitation naming no slot of the table (the table was wiped
        // smaller since) names no faction either.
        if (invite >= 1 && invite <= Factions.Upper()) faction::Say(index, faction::Name(invite), 1);
      }
      return;
    }
    const std::string name = UCaseAscii(faction::Argument(text, 13));
    std::int16_t number = 0;
    // The first faction with a non-zero InUse whose trimmed name matches in upper case is taken.
    for (int f = 1; f <= Factions.Upper() && number == 0; ++f) {
      const FactionRecord& r = Factions.at(f);
      if (r.InUse != 0 && UCaseAscii(r.Name.Trimmed()) == name) number = static_cast<std::int16_t>(f);
    }
    if (number == 0) {
      faction::Say(index, "Faction not found : " + name, 6);
      return;
    }
    // Only the named faction's invitation is used up, before Add_Player runs; the others stay.
    for (std::int16_t& invite : p.FactionInvite) {
      if (invite != number) continue;
      invite = 0;
      modFaction_Add_Player(number, slot);
      return;
    }
    faction::Say(index, "That faction did not invite you in!", 6);
  });
}

// Works by name on stored characters, online or not. Only the leader may kick; the top of the
// ranking may not.
void modFaction_Kick(std::int16_t index, const std::string& text) {
  Guard("modFaction_Kick", [&] {
    const PlayerRecord& p = PlayerAt(faction::Caller(index));
    if (p.FactionID == 0) return;
    const std::int16_t number = p.FactionID;
    if (p.UUID != Factions.at(number).LeaderUUID) {
      faction::Say(index, "Only the leader in the faction can kick.", 6);
      return;
    }
    const std::string name = UCaseAscii(faction::Argument(text, 13));
    const std::int32_t uuid = faction::Find_Stored(name);
    if (uuid == 0) {
      faction::Say(index, "Player not found : " + name, 6);
      return;
    }
    // The leader kicking himself would leave a faction nobody in it leads.
    if (uuid == p.UUID) {
      faction::Say(index, "You cannot quit your own faction!", 6);
      return;
    }
    // If the record cannot be loaded, the command ends with no reply.
    auto record = std::make_unique<PlayerRecord>();
    if (!modPlayer_Get_Record(uuid, *record)) return;
    if (record->FactionID != number) {
      faction::Say(index, "Player is not in your faction.", 6);
      return;
    }
    modFaction_Remove_Player(number, *record);
    modPlayer_Put_Record(uuid, *record);
    // Only an online character is told and moved to the start; an offline one keeps his position
    // and gets only the new resurrect point.
    if (const std::int16_t online = faction::Online_Slot(uuid)) {
      faction::Say(PlayerAt(online).ConnectionIndex, "You have been kicked from faction: " + faction::Name(number), 6);
      To_Start(online);
    }
    faction::Say(index, "You kick the player.", 6);
  });
}

// The member is removed on his live record, then warped, then told.
void modFaction_Quit(std::int16_t index) {
  Guard("modFaction_Quit", [&] {
    const std::int16_t slot = faction::Caller(index);
    PlayerRecord& p = PlayerAt(slot);
    if (p.FactionID == 0) return;
    if (p.UUID == Factions.at(p.FactionID).LeaderUUID) {
      faction::Say(index, "You cannot quit your own faction!", 6);
      return;
    }
    modFaction_Remove_Player(p.FactionID, p);
    To_Start(slot);
    faction::Say(index, "You quit the faction.", 6);
  });
}
