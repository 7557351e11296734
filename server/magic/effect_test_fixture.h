// Test fixture of the spell effects on characters: the combat fixture's Hero
// (slot 1, connection 1) as the caster, a second character beside him (Other,
// slot 2, connection 2), a rat (slot 3), and one spell, Zap, whose fields each
// test sets.
#pragma once

#include <cstdint>
#include <vector>

#include "combat/combat_test_fixture.h"
#include "core/misc/animation.h"
#include "core/time/events.h"
#include "magic/magic_defs.h"
#include "magic/spell_effects.h"
#include "protocol/messages/effect_messages.h"

class EffectTest : public CombatTest {
 protected:
  static constexpr std::int16_t kOther = 2, kRat = 3, kZap = 1, kMagicDefense = 9, kZapAnimation = 4;

  void SetUp() override {
    CombatTest::SetUp();
    SkillDefs[kMagicDefense].Name = "Magic Defense";
    SkillMagicDefense = kMagicDefense;
    modEvent_Init();
    PlayerAt(kOther) = PlayerRecord{};
    world.Character(2, kOther, 51, 50, 0, "Other").InWorld = -1;
    PlayerAt(kRat) = PlayerRecord{};
    world.Monster(kRat, 4, 52, 50).InWorld = -1;
    Animations.assign(10, AnimationRecord{});
    Animations.at(kZapAnimation).InUse = -1;
    SpellDefs.Redim(kZap, false);
    SpellDefs.at(kZap) = SpellDef{};
    SpellDefs.at(kZap).Defined = -1;
    SpellDefs.at(kZap).Name.Assign("Zap");
    SpellDefs.at(kZap).Animation[0] = kZapAnimation;
    world.Clear();
  }
  void TearDown() override {
    SpellDefs.Redim(0, false);
    Animations.clear();
    CombatTest::TearDown();
  }

  static SpellDef& Zap() { return SpellDefs.at(kZap); }
  static PlayerRecord& Other() { return PlayerAt(kOther); }
  static PlayerRecord& Rat() { return PlayerAt(kRat); }

  static std::vector<EventRecord> Queued() {
    std::vector<EventRecord> out;
    for (const EventRecord& e : Events) {
      if (e.InUse != 0) out.push_back(e);
    }
    return out;
  }
  // The animations shown to the connection, in order.
  std::vector<std::int16_t> Animations_Sent(std::int16_t connection) const {
    std::vector<std::int16_t> out;
    for (const auto& bytes : world.SentTo(connection)) {
      if (bytes.size() != clsPktAnimation2{}.GetData().size() || bytes[0] != 70) continue;
      clsPktAnimation2 m;
      m.SetData(bytes);
      out.push_back(m.AnimationID());
    }
    return out;
  }
  // How many messages of that ID the connection was sent.
  int Count_Of(std::uint8_t id, std::int16_t connection = 1) const {
    int n = 0;
    for (std::uint8_t got : Ids(connection)) n += got == id ? 1 : 0;
    return n;
  }
};
