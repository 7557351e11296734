/*
 * Checks that the tick hands the loop back only inside a Tick_Hand_Back_Scope and never from a
 * handler that a hand-back runs. It also checks that work put off with After_World_Tick waits for
 * the tick's end and then runs in the order asked. Each test starts from a fresh event loop and
 * world state.
 */
#include "world/tick_hand_back.h"

#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "world/world_state.h"

namespace {

class TickHandBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EventLoop_Init();
    modWorld_Init_State();
  }
  void TearDown() override {
    platform::RunEventLoopFor(std::chrono::milliseconds(1));  // nothing posted is left for the next test
    modWorld_Init_State();
  }
};

TEST_F(TickHandBackTest, TheLoopRunsOnlyInsideTheTickAndNeverInsideAHandBack) {
  int ran = 0;
  int nested = 0;
  asio::post(platform::EventLoop(), [&] {
    ++ran;
    // A handler run by a hand-back that reaches a hand-back point runs nothing more.
    asio::post(platform::EventLoop(), [&] { ++ran; });
    // Tick_Handing_Back is set while this handler runs, so Tick_Hand_Back_Due is false and this
    // returns false without running anything.
    if (Tick_Hand_Back()) ++nested;
  });
  // With a slice of 0 a hand-back is due the moment a scope opens, so a single call inside the
  // scope is enough.
  Set_Tick_Hand_Back_Slice(std::chrono::microseconds{0});
  EXPECT_FALSE(Tick_Hand_Back_Due()) << "outside the tick a pass runs whole";
  EXPECT_FALSE(Tick_Hand_Back());
  EXPECT_EQ(ran, 0);
  {
    const Tick_Hand_Back_Scope tick;
    EXPECT_TRUE(Tick_Hand_Back());
  }
  EXPECT_EQ(ran, 2) << "the hand-back ran what was ready, and what that posted";
  EXPECT_EQ(nested, 0);
}

TEST_F(TickHandBackTest, WhatWasAskedForDuringTheTickRunsAtItsEndInOrder) {
  std::vector<std::string> done;
  After_World_Tick([&] { done.push_back("at once"); });
  EXPECT_EQ(done, std::vector<std::string>{"at once"}) << "no tick under way";
  done.clear();
  // Any nonzero World_Busy counts as a tick under way, even with no scope open.
  World_Busy = -1;
  After_World_Tick([&] { done.push_back("save"); }, "The world tick is running: the save starts when it ends.");
  After_World_Tick([&] {
    done.push_back("stop");
    // Run_After_World_Tick calls this while it drains the queue with no tick under way, so it runs
    // at once, inside the stop, and stays third in order.
    After_World_Tick([&] { done.push_back("after the stop"); });
  });
  Run_After_World_Tick();
  EXPECT_TRUE(done.empty()) << "nothing runs while the tick is under way";
  World_Busy = 0;
  Run_After_World_Tick();
  EXPECT_EQ(done, (std::vector<std::string>{"save", "stop", "after the stop"}));
}

}  // namespace
