/*
 * Checks Find_Dispatch against the protocol's message table. Exactly the client-to-server and
 * two-way messages have entries, 40 in all. Each awaits its size plus 2, or 42 for the version
 * message, and no more than kLargestClientFrame. IDs 20, 0 and 255 have no entry.
 */
#include "shell/dispatch_table.h"

#include <gtest/gtest.h>

#include "protocol/message_table.h"

namespace {

TEST(DispatchTable, TakesEveryMessageAClientSendsWithItsTrailer) {
  int routes = 0;
  for (const MessageInfo& m : MessageTable()) {
    const DispatchEntry* e = Find_Dispatch(m.id);
    const bool clientSends =
        m.direction == MessageDirection::ClientToServer || m.direction == MessageDirection::Both;
    EXPECT_EQ(e != nullptr, clientSends) << m.name;
    if (e == nullptr) continue;
    ++routes;
    EXPECT_EQ(e->awaited, m.id == 2 ? 42 : m.size + 2) << m.name;
    EXPECT_LE(e->awaited, kLargestClientFrame) << m.name;
  }
  EXPECT_EQ(routes, 40);
  EXPECT_EQ(Find_Dispatch(20), nullptr);  // the world map request is never taken
  EXPECT_EQ(Find_Dispatch(0), nullptr);
  EXPECT_EQ(Find_Dispatch(255), nullptr);
}

}  // namespace
