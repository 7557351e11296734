#include "items/container_fix.h"

#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/world_maps.h"

namespace {

std::string Place(const ItemRecord& item) {
  return std::to_string(item.Xpos) + "," + std::to_string(item.Ypos) + "," + std::to_string(item.Zpos);
}

std::string Pair_Entry(const ItemRecord& a, const ItemRecord& b) {
  return "(" + Place(a) + ")<=>(" + Place(b) + ")" + (Containers.at(a.ContainerIndex).InUse != 0 ? ", " : "XXX, ");
}

// The item under the connection's character, 0 when its cell holds none.
std::int32_t Item_Underfoot(std::int16_t index) {
  const PlayerRecord& p = PlayerAt(ClientAt(index).PlayerIndex);
  return MapItems.at(p.Xpos, p.Ypos, p.Zpos);
}

// Builds a long reply in pieces: each piece goes out once it passes 200 characters.
class ChunkedReply {
 public:
  ChunkedReply(std::int16_t index, std::string heading, std::int32_t colour)
      : index_(index), text_(std::move(heading)), colour_(colour) {}
  void Add(const std::string& entry) {
    text_ += entry;
    if (text_.size() > 200) {
      Send_V_Text(index_, text_, colour_, 0);
      text_.clear();
    }
  }
  void Finish() {
    if (!text_.empty()) Send_V_Text(index_, text_, colour_, 0);
  }

 private:
  std::int16_t index_;
  std::string text_;
  std::int32_t colour_;
};

void List_Links(std::int16_t index, const std::string& heading, bool all, std::int32_t link) {
  ChunkedReply reply(index, heading, kTextPaleGreen);
  for (int i = 1; i <= Items.Upper(); ++i) {
    const ItemRecord& item = Items.at(i);
    if (item.ItemID == 0 || (all ? item.ContainerLink == 0 : item.ContainerLink != link)) continue;
    reply.Add("(" + Place(item) + ")=" + std::to_string(item.ContainerLink) + " : ");
  }
  reply.Finish();
}

// Moves the slot's item onto the first free cell of the square around the
// container; with none free (or no pool entry to be had) it stays put.
void Eject(std::int32_t container, ItemRecord& slot) {
  const ItemRecord& box = Items.at(container);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const std::int16_t x = Add16(box.Xpos, dx);
      const std::int16_t y = Add16(box.Ypos, dy);
      const std::int16_t z = box.Zpos;
      // The repair runs inside every world save: a chest on the map's edge
      // must not stop it, so cells off the map are passed over.
      if (Map_Check(x, y, z) == 0 || MapItems.at(x, y, z) != 0) continue;
      const std::int32_t loose = modItem_Create_Item(1, 0);
      if (loose == 0) return;
      Items.at(loose) = slot;
      slot = BlankItem;
      modItem_Add_Item(loose, x, y, z);
      modItem_Announce_Item(loose, x, y, z, -1, 0);
      return;
    }
  }
}

}  // namespace

void modItem_Set_Container_Link(std::int16_t index, const std::string& text) {
  try {
    if (text.size() == 5) {
      const std::int32_t item = Item_Underfoot(index);
      if (item != 0) {
        Send_V_Text(index, "Link = " + std::to_string(Items.at(item).ContainerLink), kTextPaleGreen, 0);
      } else {
        List_Links(index, "Container Link List: ", true, 0);
      }
      return;
    }
    const std::int32_t link = CInt32(ParseNumber(std::string_view(text).substr(5)));
    if (link < 0) return;
    const std::int32_t item = Item_Underfoot(index);
    if (item != 0) {
      Items.at(item).ContainerLink = link;
      Send_V_Text(index, "Item link set to " + std::to_string(link), kTextPaleGreen, 0);
    } else {
      List_Links(index, "Matching links: ", false, link);
    }
  } catch (...) {
    LogErrorLine("Error_modItem_Set_Container_Link : " + CurrentErrorDescription());
    Send_V_Text(index, "Usage: /link [number]", kTextOrange, 0);
  }
}

void modItem_Check_Containers(std::int16_t index) {
  Guard("modItem_Check_Containers", [&] {
    // Pool items by the record they name, in pool order, so each pair is
    // found without a second pass over the whole pool.
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> holders;
    for (int i = 1; i <= Items.Upper(); ++i) {
      const ItemRecord& item = Items.at(i);
      if (item.ItemID > 0 && item.ContainerIndex > 0) holders[item.ContainerIndex].push_back(i);
    }
    ChunkedReply first(index, "Container Check 1 : ", kTextCream);
    int pairs = 0;
    std::string tail;
    for (int i = 1; i <= Items.Upper() - 1; ++i) {
      const ItemRecord& a = Items.at(i);
      if (a.ItemID <= 0 || a.ContainerIndex <= 0) continue;
      for (const std::int32_t j : holders[a.ContainerIndex]) {
        if (j <= i) continue;
        ++pairs;
        first.Add(Pair_Entry(a, Items.at(j)));
      }
    }
    first.Add(" :: Count=" + std::to_string(pairs));
    first.Finish();

    int shared = 0;
    for (int c = 1; c <= Containers.Upper(); ++c) {
      const auto found = holders.find(c);
      if (Containers.at(c).InUse != 0 && found != holders.end() && found->second.size() > 1) ++shared;
    }
    Send_V_Text(index, "Container Check 2 :  :: Count=" + std::to_string(shared), kTextCream, 0);
  });
}

namespace {

// The pool items that name each container record, by index, for the repair's
// search for the items after item i that share i's record: one pass over the
// pool, not one per container, which a world of many chests cannot afford
// inside every save. Kept up to date with each item the repair gives a record
// of its own, so that a search finds exactly the items a scan of the pool at
// that moment would find, in the same order.
class Holders {
 public:
  Holders(int from, int last) { Build(from, last); }
  // The pool is scanned again from item from on (items were put on the map).
  void Build(int from, int last) {
    by_record_.clear();
    for (int j = from; j <= last; ++j) {
      const ItemRecord& item = Items.at(j);
      if (item.ItemID >= 1 && item.ContainerIndex >= 1) by_record_[item.ContainerIndex].insert(j);
    }
  }
  // The first item after j that names record, 0 when none.
  int After(std::int32_t record, int j) const {
    const auto found = by_record_.find(record);
    if (found == by_record_.end()) return 0;
    const auto next = found->second.upper_bound(j);
    return next == found->second.end() ? 0 : *next;
  }
  void Moved(int j, std::int32_t from, std::int32_t to) {
    if (from == to) return;
    by_record_[from].erase(j);
    by_record_[to].insert(j);
  }

 private:
  std::unordered_map<std::int32_t, std::set<int>> by_record_;
};

}  // namespace

void modItem_Fix_Containers(std::int16_t connection) {
  Guard("modItem_Fix_Containers", [&] {
    const bool reply = connection >= 1;
    std::string text = "Container fix 1 : ";
    int count = 0;
    const int last = Items.Upper();
    Holders holders(2, last);
    for (int i = 1; i <= last - 1; ++i) {
      // Free pool entries are left as they were stored: the save writes them
      // back unchanged, and they own no container.
      if (Items.at(i).ItemID < 1) continue;
      if (Items.at(i).ContainerIndex > Containers.Upper()) Items.at(i).ContainerIndex = 0;
      if (Items.at(i).ContainerIndex < 1) continue;
      const std::int32_t own = Items.at(i).ContainerIndex;
      for (int j = holders.After(own, i); j != 0; j = holders.After(own, j)) {
        ++count;
        text += Pair_Entry(Items.at(i), Items.at(j));
        if (text.size() > 200 && reply) {
          Send_V_Text(connection, text, kTextCream, 0);
          text.clear();
        }
        const std::int32_t copy = modItem_Get_New_Container();
        if (copy == 0) continue;
        Items.at(j).ContainerIndex = copy;
        holders.Moved(j, own, copy);
        Containers.at(copy) = Containers.at(own);
        Containers.at(copy).InUse = -1;
      }
      bool ejected = false;
      for (int s = 1; s <= 20; ++s) {
        ItemRecord& slot = Containers.at(own).Slots[s];
        if (slot.ItemID >= 1 && ItemDefs.at(slot.ItemID).NotContainerable != 0) {
          Eject(i, slot);
          ejected = true;
        }
      }
      // An item put out on the map may take a free pool entry after i, with
      // the record it had in the container.
      if (ejected) holders.Build(i + 1, last);
    }
    const std::string line = text + " :: Count=" + std::to_string(count);
    if (reply) {
      Send_V_Text(connection, line, kTextCream, 0);
    } else {
      Add_Log("Fix Containers : " + line);
    }
  });
}
