/*
 * Tests the animation load end to end. Each test writes animation.ini into a temporary data
 * folder, runs modAnimation_Init, and then checks three things: the table, the log lines caught
 * through the log-box sink, and the bytes of animation.dat. SetUp resets the log, the settings and
 * the table before each test, so state from one test does not carry into the next.
 */
#include "core/misc/animation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/byte_image.h"
#include "core/log/log.h"
#include "core/misc/animation_dat.h"
#include "core/settings/settings.h"
#include "platform/data_folder.h"
#include "testkit/temp_folder.h"

namespace {

// The lines the log box would show.
std::string g_log;
// Each line is stored with CRLF after it, so Logged can match a whole line by searching for it
// followed by "\r\n".
void ToLog(std::string_view line) { g_log.append(line).append("\r\n"); }

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDataFolder(folder.Path());
    Log_Init();
    g_log.clear();
    SetLogBoxSink(&ToLog);
    Settings_Init();
    Animations.clear();
  }
  void TearDown() override {
    SetLogBoxSink(nullptr);
    platform::SetDataFolder("");
  }
  bool Load(const std::string& ini) {
    folder.Write("animation.ini", ini);
    // The old animation.dat is removed first, so a failed load shows up as the file's absence.
    std::remove(folder.File("animation.dat").c_str());
    return modAnimation_Init();
  }
  static bool Logged(const std::string& line) { return g_log.find(line + "\r\n") != std::string::npos; }
  TempFolder folder;
};

TEST_F(AnimationTest, RecordsOneTwoAndFiveMakeATableUpToFive) {
  ASSERT_TRUE(Load("ANIMATION=1\nNAME=spark\nFRAME=10\nFRAMESIZE=32\nSOUND= zap \nFRAME=11\n"
                   "ANIMATION=2\nNAME=Explode\nROTATIONAL and more\n"
                   "; a comment\n\n   \nANIMATION=5\nfireline\nframe=7\n"));
  // The highest ANIMATION= number, 5, sizes the table to six records, 0 through 5.
  ASSERT_EQ(Animations.size(), 6u);
  EXPECT_TRUE(Logged("Animation Count=3"));
  for (int free : {0, 3, 4}) EXPECT_EQ(Animations[free].InUse, 0) << free;
  const AnimationRecord& a = Animations[1];
  EXPECT_EQ(a.Name, "SPARK               ");
  EXPECT_EQ(a.Frame[1], 10);
  EXPECT_EQ(a.FrameSize[1], 32);
  EXPECT_EQ(a.Sound[1], "ZAP");
  EXPECT_EQ(a.Frame[2], 11);
  EXPECT_EQ(Animations[2].Rotational, -1);
  EXPECT_EQ(Animations[5].FireLine, -1);
  EXPECT_EQ(Animations[5].Frame[1], 7) << "keys match in any letter case";
  // EXPLODEANIMATION was 0 after Settings_Init, so the load looked up EXPLODE by name and found
  // record 2.
  EXPECT_EQ(Settings.EXPLODEANIMATION, 2);

  const std::string dat = folder.Read("animation.dat");
  ASSERT_EQ(dat.size(), 2u + 6u * 1203u);
  EXPECT_EQ(dat[0], 5);
  // Offsets within a record: InUse 0, Name 2, Frame 22, FrameSize 62, Sound 102 at 50 bytes each,
  // Rotational 1102, FireLine 1104, then 97 zero bytes from 1106, which makes 1203.
  const std::size_t r1 = 2 + 1203;
  EXPECT_EQ(static_cast<unsigned char>(dat[r1]), 0xFF) << "InUse -1";
  EXPECT_EQ(dat.substr(r1 + 2, 20), "SPARK               ");
  EXPECT_EQ(dat[r1 + 22], 10);            // Frame(1)
  EXPECT_EQ(dat[r1 + 62], 32);            // FrameSize(1)
  EXPECT_EQ(dat.substr(r1 + 102, 3), "ZAP");
  EXPECT_EQ(dat[r1 + 152], ' ');          // Sound(2) blank
  EXPECT_EQ(dat[r1 + 1106], 0);           // reserved
}

TEST_F(AnimationTest, TheLastNumberSizesTheFileAndFreeNumbersAreZero) {
  ASSERT_TRUE(Load("ANIMATION=3\nNAME=dust\nANIMATION=7\nFRAME=1\nANIMATION=12\nNAME=glow\n"));
  const std::string dat = folder.Read("animation.dat");
  // Thirteen records of 1203 bytes plus the 2-byte header make 15641.
  ASSERT_EQ(dat.size(), 15641u);  // the header and records 0 to 12
  EXPECT_EQ(dat.substr(0, 2), std::string("\x0c\x00", 2));
  for (int free : {0, 1, 2, 4, 5, 6, 8, 9, 10, 11}) {
    EXPECT_EQ(dat.substr(2 + free * 1203, 1203), std::string(1203, '\0')) << free;
  }
  const std::size_t r7 = 2 + 7 * 1203;
  EXPECT_EQ(static_cast<unsigned char>(dat[r7]), 0xFF);
  // A record in use with no NAME= line writes its name as zeros, not blanks, while its empty
  // sounds write 50 spaces each.
  EXPECT_EQ(dat.substr(r7 + 2, 20), std::string(20, '\0')) << "no NAME= line";
  EXPECT_EQ(dat.substr(r7 + 102, 50), std::string(50, ' ')) << "no sound";
  EXPECT_EQ(dat.substr(2 + 12 * 1203 + 2, 20), "GLOW                ");
}

TEST_F(AnimationTest, AFailedWriteIsLoggedAndTheOldFileStaysWhole) {
  ASSERT_TRUE(Load("ANIMATION=1\nNAME=KEEP\n"));
  const std::string before = folder.Read("animation.dat");
  // A folder at the temporary file's name makes the atomic write fail, so the earlier
  // animation.dat must stay byte for byte.
  std::filesystem::create_directory(folder.File(".animation.dat.new"));
  g_log.clear();
  folder.Write("animation.ini", "ANIMATION=2\nNAME=NEW\n");
  // The load still answers true, because the failed save is logged by the save's own guard.
  EXPECT_TRUE(modAnimation_Init());
  EXPECT_NE(g_log.find("Error_modItemDef_Save_Animation : "), std::string::npos) << g_log;
  EXPECT_EQ(folder.Read("animation.dat"), before);
}

TEST_F(AnimationTest, BadFilesFailAndKeepTheRunningTable) {
  ASSERT_TRUE(Load("ANIMATION=1\nNAME=KEEP\n"));
  struct Case {
    const char* what;
    std::string ini;
  } cases[] = {
      {"21 frames", [] {
         std::string s = "ANIMATION=1\n";
         for (int i = 0; i < 21; ++i) s += "FRAME=" + std::to_string(i) + "\n";
         return s;
       }()},
      {"frame size before any frame", "ANIMATION=1\nFRAMESIZE=3\n"},
      {"sound before any frame", "ANIMATION=1\nSOUND=X\n"},
      {"number above the last record", "ANIMATION=9\nANIMATION=2\n"},
      {"not a number", "ANIMATION=one\n"},
  };
  // Each bad file must fail, log through modAnimation_Init's guard, leave no animation.dat behind,
  // and keep the two-record table from the first load.
  for (const Case& c : cases) {
    g_log.clear();
    EXPECT_FALSE(Load(c.ini)) << c.what;
    EXPECT_NE(g_log.find("Error_modAnimation_Init : "), std::string::npos) << c.what;
    EXPECT_FALSE(folder.Exists("animation.dat")) << c.what;
    ASSERT_EQ(Animations.size(), 2u) << c.what;
    EXPECT_EQ(Animations[1].Name, "KEEP                ") << c.what;
  }
  std::remove(folder.File("animation.ini").c_str());
  EXPECT_FALSE(modAnimation_Init());
}

TEST_F(AnimationTest, AFolderInPlaceOfTheFileFailsLikeAMissingFileAndSaysSo) {
  ASSERT_TRUE(Load("ANIMATION=1\nNAME=KEEP\n"));
  std::filesystem::remove(folder.File("animation.ini"));
  // A folder named animation.ini cannot be read, and the logged error names that cause rather than
  // a missing file.
  std::filesystem::create_directory(folder.File("animation.ini"));
  g_log.clear();
  EXPECT_FALSE(modAnimation_Init());
  EXPECT_NE(g_log.find("Error_modAnimation_Init : Not a file : "), std::string::npos) << g_log;
  EXPECT_EQ(Animations.size(), 2u);
}

TEST_F(AnimationTest, UnknownAndIndentedLinesWarn) {
  // An indented NAME= is not matched as a key, and with no EXPLODE record the EXPLODEANIMATION
  // default stays 0.
  ASSERT_TRUE(Load("ANIMATION=1\n  NAME=X\nCOLOUR=red\n"));
  EXPECT_TRUE(Logged("WARNING: Animation.ini unknown line :   NAME=X"));
  EXPECT_TRUE(Logged("WARNING: Animation.ini unknown line : COLOUR=red"));
  EXPECT_TRUE(Logged("WARNING: modAnimation_ID unknown : EXPLODE"));
  EXPECT_EQ(Settings.EXPLODEANIMATION, 0);
}

}  // namespace
