/*
 * Tests modMagic_Cast, which handles a cast request packet, in a small world holding a mage, a
 * second character and a rat monster. SetUp fills the global settings, skill, item and spell
 * tables, then Reset places fresh characters. Each test scripts the random draws with
 * ScriptedRandom and sends casts through the Cast helper, which builds a clsPktCast and hands it
 * to modMagic_Cast for connection 1. Results are read from the texts sent to each connection, the
 * log lines, and the mage's record: Mana, Karma, LastCastTime, wand wear, rune uses and
 * experience. The spell, monster and animation tables are shared globals, so TearDown empties
 * them, and several tests call Reset or SetUp inside a loop so every case starts from the same
 * state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/misc/animation.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "magic/magic_defs.h"
#include "magic/spell_requests.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "protocol/messages/magic_messages.h"
#include "testkit/fake_clock.h"
#include "testkit/scripted_random.h"
#include "world/view/view_test_support.h"

using namespace view_test;

namespace {

// Skill table indices. SetUp points the mana conversion, magic defence and black magic globals at
// the last three.
constexpr std::int16_t kWhite = 5, kConversion = 6, kDefense = 7, kBlack = 8;
// Item definition ids. kFire has the same value as kDefense, but it indexes the item definitions,
// not the skills.
constexpr std::int16_t kFire = 7, kWand = 20, kAmulet = 21, kSword = 22;
// Spell table ids. kNone lies inside the table that SetUp sizes but is never defined, so casting
// it reaches the does-not-exist refusal.
constexpr std::int16_t kHeal = 1, kBolt = 2, kBless = 3, kNone = 4, kSpark = 5, kHone = 6, kChange = 7, kGolem = 8,
                       kLock = 9;
// Ground items used as targets for the lock and golem spells.
constexpr std::int16_t kChest = 23, kStatue = 24;
// Player slots. Connection 1, used by Cast, is the mage's slot, and kRat is the slot of the
// monster record built in Reset.
constexpr std::int16_t kMage = 1, kOther = 2, kRat = 5;

class CastTest : public ViewTest {
 public:
  CastTest() : ViewTest(100) {}
  // Rebuilds every table and setting the cast reads, so calling it again inside a test restores
  // what an earlier case changed. DEITYRULES is not set here, so the tests that turn it on switch
  // it off themselves.
  void SetUp() override {
    GetTime_Start();
    clock.Advance(100);
    Settings.SKILLCAP = 1000;
    // With no roll alpha and no spread, the tests treat the skill roll as the raised value itself
    // (95 for the mage) and script that roll's own draw as 0.0.
    Settings.SKILLROLLALPHA = 0;
    Settings.SkillRollSpread = 0;
    // A factor of 1 lets the expected experience figures be read unscaled.
    Settings.XPFACTOR = 1;
    // The hostile-spell test expects a struck or resisting monster's ChaseCounter to equal this 7.
    Settings.MONSTERCHASE = 7;
    // One refusal case lowers this to 0 to reach the golem limit at once.
    Settings.MAXTAMECOUNT = 3;
    SkillDefs[kWhite].Name = "White Magic";
    SkillDefs[kConversion].Name = "Mana Conversion";
    SkillDefs[kDefense].Name = "Magic Defense";
    SkillDefs[kBlack].Name = "Black Magic";
    // Black magic, named here, is the skill that earns the full success experience in the payment
    // test.
    SkillManaConversion = kConversion;
    SkillMagicDefense = kDefense;
    SkillBlackMagic = kBlack;
    Animations.assign(20, AnimationRecord{});  // the fizzle's and the resist's animation 19, unused

    // This is the only rune. Every test spell names it in slot 1, and the no-rune and wrong-item
    // refusals quote its name.
    ItemDef& rune = world.Definition(kFire);
    rune.Class = ItemClassRune;
    rune.Name.Assign("Fire Rune");
    rune.MagicStability = 100;
    // The mage's default weapon. Putting a sword in its place triggers the no-wand refusal.
    ItemDef& wand = world.Definition(kWand);
    wand.Class = ItemClassWand;
    wand.MagicStability = 1000;
    wand.MagicPower = 1;
    // Refract 1 on the amulet is what lets the refraction test turn a bolt back on the mage.
    world.Definition(kAmulet).Refract = 1;
    world.Definition(kSword).Class = ItemClassWeapon;
    // -1 is the true value throughout these records. Only the chest is lockable, which is why the
    // statue triggers the not-lockable refusal.
    world.Definition(kChest).Lockable = -1;
    // Called only so the statue has a definition with default fields. The golem spell names it as
    // its item.
    world.Definition(kStatue);

    // Sizes the spell table up to kLock. kNone stays in range but undefined.
    SpellDefs.Redim(kLock, false);
    // Each spell starts from the shared defaults in Spell and then sets the field that gives its
    // effect: Heal restores 5 life, Bolt deals 5 and may be resisted, and Bless grants 2 hero.
    Spell(kHeal, "Heal", SpellTargetSelf).Life = 5;
    Spell(kBolt, "Bolt", SpellTargetOther).AllowDefend = -1;
    SpellDefs.at(kBolt).Life = -5;
    Spell(kBless, "Bless", SpellTargetOther).Hero = 2;
    Spell(kSpark, "Spark", SpellTargetSpot);
    // Hone accepts only weapons and Change only the fire rune. Golem takes the statue with a
    // difficulty of 30, and Lock needs a lockable item with its code set.
    Spell(kHone, "Hone", SpellTargetItem).Improve = 1;
    Spell(kChange, "Change", SpellTargetItem).TransformFrom = kFire;
    SpellDef& golem = Spell(kGolem, "Golem", SpellTargetItem);
    golem.HasGolem = -1;
    golem.GolemItem[0] = kStatue;
    golem.GolemSkill[0] = 30;
    Spell(kLock, "Lock", SpellTargetItem).Lock = -1;

    Reset();
  }
  // These tables and skill globals outlive one test, so they are emptied here to keep one test's
  // definitions out of the next.
  void TearDown() override {
    SpellDefs.Redim(0, false);
    Monsters.Redim(0, false);
    Animations.clear();
    modPlayer_Reset_Skills();
  }
  // Marks a spell defined and gives it the defaults every test spell shares: White Magic from 10
  // to 90, 5 mana, one wand use, the fire rune in slot 1 with one use per slot, a range of 6
  // cells, 10 XP on success and 4 on a fizzle, and a cast time of 2. It returns the entry so
  // callers can override fields.
  static SpellDef& Spell(std::int16_t n, const char* name, std::int32_t target) {
    SpellDef& s = SpellDefs.at(n);
    s.Defined = -1;
    s.Name.Assign(name);
    s.Target = target;
    s.Skill = kWhite;
    s.SkillMin = 10;
    s.SkillMax = 90;
    s.ManaCost = 5;
    s.WandUse = 1;
    s.Rune[1] = kFire;
    for (int k = 1; k <= 5; ++k) s.RuneUse[k] = 1;
    s.Range = 6;
    s.SuccessXP = 10;
    s.FailedXP = 4;
    s.CastTime = 2;
    return s;
  }
  // Trained -1 marks the skill as learned, and Raised is the value the skill roll takes.
  static void Skill(PlayerRecord& p, std::int16_t skill, std::int16_t value) {
    p.Skill[skill].Trained = -1;
    p.Skill[skill].Raised = value;
  }
  // The mage, a character beside him and a rat three cells east, all fresh.
  void Reset() {
    // Every player slot is wiped first, so fields a previous case changed, the rat's included, do
    // not carry over.
    for (int s = 1; s <= Player.Upper(); ++s) PlayerAt(s) = PlayerRecord{};
    world.Clear();
    for (std::int16_t s : {kMage, kOther}) {
      // The mage stands at (20, 21) and the other character at (20, 22) on level 0. With a spell
      // range of 6, moving a target to x 27 puts it 7 cells away and out of range, while x 26
      // stays in range.
      PlayerRecord& p = world.Character(s, s, 20, 20 + s, 0, s == kMage ? "Mage" : "Other");
      p.Food = 100;
      p.Mana = p.MaxMana = 100;
      p.InWorld = -1;
      p.AllowMagic = -1;
    }
    PlayerRecord& me = Mage();
    // 95 is above the default SkillMax of 90, so a default cast succeeds on any chance draw below
    // 0.99.
    Skill(me, kWhite, 95);
    for (int n = 1; n <= kLock; ++n) me.KnownSpells[n] = 1;
    me.Weapon.ItemID = kWand;
    // Five fire runes sit in bag slot 1, the slot the default rune requirement reads. Emptying it
    // gives the lacking-rune refusal.
    me.RuneBag[1] = 5;
    PlayerRecord& rat = world.Monster(kRat, 3, 23, 21);
    rat.Vitae = 1;
    rat.InWorld = -1;
    rat.Mana = 100;
    // A NextLevel far out of reach keeps the rat from levelling on the experience it gains.
    rat.NextLevel = 2000000000;
    // MonsterIndex 1 leads to Monsters entry 1, whose MonsterNo 3 selects MonsterDefs entry 3. The
    // outlaw test changes that definition's type.
    rat.MonsterIndex = 1;
    Skill(rat, kDefense, 0);
    // The tests read experience gained as the drop below 30000; an Exp of 29990 means 10 gained.
    rat.Skill[kDefense].Exp = 30000;
    Monsters.Redim(1, false);
    Monsters.at(1).MonsterNo = 3;
    MonsterDefs.at(3).Type = MonsterTypeMonster;
  }
  // Builds a cast packet, leaving unused fields at 0, and handles it for connection 1, the mage.
  // target is a player slot, x and y a map spot, mapItem an item-pool index and carry an inventory
  // slot; the cases pair each with a spell of the matching target kind.
  static void Cast(std::int16_t spell, std::int16_t target = 0, std::int16_t x = 0, std::int16_t y = 0,
                   std::int32_t mapItem = 0, std::uint8_t carry = 0) {
    clsPktCast m;
    m.SpellID(spell);
    m.pIndex(target);
    m.Xpos(x);
    m.Ypos(y);
    m.MapiIndex(mapItem);
    m.CarryiIndex(carry);
    modMagic_Cast(1, m);
  }
  static PlayerRecord& Mage() { return PlayerAt(kMage); }
  std::vector<Said> Texts(std::int16_t connection = kMage) const { return TextsTo(world, connection); }
  // True if any text to the mage is the fizzle line, whatever else was said.
  static bool Fizzled(const std::vector<Said>& told) {
    for (const Said& s : told)
      if (s.text == "Your spell fizzled.") return true;
    return false;
  }

  // Lays an item beside the mage, its data set as given; its pool index.
  std::int32_t Lay(std::int16_t itemID, std::vector<std::int16_t> data = {}, std::int32_t data5 = 0) {
    // laid is stored so that the cast lambdas, built before Lay runs, read the index at call time.
    laid = world.Item(itemID, 21, 21);
    ItemRecord& item = Items.at(laid);
    // Missing data values are padded with zeros, so Lay(kChest, {1, 2}) leaves Data3 and Data4 at
    // 0.
    data.resize(4, 0);
    item.Data1 = data[0];
    item.Data2 = data[1];
    item.Data3 = data[2];
    item.Data4 = data[3];
    item.Data5 = data5;
    return laid;
  }

  FakeClock clock;
  std::int32_t laid = 0;
};

// Every case is refused before any chance roll. Besides the expected texts, the mage must end with
// the same mana, karma, cast time, wand wear, rune uses and experience, and no log line may be
// written.
TEST_F(CastTest, EveryRefusalBeforeTheRollSpendsNothing) {
  // The perks refusal carries code 12, unlike the 6 and 7 of the other refusals.
  const Said perks = Told(
      "Cannot cast spell. Sorry, to do this action requires Perks to be enabled on your player. Please contact an Admin "
      "on how to get Perks.",
      12);
  struct Case {
    const char* what;
    std::function<void(PlayerRecord& me, PlayerRecord& other)> setup;
    std::function<void()> cast;
    std::vector<Said> toMage, toOther;
    // A single scripted draw. The two too-fast cases differ only here: the too-fast line is said
    // on a draw of 0.76 but not on 0.75.
    double draw = 0.5;
  };
  const auto heal = [] { Cast(kHeal); };
  const std::vector<Case> cases = {
      {"starving", [](auto& me, auto&) { me.Food = 0; }, heal, {}, {}},
      {"an administrator", [](auto& me, auto&) { me.Admin = -1; }, heal, {}, {}},
      {"dead", [](auto& me, auto&) { me.Life = 0; }, heal, {}, {}},
      {"passed out", [](auto& me, auto&) { me.PassedOut = 1; }, heal, {}, {}},
      {"no such spell", [](auto&, auto&) {}, [] { Cast(kNone); }, {Told("That spell does not exist", 6)}, {}},
      {"for deities", [](auto&, auto&) { SpellDefs.at(kHeal).DeityOnly = -1; }, heal,
       {Told("This is a Deity only spell", 6)}, {}},
      {"a special feature", [](auto&, auto&) { SpellDefs.at(kHeal).SpecialFeature = -1; }, heal,
       {Told("This spell is disabled for this world", 6)}, {}},
      {"for perks", [](auto&, auto&) { SpellDefs.at(kHeal).Perk = -1; }, heal, {perks}, {}},
      {"for active players", [](auto&, auto&) { SpellDefs.at(kHeal).ActivePlayersOnly = -1; }, heal,
       {Told("Only active players out of the newbie area can cast this spell.", 6)}, {}},
      {"untrained", [](auto& me, auto&) { me.Skill[kWhite].Trained = 0; }, heal,
       {Told("You need White Magic trained in order to cast this spell.", 6)}, {}},
      {"unknown", [](auto& me, auto&) { me.KnownSpells[kHeal] = 0; }, heal, {Told("You do not know that spell.", 6)}, {}},
      {"too fast, said", [](auto& me, auto&) { me.LastCastTime = GetTime() + 1; }, heal,
       {Told("Casting too fast!", 7)}, {}, 0.76},
      {"too fast, silent", [](auto& me, auto&) { me.LastCastTime = GetTime() + 1; }, heal, {}, {}, 0.75},
      {"in water", [](auto& me, auto&) { me.InWater = -1; }, heal, {Told("You can NOT cast in water.", 7)}, {}},
      {"no wand", [](auto& me, auto&) { me.Weapon.ItemID = kSword; }, heal,
       {Told("You must have a wand readied", 6)}, {}},
      {"no rune", [](auto& me, auto&) { me.RuneBag[1] = 0; }, heal,
       {Told("You lack a rune needed for the spell: Fire Rune", 6)}, {}},
      {"no player 0", [](auto&, auto&) {}, [] { Cast(kBless, 0); }, {Told("Invalid player", 6)}, {}},
      {"past the slots", [](auto&, auto&) {}, [] { Cast(kBless, 201); }, {Told("Invalid player", 6)}, {}},
      {"an empty slot", [](auto&, auto&) {}, [] { Cast(kBless, 50); }, {Told("Player does not exist", 6)}, {}},
      {"on himself", [](auto&, auto&) {}, [] { Cast(kBless, kMage); },
       {Told("You may NOT cast Other spells on yourself.", 6)}, {}},
      {"forbidden", [](auto&, auto& other) { other.AllowMagic = 0; }, [] { Cast(kBless, kOther); },
       {Told("This player has forbidden spells to be cast on them.", 6)},
       {Told("Mage attempted to cast Bless" + std::string(25, ' ') +
                 " on you but was forbidden. Use /allowmagic to toggle this choice.",
             6)}},
      {"on an administrator", [](auto&, auto& other) { other.Admin = -1; }, [] { Cast(kBless, kOther); },
       {Told("You cannot cast on admins.", 6)}, {}},
      {"on the dead", [](auto&, auto& other) { other.Life = 0; }, [] { Cast(kBless, kOther); },
       {Told("Player is dead and cannot be cast on.", 6)}, {}},
      {"seven cells away", [](auto&, auto& other) { other.Xpos = 27; }, [] { Cast(kBless, kOther); },
       {Told("Out of range", 7)}, {}},
      {"another level", [](auto&, auto& other) { other.Zpos = 1; }, [] { Cast(kBless, kOther); },
       {Told("Out of range", 7)}, {}},
      {"off the map", [](auto&, auto&) {}, [] { Cast(kSpark, 0, 0, 30); }, {Told("Invalid spot", 6)}, {}},
      {"past the pool", [](auto&, auto&) {}, [] { Cast(kHone, 0, 0, 0, 99999999); }, {Told("Invalid item", 6)}, {}},
      {"an empty pool entry", [](auto&, auto&) {}, [] { Cast(kHone, 0, 0, 0, 1); }, {Told("Item does not exist", 6)},
       {}},
      {"an empty pack slot", [](auto&, auto&) {}, [] { Cast(kHone, 0, 0, 0, 0, 3); }, {Told("Item does not exist", 6)},
       {}},
      {"no item at all", [](auto&, auto&) {}, [] { Cast(kHone, 0, 0, 0, 0, 51); }, {Told("Invalid item", 6)}, {}},
      {"improving a rune", [](auto& me, auto&) { me.Inventory[3].ItemID = kFire; }, [] { Cast(kHone, 0, 0, 0, 0, 3); },
       {Told("You may only IMPROVE weapons", 6)}, {}},
      {"the wrong item", [](auto& me, auto&) { me.Inventory[3].ItemID = kSword; }, [] { Cast(kChange, 0, 0, 0, 0, 3); },
       {Told("You may only cast this spell on Fire Rune", 6)}, {}},
      {"golem of the wrong item", [this](auto&, auto&) { Lay(kSword); }, [this] { Cast(kGolem, 0, 0, 0, laid); },
       {Told("You may not cast this spell on this item.", 6)}, {}},
      {"golem of a carried item", [](auto& me, auto&) { me.Inventory[3].ItemID = kStatue; },
       [] { Cast(kGolem, 0, 0, 0, 0, 3); }, {Told("You may not cast this spell on this item.", 6)}, {}},
      {"golems at the most", [this](auto&, auto&) { Lay(kStatue), Settings.MAXTAMECOUNT = 0; },
       [this] { Cast(kGolem, 0, 0, 0, laid); }, {Told("Spell failed. You have the MAX allowed tames/golems of 0", 6)}, {}},
      {"locking what has no lock", [this](auto&, auto&) { Lay(kStatue, {1, 2}); }, [this] { Cast(kLock, 0, 0, 0, laid); },
       {Told("The target item is not lockable.", 6)}, {}},
      {"a lock without its code", [this](auto&, auto&) { Lay(kChest); }, [this] { Cast(kLock, 0, 0, 0, laid); },
       {Told("The keycode for this lock is not set.", 6)}, {}},
      {"a quest lock", [this](auto&, auto&) { Lay(kChest, {1}, 5); }, [this] { Cast(kLock, 0, 0, 0, laid); },
       {Told("This lock is a quest lock and cannot be affected by this spell.", 6)}, {}},
      {"a deity short of karma",
       [](auto& me, auto&) {
         // Under DEITYRULES a deity pays in karma, and 4 is one short of the spell's cost of 5.
         me.Deity = -1;
         me.Karma = 4;
         Settings.DEITYRULES = -1;
       },
       heal, {Told("This spell requires 5 Karma!!", 7)}, {}},
      {"a deity short of mana",
       [](auto& me, auto&) {
         // Karma is sufficient here, yet with 4 mana the deity is still refused with the mana
         // message.
         me.Deity = -1;
         me.Karma = 50;
         me.Mana = 4;
         Settings.DEITYRULES = -1;
       },
       heal, {Told("You need 5 MANA", 7)}, {}},
      {"short of mana", [](auto& me, auto&) { me.Mana = 4; }, heal, {Told("You need 5 MANA", 7)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp is rerun by hand so each case starts from the default tables and characters, undoing
    // the flags the previous case set.
    SetUp();
    c.setup(Mage(), PlayerAt(kOther));
    // The snapshot is taken after setup, so the checks compare against the case's own starting
    // values.
    const PlayerRecord before = Mage();
    ScriptedRandom draws{c.draw};
    c.cast();
    EXPECT_EQ(Texts(kMage), c.toMage);
    EXPECT_EQ(Texts(kOther), c.toOther);
    EXPECT_EQ(Mage().Mana, before.Mana);
    EXPECT_EQ(Mage().Karma, before.Karma);
    EXPECT_DOUBLE_EQ(Mage().LastCastTime, before.LastCastTime);
    EXPECT_EQ(Mage().Weapon.UsesLeft, before.Weapon.UsesLeft);
    // Rune uses are compared to 0 rather than to the snapshot, since no case sets them.
    EXPECT_EQ(Mage().RuneUses[1], 0);
    EXPECT_EQ(Mage().TotalExp, 0);
    EXPECT_EQ(Mage().Skill[kWhite].Exp, 30000);
    EXPECT_TRUE(world.LogLines().empty());
    // SetUp leaves DEITYRULES alone, so the deity cases' setting is switched off here.
    Settings.DEITYRULES = 0;
  }
}

TEST_F(CastTest, ASpellNumberOutsideTheTableEndsTheCastWithItsErrorLine) {
  // Each of these numbers, whether 0, negative or past the table, ends the cast in its error
  // handler: one log line, nothing said and no mana spent.
  for (std::int16_t spell : {0, 301, 200, -3}) {
    // Cleared for each number so the log holds only that cast's line.
    world.Clear();
    Cast(spell);
    EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modMagic_Cast : Subscript out of range"}) << spell;
    EXPECT_TRUE(Texts().empty()) << spell;
    EXPECT_EQ(Mage().Mana, 100);
  }
}

// The success chance is where the roll lies between SkillMin and SkillMax, and the second draw
// must fall below it. A roll of 50 on 10 to 90 gives (50 - 10) / 80 = 0.5, so 0.49 succeeds and
// 0.5 fizzles. A roll below the range succeeds only on a draw of 0.99 or more, a roll above it
// unless the draw reaches 0.99, and a roll at the minimum never succeeds.
TEST_F(CastTest, TheRollAgainstTheSpellsRange) {
  const struct {
    const char* what;
    std::int16_t value, min, max;
    double draw;
    bool success;
  } cases[] = {
      {"below, at 0.99", 9, 10, 90, 0.99, true},
      {"below, under 0.99", 9, 10, 90, 0.9899, false},
      {"above, under 0.99", 91, 10, 90, 0.9899, true},
      {"above, at 0.99", 91, 10, 90, 0.99, false},
      {"at the minimum never", 10, 10, 90, 0.0, false},
      {"halfway, a lower draw", 50, 10, 90, 0.49, true},
      {"halfway, an equal draw", 50, 10, 90, 0.5, false},
      {"no width counts as above", 50, 50, 50, 0.5, true},
      {"no width, at 0.99", 50, 50, 50, 0.99, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Mage().Skill[kWhite].Raised = c.value;
    SpellDefs.at(kHeal).SkillMin = c.min;
    SpellDefs.at(kHeal).SkillMax = c.max;
    ScriptedRandom draws{0.0, c.draw};  // the skill roll's own draw, then the chance
    Cast(kHeal);
    EXPECT_EQ(Fizzled(Texts()), !c.success);
    // A success spends the full 5 mana. A fizzle spends 2, which the payment test calls halving 5
    // to the even number.
    EXPECT_EQ(Mage().Mana, c.success ? 95 : 98);
    EXPECT_EQ(world.LogLines(), std::vector<std::string>{});
  }
}

// A success takes 5 mana, one wand use and one rune use, and gives the skill 10 and the character
// 5, or 10 for black magic. A fizzle takes 2 mana but two wand and two rune uses, and gives the
// skill the FailedXP of 4 and the character 2. Either way, LastCastTime becomes now plus the
// CastTime of 2.
TEST_F(CastTest, SuccessAndFizzlePayAfterTheEffects) {
  const struct {
    const char* what;
    std::int16_t value, skill;
    int mana, wear, runeUses, exp, skillExp;
  } cases[] = {
      {"a success", 95, kWhite, 95, 1, 1, 5, 10},
      {"a success in black magic", 95, kBlack, 95, 1, 1, 10, 10},
      {"a fizzle: half the cost to the even number, twice the wear", 5, kWhite, 98, 2, 2, 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    SpellDefs.at(kHeal).Skill = c.skill;
    Skill(Mage(), c.skill, c.value);
    // 0.0 feeds the skill roll and 0.5 the chance draw. The fizzle case's 5 lies below SkillMin,
    // so it fails on that draw.
    ScriptedRandom draws{0.0, 0.5};
    Cast(kHeal);
    const PlayerRecord& me = Mage();
    EXPECT_EQ(me.Mana, c.mana);
    EXPECT_EQ(me.Weapon.UsesLeft, c.wear);
    EXPECT_EQ(me.RuneUses[1], c.runeUses);
    EXPECT_EQ(me.TotalExp, c.exp);
    EXPECT_EQ(30000 - me.Skill[c.skill].Exp, c.skillExp);
    EXPECT_DOUBLE_EQ(me.LastCastTime, GetTime() + 2);
    EXPECT_EQ(me.DeathProtectTime, 0);
    const std::vector<Said> fizzle = {Told("Your spell fizzled.", 7)};
    const std::vector<Said> healed = {Told("You cast Heal on yourself for 0 life", 11)};  // at full life
    EXPECT_EQ(Texts(), c.value < 10 ? fizzle : healed);
    ASSERT_FALSE(world.SentTo(kMage).empty());
    EXPECT_EQ(world.SentTo(kMage).back()[0], 27) << "the caster's stats come last";
  }
}

// A deity under DEITYRULES pays the cost of 5 from karma, 50 down to 45, and nothing else: mana,
// cast delay, wand and runes stay untouched.
TEST_F(CastTest, ADeityUnderDeityRulesPaysKarmaOnly) {
  Settings.DEITYRULES = -1;
  Mage().Deity = -1;
  Mage().Karma = 50;
  ScriptedRandom draws{0.0, 0.5};
  Cast(kHeal);
  EXPECT_EQ(Mage().Karma, 45);
  EXPECT_EQ(Mage().Mana, 100);
  EXPECT_DOUBLE_EQ(Mage().LastCastTime, 0) << "he may cast again at once";
  EXPECT_EQ(Mage().Weapon.UsesLeft, 0);
  EXPECT_EQ(Mage().RuneUses[1], 0);
  Settings.DEITYRULES = 0;
}

// With a cost of 30, a conversion of 50 on a spell of 10 to 90 pays 15 (100 to 85), and a
// conversion of 25 pays 22 (100 to 78). The conversion experience is granted even when the reduced
// cost is still refused, as the 10-mana case shows.
TEST_F(CastTest, ManaConversionHalvesTheCostAndKeepsItsExperience) {
  const Said kHealed = Told("You cast Heal on yourself for 0 life", 11);  // at full life
  const struct {
    const char* what;
    std::int16_t conversion, min, max, mana;
    int manaAfter, conversionExp;
    std::vector<Said> told;
  } cases[] = {
      {"at the middle", 50, 10, 90, 100, 85, 120, {kHealed}},
      {"at a quarter", 25, 10, 90, 100, 78, 60, {kHealed}},
      {"refused, the experience stays", 50, 10, 90, 10, 10, 120, {Told("You need 15 MANA", 7)}},
      {"a midpoint below 1 counts as 1", 50, -5, 5, 100, 85, 120, {kHealed}},
      {"a roll below 0 counts as 0", -20, 10, 90, 100, 85, 0, {kHealed}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    SpellDef& s = SpellDefs.at(kHeal);
    s.ManaCost = 30;
    s.SkillMin = c.min;
    s.SkillMax = c.max;
    Skill(Mage(), kConversion, c.conversion);
    // Conversion experience starts at 30000, so the gain is read as the drop from it.
    Mage().Skill[kConversion].Exp = 30000;
    Mage().Mana = c.mana;
    ScriptedRandom draws{0.0, 0.0, 0.5};
    Cast(kHeal);
    EXPECT_EQ(Mage().Mana, c.manaAfter);
    EXPECT_EQ(30000 - Mage().Skill[kConversion].Exp, c.conversionExp);
    EXPECT_EQ(Texts(), c.told);
    EXPECT_TRUE(world.LogLines().empty());
  }
}

// A resistible bolt on the rat costs the mage the full 5 mana and gives 5 experience, resisted or
// not. The rat loses one mana if it has any, targets the mage and starts chasing. Against the
// mage's roll of 95, a defence of 96 resists and an equal 95 does not. 100 with no mana does not
// resist, 80 does when the caster moved a second ago, and 91 does at six cells.
TEST_F(CastTest, AHostileSpellMayBeResistedButIsPaidInFull) {
  PlayerRecord& rat = PlayerAt(kRat);
  rat.TameOwnerIndex = 1;  // a tame learns from what it resists
  const struct {
    const char* what;
    std::function<void(PlayerRecord& me, PlayerRecord& rat)> setup;
    bool resisted;
  } cases[] = {
      {"a better defence", [](auto&, auto& r) { r.Skill[kDefense].Raised = 96; }, true},
      {"a tie", [](auto&, auto& r) { r.Skill[kDefense].Raised = 95; }, false},
      {"a quarter without mana",
       [](auto&, auto& r) {
         r.Skill[kDefense].Raised = 100;
         r.Mana = 0;
       },
       false},
      {"the caster just moved",
       [](auto& me, auto& r) {
         r.Skill[kDefense].Raised = 80;
         me.LastMoveTime = GetTime() - 1;
       },
       true},
      {"six cells away",
       [](auto&, auto& r) {
         r.Skill[kDefense].Raised = 91;
         r.Xpos = 26;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    PlayerRecord& r = PlayerAt(kRat);
    r.TameOwnerIndex = 1;
    c.setup(Mage(), r);
    // Read after setup, so the no-mana case expects 0 rather than a drop below it.
    const std::int16_t ratMana = r.Mana;
    ScriptedRandom draws{0.5, 0.5, 0.0, 0.5, 0.0};  // permission, roll, chance, defence
    Cast(kBolt, kRat);
    EXPECT_EQ(Mage().Mana, 95);
    EXPECT_EQ(Mage().TotalExp, 5) << "half the success experience either way";
    EXPECT_EQ(r.Mana, ratMana > 0 ? ratMana - 1 : 0);
    EXPECT_EQ(r.Target, kMage);
    EXPECT_EQ(r.ChaseCounter, 7);
    const std::vector<Said> resist = {Told("Rat resisted your spell!!!", 7)};
    const std::vector<Said> struck = {Told("You cast Bolt on Rat's body for 5 MAGIC damage", 8)};
    EXPECT_EQ(Texts(), c.resisted ? resist : struck);
    EXPECT_EQ(30000 - r.Skill[kDefense].Exp, c.resisted ? 10 : 1)
        << "ten times the caster's level when resisted, the level when struck";
    EXPECT_EQ(r.TotalExp, c.resisted ? 2 : 0);
  }
}

// With the amulet's Refract and 5 charges, a bolt that is not resisted is turned back: the mage
// takes the 5 damage, is told both sides, and one charge is used. A resisted bolt never reaches
// the amulet. The mage pays 5 mana either way.
TEST_F(CastTest, ARefractedSpellTurnsOnTheCasterAndAResistedOneIsNotRefracted) {
  for (bool resisted : {false, true}) {
    SCOPED_TRACE(resisted ? "resisted" : "refracted");
    Reset();
    PlayerRecord& r = PlayerAt(kRat);
    // A defence of 0 lets the bolt through, while 96 beats the mage's roll of 95.
    r.Skill[kDefense].Raised = resisted ? 96 : 0;
    r.Jewelry1.ItemID = kAmulet;
    r.Jewelry1.UsesLeft = 5;
    ScriptedRandom draws{0.5, 0.5, 0.0, 0.5, 0.0, 0.9};  // ..., then the amulet's draw
    Cast(kBolt, kRat);
    EXPECT_EQ(r.Jewelry1.UsesLeft, resisted ? 5 : 4) << "a resisted spell leaves the charge";
    const std::vector<Said> refracted = {Told("Your spell has been refracted!!", 3),
                                         Told("You cast Bolt on Mage's body for 5 MAGIC damage", 8),
                                         Told("Mage cast Bolt on your body for 5 MAGIC damage", 3)};
    const std::vector<Said> resist = {Told("Rat resisted your spell!!!", 7)};
    EXPECT_EQ(Texts(), resisted ? resist : refracted);
    EXPECT_EQ(Mage().Mana, 95);
  }
}

// A bolt on a guard makes the mage an outlaw even though his skill of 5 fizzles the spell, and on
// an ordinary monster it does not. After two casts Outlaw is 2, but the outlaw line follows only
// the first fizzle.
TEST_F(CastTest, AHostileSpellOnAPeacefulCreatureMakesAnOutlawEvenWhenItFizzles) {
  for (std::int32_t type : {MonsterTypeMonster, MonsterTypeGuard}) {
    SCOPED_TRACE(type);
    Reset();
    MonsterDefs.at(3).Type = type;
    Skill(Mage(), kWhite, 5);  // below the minimum: the spell fizzles
    ScriptedRandom draws{0.5, 0.5, 0.0, 0.5};
    Cast(kBolt, kRat);
    // Cleared so the second cast is not refused for casting too fast.
    Mage().LastCastTime = 0;
    Cast(kBolt, kRat);
    const bool peaceful = type != MonsterTypeMonster;
    EXPECT_EQ(Mage().Outlaw, peaceful ? 2 : 0);
    std::vector<Said> told = {Told("Your spell fizzled.", 7)};
    if (peaceful) told.push_back(Told("You have become an outlaw!!", 4));
    told.push_back(Told("Your spell fizzled.", 7));
    EXPECT_EQ(Texts(), told) << "the outlaw message comes only once";
  }
}

TEST_F(CastTest, TheLockAndGolemDifficultyLowersTheRoll) {
  const struct {
    const char* what;
    std::int16_t spell;
    std::vector<std::int16_t> data;
    double draw;
    bool success;
  } cases[] = {
      // The mage rolls 95 on a spell of 10 to 90.
      {"four parts: 150, below the range", kLock, {1, 2, 3, 4}, 0.5, false},
      {"three parts: 100, below the range", kLock, {1, 2, 3}, 0.5, false},
      {"two parts: 50, a chance of 35 in 80", kLock, {1, 2}, 0.43, true},
      {"two parts, a draw above it", kLock, {1, 2}, 0.44, false},
      {"one part keeps 0", kLock, {1}, 0.5, true},
      {"the golem item's 30: 65 of 80", kGolem, {}, 0.68, true},
      {"the golem item's 30, a draw above it", kGolem, {}, 0.69, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // The chest gets the case's data, while the statue keeps all zeros.
    Lay(c.spell == kLock ? kChest : kStatue, c.data);
    ScriptedRandom draws{0.0, c.draw};
    Cast(c.spell, 0, 0, 0, laid);
    EXPECT_EQ(Fizzled(Texts()), !c.success);
    EXPECT_EQ(Mage().Mana, c.success ? 95 : 98);
  }
}

// Reset never sets the rat's AllowMagic, yet the bless lands, so that flag is not checked for
// monsters. Hero 2 shows up as the rat's SkillBonus, and the mage pays 5 mana.
TEST_F(CastTest, AFriendlySpellOnAMonsterIgnoresTheAllowMagicFlag) {
  ScriptedRandom draws{0.0, 0.5};
  Cast(kBless, kRat);
  EXPECT_EQ(Texts(), (std::vector<Said>{Told("You cast Bless on Rat for 2 HERO", 11)}));
  EXPECT_EQ(PlayerAt(kRat).SkillBonus, 2);
  EXPECT_EQ(Mage().Mana, 95);
}

}  // namespace
