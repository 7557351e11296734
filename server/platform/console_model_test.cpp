/*
 * Checks that selecting an option box clears only the others in its group, and that Console_Init
 * discards every control so later lookups make fresh, empty ones.
 */
#include "platform/console_model.h"

#include <gtest/gtest.h>

namespace platform {

namespace {

TEST(ConsoleModelTest, OptionBoxesOfAGroupAreExclusive) {
  Console_Init();
  ConsoleModel& c = Console();
  for (const char* name : {"optNormal", "optTerrain", "optRain"}) c.OptionBoxes[name].Group = "display";
  c.OptionBoxes["optPencil"].Group = "tool";
  c.SelectOption("optPencil");
  c.SelectOption("optNormal");
  // Selecting optRain clears optNormal, which the line before had ticked.
  c.SelectOption("optRain");
  EXPECT_FALSE(c.OptionBoxes["optNormal"].Value);
  EXPECT_FALSE(c.OptionBoxes["optTerrain"].Value);
  EXPECT_TRUE(c.OptionBoxes["optRain"].Value);
  EXPECT_TRUE(c.OptionBoxes["optPencil"].Value) << "another group is untouched";
}

// Sets one field of each kind first, so the checks below show that Init cleared each of them.
TEST(ConsoleModelTest, InitForgetsEveryControl) {
  ConsoleModel& c = Console();
  c.Caption = "title";
  c.txtMessage = "line\r\n";
  c.StatusBar1.SimpleText = "Saving...";
  c.CheckBoxes["chkShowTimer"].Value = true;
  c.ListBoxes["lstName"].AddItem("1-SOMEONE");
  Console_Init();
  EXPECT_TRUE(Console().Caption.empty());
  EXPECT_TRUE(Console().txtMessage.empty());
  EXPECT_TRUE(Console().StatusBar1.SimpleText.empty());
  // operator[] makes the box anew after Init, so a false Value shows the ticked one was dropped.
  EXPECT_FALSE(Console().CheckBoxes["chkShowTimer"].Value) << "made afresh, unticked";
  EXPECT_TRUE(Console().ListBoxes["lstName"].Items.empty());
  EXPECT_EQ(Console().ListBoxes["lstName"].ListIndex, -1);
}

}  // namespace

}  // namespace platform
