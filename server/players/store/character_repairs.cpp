/*
 * Carries out administrators' repair commands on characters. Rename and item clearing parse the
 * command text, then compare names trimmed and uppercased. They work on the online slot when there
 * is one, else on the player directory and the stored record. Renaming needs the character online;
 * clearing items reads, empties and writes back the stored record when he is offline. Fix_Clones
 * sweeps Presence_Map and removes every mark whose slot does not stand on that cell. Each command
 * runs inside an error guard and answers the issuer in orange text.
 */
#include "players/store/character_repairs.h"

#include "accounts/characters/character_names.h"
#include "base/checked_grid.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "items/carried_items.h"
#include "items/item_pool.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "protocol/text_colors.h"
#include "world/world_maps.h"

namespace {

// Names compare with surrounding blanks dropped and ASCII case ignored, so " ann " matches "ANN".
std::string Key(const std::string& name) { return UCaseAscii(TrimBlanks(name)); }

void Reply(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// The issuer's character name for logs; empty when the connection has no player slot.
std::string Issuer_Name(std::int16_t index) {
  const std::int16_t slot = ClientAt(index).PlayerIndex;
  return slot > 0 ? PlayerAt(slot).Name.Trimmed() : std::string();
}

// The spare spots hold nothing a player owns, so they stay.
void Clear_Items(PlayerRecord& p) {
  // Inventory slots 1 to 50 and the twelve equipment spots listed below are blanked.
  for (int i = 1; i <= 50; ++i) p.Inventory.at(i) = BlankItem;
  for (ItemRecord* spot : {&p.HeadArmor, &p.ChestArmor, &p.Ammo, &p.LegArmor, &p.Clothes, &p.Weapon, &p.Shield,
                           &p.Jewelry1, &p.Jewelry2, &p.Jewelry3, &p.Jewelry4, &p.Jewelry5}) {
    *spot = BlankItem;
  }
}

}  // namespace

void modPlayer_Rename(std::int16_t index, const std::string& text) {
  Guard("modPlayer_Rename", [&] {
    std::string names[2];
    int field = 0;
    // Parsing starts after the 7-character command word. Commas split the rest into two fields,
    // and the loop stops at a second comma. "/RENAME ann , Bobby ,junk" gives "ann " and " Bobby
    // ", and the junk is never read.
    for (std::size_t i = 7; i < text.size() && field < 2; ++i) {
      if (text[i] == ',') {
        ++field;
      } else {
        names[field] += text[i];
      }
    }
    const std::string oldName = TrimBlanks(names[0]);
    const std::string newName = TrimBlanks(names[1]);
    // Only a name a new character could take, whole: a longer one is
    // refused, not cut to another.
    const std::string fault = newName.empty() ? std::string() : Character_Name_Fault(newName);
    if (!fault.empty()) {
      Reply(index, "You cannot use that name: " + fault);
      return;
    }
    if (oldName.empty() || newName.empty()) {
      Reply(index, "Failed, no names given");
      return;
    }
    std::int32_t found = 0;
    // Deleted entries are skipped, so a deleted character's name is free to take. The duplicate
    // check also catches renaming someone to his own name in another case, such as ann to ANN.
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& d = PlayerDirectory(u);
      if (d.Deleted != 0) continue;
      const std::string key = Key(d.Name.Raw());
      if (key == Key(newName)) {
        Reply(index, "Cannot rename, duplicate name found");
        return;
      }
      // found keeps the last living entry whose name matches the old name.
      if (key == Key(oldName)) found = u;
    }
    if (found == 0) {
      Reply(index, "old name not found : " + oldName);
      return;
    }
    // The change is made only through an online slot whose UUID is the entry found. That slot's
    // name and the directory entry change together.
    for (int slot = 1; slot <= Player.Upper(); ++slot) {
      PlayerRecord& p = PlayerAt(slot);
      if (p.InUse == 0 || p.UUID != found) continue;
      p.Name.Assign(newName);
      PlayerDirectory(found).Name.Assign(newName);
      Reply(index, "Online change successful");
      return;
    }
    Reply(index, "Player must be online to change");
  });
}

void modPlayer_Item_Clear(std::int16_t index, const std::string& text) {
  Guard("modPlayer_Item_Clear", [&] {
    // Not trimmed: the name must be typed exactly as it is stored.
    const std::string name = UCaseAscii(text.size() > 11 ? text.substr(11) : std::string());
    Add_Log(Issuer_Name(index) + " Item Cleared " + name);
    // The online search starts at slot 0 and stops at the first slot of that name.
    for (int slot = 0; slot <= Player.Upper(); ++slot) {
      PlayerRecord& p = PlayerAt(slot);
      if (p.InUse == 0 || name.empty() || UCaseAscii(p.Name.Trimmed()) != name) continue;
      Clear_Items(p);
      // The slot's inventory is resent before both replies.
      modItem_Send_Inventory(static_cast<std::int16_t>(slot));
      Reply(index, "Online clear succesful");
      Send_V_Text(PlayerAt(slot).ConnectionIndex, "Your items have been cleared", kTextOrange, 0);
      return;
    }
    // Offline, the living character of that name: a deleted namesake keeps
    // his items for an undelete.
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& d = PlayerDirectory(u);
      if (d.InUse == 0 || d.Deleted != 0 || Key(d.Name.Raw()) != name || name.empty()) continue;
      PlayerRecord p;
      // The read must succeed and give back the UUID asked for, or an error is raised before
      // anything is written.
      if (!modPlayer_Get_Record(u, p) || p.UUID != u) RaiseError(ErrorKind::Other, "the stored character could not be read");
      Clear_Items(p);
      modPlayer_Put_Record(u, p);
      Reply(index, "Offline clear succesful");
      return;
    }
    Reply(index, "Clear UN-succesful");
  });
}

void modPlayer_Fix_Clones() {
  GuardWith(FixedLine("Error_modPlayer_Fix_Clones"), [] {
    // The bounds of each Presence_Map dimension are read from the map itself; levels above 1 are
    // not swept.
    const IndexRange xs = Presence_Map.Range(1), ys = Presence_Map.Range(2), zs = Presence_Map.Range(3);
    for (int x = xs.First; x <= xs.Last; ++x) {
      for (int y = ys.First; y <= ys.Last; ++y) {
        for (int z = zs.First; z <= zs.Last && z <= 1; ++z) {
          const std::int16_t v = Presence_Map(x, y, z);
          if (v == 0) continue;
          // Marks store slot + 1.
          const int slot = v - 1;
          // A mark naming no slot at all stands for nobody either.
          const bool known = slot >= 0 && slot <= Player.Upper();
          if (known) {
            const PlayerRecord& p = PlayerAt(slot);
            // A mark is kept only when its slot stands exactly on that cell and level. For
            // example, Ann's mark at (30, 30, 0) is cleared because she stands at (12, 10, 0).
            if (p.Xpos == x && p.Ypos == y && p.Zpos == z) continue;
          }
          Presence_Map(x, y, z) = 0;
          // The log carries the slot's raw, padded name, or nothing after the prefix for a mark
          // naming no slot.
          Add_Log("CLONEFIX2: " + (known ? PlayerAt(slot).Name.Raw() : std::string()));
        }
      }
    }
  });
}
