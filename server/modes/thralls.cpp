#include "modes/thralls.h"

#include <limits>
#include <optional>
#include <string>

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "base/text.h"
#include "combat/kill_accounting.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "moderation/message_store.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/store/player_directory.h"
#include "world/stores/save_recovery.h"

CheckedTable<ThrallRecord> Thralls;

namespace {

constexpr std::size_t kReservedBytes = 101;
constexpr int kThrallGrowth = 10;
constexpr int kOwnerLimit = 5;
constexpr std::int16_t kFreedomProtection = 540;

constexpr const char* kRulesOff = "Bitch rules are not enabled on this server";

// Whether the table holds what bitch.dat held at start-up (or the file was
// missing, empty or moved aside): until then the table is no image of the
// file, and no save may write it over the bonds the file keeps.
bool g_table_read = false;

void Fresh_Table() {
  Thralls.Redim(0, false);
  Thralls.Redim(kThrallsMinimum, false);
}

void Read_Bond(ByteReader& in, ThrallRecord& r) {
  r.InUse = in.I16();
  r.ThrallUUID = in.I32();
  r.OwnerUUID = in.I32();
  r.TotalXP = in.I32();
  r.LastXP = in.I32();
  in.Skip(kReservedBytes);
}

// The directory entry a stored UUID names, or none: a UUID from the file is
// never trusted to index the directory.
DirectoryEntry* Entry(std::int32_t uuid) {
  if (uuid < 1 || uuid > PlayerDirectory.Upper()) return nullptr;
  return &PlayerDirectory.at(uuid);
}

// A bond whose character is gone or was never stored counts as deleted.
bool Gone(std::int32_t uuid) {
  const DirectoryEntry* e = Entry(uuid);
  return e == nullptr || e->InUse == 0 || e->Deleted != 0;
}

std::int32_t Saturated(std::int64_t v) {
  return v > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                      : static_cast<std::int32_t>(v);
}

void Blank(ThrallRecord& r) { r = ThrallRecord{}; }

// The character's slot in the world, among every slot that carries a client; 0 when offline.
int Online_Slot(std::int32_t uuid) {
  for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    if (s >= 1 && p.InUse != 0 && p.ConnectionIndex != NoConnection && p.UUID == uuid) return s;
  }
  return 0;
}

// The slot of the caller's character; an error when the connection has none.
int Caller_Slot(std::int16_t index) {
  const int slot = ClientAt(index).PlayerIndex;
  if (slot < 1) RaiseError(ErrorKind::SubscriptOutOfRange);
  PlayerAt(slot);
  return slot;
}

// The typed name: the text after the mark, the keyword and one blank.
std::string Typed_Name(const std::string& text) {
  if (text.size() < 10) RaiseError(ErrorKind::InvalidArgument);
  return UCaseAscii(TrimBlanks(std::string_view(text).substr(10)));
}

bool Name_Matches(const DirectoryEntry& e, const std::string& name) {
  return UCaseAscii(e.Name.Trimmed()) == name;
}

// The living character of that name, or 0.
std::int32_t Find_Living(const std::string& name) {
  for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
    const DirectoryEntry& e = PlayerDirectory.at(u);
    if (e.InUse != 0 && e.Deleted == 0 && Name_Matches(e, name)) return u;
  }
  return 0;
}

// What a claim and a release start from: the caller's slot and UUID and the
// typed name; false (the caller told) when the rules are off.
struct Request {
  int slot = 0;
  std::int32_t me = 0;
  std::string name;
};
bool Start_Request(std::int16_t index, const std::string& text, Request& r) {
  if (Settings.BITCH == 0) {
    Send_Text(index, kRulesOff, 6);
    return false;
  }
  r.slot = Caller_Slot(index);
  r.name = Typed_Name(text);
  r.me = PlayerAt(r.slot).UUID;
  return true;
}

std::string Directory_Name(std::int32_t uuid) {
  const DirectoryEntry* e = Entry(uuid);
  return e == nullptr ? std::string() : e->Name.Trimmed();
}

}  // namespace

std::vector<std::uint8_t> Thralls_Image() {
  const int count = Thralls.Upper();
  ByteWriter out(4 + static_cast<std::size_t>(count) * kThrallRecordSize);
  out.I32(count);
  for (int i = 1; i <= count; ++i) {
    const ThrallRecord& r = Thralls.at(i);
    out.I16(r.InUse);
    out.I32(r.ThrallUUID);
    out.I32(r.OwnerUUID);
    out.I32(r.TotalXP);
    out.I32(r.LastXP);
    out.Zeros(kReservedBytes);
  }
  return out.Take();
}

void modBitch_Init() {
  Fresh_Table();
  g_table_read = false;
  Guard("modBitch_Init", [] {
    // A world save cut short may have switched the bonds already and not the
    // rest (or the other way round): it is finished before anything is read.
    modWorld_Finish_Interrupted_Save();
    const MessageStoreFile file{kThrallFile};
    std::vector<std::uint8_t> bytes;
    if (!file.Read(bytes)) {
      g_table_read = true;
      return;
    }
    ByteReader in(bytes);
    const std::int32_t count = bytes.size() >= 4 ? in.I32() : -1;
    if (count < kThrallsMinimum || bytes.size() != 4 + static_cast<std::size_t>(count) * kThrallRecordSize) {
      // Moved aside, so no save writes ten blank slots over the bonds it holds.
      file.Move_Aside("modBitch_Init", "the file does not hold the " + std::to_string(count) + " bonds it announces (" +
                                           std::to_string(bytes.size()) + " bytes)");
      g_table_read = true;
      return;
    }
    Thralls.Redim(count, false);
    for (int i = 1; i <= count; ++i) Read_Bond(in, Thralls.at(i));
    g_table_read = true;
  });
}

std::optional<std::vector<std::uint8_t>> Thralls_Save_Image() {
  if (!g_table_read) return std::nullopt;
  return Thralls_Image();
}

void modBitch_Save() {}

void modBitch_Add(std::int16_t index, const std::string& text) {
  Guard("modBitch_Add", [&] {
    Request q;
    if (!Start_Request(index, text, q)) return;
    const std::int32_t me = q.me;
    const std::string& name = q.name;
    const std::int32_t target = Find_Living(name);
    if (target == 0) {
      Send_Text(index, "Player not found : " + name, 6);
      return;
    }
    bool takeOver = false;
    for (int i = 1; i <= Thralls.Upper(); ++i) {
      const ThrallRecord& r = Thralls.at(i);
      if (r.InUse == 0 || r.ThrallUUID != target) continue;
      // An owner the directory does not hold has no killers to look up.
      if (modPlayer_KilledBy_Check(target, me) != 0 && Entry(r.OwnerUUID) != nullptr &&
          modPlayer_KilledBy_Check(r.OwnerUUID, me) != 0) {
        takeOver = true;
        continue;
      }
      Send_Text(index, "Sorry, " + name + " is already " + Directory_Name(r.OwnerUUID) + "'s bitch.", 6);
      return;
    }
    if (!takeOver && modPlayer_KilledBy_Check(target, me) == 0) {
      Send_Text(index, "You need to have recently killed this player in order to claim them.", 6);
      return;
    }
    if (PlayerDirectory.at(target).ThrallProtect > 0) {
      Send_Text(index, "Add failed. This player has bitch protection.", 6);
      return;
    }
    if (target == me) {
      Send_Text(index, "You can't add yourself, fool.", 6);
      return;
    }
    int owned = 0;
    for (int i = 1; i <= Thralls.Upper(); ++i) {
      if (Thralls.at(i).InUse != 0 && Thralls.at(i).OwnerUUID == me) ++owned;
    }
    if (owned >= kOwnerLimit) {
      Send_Text(index, "You may only have up to 5 bitches", 6);
      return;
    }
    int bond = 0;
    for (int i = 1; i <= Thralls.Upper() && bond == 0; ++i) {
      const ThrallRecord& r = Thralls.at(i);
      if (takeOver ? (r.InUse != 0 && r.ThrallUUID == target) : r.InUse == 0) bond = i;
    }
    if (bond == 0) {
      Thralls.Grow(kThrallGrowth);
      // The second of the new slots, as the table has always grown.
      bond = Thralls.Upper() - 8;
    }
    ThrallRecord& r = Thralls.at(bond);
    Blank(r);
    r.InUse = -1;
    r.ThrallUUID = target;
    r.OwnerUUID = me;
    Send_Text(index, name + " is now your bitch", 14);
    if (const int s = Online_Slot(target)) {
      PlayerRecord& t = Player.at(s);
      t.ThrallOwnerUUID = me;
      t.ThrallBond = bond;
      Send_Text(t.ConnectionIndex, "You are now " + PlayerAt(q.slot).Name.Trimmed() + "'s bitch!", 4);
    }
  });
}

void modBitch_Del(std::int16_t index, const std::string& text) {
  Guard("modBitch_Del", [&] {
    Request q;
    if (!Start_Request(index, text, q)) return;
    const std::int32_t me = q.me;
    const std::string& name = q.name;
    std::int32_t target = Find_Living(name);
    for (int u = 1; target == 0 && u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& e = PlayerDirectory.at(u);
      if (e.InUse != 0 && Name_Matches(e, name)) target = u;
    }
    if (target == 0) {
      Send_Text(index, "Player not found : " + name, 6);
      return;
    }
    for (int i = 1; i <= Thralls.Upper(); ++i) {
      ThrallRecord& r = Thralls.at(i);
      if (r.InUse == 0 || r.ThrallUUID != target || r.OwnerUUID != me) continue;
      Blank(r);
      Send_Text(index, name + " is no longer your bitch.", 14);
      if (const int s = Online_Slot(target)) {
        PlayerRecord& t = Player.at(s);
        t.ThrallOwnerUUID = 0;
        t.ThrallBond = 0;
        Send_Text(t.ConnectionIndex, "You are no longer a bitch", 14);
      }
      return;
    }
    Send_Text(index, name + " is not your bitch", 6);
  });
}

void modBitch_List(std::int16_t index) {
  Guard("modBitch_List", [&] {
    if (Settings.BITCH == 0) {
      Send_Text(index, kRulesOff, 6);
      return;
    }
    const std::int32_t me = PlayerAt(Caller_Slot(index)).UUID;
    std::string line = "The following players are your bitch(es)(TotalXP/LastXP): ";
    std::string mine;
    for (int i = 1; i <= Thralls.Upper(); ++i) {
      ThrallRecord& r = Thralls.at(i);
      if (r.InUse != 0 && r.OwnerUUID == me) {
        if (Gone(r.ThrallUUID)) {
          Blank(r);
        } else {
          line += Directory_Name(r.ThrallUUID) + "(" + std::to_string(r.TotalXP) + "/" + std::to_string(r.LastXP) +
                  "), ";
        }
        if (line.size() > 200) {
          Send_Text(index, line, 14);
          line.clear();
        }
      }
      if (r.InUse != 0 && r.ThrallUUID == me) {
        if (Gone(r.OwnerUUID)) {
          Blank(r);
        } else {
          mine = "You are " + Directory_Name(r.OwnerUUID) + "'s bitch.";
        }
      }
    }
    if (!line.empty()) Send_Text(index, line, 14);
    if (!mine.empty()) Send_Text(index, mine, 4);
  });
}

std::int32_t modBitch_Get_Owner(std::int32_t thrallUUID, std::int32_t& bond) {
  for (int i = 1; i <= Thralls.Upper(); ++i) {
    const ThrallRecord& r = Thralls.at(i);
    if (r.InUse != 0 && r.ThrallUUID == thrallUUID) {
      bond = i;
      return r.OwnerUUID;
    }
  }
  return 0;
}

void modBitch_Freedom(std::int16_t thrall, std::int16_t owner) {
  Guard("modBitch_Freedom", [&] {
    PlayerRecord& killer = PlayerAt(thrall);
    for (int i = 1; i <= Thralls.Upper(); ++i) {
      ThrallRecord& r = Thralls.at(i);
      if (r.InUse == 0 || r.ThrallUUID != killer.UUID) continue;
      Blank(r);
      killer.ThrallOwnerUUID = 0;
      killer.ThrallBond = 0;
      if (DirectoryEntry* e = Entry(killer.UUID)) e->ThrallProtect = kFreedomProtection;
      Send_Text(killer.ConnectionIndex, "You have gained your freedom!", 14);
      Send_Text(PlayerAt(owner).ConnectionIndex, "You have lost a bitch!", 4);
      return;
    }
  });
}

void modBitch_Calc_XP() {
  for (int i = 1; i <= Thralls.Upper(); ++i) {
    // One bad bond is logged and skipped; the others are still paid.
    Guard("modBitch_Calc_XP", [&] {
      ThrallRecord& r = Thralls.at(i);
      if (r.InUse == 0) return;
      if (Gone(r.ThrallUUID)) {
        Blank(r);
        return;
      }
      DirectoryEntry& thrall = PlayerDirectory.at(r.ThrallUUID);
      const std::int32_t amount = Saturated(std::int64_t{10} * thrall.Level + thrall.ThrallData);
      // A deleted owner's entry still receives the amount; one the directory
      // does not hold receives nothing.
      if (DirectoryEntry* owner = Entry(r.OwnerUUID)) {
        owner->ThrallExp = Saturated(std::int64_t{owner->ThrallExp} + amount);
      }
      thrall.ThrallData = 0;
      r.LastXP = amount;
      r.TotalXP = Saturated(std::int64_t{r.TotalXP} + amount);
    });
  }
  for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
    Guard("modBitch_Calc_XP", [&] {
      PlayerRecord& p = Player.at(s);
      if (s < 1 || p.InUse == 0 || p.ConnectionIndex == NoConnection) return;
      DirectoryEntry* e = Entry(p.UUID);
      if (e == nullptr || e->ThrallExp <= 0) return;
      const std::int32_t n = e->ThrallExp;
      modPlayer_Raise_Exp(static_cast<std::int16_t>(s), n);
      modPlayer_Send_Stats(static_cast<std::int16_t>(s));
      Send_Text(p.ConnectionIndex, "You have earned " + std::to_string(n) + " Xp from your bitch(es)!", 14);
      Add_Log("Bitch_XP_Note : " + p.Name.Trimmed() + " earned " + std::to_string(n));
      e->ThrallExp = 0;
    });
  }
}
