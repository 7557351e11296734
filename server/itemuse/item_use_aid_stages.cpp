// The stages of a successful use that look after a player and the land:
// first aid on the player the use names, the rest time before the next use
// on him, water on the ground and in the air, and a new tame.
#include <array>
#include <string>

#include "base/numbers.h"
#include "core/transport/send.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/item_use_stages.h"
#include "itemuse/itemuse_defs.h"
#include "monsters/monster_add.h"
#include "npcs/tames.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "world/terrain/background_tiles.h"
#include "world/view/view_window.h"
#include "world/world_maps.h"

namespace {

constexpr std::int32_t kAidColour = 8;
constexpr int kSectorSide = 20;

// One kind of first aid: what the rule gives, the field it changes on the
// target and how far, and the word the texts end with.
struct Aid {
  std::int16_t ItemUseDef::*base;
  std::int16_t PlayerRecord::*field;
  std::int16_t PlayerRecord::*limit;  // none for the poison cure, which stops at 0
  const char* word;
};

constexpr std::array<Aid, 4> kAids{{
    {&ItemUseDef::Heal, &PlayerRecord::Life, &PlayerRecord::MaxLife, " LIFE"},
    {&ItemUseDef::Mana, &PlayerRecord::Mana, &PlayerRecord::MaxMana, " MANA"},
    {&ItemUseDef::Revive, &PlayerRecord::Stamina, &PlayerRecord::MaxStamina, " STAMINA"},
    {&ItemUseDef::HealPoison, &PlayerRecord::Poison, nullptr, " POISON cure"},
}};

// What one kind gives: about its base, never below 1, cut to what the target could take.
std::int16_t Give(PlayerRecord& target, const Aid& aid, std::int16_t base) {
  std::int16_t amount = CInt16(base + platform::Rnd() * 10 - 5);
  if (amount < 1) amount = 1;
  std::int16_t& field = target.*aid.field;
  if (aid.limit != nullptr) {
    field = Add16(field, amount);
    const std::int16_t limit = target.*aid.limit;
    if (field > limit) {
      amount = Sub16(amount, Sub16(field, limit));
      field = limit;
    }
  } else {
    field = Sub16(field, amount);
    if (field < 0) {
      amount = Add16(amount, field);
      field = 0;
    }
  }
  return amount;
}

void First_Aid(ItemUseRollState& s) {
  s.UseStage = 230;
  const ItemUseDef& rule = Roll_Rule(s);
  const PlayerRecord& user = Roll_User(s);
  PlayerRecord& target = PlayerAt(s.FocusItem);
  const std::int16_t targetSlot = S16(s.FocusItem);
  for (const Aid& aid : kAids) {
    const std::int16_t base = rule.*aid.base;
    if (base <= 0 || target.Life <= 0) continue;
    const std::int16_t amount = Give(target, aid, base);
    const std::string told = std::to_string(amount) + aid.word;
    if (targetSlot != s.PlayerIndex) {
      Send_V_Text(target.ConnectionIndex, user.Name.Trimmed() + " performs first aid on you for " + told, kAidColour,
                  0);
    } else {
      Send_V_Text(user.ConnectionIndex, "You perform first aid on yourself for " + told, kAidColour, 0);
    }
    modPlayer_Send_Stats(targetSlot);
    if (amount == 0) s.SkipSuccessXp = true;  // nothing was there to give
  }
}

// The water steps never end the use: a cell or sector they cannot change stays as it was.
template <typename Step>
void Ignoring_Errors(Step step) {
  try {
    step();
  } catch (...) {
  }
}

void Add_Surface_Water(const ItemUseRollState& s, std::int16_t water) {
  Ignoring_Errors([&] {
    std::uint8_t& depth = SurfaceWater.at(s.TargetX, s.TargetY);
    depth = CByte(depth + water);
  });
  // The cells around are redrawn whether the water changed or not.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      Ignoring_Errors([&] {
        modWorld_Update_Background(S16(s.TargetX + dx), S16(s.TargetY + dy), 0);
        modWorld_Send_Update(S16(s.TargetX + dx), S16(s.TargetY + dy), 0, 0);
      });
    }
  }
}

void Add_Air_Water(const ItemUseRollState& s, std::int16_t water) {
  const PlayerRecord& p = Roll_User(s);
  // Positions are never negative, so the division rounds down.
  Ignoring_Errors([&] {
    std::int16_t& air = AirWater_Map.at(p.Xpos / kSectorSide, p.Ypos / kSectorSide);
    air = Add16(air, water);
  });
}

void Add_Tame(const ItemUseRollState& s, std::int16_t monsterNo) {
  const std::int16_t m = modMonster_Add(monsterNo, s.TargetX, s.TargetY, Roll_User(s).Zpos);
  if (m < 1) return;
  modTame_Add(s.PlayerIndex, m);
  const PlayerRecord& tame = PlayerAt(m);
  modWorld_Send_Update(tame.Xpos, tame.Ypos, tame.Zpos, 0);
}

}  // namespace

void modItemUse_Roll_FirstAid(ItemUseRollState& s) {
  s.UseStage = 220;
  // None for an item use, none in an equalized PK zone.
  if (s.UseType != kUseItemOnPlayer || Roll_User(s).Equalized != 0) return;
  First_Aid(s);
}

void modItemUse_Roll_WaterTame(ItemUseRollState& s) {
  s.UseStage = 240;
  const ItemUseDef& rule = Roll_Rule(s);
  if (s.UseType == kUseItemOnPlayer && rule.PlayerUsageTimeout > 0)
    PlayerAt(s.FocusItem).UsageTimeout = rule.PlayerUsageTimeout;
  if (rule.AddSurfaceWater != 0) Add_Surface_Water(s, rule.AddSurfaceWater);
  if (rule.AddAirWater != 0) Add_Air_Water(s, rule.AddAirWater);
  if (rule.AddTame > 0) Add_Tame(s, rule.AddTame);
}
