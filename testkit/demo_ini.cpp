/*
 * For each key, it finds every newline-then-";"-then-key and erases the ";", leaving all else as
 * it was. A key also matches a longer key that starts with it.
 */
#include "testkit/demo_ini.h"

#include <gtest/gtest.h>

std::string Switched_On(std::string ini, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    const std::string commented = "\n;" + key;
    std::size_t at = ini.find(commented);
    EXPECT_NE(at, std::string::npos) << "world.ini offers no line " << key;
    // Erasing at+1 keeps the newline. The next search starts at that newline, whose line no longer
    // matches, so each line is opened once.
    for (; at != std::string::npos; at = ini.find(commented, at)) ini.erase(at + 1, 1);
  }
  return ini;
}
