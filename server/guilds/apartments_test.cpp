/*
 * Drives the apartment module end to end on a small land world. The fixture turns item definitions
 * into a renter and room markers, stamps building 7 into their Data1, and puts one gold-carrying
 * character beside the ledger. Each test calls the module's entry points (renting, the monthly
 * pass, entry checks, moving away, the box commands, the end of gone buildings). It then checks
 * what was said to a connection, what was logged, the gold carried, the markers' Data5 and the
 * records of Apartments. The save-image tests write apartment.dat into the program folder and read
 * it back through modApartment_Init, so bytes and record indexes must survive a restart.
 */
#include "guilds/apartments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/byte_image.h"
#include "base/record_fields.h"
#include "core/log/program_folder.h"
#include "guilds/apartment_commands.h"
#include "guilds/land_test_fixture.h"
#include "items/gold.h"
#include "items/item_pool.h"
#include "players/returned_gold.h"
#include "testkit/byte_patterns.h"
#include "world/world_maps.h"

namespace {

// Definition numbers: SetUp flags the first as a renter and the second as a marker, and leaves the
// stone with neither flag so it can stand for an item that rents nothing.
constexpr std::int16_t kRenter = 2, kMarker = 3, kStone = 4;
constexpr std::int16_t kBuilding = 7;
// The first month is paid at renting, so a renting character drops from 1000 gold to 900 and the
// box starts at 0.
constexpr std::int32_t kRent = 100;

// Building 7 stands around (50, 50): its ledger at (50, 50) asks 100 gold a
// month, its rooms are the signs at (55, 50) and (56, 50). Hero is online on
// connection 1 (slot 1, UUID 1) beside the ledger with 1000 gold.
class ApartmentTest : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    // Apartments is a global table, so each test starts from a reset one and cannot see another
    // test's tenants.
    Apartments.Reset();
    world.Definition(kRenter).ApartmentRenter = -1;
    world.Definition(kRenter).Name.Assign("Apartment Ledger");
    world.Definition(kMarker).ApartmentMarker = -1;
    world.Definition(kStone).Name.Assign("Stone");
    renter = Building_Item(kRenter, 50, 50, kBuilding);
    // The renter's Data5 is the monthly rent that renting copies into the record.
    Items.at(renter).Data5 = kRent;
    room1 = Building_Item(kMarker, 55, 50, kBuilding);
    room2 = Building_Item(kMarker, 56, 50, kBuilding);
    Carry_Gold(Walker(1, "Hero", 51, 50), 1000);
  }
  void TearDown() override {
    Apartments.Reset();
    LandTest::TearDown();
  }

  // Data1 is the only thing tying an item to its building: markers and ledgers of other numbers
  // are never matched.
  std::int32_t Building_Item(std::int16_t id, int x, int y, std::int16_t building) {
    const std::int32_t i = world.Item(id, x, y);
    Items.at(i).Data1 = building;
    return i;
  }
  // The character of slot (on that connection) rents, and his answer is checked.
  void Rent(std::int16_t slot = 1, int connection = 0) {
    modApartment_Add(slot, renter);
    // A connection of 0 means the slot number doubles as the connection; a character in slot 150
    // is read on connection 5 instead.
    ASSERT_EQ(Said(connection == 0 ? slot : connection),
              std::vector<std::string>{"You rent an apartment for 100 per V-Month"});
  }
  // When no record exists the EXPECT fails, but record 1 is still returned so the test can go on
  // without touching record 0.
  static ApartmentRecord& His(std::int32_t uuid = 1) {
    const int k = Apartment_Of(uuid);
    EXPECT_NE(k, 0);
    return Apartments.at(k == 0 ? 1 : k);
  }
  static std::string File(const std::string& name) { return ProgramFolder() + "/" + name; }
  // Writes raw bytes where modApartment_Init loads the table from, so a test can hand it any file,
  // damaged or not.
  static void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(File(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::int32_t renter = 0, room1 = 0, room2 = 0;
};

// The image is packed little-endian with no padding: 2+4+2+4+4+2+2+2+2+4 bytes put MarkerItem at
// offset 24, and the 100 reserved bytes end at 127.
TEST_F(ApartmentTest, TheRecordIs128BytesWithItsFieldsInPlace) {
  ApartmentRecord r;
  r.InUse = -1;
  r.TenantUUID = 0x01020304;
  r.BuildingUUID = 7;
  r.GoldBox = 55;
  r.Rent = 100;
  r.MonthsOverdue = 1;
  r.MarkerX = 11;
  r.MarkerY = 12;
  r.MarkerZ = 1;
  r.MarkerItem = 0x0A0B0C0D;
  r.Reserved[99] = 0x5A;  // never set by the game, but carried as read
  // RecordImage lays the record out through Fields; any change to the field order there moves
  // these offsets.
  const std::vector<std::uint8_t> image = RecordImage(r, kApartmentRecordSize);
  ASSERT_EQ(image.size(), 128u);
  EXPECT_EQ(LittleAt(image, 2, 4), 0x01020304);
  EXPECT_EQ(LittleAt(image, 8, 4), 55);
  EXPECT_EQ(LittleAt(image, 16, 2), 1);
  EXPECT_EQ(LittleAt(image, 22, 2), 1);
  EXPECT_EQ(LittleAt(image, 24, 4), 0x0A0B0C0D);
  EXPECT_EQ(image[127], 0x5A);
  ApartmentRecord back;
  ByteReader in(image);
  ReadRecord(in, back);
  // Reading the image back and laying it out again gives the same bytes, so ReadRecord walks the
  // fields in the same order and keeps the reserved bytes.
  EXPECT_EQ(RecordImage(back, kApartmentRecordSize), image);
}

TEST_F(ApartmentTest, AFreshTableIsTenFreeRoomsAndAGrownOneComesBackAtTheSameIndexes) {
  modApartment_Init();  // no file in the folder
  const std::optional<std::vector<std::uint8_t>> fresh = Apartments_Save_Image();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(*fresh, [] {
    // A 4-byte count of 10 followed by 10 records of 128 zero bytes: 4 + 1280 = 1284.
    std::vector<std::uint8_t> b(1284, 0);
    b[0] = 10;
    return b;
  }());

  // Ten tenants fill the table; the eleventh grows it to 20 and takes record
  // 15, the next one record 11.
  for (int k = 1; k <= 10; ++k) {
    Apartments.at(k).InUse = -1;
    Apartments.at(k).TenantUUID = 100 + k;
  }
  // With records 1 to 10 taken, the table grows to 20 and the new tenant lands on record upper - 5
  // = 15.
  Rent();
  EXPECT_EQ(Apartments.Upper(), 20);
  EXPECT_EQ(Apartment_Of(1), 15);
  Carry_Gold(Walker(2, "Second", 51, 51), 1000);
  // After growth the first free record wins again, which is 11.
  Rent(2);
  EXPECT_EQ(Apartment_Of(2), 11);

  const std::vector<std::uint8_t> saved = *Apartments_Save_Image();
  // 4 bytes of count plus 20 records: 4 + 2560 = 2564 bytes.
  ASSERT_EQ(saved.size(), 4u + 20 * 128);
  EXPECT_EQ(LittleAt(saved, 0, 4), 20);
  Write(kApartmentFile, saved);
  Apartments.Reset();
  // Reloading must put each tenant back at the same index and keep each record's marker item.
  modApartment_Init();
  EXPECT_EQ(Apartments.Upper(), 20);
  EXPECT_EQ(Apartment_Of(1), 15);
  EXPECT_EQ(Apartment_Of(2), 11);
  EXPECT_EQ(Apartments.at(15).MarkerItem, room1);
  EXPECT_EQ(Apartments.at(11).MarkerItem, room2);
  // Saving a freshly loaded table yields exactly the bytes it was read from.
  EXPECT_EQ(*Apartments_Save_Image(), saved);
}

TEST_F(ApartmentTest, AFileThatDoesNotFitItsCountIsMovedAsideAndTheTableStartsEmpty) {
  // A valid header for 12 records; cutting 1 or 100 bytes from the end leaves a length that no
  // longer matches the count.
  std::vector<std::uint8_t> bytes(4 + 12 * 128, 0);
  bytes[0] = 12;
  // 0xFF 0xFF at record 1's start reads as InUse -1 in little-endian.
  bytes[4] = 0xFF;  // record 1 rented
  bytes[5] = 0xFF;
  for (const std::size_t cut : {std::size_t{1}, std::size_t{100}}) {
    SCOPED_TRACE(cut);
    std::vector<std::uint8_t> damaged(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut));
    Write(kApartmentFile, damaged);
    world.Clear();
    modApartment_Init();
    EXPECT_TRUE(Logged("Error_modApartment_Init : "));
    EXPECT_TRUE(Logged(" : apartment.dat was moved to "));
    EXPECT_FALSE(std::filesystem::exists(File(kApartmentFile)));
    // After the damaged file is moved aside the table is the fresh one of ten free records.
    EXPECT_EQ(Apartments.Upper(), 10);
    EXPECT_FALSE(Apartments.InUse(1));
    // The next save writes the empty table; the damaged file waits aside.
    EXPECT_TRUE(Apartments_Save_Image());
  }
  // A file that cannot be read at all is not written over.
  std::filesystem::create_directories(File("apartment.dat/unreadable"));
  // A directory in the file's place cannot be read, so the table is never marked as read and the
  // save image stays empty rather than overwrite it.
  modApartment_Init();
  EXPECT_FALSE(Apartments_Save_Image());
  // Removed so later tests start with no file in the folder.
  std::filesystem::remove_all(File(kApartmentFile));
}

TEST_F(ApartmentTest, RentingTakesTheFirstMonthAndTheLowestVacantRoom) {
  Rent();
  EXPECT_EQ(modPlayer_Total_Gold(1), 900);
  const PlayerRecord& hero = PlayerAt(1);
  EXPECT_EQ(hero.Apartment, kBuilding);
  EXPECT_EQ(hero.AptXpos, 55);
  EXPECT_EQ(hero.AptYpos, 50);
  // The lowest vacant sign now holds the tenant's UUID 1, and the next sign stays vacant.
  EXPECT_EQ(Items.at(room1).Data5, 1);
  EXPECT_EQ(Items.at(room2).Data5, 0);
  ApartmentRecord expected;
  expected.InUse = -1;
  expected.TenantUUID = 1;
  expected.BuildingUUID = kBuilding;
  expected.Rent = kRent;
  expected.MarkerX = 55;
  expected.MarkerY = 50;
  expected.MarkerItem = room1;
  // The whole 128-byte record is compared, so any field renting sets beyond these (box, overdue,
  // level, reserved) would show here.
  EXPECT_EQ(RecordImage(Apartments.at(1), 128), RecordImage(expected, 128));

  // A second ledger of the same building rents from the same rooms; a sign
  // of another building and a taken sign are never offered.
  const std::int32_t otherLedger = Building_Item(kRenter, 60, 60, kBuilding);
  // The rent comes from the ledger used (40), while the rooms come from the building both ledgers
  // share.
  Items.at(otherLedger).Data5 = 40;
  // A sign of building 8, vacant but never offered to tenants of building 7.
  Building_Item(kMarker, 57, 50, 8);
  Carry_Gold(Walker(2, "Second", 51, 51), 50);
  modApartment_Add(2, otherLedger);
  EXPECT_EQ(Said(2), std::vector<std::string>{"You rent an apartment for 40 per V-Month"});
  EXPECT_EQ(Items.at(room2).Data5, 2);
  EXPECT_EQ(PlayerAt(2).AptXpos, 56);
  Carry_Gold(Walker(3, "Third", 51, 52), 50);
  // Room1 and room2 are taken and the building 8 sign does not count, so the third character finds
  // no vacancy.
  modApartment_Add(3, otherLedger);
  EXPECT_EQ(Coloured(3), (std::vector<Text>{{"Sorry, there are no vacancies at this time. Try back later.", 6}}));
}

TEST_F(ApartmentTest, RentingRefusalsComeInOrderAndChangeNothing) {
  const std::int32_t stone = world.Item(kStone, 52, 52);
  const struct {
    const char* what;
    std::function<std::int32_t()> setUp;  // the item used
    std::string refusal;
  } cases[] = {
      {"not a renter", [&] { return stone; }, "The focus item is not an apartment renter"},
      {"no building",
       [&] {
         Items.at(renter).Data1 = 0;
         return renter;
       },
       "The focus item data1(UUID) and/or data5(price) is not setup"},
      // A rent below 1 would pay whoever moves in.
      {"no rent",
       [&] {
         Items.at(renter).Data5 = 0;
         return renter;
       },
       "The focus item data1(UUID) and/or data5(price) is not setup"},
      {"a negative rent",
       [&] {
         Items.at(renter).Data5 = -50;
         return renter;
       },
       "The focus item data1(UUID) and/or data5(price) is not setup"},
      {"already a tenant",
       [&] {
         // Any nonzero link refuses, even one naming another building.
         PlayerAt(1).Apartment = 3;
         return renter;
       },
       "You alreay have an apartment and may only have one."},
      {"too little gold",
       [&] {
         // Drops the carried gold stack to 99, one short of the first month.
         PlayerAt(1).Inventory[1].Quantity = 99;
         return renter;
       },
       "You need 100 gold to rent this apartment"},
      {"no vacancy",
       [&] {
         // Both signs hold other tenants' UUIDs, so neither is vacant.
         Items.at(room1).Data5 = 50;
         Items.at(room2).Data5 = 51;
         return renter;
       },
       "Sorry, there are no vacancies at this time. Try back later."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every pass restores a rentable state first, so each case fails on its own change alone.
    Items.at(renter).Data1 = kBuilding;
    Items.at(renter).Data5 = kRent;
    Items.at(room1).Data5 = Items.at(room2).Data5 = 0;
    PlayerAt(1).Apartment = 0;
    PlayerAt(1).Inventory[1].Quantity = 1000;
    const std::int32_t used = c.setUp();
    const std::int32_t gold = modPlayer_Total_Gold(1);
    modApartment_Add(1, used);
    EXPECT_EQ(Coloured(1), (std::vector<Text>{{c.refusal, 6}}));
    // No refusal takes any gold or creates a record.
    EXPECT_EQ(modPlayer_Total_Gold(1), gold);
    EXPECT_EQ(Apartment_Of(1), 0);
  }
}

TEST_F(ApartmentTest, TheMonthlyRentWarnsThenEvicts) {
  Rent();
  // Registers the character's name and account so the eviction note can name him.
  Known(1, "Hero", "ACCT1");
  // Day 30: the empty box is short; he is warned.
  modApartment_Process();
  EXPECT_EQ(Coloured(1),
            (std::vector<Text>{{"You are late in your rent for your apartment and you risk eviction.", 16}}));
  EXPECT_EQ(His().MonthsOverdue, 1);
  // The next day 30 with the box still short: out he goes, to the ledger.
  modApartment_Process();
  EXPECT_EQ(Apartment_Of(1), 0);
  EXPECT_FALSE(Apartments.InUse(1));
  EXPECT_EQ(Items.at(room1).Data5, 0);
  const PlayerRecord& hero = PlayerAt(1);
  EXPECT_EQ(hero.Apartment, 0);
  EXPECT_EQ(hero.AptXpos, 0);
  EXPECT_EQ(hero.AptYpos, 0);
  // He is warped beside the ledger at (50, 50); a warp may land him on a neighbouring square,
  // hence the one-square tolerance.
  EXPECT_LE(std::abs(hero.Xpos - 50), 1);
  EXPECT_LE(std::abs(hero.Ypos - 50), 1);
  const std::vector<Text> told = Coloured(1);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), (Text{"You have been evicted from your apartment.", 16}));
  EXPECT_TRUE(Logged("APARTMNENT_EVICTED_NOTE : Hero"));
}

TEST_F(ApartmentTest, AnOverdueTenantWhoseBoxPaysStaysOverdueAndABoxThatCoversPaysQuietly) {
  Rent();
  His().MonthsOverdue = 1;
  His().GoldBox = 150;
  // The box of 150 pays the month, leaving 50, but the month already owed stays owed, so
  // MonthsOverdue remains 1.
  modApartment_Process();
  EXPECT_EQ(His().GoldBox, 50);
  EXPECT_EQ(His().MonthsOverdue, 1);
  EXPECT_TRUE(Said(1).empty());
  // The next shortfall evicts him.
  modApartment_Process();
  EXPECT_EQ(Apartment_Of(1), 0);
}

// A bad tenant UUID makes the record's eviction raise; the error is logged for that record and the
// pass carries on.
TEST_F(ApartmentTest, OneBadRecordIsLoggedAndTheRestOfThePassStillPays) {
  // Record 1 names a tenant the directory cannot hold: his eviction fails.
  Apartments.at(1).InUse = -1;
  Apartments.at(1).TenantUUID = 100000;
  Apartments.at(1).Rent = 10;
  Apartments.at(1).MonthsOverdue = 1;
  Apartments.at(2).InUse = -1;
  Apartments.at(2).TenantUUID = 9;
  Apartments.at(2).Rent = 10;
  Apartments.at(2).GoldBox = 25;
  modApartment_Process();
  EXPECT_TRUE(Logged("Error_modApartment_Process : Subscript out of range"));
  // Record 2 still pays its rent: 25 - 10 = 15.
  EXPECT_EQ(Apartments.at(2).GoldBox, 15);
}

TEST_F(ApartmentTest, AnAbsentTenantIsEvictedOnTheRecordAndToldWhenHeComesBack) {
  Rent();
  // He left the world; another character holds slot 1 by now.
  PlayerRecord away = PlayerAt(1);
  // A blank character takes slot 1, so the tenant is no longer online when the month comes.
  PlayerAt(1) = BlankPlayer;
  Known(1, "Hero", "ACCT1");
  His().MonthsOverdue = 1;
  modApartment_Process();
  EXPECT_EQ(Apartment_Of(1), 0);
  EXPECT_EQ(Items.at(room1).Data5, 0);
  EXPECT_TRUE(Logged("APARTMNENT_EVICTED_NOTE : Hero"));

  // Entering within 9 squares of his room: put at the ledger, link cleared.
  away.Xpos = 58;
  away.Ypos = 46;
  PlayerAt(1) = away;
  modApartment_Check(1);
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"You were evicted from your apartment.", 16}}));
  // Before he is in the world he is set straight onto the ledger square, with no warp tolerance.
  EXPECT_EQ(PlayerAt(1).Xpos, 50);
  EXPECT_EQ(PlayerAt(1).Ypos, 50);
  EXPECT_EQ(PlayerAt(1).Apartment, 0);
  EXPECT_EQ(PlayerAt(1).AptXpos, 0);
  // Nothing more to say the next time.
  modApartment_Check(1);
  EXPECT_TRUE(Said(1).empty());
}

TEST_F(ApartmentTest, OnlineTenantsAreFoundInAnySlotByTheirConnection) {
  // A tenant in a slot above 100 is online all the same.
  PlayerRecord& high = world.Character(5, 150, 51, 53, 0, "High");
  high.UUID = 5;
  Known(5, "High", "ACCT5");
  Carry_Gold(high, 500);
  // Slot 150 is reached through connection 5, so the monthly pass must find tenants by their
  // connection and not by a slot range.
  Rent(150, 5);
  modApartment_Process();
  EXPECT_EQ(Coloured(5),
            (std::vector<Text>{{"You are late in your rent for your apartment and you risk eviction.", 16}}));
}

TEST_F(ApartmentTest, EnteringWarnsAnOverdueTenantOnly) {
  Rent();
  // A tenant who is not overdue is told nothing on entering.
  modApartment_Check(1);
  EXPECT_TRUE(Said(1).empty());
  His().MonthsOverdue = 1;
  modApartment_Check(1);
  EXPECT_EQ(Coloured(1),
            (std::vector<Text>{{"You are late in your rent for your apartment and you risk eviction.", 16}}));
  // The warning leaves the link to his building in place.
  EXPECT_EQ(PlayerAt(1).Apartment, kBuilding);
}

TEST_F(ApartmentTest, MovingOutReachesNineSquaresAndNotTen) {
  const struct {
    int x, y;
    bool moved;
  } cases[] = {{64, 50, true}, {65, 50, false}, {55, 59, true}, {55, 60, false}, {46, 41, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    PlayerRecord& hero = PlayerAt(1);
    hero.Apartment = kBuilding;
    hero.AptXpos = 55;
    hero.AptYpos = 50;
    hero.Xpos = static_cast<std::int16_t>(c.x);
    hero.Ypos = static_cast<std::int16_t>(c.y);
    hero.Zpos = 1;  // the level is not compared
    modApartment_Warp_Away(1, false);
    EXPECT_EQ(hero.Xpos, c.moved ? 50 : c.x);
    EXPECT_EQ(hero.Ypos, c.moved ? 50 : c.y);
  }
  // A building whose ledger is gone leaves him where he stands.
  Items.at(renter).Data1 = 9;
  PlayerAt(1).Xpos = 56;
  modApartment_Warp_Away(1, false);
  EXPECT_EQ(PlayerAt(1).Xpos, 56);
}

TEST_F(ApartmentTest, ADepositSettlesOneMonthOfBackRent) {
  Rent();
  modApartment_Deposit(1, "/APARTMENTDEPOSIT 60");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"You now have 60 in your apartment deposit box.", 18}}));
  // 900 carried minus the 60 deposited leaves 840.
  EXPECT_EQ(modPlayer_Total_Gold(1), 840);

  His().MonthsOverdue = 1;
  // The box reaches 90, still below the rent of 100, so the month owed stays unpaid.
  modApartment_Deposit(1, "/APARTMENTDEPOSIT 30");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"You still owe past due rent of 100", 18},
                                            {"You now have 90 in your apartment deposit box.", 18}}));
  EXPECT_EQ(His().MonthsOverdue, 1);
  // The box reaches 340, pays the 100 owed and keeps 240; MonthsOverdue goes back to 0 and 840 -
  // 30 - 250 = 560 gold is carried.
  modApartment_Deposit(1, "/APARTMENTDEPOSIT 250");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"You paid up your due rent.", 18},
                                            {"You now have 240 in your apartment deposit box.", 18}}));
  EXPECT_EQ(His().MonthsOverdue, 0);
  EXPECT_EQ(modPlayer_Total_Gold(1), 560);

  modApartment_Query(1);
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Apartment: Gold=240   Rent/Price=100   Over due=False", 18}}));
  His().MonthsOverdue = 1;
  modApartment_Query(1);
  EXPECT_EQ(Said(1), std::vector<std::string>{"Apartment: Gold=240   Rent/Price=100   Over due=True"});
}

TEST_F(ApartmentTest, DepositsThatChangeNothing) {
  Rent();
  // 47 short of the 32-bit limit 2147483647, so a deposit of 100 would overflow the box.
  His().GoldBox = 2147483600;
  const struct {
    const char* text;
    std::vector<std::string> said;
    bool errorLine;
  } cases[] = {
      {"/APARTMENTDEPOSIT 0", {}, false},
      {"/APARTMENTDEPOSIT -5", {}, false},
      {"/APARTMENTDEPOSIT", {}, true},
      {"/APARTMENTDEPOSIT ", {}, true},
      {"/APARTMENTDEPOSIT ten", {}, true},
      {"/APARTMENTDEPOSIT 901", {"You do not have that much gold!"}, false},
      // A box past 32 bits ends in the error line before any gold moves.
      {"/APARTMENTDEPOSIT 100", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    world.Clear();
    modApartment_Deposit(1, c.text);
    EXPECT_EQ(Said(1), c.said);
    EXPECT_EQ(Logged("Error_modApartment_Deposit : "), c.errorLine);
    // Whatever the case, no gold leaves the character and the box keeps its value.
    EXPECT_EQ(modPlayer_Total_Gold(1), 900);
    EXPECT_EQ(His().GoldBox, 2147483600);
  }
}

TEST_F(ApartmentTest, WithdrawalsPayOneStackAtMost) {
  Rent();
  His().GoldBox = 150000;
  // 120000 is more than one stack, so nothing is paid and the message reports 0 withdrawn.
  modApartment_Withdraw(1, "/APARTMENTWITHDRAW 120000");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"You withdraw 0 from your apartment box leaving 150000 gold.", 18}}));
  EXPECT_EQ(modPlayer_Total_Gold(1), 900);
  // While the box holds more than one stack, vacating is refused.
  modApartment_Vacate(1);
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Vacate Failed. No room on player to get gold back.", 6}}));
  EXPECT_EQ(Apartment_Of(1), 1);

  modApartment_Withdraw(1, "/APARTMENTWITHDRAW 100000");
  EXPECT_EQ(Said(1), std::vector<std::string>{"You withdraw 100000 from your apartment box leaving 50000 gold."});
  // 900 carried plus 100000 withdrawn is 100900, leaving 50000 in the box.
  EXPECT_EQ(modPlayer_Total_Gold(1), 100900);
  // One more than the 50000 left in the box.
  modApartment_Withdraw(1, "/APARTMENTWITHDRAW 50001");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Your apartment does not have that much gold!", 6}}));
  for (const char* silent : {"/APARTMENTWITHDRAW 0", "/APARTMENTWITHDRAW -1"}) {
    modApartment_Withdraw(1, silent);
    EXPECT_TRUE(Said(1).empty()) << silent;
  }
  EXPECT_FALSE(Logged("Error_modApartment_Withdraw"));
  // A missing amount ends in the error line, and the box keeps its 50000.
  modApartment_Withdraw(1, "/APARTMENTWITHDRAW");
  EXPECT_TRUE(Logged("Error_modApartment_Withdraw : "));
  EXPECT_EQ(His().GoldBox, 50000);

  // Vacating now pays the box back, moves him out and frees the room.
  modApartment_Vacate(1);
  EXPECT_EQ(Said(1).front(), "You vacate from your apartment getting 50000 gold back.");
  // The remaining 50000 comes back: 100900 + 50000 = 150900.
  EXPECT_EQ(modPlayer_Total_Gold(1), 150900);
  EXPECT_EQ(Apartment_Of(1), 0);
  EXPECT_EQ(Items.at(room1).Data5, 0);
  EXPECT_EQ(PlayerAt(1).Apartment, 0);
  EXPECT_EQ(PlayerAt(1).AptXpos, 0);
  // A second vacate, with no apartment left, is silent.
  modApartment_Vacate(1);
  EXPECT_TRUE(Said(1).empty());
}

TEST_F(ApartmentTest, CommandsOfACharacterWithoutAnApartment) {
  const struct {
    std::function<void()> run;
    std::vector<Text> told;
  } cases[] = {
      {[] { modApartment_Query(1); }, {{"You do not have an apartment", 6}}},
      {[] { modApartment_Deposit(1, "/APARTMENTDEPOSIT 5"); }, {{"You do not have an apartment", 6}}},
      {[] { modApartment_Withdraw(1, "/APARTMENTWITHDRAW 5"); }, {{"You do not have an apartment", 6}}},
      {[] { modApartment_Vacate(1); }, {}},
  };
  for (const auto& c : cases) {
    c.run();
    EXPECT_EQ(Coloured(1), c.told);
  }
  // A link whose record is gone.
  PlayerAt(1).Apartment = kBuilding;
  modApartment_Query(1);
  EXPECT_TRUE(Said(1).empty());
  modApartment_Deposit(1, "/APARTMENTDEPOSIT 5");
  modApartment_Withdraw(1, "/APARTMENTWITHDRAW 5");
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Error with Apartment. You may have been evicted.", 6},
                                            {"Error with Apartment. You may have been evicted.", 6}}));
  // Neither command moved gold: no renting happened here, so the full 1000 remains.
  EXPECT_EQ(modPlayer_Total_Gold(1), 1000);
}

TEST_F(ApartmentTest, FreeingARoomClearsOnlyTheTenantsOwnSign) {
  Rent();
  // The pool index the record keeps names another item now; the tenant's
  // sign lies elsewhere in the pool.
  const std::int32_t moved = Building_Item(kMarker, 58, 50, kBuilding);
  Items.at(moved).Data5 = 1;
  Items.at(room1) = BlankItem;
  Items.at(room1).ItemID = kMarker;
  Items.at(room1).Data1 = kBuilding;
  Items.at(room1).Data5 = 77;  // another tenant's room
  Items.at(room2).Data5 = 1;   // ... and a sign of this tenant in another building would not count
  Items.at(room2).Data1 = 9;
  // Only a marker of building 7 holding UUID 1 is his, so only the one found by scanning the pool
  // is cleared.
  modApartment_Vacate(1);
  EXPECT_EQ(Items.at(room1).Data5, 77);
  EXPECT_EQ(Items.at(room2).Data5, 1);
  EXPECT_EQ(Items.at(moved).Data5, 0);
}

// A new world takes the old world's items, the buildings among them: each
// rented room whose marker is gone ends, and the tenant in the world gets his
// box back at once, told why; a room still standing is kept.
TEST_F(ApartmentTest, ANewWorldEndsTheRoomsWhoseBuildingIsGoneAndGivesTheBoxBack) {
  Rent();
  His().GoldBox = 70;
  // The marker still stands, so the room is kept and nothing is said.
  modApartment_End_Gone_Buildings();
  EXPECT_NE(Apartment_Of(1), 0) << "the building still stands";
  EXPECT_TRUE(Said(1).empty());

  // Blanking every item removes every marker, and with them the building.
  for (ItemRecord& item : Items) item = BlankItem;
  modApartment_End_Gone_Buildings();
  EXPECT_EQ(Apartment_Of(1), 0);
  EXPECT_EQ(PlayerAt(1).Apartment, 0);
  EXPECT_EQ(PlayerAt(1).AptXpos, 0);
  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"The building of your apartment is gone with the old world, so your rent "
                                             "has ended. The 70 gold of your apartment box is given back to you.",
                                             16}}));
  // 1000 - 100 rent + 70 from the box = 970.
  EXPECT_EQ(modPlayer_Total_Gold(1), 1000 - kRent + 70);
  EXPECT_TRUE(Logged("APARTMENT_ENDED_NOTE : Hero : building 7 gone, box of 70 gold given back"));
  // Paid once: nothing waits for his next entry.
  Pay_Returned_Gold(1);
  EXPECT_TRUE(Said(1).empty());
  EXPECT_EQ(modPlayer_Total_Gold(1), 1000 - kRent + 70);
}

}  // namespace
