/*
 * Tests the text written to landowner.txt: an owner list read column by column with its rights
 * holders, and, under FACTIONRULES, a faction grid read row by row.
 */
#include "guilds/land_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guilds/land_test_fixture.h"
#include "platform/data_folder.h"

namespace {

class LandExportTest : public LandTest {
 protected:
  static std::string Written() {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(platform::ReadWholeFile(platform::DataPath("landowner.txt"), bytes));
    return {bytes.begin(), bytes.end()};
  }
};

TEST_F(LandExportTest, OwnersColumnByColumnWithTheirRightsHolders) {
  modMisc_Export_Land_Owners();
  EXPECT_EQ(Written(), "") << "no owned parcel, an empty file";

  // The account name "Acct1 " is trimmed when written.
  Known(8, "Alt", "Acct1 ");
  Known(9, "Ghost", "ACCT9", true);
  Parcel(0, 1).OwnerUUID = 8;
  Parcel(0, 1).Rights(0) = -1;
  Parcel(0, 1).Rights(3) = 9;
  Parcel(0, 1).Rights(5) = 999;  // past the directory: logged and left out
  Parcel(2, 0).OwnerUUID = 9;
  Parcel(1, 1).OwnerUUID = -1;
  Parcel(9, 9).OwnerUUID = 8;
  Parcel(9, 9).FactionID = 4;
  modMisc_Export_Land_Owners();
  // Column 0 comes before column 2, so (0, 20) is listed first. The PLOT parcel and the -1 rights
  // entry have no line, and UUID 999 is logged and skipped.
  EXPECT_EQ(Written(),
            "Acct1 : Alt(0, 20)\r\n"
            "- ACCT9 : Ghost\r\n"
            "ACCT9 : Ghost(40, 0)\r\n"
            "Acct1 : Alt(180, 180)\r\n");
  EXPECT_EQ(world.LogLines(),
            std::vector<std::string>{"Error_modMisc_Export_Land_Owners : Subscript out of range : UUID = 999"});
}

TEST_F(LandExportTest, UnderFactionRulesAPictureOfFactionLandRowByRow) {
  Settings.FACTIONRULES = -1;
  // A 3 by 3 parcel grid, with 60 cells on a side.
  Land_Owner_Map.Redim({0, 2}, {0, 2});  // a map of 60 cells
  Land_Owner_Map.at(2, 0).FactionID = 5;
  Land_Owner_Map.at(0, 1).FactionID = 17;
  Land_Owner_Map.at(0, 1).OwnerUUID = 3;
  modMisc_Export_Land_Owners();
  // Each value has a comma before it, and each row is followed by a blank line.
  EXPECT_EQ(Written(), ",0,0,5\r\n\r\n,17,0,0\r\n\r\n,0,0,0\r\n\r\n");
}

}  // namespace
