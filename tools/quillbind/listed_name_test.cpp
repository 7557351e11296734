/*
 * Tests which names CheckListedName accepts, that every refusal is BadFileName, and the exact
 * one-line text of the error.
 */
#include "listed_name.h"

#include <gtest/gtest.h>

#include "tool_error.h"

namespace quillbind {
namespace {

TEST(CheckListedName, AcceptsPlainFileNamesOnly) {
  const struct {
    std::string name;
    // Dots are refused only as the whole name "." or "..", so "..." and "two..dots.txt" pass;
    // bytes at 0x80 and above pass, as \xE9 shows.
    bool accepted;
  } cases[] = {
      {"item.dat", true},
      {"b, with comma.bin", true},
      {"two..dots.txt", true},
      {"...", true},
      {".hidden", true},
      {"caf\xE9.txt", true},  // one byte per character in the client's code page
      {"", false},
      {".", false},
      {"..", false},
      {"../a.txt", false},
      {"..\\..\\esc", false},
      {"sub\\a.txt", false},
      {"sub/a.txt", false},
      {"C:a.txt", false},
      {"say \"hi\".txt", false},
      {"line\nbreak", false},
      {"line\rbreak", false},
      {"tab\there", false},
      {"bell\a", false},
      {"del\x7F", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) {
    if (c.accepted) {
      EXPECT_NO_THROW(CheckListedName(c.name)) << c.name;
      continue;
    }
    try {
      CheckListedName(c.name);
      ADD_FAILURE() << c.name;
    } catch (const ToolError& e) {
      EXPECT_EQ(e.Number(), ErrorNumber::BadFileName) << c.name;
    }
  }
}

TEST(CheckListedName, TheErrorShowsTheNameOnOneLine) {
  try {
    CheckListedName("a\r\nb");
    FAIL();
  } catch (const ToolError& e) {
    // The CR and LF bytes appear as \x0D and \x0A, and NumberedText puts the number 52 before the
    // text.
    EXPECT_EQ(e.NumberedText(),
              "52 Bad file name or number: \"a\\x0D\\x0Ab\" (a list cannot hold line breaks or "
              "control bytes)");
  }
}

}  // namespace
}  // namespace quillbind
