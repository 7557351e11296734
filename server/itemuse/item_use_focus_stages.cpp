// The stages that change the focus's own data after a successful use: its
// gold store and first datum, its lock and its key code.
#include <string>

#include "base/numbers.h"
#include "base/text.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_record.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/item_use_stages.h"
#include "itemuse/itemuse_defs.h"
#include "moderation/history.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/skills/skill_values.h"

namespace {

constexpr std::int32_t kStageColour = 6;
constexpr std::int32_t kWoodDoorOwnerMark = 333;  // a wood door with this mark goes to whoever locks it

void Tell(const ItemUseRollState& s, const std::string& text) {
  Send_V_Text(Roll_User(s).ConnectionIndex, text, kStageColour, 0);
}

// The item these stages change: none for a use on a square or on a player,
// and none when the split-off focus went to the ground.
ItemRecord* Changed_Focus(const ItemUseRollState& s) {
  if (s.UseType == kUseItemOnMap || s.UseType == kUseItemOnPlayer || s.FocusItem == -1) return nullptr;
  return Roll_Focus_Item(s);
}

std::string Name_Of(const ItemRecord& item) { return ItemDefs.at(item.ItemID).Name.Trimmed(); }

}  // namespace

void modItemUse_Roll_FocusData(ItemUseRollState& s) {
  s.UseStage = 120;
  const ItemUseDef& rule = Roll_Rule(s);
  if (rule.SetFocusData8 == 0 && rule.SetFocusData1 == 0) return;
  ItemRecord* focus = Changed_Focus(s);
  if (rule.SetFocusData8 != 0) {
    s.SkipSuccessMsg = true;
    s.SkipSuccessXp = true;
    if (rule.SetFocusData8 == -1 && focus != nullptr) {
      focus->Data8 = Add32(focus->Data8, s.ToolStackQty);
      Tell(s, "The " + Name_Of(*focus) + " now has " + std::to_string(focus->Data8) + " gold in it.");
    }
  }
  if (rule.SetFocusData1 != 0) {
    s.SkipSuccessMsg = true;
    if (focus == nullptr) return;
    if (rule.SetFocusData1 == -1 && s.UseType == kUseItemOnMapItem) {
      const float r = static_cast<float>(platform::Rnd());
      const float skill = static_cast<float>(modPlayer_Skill_Value(s.PlayerIndex, rule.Skill));
      focus->Data1 = CInt16(r * skill + 1.0f);
    }
    Tell(s, "The " + Name_Of(*focus) + " data 1 is set to " + std::to_string(focus->Data1) + ".");
  }
}

void modItemUse_Roll_LockFocus(ItemUseRollState& s) {
  s.UseStage = 130;
  const ItemUseDef& rule = Roll_Rule(s);
  if (rule.LockFocus == 0) return;
  s.SkipSuccessMsg = true;
  s.SkipSuccessXp = true;
  ItemRecord* focus = Changed_Focus(s);
  if (focus == nullptr) return;
  focus->Locked = static_cast<std::int16_t>(~focus->Locked);
  if (Roll_Has_Map_Focus(s) && UCaseAscii(ItemDefs.at(focus->ItemID).SubType.Trimmed()) == "WOODDOOR" &&
      focus->Data5 == kWoodDoorOwnerMark)
    focus->OwnerUUID = Roll_User(s).UUID;
  Tell(s, (focus->Locked != 0 ? "You lock " : "You unlock ") + Name_Of(*focus));
  if (rule.PickLock != 0) {
    const PlayerRecord& p = Roll_User(s);
    modHistory_Log(p.Name.Trimmed() + " picked a lock", p.Xpos, p.Ypos, p.Zpos);
  }
}

void modItemUse_Roll_KeyFocus(ItemUseRollState& s) {
  s.UseStage = 140;
  const std::int16_t parts = Roll_Rule(s).KeyFocus;
  if (parts <= 0) return;
  s.SkipSuccessMsg = true;
  ItemRecord* focus = Changed_Focus(s);
  if (focus == nullptr) return;
  // A rule for more parts than a key has cuts a blank key.
  const std::int16_t cut = parts <= 4 ? parts : 0;
  focus->Data1 = cut >= 1 ? s.Data1 : 0;
  focus->Data2 = cut >= 2 ? s.Data2 : 0;
  focus->Data3 = cut >= 3 ? s.Data3 : 0;
  focus->Data4 = cut >= 4 ? s.Data4 : 0;
  Tell(s, "You key " + Name_Of(*focus) + " to (" + std::to_string(focus->Data1) + ", " +
              std::to_string(focus->Data2) + ", " + std::to_string(focus->Data3) + ", " +
              std::to_string(focus->Data4) + ")");
}
