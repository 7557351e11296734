/*
 * Exercises the super administrator text interpreter through the fixture's Super() helper, which
 * runs one typed text as the caller, Rook at kX,kY, and returns a Run holding whether the text was
 * taken, the notes written, the texts said, and the log and trace. One table walks every keyword
 * in order through a single shared state. The other tests check the edit-right and karma gates
 * that decide whether a row runs, the interpreter's own error line, water painting and read-outs
 * of the caller's cell, switches told to the whole world, and the rank-bound trail width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "commands/super/super_inline.h"
#include "commands/super/super_test_support.h"
#include "items/item_pool.h"
#include "protocol/text_colors.h"

using namespace view_test;

namespace {

using SuperCommandsTest = SuperTest;

// Every keyword of the table, typed in the order of the table: the row it
// reaches shows in its note, in the karma it asks, and in what its handler
// answers or leaves in the trace.
TEST_F(SuperCommandsTest, EveryRowReachesItsHandlerWithItsKarmaAndNote) {
  // The kinds of note a row can write: none; the raw text with " :: by Rookery" after it; or a
  // line built by Placed_Note with the plain or the admin prefix.
  enum Note { None, Short, Placed, AdminPlaced };
  struct Case {
    const char* text;
    Note note;
    // True for the building rows that price their work in karma when a deity runs them.
    bool karma;
    const char* sign;  // a text said to the caller or a name in the trace; "" for none checked
  };
  // The rows run one after another on one world, so a row sees whatever the rows before it
  // changed. Longer keywords such as /WARPMEX and /ITEMSPAWN 1 2 come before the shorter ones they
  // begin with.
  const Case cases[] = {
      {"/RECENTCLIENTREMOVE bob", None, false, ""},
      {"/RECENTCLIENT", None, false, ""},
      {"/PLAYERACTIVE bob", Short, false, "Player not found : BOB"},
      {"/PC hello", Short, false, ""},
      {"/PLOTCHAT hello", Short, false, ""},
      {"/MOD", None, false, ""},
      {"/IPOK bob", Short, false, ""},
      {"/GAWD bob", Short, false, "Player not found : bob"},
      {"/TOPTEN", Short, false, ""},
      {"/TRIGGERLIST", None, false, ""},
      {"/ITEMID rock", None, false, ""},
      {"/TREASUREID gold", None, false, ""},
      {"/SKILLID nothing", None, false, "Skill ID = 0"},
      {"/MONSTERID nothing", None, false, "MonsterID= -1"},
      {"/OWNER", None, false, ""},
      {"/UNDELETE", Placed, false, ""},
      {"/WATER", None, false, "Water: 0"},
      {"/GROUNDWATER", None, false, "GroundWater: 0"},
      {"/AIRWATER", None, false, "AirWater: 0"},
      {"/CLEARSTATS", Placed, false, "Stats Cleared!"},
      {"/LOCKLIST", None, false, ""},
      {"/VENDORLIST", None, false, ""},
      {"/WARPMEX nobody", Placed, true, ""},
      {"/RULEADD", Placed, false, ""},
      {"/RULEDEL 99", Placed, false, ""},
      {"/MONSTERHOME", Placed, false, ""},
      {"/MONSTERFOLLOW", Placed, false, ""},
      {"/MC hello", Placed, false, ""},
      {"/MONSTERCHAT hello", Placed, false, ""},
      {"/MONSTERGUARD", Placed, false, ""},
      {"/MONSTERNEWHOME", Placed, false, ""},
      {"/MONSTERSHOP", Placed, false, "Shop set."},
      {"/MONSTERSLEEP", Placed, false, "Sleep set."},
      {"/MONSTEREAT", Placed, false, "Eat set."},
      {"/SHADOW bob", Placed, false, "Player not found: BOB"},
      {"/MONSTERREMOVE", Placed, false, ""},
      {"/UUID bob", Placed, false, "Player name not found."},
      {"/ATTUNE", Placed, false, "You have attuned Rook"},
      {"/GLOBALDELAY 60", Placed, false, "Global chat timeout set to 60 seconds"},
      {"/POSTDELAY 30", Placed, false, "PostDelay = 30 (negative disables it)"},
      {"/MUZZLEPOST bob", AdminPlaced, false, "Player not found : BOB"},
      {"/MUZZLEMAIL bob", AdminPlaced, false, "Player not found : BOB"},
      {"/DISABLETELL", Placed, false, "/TELL has been disabled"},
      {"/DISABLEPOST", Placed, false, "/POST has been disabled"},
      {"/DISABLEMAIL", Placed, false, "/MAIL has been disabled"},
      {"/SOCCER  goal ", Placed, false, "Rook Soccer message: goal"},
      {"/WARPMEFOLLOWERS", Placed, true, ""},
      {"/WARPME nobody", Placed, true, ""},
      {"/AMOTD", Placed, false, ""},
      {"/DOWN", None, false, ""},
      {"/UP", None, false, ""},
      {"/JAILNPC", Placed, false, ""},
      {"/JAIL bob", Placed, false, "Player BOB NOT found"},
      {"/CLIENTINFO bob", Placed, false, "Client BOB NOT found"},
      {"/BAN", Placed, false, ""},
      {"/IPBAN", Placed, false, ""},
      {"/MACBAN", Placed, false, ""},
      {"/IMAGETYPE bob, x", Placed, false, "Usage: /imagetype <name>, <type>"},
      {"/WHOIS bob", None, false, "Player not found: BOB"},
      {"/MUZZLEGLOBAL bob", Placed, false, ""},
      {"/MUZZLESILENT bob", Placed, false, "Player not found : BOB"},
      {"/MUZZLE bob", Placed, false, ""},
      {"/WARPTO nobody", Placed, false, ""},
      {"/WARP", Placed, false, "Warp blocked!"},
      {"/BOOT nobody", Placed, false, "Player not found to boot"},
      {"/STOPTAME bob", Placed, false, "Player not found: BOB"},
      {"/ADMIN", Placed, false, "Admin commands: /admin <command> <playername>"},
      {"/GRASS", Placed, false, "Grass_Map()= 0"},
      {"/MONSTERSPAWNADDXY", Placed, false, ""},
      {"/SURFACEIXY ", Placed, false, ""},
      {"/ITEMTEXTIXY", Placed, false, ""},
      {"/ITEMIXY", Placed, false, ""},
      {"/ITEMSPAWNIXY", Placed, false, ""},
      {"/LANDNOWARP", None, false, ""},
      {"/LANDCTF", None, false, ""},
      {"/LANDEXPLODE", None, false, ""},
      {"/LANDNOPK", None, false, ""},
      {"/FOREST", Placed, false, ""},
      {"/CAVE", Placed, true, ""},
      {"/DIG", Placed, true, ""},
      {"/ITEMRESET", Placed, false, ""},
      {"/ITEMDISPRESET", None, false, ""},
      {"/ITEMLOCK", Placed, false, ""},
      {"/ITEMTRIGGER", Placed, false, ""},
      {"/STREAMADD", None, false, ""},
      {"/STREAMDEL", None, false, ""},
      {"/STREAMCREATE", Placed, false, ""},
      {"/STREAMFILL", Placed, false, ""},
      {"/STREAMDESTROY", Placed, false, ""},
      {"/ADDWATER", Placed, false, "Water added."},
      {"/DELWATER", Placed, false, "Water deleted."},
      {"/LEVEL 1", Placed, true, ""},
      {"/ISLAND 1,1", Placed, true, ""},
      {"/ITEMDEGRADE", Placed, false, ""},
      {"/ITEMMOVE", Placed, false, ""},
      {"/ITEMTEXTX hi", Placed, false, "Failed: You must be on an item."},
      {"/ITEMTEXT hi", Placed, false, "Failed: You must be on an item."},
      {"/SURFACEFILL 3", Placed, false, ""},
      {"/MONSTERSPAWNADD", Placed, false, ""},
      {"/MONSTERSPAWNDELETE", Placed, false, ""},
      {"/MONSTERSPAWNLIST", None, false, ""},
      {"/MONSTERSPAWN", None, false, ""},
      {"/MAPITEMCLEAR 1", Placed, false, ""},
      {"/ITEMTRAIL", Placed, false, ""},
      {"/STREAMTRAIL", Placed, false, "Stream Trail = True"},
      {"/SURFACETRAILWIDTH 3", Placed, false, "Surface Trail Width = 3"},
      {"/SURFACETRAIL", Placed, false, ""},
      {"/ELEVATIONTRAIL", Placed, false, ""},
      {"/ITEM rock", Placed, true, ""},
      {"/ITEMSPAWN 1 2", Placed, false, ""},
      {"/ITEMSPAWNLIST", None, false, ""},
      {"/ITEMSPAWNDELETE", Placed, false, ""},
      {"/ITEMSPAWN", Placed, false, ""},
      {"/ITEMDATA", None, false, "You must be on an item."},
      {"/RAISE", Placed, true, ""},
      {"/LOWER", Placed, true, ""},
      // Last: it may lay the sea over the flat test map.
      {"/LEVELWATER", None, false, ""},
  };
  // SCOPED_TRACE tags any failure below with the text that caused it, since every row shares this
  // one loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Run r = Super(c.text);
    EXPECT_TRUE(r.taken);
    std::vector<std::string> want;
    // For example, "/PC hello" must leave exactly "@@ NOTE: /PC hello :: by Rookery".
    if (c.note == Short) want = {std::string("@@ NOTE: ") + c.text + " :: by Rookery"};
    if (c.note == Placed) want = {Placed_Note("@@ NOTE: ", c.text)};
    if (c.note == AdminPlaced) want = {Placed_Note("@@ ADMIN_NOTE: ", c.text)};
    EXPECT_EQ(r.notes, want);
    // Rook is no deity: the karma rows charge him nothing and say nothing of it.
    if (c.karma) {
      // The deity error line would show that a karma price was asked of someone who is not a
      // deity.
      EXPECT_FALSE(r.Log_Has("Error_modMisc_Deity_Karma_Use"));
    }
    // Karma starts at 0 and must still be 0 after every row, priced or not.
    EXPECT_EQ(Me().Karma, 0);
    const std::string sign = c.sign;
    if (!sign.empty()) {
      // A sign counts if the caller was told it or if a stubbed handler left that name in the
      // trace.
      EXPECT_TRUE(r.Said_Text(sign) || r.Stubbed(sign)) << sign;
    }
    // No row in the table may end in the interpreter's own error line.
    EXPECT_FALSE(r.Log_Has("Error_modMisc_Super_Admin_Text_Command"));
  }
}

}  // namespace

namespace {

// Sums every elevation cell, so raising one cell by one step adds exactly 1 to the total and any
// island adds more.
long Ground() {
  long sum = 0;
  for (std::uint8_t e : Elevation_Map.Cells()) sum += e;
  return sum;
}

// A deity never holds the edit right; a super administrator holds it on his
// own plot land or everywhere with ALLOWSUPERALLRIGHTS. A row whose gate
// fails is passed over as if its keyword did not match.
TEST_F(SuperCommandsTest, TheEditRightDecidesWhichRowTakesTheText) {
  Me().Deity = -1;
  EXPECT_FALSE(Super("/STREAMADD").taken) << "a deity, ultra flag or not";
  // As a deity the ITEMTEXTIXY row is shut, so the same text falls through to the ITEMTEXT row.
  // Its note still quotes the whole text typed.
  const Run text = Super("/ITEMTEXTIXY 1,1,hi");
  EXPECT_TRUE(text.taken);
  EXPECT_TRUE(text.Said_Text("Failed: You must be on an item.")) << "taken by ITEMTEXT, which wants an item underfoot";
  EXPECT_EQ(text.notes, std::vector<std::string>{Placed_Note("@@ NOTE: ", "/ITEMTEXTIXY 1,1,hi")});
  // DEITYRULES keeps the fixture's setting here, while the karma tests set it to -1 before they
  // expect a charge, so this RAISE only shows that the row runs.
  const long before = Ground();
  EXPECT_TRUE(Super("/RAISE").taken) << "the deity's own building rows";
  EXPECT_EQ(Ground(), before + 1);

  Me().Deity = 0;
  // Deity is cleared first, so these rows now depend on the super administrator's plot-land rule
  // alone.
  Super_Only();
  EXPECT_FALSE(Super("/STREAMADD").taken) << "off his plot land";
  EXPECT_FALSE(Super("/ITEMSPAWN").taken);
  EXPECT_TRUE(Super("/WATER").taken) << "rows without the gate stay open";
  Settings.ALLOWSUPERALLRIGHTS = -1;
  EXPECT_TRUE(Super("/STREAMADD").taken);
  // A stream row leaves a surface water depth of 5 on the caller's cell.
  EXPECT_EQ(SurfaceWater(kX, kY), 5) << "a stream laid on his cell";

  // Without the super administrator flag the interpreter takes nothing and leaves no text and no
  // log behind.
  Me().SuperAdmin = 0;
  const Run none = Super("/WATER");
  EXPECT_FALSE(none.taken);
  EXPECT_TRUE(none.said.empty());
  EXPECT_TRUE(none.log.empty());
}

// A refused charge ends the command, taken, before anything runs or is noted.
TEST_F(SuperCommandsTest, ARefusedKarmaChargeStopsTheCommandButTakesTheText) {
  Me().Deity = -1;
  // DEITYRULES on makes the deity's building rows ask their karma price.
  Settings.DEITYRULES = -1;
  Me().Karma = 99;
  const long before = Ground();
  // 99 karma against the island's price of 100 is refused: the caller gets a yellow notice, and
  // the ground, the karma and the notes stay as they were.
  const Run refused = Super("/ISLAND 5,3");
  EXPECT_TRUE(refused.taken);
  EXPECT_EQ(refused.said, std::vector<Said>{Told("This action costs 100 Karma!", kTextYellow)});
  EXPECT_TRUE(refused.notes.empty());
  EXPECT_EQ(Ground(), before);
  EXPECT_EQ(Me().Karma, 99);

  // With exactly 100 the charge goes through, 100 - 100 leaves 0, the island raises the ground,
  // and the note is written.
  Me().Karma = 100;
  const Run paid = Super("/ISLAND 5,3");
  EXPECT_TRUE(paid.taken);
  EXPECT_GT(Ground(), before);
  EXPECT_EQ(Me().Karma, 0);
  EXPECT_EQ(paid.notes, std::vector<std::string>{Placed_Note("@@ NOTE: ", "/ISLAND 5,3")});
}

// Each of the ten building rows asks its own price of a deity.
TEST_F(SuperCommandsTest, EveryKarmaRowAsksItsPrice) {
  Me().Deity = -1;
  Settings.DEITYRULES = -1;
  const struct {
    const char* text;
    int cost;
  } cases[] = {
      {"/WARPMEX nobody", 20}, {"/WARPMEFOLLOWERS", 20}, {"/WARPME nobody", 20}, {"/CAVE", 25}, {"/DIG", 1},
      {"/LEVEL 1", 50},        {"/ISLAND 1,1", 100},     {"/ITEM rock", 25},     {"/RAISE", 1}, {"/LOWER", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // One karma short of each price, for example 24 for /CAVE's 25, must be refused and leave the
    // 24 untouched.
    Me().Karma = c.cost - 1;
    const Run r = Super(c.text);
    EXPECT_TRUE(r.taken);
    EXPECT_EQ(r.said, std::vector<Said>{Told("This action costs " + std::to_string(c.cost) + " Karma!", kTextYellow)});
    EXPECT_EQ(Me().Karma, c.cost - 1);
  }
  // The price is paid before the command runs, so a warp that then finds
  // nobody still costs it.
  Me().Karma = 20;
  // 20 - 20 = 0 is taken even though no player named nobody exists, and the note is still written.
  const Run warp = Super("/WARPME nobody");
  EXPECT_EQ(Me().Karma, 0);
  EXPECT_EQ(warp.notes, std::vector<std::string>{Placed_Note("@@ NOTE: ", "/WARPME nobody")});
}

TEST_F(SuperCommandsTest, TextsThatLookAlikeReachTheirOwnRows) {
  SurfaceWater(kX, kY) = 7;
  // Keywords match case-blind on the text's beginning, so "/watermelon" reaches WATER and reads
  // the surface depth of 7. WATER writes no note.
  const Run water = Super("/watermelon");
  EXPECT_EQ(water.said, std::vector<Said>{Told("Water: 7", kTextPaleBlue)});
  EXPECT_TRUE(water.notes.empty());

  // The WARPME row needs a blank after its keyword, so the bare "/WARPME" is matched by WARP
  // instead.
  EXPECT_TRUE(Super("/WARPME").Said_Text("Warp blocked!")) << "without its blank WARPME is WARP";

  // ITEMDATA with a blank sets the data, and its note shows the blank its
  // handler reads the text with; alone it shows the data, unnoted.
  const std::int32_t item = world.Item(1, kX, kY);
  // The first two numbers after the blank become Data1 and Data2.
  const Run set = Super("/ITEMDATA 4 -2");
  EXPECT_EQ(set.notes, std::vector<std::string>{Placed_Note("@@ NOTE: ", "/ITEMDATA 4 -2 ")});
  EXPECT_EQ(Items.at(item).Data1, 4);
  EXPECT_EQ(Items.at(item).Data2, -2);
  // A value beyond the 16-bit range checks that the read-out prints Data9 in full.
  Items.at(item).Data9 = 70000;
  Items.at(item).OwnerDegradeCount = 3;
  const Run show = Super("/ITEMDATA");
  EXPECT_EQ(show.said,
            (std::vector<Said>{Told("Item info currently is data1=4 data2=-2 data3=0 data4=0 data5=0 data6=0 data7=0 "
                                    "data8=0 data9=70000",
                                    kTextOrange),
                               Told("OwnerDegradeCount=3", kTextOrange)}));
  EXPECT_TRUE(show.notes.empty());
}

// A number the interpreter reads itself that is no number, a missing one, or
// a water depth off 0..255: one error line, no answer and no note, the text
// taken; whatever had changed before stays.
TEST_F(SuperCommandsTest, TheInterpretersOwnFaultsEndInItsErrorLine) {
  // Each case sets the caller's cell, runs the text, and expects the error line plus the cell it
  // leaves behind.
  struct Case {
    const char* text;
    int surface, ground;            // the caller's cell before
    int surfaceAfter, groundAfter;  // and after
    const char* description;
  } cases[] = {
      {"/POSTDELAY x", 0, 0, 0, 0, "Type mismatch"},        {"/POSTDELAY", 0, 0, 0, 0, "Type mismatch"},
      {"/ADDWATER 5", 254, 0, 254, 0, "Overflow"},          {"/ADDWATER 5", 10, 253, 15, 253, "Overflow"},
      {"/ADDWATER ", 10, 10, 10, 10, "Type mismatch"},      {"/DELWATER -300", 10, 10, 10, 10, "Overflow"},
      {"/DELWATER many", 10, 10, 10, 10, "Type mismatch"},  {"/SURFACETRAILWIDTH wide", 0, 0, 0, 0, "Type mismatch"},
      {"/STREAMCREATE north", 0, 0, 0, 0, "Type mismatch"},
  };
  // ADDWATER raises the surface before the ground, which is why the cases read as they do. Surface
  // 254 + 5 overflows with nothing changed. Surface 10 with ground 253 overflows on the ground
  // after the surface has already gone to 15. A bare trailing blank is a type mismatch, while no
  // argument at all uses the default.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " on " + std::to_string(c.surface) + "/" + std::to_string(c.ground));
    SurfaceWater(kX, kY) = static_cast<std::uint8_t>(c.surface);
    GroundWater_Map(kX, kY) = static_cast<std::uint8_t>(c.ground);
    const Run r = Super(c.text);
    EXPECT_TRUE(r.taken);
    EXPECT_EQ(r.log,
              std::vector<std::string>{std::string("Error_modMisc_Super_Admin_Text_Command : ") + c.description});
    EXPECT_TRUE(r.said.empty());
    EXPECT_EQ(SurfaceWater(kX, kY), c.surfaceAfter);
    EXPECT_EQ(GroundWater_Map(kX, kY), c.groundAfter);
  }
  // Neither failed POSTDELAY text stored anything.
  EXPECT_EQ(Settings.POSTDELAY, 0);

  // Without the simulation layers there is no ground or air water to read or
  // raise: the read-outs say so, the raise fails on the ground water.
  Settings.SIMRULES = 0;
  modWorld_Redim_Maps();
  for (const auto& [text, reply] : {std::pair{"/GROUNDWATER", kNoGroundWaterLayer}, {"/AIRWATER", kNoAirWaterLayer}}) {
    SCOPED_TRACE(text);
    const Run r = Super(text);
    EXPECT_TRUE(r.taken);
    EXPECT_TRUE(r.log.empty()) << testing::PrintToString(r.log);
    EXPECT_EQ(r.said, std::vector<Said>{Told(reply, kTextPaleBlue)});
  }
  // A reload that turns SIMRULES on sizes no layer: still none to read.
  Settings.SIMRULES = -1;
  EXPECT_EQ(Super("/GROUNDWATER").said, std::vector<Said>{Told(kNoGroundWaterLayer, kTextPaleBlue)});
  Settings.SIMRULES = 0;
  // ADDWATER has no such guard. It adds the default 5 to the surface and then fails with a
  // subscript error on the missing ground layer. The text is still taken, and no note is written.
  const Run r = Super("/ADDWATER");
  EXPECT_TRUE(r.taken);
  EXPECT_TRUE(r.Log_Has("Error_modMisc_Super_Admin_Text_Command : Subscript out of range"));
  EXPECT_TRUE(r.notes.empty());
  EXPECT_EQ(SurfaceWater(kX, kY), 5) << "ADDWATER raised the surface before it failed";
}

TEST_F(SuperCommandsTest, WaterPaintingChangesTheCallersCellAndResendsEveryView) {
  struct Case {
    const char* text;
    int surface, ground, surfaceAfter, groundAfter;
  } cases[] = {
      {"/ADDWATER", 10, 20, 15, 25},       {"/ADDWATER 0", 10, 20, 15, 25}, {"/ADDWATER -3", 10, 20, 7, 17},
      {"/addwater 245", 10, 10, 255, 255}, {"/DELWATER", 10, 20, 5, 20},    {"/DELWATER 0", 10, 20, 5, 20},
      {"/DELWATER", 2, 20, 0, 20},         {"/DELWATER 7", 10, 0, 3, 0},
  };
  // ADDWATER changes both surface and ground, while DELWATER changes only the surface. A missing
  // amount or 0 means 5. A negative add lowers both, so 10/20 becomes 7/17. Results are held to
  // 0..255: 2 - 5 gives 0, and 10 + 245 lands exactly on 255.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SurfaceWater(kX, kY) = static_cast<std::uint8_t>(c.surface);
    GroundWater_Map(kX, kY) = static_cast<std::uint8_t>(c.ground);
    const Run r = Super(c.text);
    EXPECT_EQ(SurfaceWater(kX, kY), c.surfaceAfter);
    EXPECT_EQ(GroundWater_Map(kX, kY), c.groundAfter);
    // Picks the expected reply by the text's prefix. The note quotes the text as typed, lower case
    // included.
    const bool added = std::string(c.text).rfind("/ADD", 0) == 0 || std::string(c.text).rfind("/add", 0) == 0;
    EXPECT_TRUE(r.Said_Text(added ? "Water added." : "Water deleted."));
    EXPECT_EQ(r.notes, std::vector<std::string>{Placed_Note("@@ NOTE: ", c.text)});
  }
}

// The air's water is kept per sector of 20 cells, the sector taken to the
// nearest twenty with halves to even.
TEST_F(SuperCommandsTest, AirWaterReadsTheNearestSector) {
  // Fills the air sectors so that the value 10*sx + sy names its own sector.
  for (int sx = 0; sx <= 3; ++sx)
    for (int sy = 0; sy <= 3; ++sy) AirWater_Map(sx, sy) = static_cast<std::int16_t>(10 * sx + sy);
  struct Case {
    int x, y;
    const char* reply;
  } cases[] = {{30, 50, "AirWater: 22"}, {10, 10, "AirWater: 0"}, {50, 11, "AirWater: 21"}, {29, 69, "AirWater: 13"}};
  // Worked through: (30,50) gives 1.5 and 2.5, which round to the even sectors 2 and 2, reading
  // 22. (50,11) gives 2.5 and 0.55, rounding to 2 and 1, reading 21. (29,69) gives 1.45 and 3.45,
  // rounding to 1 and 3, reading 13.
  for (const Case& c : cases) {
    Me().Xpos = static_cast<std::int16_t>(c.x);
    Me().Ypos = static_cast<std::int16_t>(c.y);
    EXPECT_EQ(Super("/AIRWATER").said, std::vector<Said>{Told(c.reply, kTextPaleBlue)}) << c.x << ", " << c.y;
  }
}

TEST_F(SuperCommandsTest, TheSwitchesAreToldToEveryoneInTheWorld) {
  // A second character far from the caller, to show that the notice reaches all players and not
  // just those nearby.
  world.Character(2, 2, 10, 10, 0, "Faraway");
  struct Case {
    const char* text;
    std::int16_t* flag;
    const char* told;
  } cases[] = {
      {"/DISABLETELL", &Settings.DISABLETELL, "/TELL has been disabled"},
      {"/DISABLETELL", &Settings.DISABLETELL, "/TELL has been enabled"},
      {"/DISABLEPOST", &Settings.DISABLEPOST, "/POST has been disabled"},
      {"/DISABLEMAIL", &Settings.DISABLEMAIL, "/MAIL has been disabled"},
      {"/DISABLEMAIL", &Settings.DISABLEMAIL, "/MAIL has been enabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    // Each run flips the flag between 0 and -1, so a second DISABLETELL re-enables what the first
    // disabled.
    const std::int16_t was = *c.flag;
    world.Clear();
    // Calls the interpreter directly for character 1, so the texts both characters receive are
    // read from the world.
    modMisc_Super_Admin_Text_Command(1, c.text);
    EXPECT_EQ(*c.flag, was == 0 ? -1 : 0);
    EXPECT_EQ(TextsTo(world, 2), std::vector<Said>{Told(c.told, kTextOrange)});
    EXPECT_EQ(TextsTo(world, 1), std::vector<Said>{Told(c.told, kTextOrange)});
  }
  world.Clear();
  // A negative delay is stored as given and reported to the caller.
  EXPECT_EQ(Super("/POSTDELAY -1").said, std::vector<Said>{Told("PostDelay = -1 (negative disables it)", kTextOrange)});
  EXPECT_EQ(Settings.POSTDELAY, -1);
}

// A super administrator's trail is at most 5 cells wide, an ultra
// administrator's at most 50: the square is painted on every step.
TEST_F(SuperCommandsTest, TheSurfaceTrailWidthIsHeldByRank) {
  struct Case {
    bool ultra;
    const char* text;
    int stored;
  } cases[] = {
      {false, "/SURFACETRAILWIDTH 9", 5}, {false, "/SURFACETRAILWIDTH 3", 3},  {false, "/SURFACETRAILWIDTH -2", -2},
      {true, "/SURFACETRAILWIDTH 9", 9},  {true, "/SURFACETRAILWIDTH 70", 50},
  };
  // ALLOWSUPERALLRIGHTS opens the edit right, so the plain super administrator rows reach the
  // handler too.
  Settings.ALLOWSUPERALLRIGHTS = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.ultra ? " ultra" : " super"));
    // For a super administrator 9 is capped to 5 and -2 is stored unchanged. For an ultra
    // administrator 9 stays and 70 is capped to 50.
    Me().UltraAdmin = c.ultra ? -1 : 0;
    const Run r = Super(c.text);
    EXPECT_EQ(Me().SurfaceTrailWidth, c.stored);
    EXPECT_EQ(r.said, std::vector<Said>{Told("Surface Trail Width = " + std::to_string(c.stored), kTextOrange)});
  }
}

TEST_F(SuperCommandsTest, TheStreamTrailLaysAStreamWhenItComesOn) {
  // Switching the trail on also lays a stream on the current cell, giving a depth of 5.
  const Run on = Super("/STREAMTRAIL");
  EXPECT_EQ(on.said, std::vector<Said>{Told("Stream Trail = True", kTextOrange)});
  EXPECT_EQ(Me().StreamTrail, -1);
  EXPECT_EQ(SurfaceWater(kX, kY), 5);
  // Switching it off clears the flag but leaves the water already laid.
  const Run off = Super("/STREAMTRAIL");
  EXPECT_EQ(off.said, std::vector<Said>{Told("Stream Trail = False", kTextOrange)});
  EXPECT_EQ(Me().StreamTrail, 0);
  EXPECT_EQ(SurfaceWater(kX, kY), 5);
}

TEST_F(SuperCommandsTest, ReadOutsOfTheCallersCell) {
  // Grass is read from layer 0 of the caller's cell.
  Grass_Map(kX, kY, 0) = 42;
  GroundWater_Map(kX, kY) = 9;
  EXPECT_EQ(Super("/GRASS").said, std::vector<Said>{Told("Grass_Map()= 42", kTextOrange)});
  EXPECT_EQ(Super("/GROUNDWATER").said, std::vector<Said>{Told("GroundWater: 9", kTextPaleBlue)});
  // A numeric argument is echoed back as the skill ID, while the unmatched name earlier in the
  // table gave 0.
  EXPECT_EQ(Super("/SKILLID 7").said, std::vector<Said>{Told("Skill ID = 7", kTextOrange)}) << "a number is the number";
  EXPECT_EQ(Super("/MONSTERID").said, std::vector<Said>{Told("MonsterID= -1", kTextOrange)});
  Me().Zpos = 1;
  EXPECT_EQ(Super("/ITEMDATA").said, std::vector<Said>{Told("You must be on an item.", kTextOrange)});
}

}  // namespace
