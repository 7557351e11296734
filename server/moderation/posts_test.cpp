/*
 * Drives the post commands through the text command dispatcher as Hero (slot 1) and Bob (slot 2).
 * It reads the results back from the post store, the lines each slot was sent and the log. Each
 * test starts with a 60-second POSTDELAY.
 */
#include "moderation/posts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/dispatcher/text_command.h"
#include "core/settings/settings.h"
#include "moderation/message_test_fixture.h"

namespace {

class PostsTest : public MessageStoreTest {
 protected:
  void SetUp() override {
    MessageStoreTest::SetUp();
    Settings.POSTDELAY = 60;
    hero = Player(1, "Hero");
    bob = Player(2, "Bob");
  }
  void Type(int c, std::string text) { modMisc_Text_Command(static_cast<std::int16_t>(c), text); }
  std::vector<std::string> Posts() const {
    std::vector<std::string> out;
    // Lists in-use records 1 to Upper as record:owner UUID:trimmed text, so both the record a post
    // took and its owner are checked; Hero's UUID is 101 here and Bob's 102.
    for (int i = 1; i <= post.Upper(); ++i) {
      if (post.InUse(i)) out.push_back(std::to_string(i) + ":" + std::to_string(post.at(i).OwnerUUID) + ":" +
                                       post.at(i).Text.Trimmed());
    }
    return out;
  }
  int hero = 0;
  int bob = 0;
};

TEST_F(PostsTest, APostIsAnnouncedToOthersAndReplacedOnlyAfterTheDelay) {
  const int carla = Player(3, "Carla");
  // Carla ignores posts, so the announcement must skip her.
  PlayerAt(3).IgnorePosts = -1;
  Type(hero, "/POST selling  @@\\\\//ore ");
  EXPECT_EQ(Lines(hero), (std::vector<Line>{{"Message posted.", 18, 0}}));
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"Hero has posted.", 18, 0}}));
  EXPECT_TRUE(Lines(carla).empty()) << "she ignores posts";
  // The marks inside the text are gone from both the log and the stored post, while the double
  // space stays.
  EXPECT_TRUE(Logged("POST: Hero :: selling  ore")) << Log();
  EXPECT_NE(WorldState.PostDate, 0);
  EXPECT_EQ(Posts(), std::vector<std::string>{"1:101:selling  ore"});

  // Thirty seconds lies inside the 60-second delay, so the post is refused and Bob is told
  // nothing.
  clock.Advance(30);
  Type(hero, "/POST buying ore");
  EXPECT_EQ(Lines(hero), (std::vector<Line>{{"You may only post once per 10 seconds.", 6, 0}}));
  EXPECT_TRUE(Lines(bob).empty());

  // Sixty seconds in all: the post goes through and replaces the text in the same record 1.
  clock.Advance(30);
  Type(hero, "/POST buying ore");
  EXPECT_EQ(Lines(hero), (std::vector<Line>{{"Message posted.", 18, 0}}));
  EXPECT_EQ(Posts(), std::vector<std::string>{"1:101:buying ore"}) << "one post per character";

  Type(bob, "/POST");
  // Bob's second announcement was never read, so it comes before the listing.
  EXPECT_EQ(Lines(bob), (std::vector<Line>{{"Hero has posted.", 18, 0},
                                           {"Player Posts:\r\n", 1, 0},
                                           {"Hero :: buying ore\r\n", 1, 0}}));
}

TEST_F(PostsTest, RefusalsComeInTheirOrder) {
  struct Case {
    int delay;
    bool muzzled, disabled, waiting;
    const char* answer;
  };
  // A POSTDELAY of -1 is answered before waiting and muzzling, and waiting before muzzling.
  // LastPostTime five seconds ahead keeps the caller waiting.
  const Case cases[] = {
      {-1, false, false, false, "Posting is currently disabled."},
      {-1, true, false, true, "Posting is currently disabled."},
      {60, true, false, true, "You may only post once per 10 seconds."},
      {60, true, false, false, "You are muzzled on posts."},
      {60, false, true, false, "Posting is disabled."},
  };
  for (const Case& c : cases) {
    Settings.POSTDELAY = static_cast<std::int16_t>(c.delay);
    Settings.DISABLEPOST = c.disabled ? -1 : 0;
    PlayerAt(1).PostMuzzled = c.muzzled ? -1 : 0;
    PlayerAt(1).LastPostTime = c.waiting ? GetTime() + 5 : 0;
    Type(hero, "/POST hello");
    EXPECT_EQ(Said(hero), std::vector<std::string>{c.answer}) << c.answer;
    EXPECT_TRUE(Posts().empty());
    EXPECT_TRUE(Lines(bob).empty());
  }
  Type(hero, "/POST");
  EXPECT_EQ(Said(hero), std::vector<std::string>{"Player Posts:\r\n"}) << "listing works whatever the switches say";
}

TEST_F(PostsTest, OnlyStaffNameWhosePostsGo) {
  // Gone (UUID 160) is a deleted character whose post is planted in record 3; Bob's post then
  // takes record 1 and Hero's record 2.
  Offline(160, "Gone", true);
  post.at(3).InUse = -1;
  post.at(3).OwnerUUID = 160;
  post.at(3).Text.Assign("old");
  Type(bob, "/POST bob's");
  Type(hero, "/POST hero's");
  Lines(hero);

  // Hero is not staff yet, so the name is ignored and his own post in record 2 goes.
  Type(hero, "/POSTDEL Bob");
  EXPECT_EQ(Lines(hero), (std::vector<Line>{{"1 posts deleted.", 18, 0}}));
  EXPECT_EQ(Posts(), (std::vector<std::string>{"1:102:bob's", "3:160:old"})) << "a player deletes his own";

  PlayerAt(1).Mod = -1;
  struct Case {
    const char* text;
    const char* answer;
    std::vector<std::string> left;
  };
  // An unknown name is echoed in capitals, and names match without regard to case or surrounding
  // blanks.
  const Case cases[] = {
      {"/POSTDEL Nobody", "Player not found : NOBODY", {"1:102:bob's", "3:160:old"}},
      {"/POSTDEL gone", "1 posts deleted.", {"1:102:bob's"}},  // a deleted character is found too
      {"/POSTDEL  bob ", "1 posts deleted.", {}},
      {"/POSTDEL", "0 posts deleted.", {}},
  };
  for (const Case& c : cases) {
    Type(hero, c.text);
    EXPECT_EQ(Said(hero), std::vector<std::string>{c.answer}) << c.text;
    EXPECT_EQ(Posts(), c.left) << c.text;
  }
}

TEST_F(PostsTest, PostsAgeFromTheDayTheirRecordWasTaken) {
  Settings.APPEALTIMETOLIVE = 15;
  Type(hero, "/POST first");
  // Fifteen day changes age the post to 15; the repost at day 10 keeps the record and its age.
  for (int day = 1; day <= 15; ++day) {
    modPost_Process();
    if (day == 10) {
      clock.Advance(60);
      Type(hero, "/POST again");  // keeps the record and its age
    }
  }
  EXPECT_EQ(Posts(), std::vector<std::string>{"1:101:again"});
  EXPECT_EQ(post.at(1).Age, 15);
  // The 16th change takes the age past APPEALTIMETOLIVE, and the post is removed.
  modPost_Process();
  EXPECT_TRUE(Posts().empty()) << "gone at the 16th day change";

  for (const int ttl : {0, -3}) {
    Settings.APPEALTIMETOLIVE = static_cast<std::int16_t>(ttl);
    post.at(2).InUse = -1;
    post.at(2).Age = 30;
    modPost_Process();
    EXPECT_EQ(post.at(2).Age, 30) << "no ageing with " << ttl;
  }
}

}  // namespace
