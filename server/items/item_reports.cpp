// The administrators' reports over the whole pool. Long answers go out in
// pieces of a little over 200 characters, the most a client text line shows.
#include "base/error_guard.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_lookup.h"
#include "items/item_commands.h"
#include "items/item_pool.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

void Reply(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// Collects entries and sends the text each time it passes 200 characters.
class Pieces {
 public:
  Pieces(std::int16_t index, std::string start) : index_(index), text_(std::move(start)) {}
  // An entry is never split: the piece goes out only once it already holds more than 200
  // characters, so each piece ends on a whole entry and may run past 200 by up to one entry's
  // length.
  void Add(const std::string& entry) {
    text_ += entry;
    if (text_.size() > 200) {
      Reply(index_, text_);
      text_.clear();
    }
  }
  void Flush() {
    if (!text_.empty()) Reply(index_, text_);
    text_.clear();
  }
  // Finish always sends, even when no entry is left and only the tail remains; Flush sends only
  // when some text is waiting.
  void Finish(const std::string& tail) { Reply(index_, text_ + tail); }

 private:
  std::int16_t index_;
  std::string text_;
};

// Example: an item at 3, 4, 0 with opening "(" gives "(3, 4, 0) "; the trailing blank parts it
// from the next entry.
std::string Place(const ItemRecord& item, const char* opening) {
  return std::string(opening) + std::to_string(item.Xpos) + ", " + std::to_string(item.Ypos) + ", " +
         std::to_string(item.Zpos) + ") ";
}

// A record whose Data1..Data4 are all zero counts as having no data and is left out of the lock
// and vendor lists.
bool Has_Data(const ItemRecord& item) {
  return item.Data1 != 0 || item.Data2 != 0 || item.Data3 != 0 || item.Data4 != 0;
}

// A vendor's data may name a number no definition has; its name is then
// left empty so the machines after it are still listed.
std::string Def_Name(std::int16_t id) {
  if (id < ItemDefs.Lower() || id > ItemDefs.Upper()) return "";
  return ItemDefs(id).Name.Trimmed();
}

}  // namespace

void modItem_Find(std::int16_t index, const std::string& text) {
  Guard("modItem_Find", [&] {
    const std::string what = Text_Rest(text, 10);
    const std::int16_t id = modItemDef_ItemID(what);
    // An id of 0 is taken as a name that matches no definition, and nothing is searched.
    if (id == 0) {
      Reply(index, "Item " + what + " not valid");
      return;
    }
    Reply(index, what + " is found:");
    int count = 0;
    Pieces found(index, "");
    for (int i = Items.Lower(); i <= Items.Upper(); ++i) {
      if (Items(i).ItemID != id) continue;
      found.Add(Place(Items(i), "("));
      ++count;
    }
    // A container shared by linked chests is listed at each chest.
    for (int c = 1; c <= Containers.Upper(); ++c) {
      if (Containers(c).InUse == 0) continue;
      // Each in-use container has slots 1..20.
      for (int s = 1; s <= 20; ++s) {
        if (Containers(c).Slots(s).ItemID != id) continue;
        // TOTAL rises once for each matching slot. Under it, every item record pointing at
        // container c is listed with "(ic ", so a container shared by several chests shows each
        // chest's place.
        ++count;
        for (int i = 1; i <= Items.Upper(); ++i) {
          if (Items(i).ItemID > 0 && Items(i).ContainerIndex == c) found.Add(Place(Items(i), "(ic "));
        }
      }
    }
    // The places found so far go out as their own piece before the holders' names begin.
    found.Flush();
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player(s);
      // Only characters in use with a live connection are searched. Each of their 50 pack slots
      // holding the item adds the name once, and these entries do not raise count.
      if (p.InUse == 0 || p.ConnectionIndex == NoConnection) continue;
      for (int k = 1; k <= 50; ++k) {
        if (p.Inventory(k).ItemID == id) found.Add("(" + p.Name.Trimmed() + ") ");
      }
    }
    found.Finish(" TOTAL= " + std::to_string(count));
  });
}

void modItem_Lock_List(std::int16_t index) {
  Guard("modItem_Lock_List", [&] {
    int count = 0;
    Pieces list(index, "Lock(s) keyed: ");
    for (int i = Items.Lower(); i <= Items.Upper(); ++i) {
      const ItemRecord& item = Items(i);
      // A lock is listed only when its definition is lockable and a key is set in Data1..Data4,
      // shown in that order inside "k(...)".
      if (item.ItemID == 0 || ItemDefs.at(item.ItemID).Lockable == 0 || !Has_Data(item)) continue;
      list.Add(Place(item, "s(") + "k(" + std::to_string(item.Data1) + ", " + std::to_string(item.Data2) + ", " +
               std::to_string(item.Data3) + ", " + std::to_string(item.Data4) + ") : ");
      ++count;
    }
    list.Finish(" : Total= " + std::to_string(count));
  });
}

void modItem_Vendor_List(std::int16_t index) {
  Guard("modItem_Vendor_List", [&] {
    int count = 0;
    Pieces list(index, "Vendor(s) : ");
    for (int i = Items.Lower(); i <= Items.Upper(); ++i) {
      const ItemRecord& item = Items(i);
      if (item.ItemID == 0 || ItemDefs.at(item.ItemID).Class != ItemClassVendor || !Has_Data(item)) continue;
      // Example: Data1=5, Data2=3, Data3=7, Data4=1 reads "( 3 <name of 5> gives 1 <name of 7>)
      // :", where an unknown number gives an empty name.
      list.Add(Place(item, "s(") + "( " + std::to_string(item.Data2) + " " + Def_Name(item.Data1) + " gives " +
               std::to_string(item.Data4) + " " + Def_Name(item.Data3) + ") :");
      ++count;
    }
    list.Finish(" : Total= " + std::to_string(count));
  });
}
