/*
 * Checks modWorld_Can_Show_Player with a table of rights for viewer and shown. Give writes a
 * Rights value into a slot's record and into the Secret flag of that slot's connection, setting
 * every field each time so nothing carries over from an earlier row. Answers are -1 for shown and
 * 0 for hidden.
 */
#include "world/view/visibility.h"

#include <gtest/gtest.h>

#include "core/connections/client_record.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "world/view/view_test_support.h"

namespace {

class CanShowTest : public ViewTest {};

// Each flag becomes -1 when set and 0 otherwise, and hidden becomes Stealth 1. The function only
// tests that flags are non-zero and that Stealth equals 1.
struct Rights {
  bool admin = false, superAdmin = false, ultraAdmin = false, deity = false;
  int stealthVision = 0;
  bool hidden = false, secret = false;
};

void Give(std::int16_t slot, const Rights& r) {
  PlayerRecord& p = PlayerAt(slot);
  p.Admin = r.admin ? -1 : 0;
  p.SuperAdmin = r.superAdmin ? -1 : 0;
  p.UltraAdmin = r.ultraAdmin ? -1 : 0;
  p.Deity = r.deity ? -1 : 0;
  p.StealthVision = static_cast<std::int16_t>(r.stealthVision);
  p.Stealth = r.hidden ? 1 : 0;
  // Secret is read from the client record, so the slot must already have a connection.
  ClientAt(p.ConnectionIndex).Secret = r.secret ? -1 : 0;
}

// The rows depend on the order of the rules. superOnly fails the admin-and-super rule for lack of
// Admin, so the hidden rule hides. The secret ultra rule comes before the deity rule, so a deity
// misses him too.
TEST_F(CanShowTest, WhoSeesWhom) {
  const Rights nobody, hidden{.hidden = true}, admin{.admin = true}, superAdmin{.admin = true, .superAdmin = true},
      superOnly{.superAdmin = true}, ultra{.admin = true, .superAdmin = true, .ultraAdmin = true}, deity{.deity = true},
      seer{.stealthVision = 2}, hiddenAdmin{.admin = true, .hidden = true},
      hiddenSuper{.admin = true, .superAdmin = true, .hidden = true},
      secretUltra{.admin = true, .ultraAdmin = true, .secret = true},
      hiddenSecretUltra{.admin = true, .ultraAdmin = true, .hidden = true, .secret = true};
  const struct {
    const char* what;
    Rights viewer, shown;
    bool seen;
  } table[] = {
      {"anybody sees a visible figure", nobody, nobody, true},
      {"a hidden figure is unseen", nobody, hidden, false},
      {"an administrator sees it", admin, hidden, true},
      {"a deity sees it", deity, hidden, true},
      {"stealth vision sees it", seer, hidden, true},
      {"stealth vision misses a hidden administrator", seer, hiddenAdmin, false},
      {"an administrator sees a hidden administrator", admin, hiddenAdmin, true},
      {"an administrator misses a hidden super administrator", admin, hiddenSuper, false},
      {"a super administrator sees him", superAdmin, hiddenSuper, true},
      {"super rights without admin rights miss a hidden figure", superOnly, hidden, false},
      {"a deity sees a hidden super administrator", deity, hiddenSuper, true},
      {"a secret ultra administrator is unseen even when visible", superAdmin, secretUltra, false},
      {"by deities too", deity, secretUltra, false},
      {"an ultra administrator sees him", ultra, hiddenSecretUltra, true},
  };
  world.Character(1, 1, 10, 10);
  world.Character(2, 2, 11, 10);
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    Give(1, row.viewer);
    Give(2, row.shown);
    EXPECT_EQ(modWorld_Can_Show_Player(1, 2), row.seen ? -1 : 0);
  }
}

// A viewer and shown slot that are the same return -1 before any rule, even with every hiding flag
// set.
TEST_F(CanShowTest, AViewerAlwaysSeesHimself) {
  world.Character(1, 1, 10, 10);
  Give(1, {.admin = true, .ultraAdmin = true, .hidden = true, .secret = true});
  EXPECT_EQ(modWorld_Can_Show_Player(1, 1), -1);
}

// Only the tame rule can show this hidden tame to a plain viewer. The -1 for character 1 therefore
// relies on its UUID matching OwnerUUID 1, and character 3's UUID must not.
TEST_F(CanShowTest, TheOwnerOfAHiddenTameSeesItAndNobodyElse) {
  TameOwners.Redim(2, false);
  TameOwners.at(2).OwnerUUID = 1;
  world.Character(1, 1, 10, 10);
  world.Character(3, 3, 12, 10);
  PlayerRecord& tame = world.Monster(2, 1, 11, 10);
  tame.TameOwnerIndex = 2;
  tame.Stealth = 1;
  EXPECT_EQ(modWorld_Can_Show_Player(1, 2), -1);
  EXPECT_EQ(modWorld_Can_Show_Player(3, 2), 0);
}

// Slot 900 makes the lookup fail. The guard logs and falls back to -1, so the figure is shown.
TEST_F(CanShowTest, AnErrorLogsAndShows) {
  world.Character(1, 1, 10, 10);
  EXPECT_EQ(modWorld_Can_Show_Player(1, 900), -1);
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error_modWorld_Can_Show_Player : Subscript out of range"});
}

}  // namespace
