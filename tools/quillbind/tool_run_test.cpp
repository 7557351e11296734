#include "tool_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_folder.h"

namespace quillbind {
namespace {

using testing::Read16;
using testing::TestFolder;

struct RunResult {
  int status;
  std::string out;
  std::string err;
};

RunResult RunIn(const TestFolder& folder, const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const ToolEnvironment env{folder.Path(), "quillbind", 4};
  const int status = RunQuillbind(args, env, out, err);
  return {status, out.str(), err.str()};
}

TEST(RunQuillbind, AppliesTheControlsInOrderAndShowsCaptionsAndTheList) {
  TestFolder folder;
  const std::string a = folder.Write("a.txt", "0123456789");
  const std::string b = folder.Write("b.bin", Bytes{0, 0, 0, 0x80});
  const RunResult run = RunIn(folder, {"--add", a, "--list", "--version", "12", "--out",
                                 folder / "up", "--add", b, "--make", "--list"});
  EXPECT_EQ(run.status, kExitFailed) << "the output folder does not exist yet";
  EXPECT_EQ(run.err, "Make files: 76 Path not found: " + (folder / "up") + "\n");

  std::filesystem::create_directory(folder / "up");
  const RunResult ok = RunIn(folder, {"--add", a, "--list", "--version", "12", "--out", folder / "up",
                                "--add", b, "--make", "--list"});
  ASSERT_EQ(ok.status, kExitOk) << ok.err;
  const std::int32_t a_copy = static_cast<std::int32_t>(std::filesystem::file_size(folder / "up/a.txt.zlib"));
  const std::int32_t b_copy = static_cast<std::int32_t>(std::filesystem::file_size(folder / "up/b.bin.zlib"));
  EXPECT_EQ(ok.out,
            "File Name\tFile Size\tCompressed Size\tChecksum\n"
            "a.txt\t10\t0\t3\n"
            "Files\t1\n"
            "Quillbind - Making Files\n"
            "Quillbind - Done\n"
            "File Name\tFile Size\tCompressed Size\tChecksum\n"
            "a.txt\t10\t" + std::to_string(a_copy) + "\t3\n"
            "b.bin\t4\t" + std::to_string(b_copy) + "\t-1\n"
            "Files\t2\n");
  EXPECT_EQ(ok.err, "");
  const Bytes master = TestFolder::Read(folder / "up/MASTER2.DAT");
  EXPECT_EQ(master[0], 0x0C);
  EXPECT_EQ(master[1], 0x00);
}

TEST(RunQuillbind, AutoTwiceListsEveryFileTwiceAndSkipsWhatItWrote) {
  TestFolder folder;
  folder.Write("client.exe", "program");
  folder.Write("readme.txt", "hello");
  folder.Write("quillbind", "the tool itself");
  folder.Write("zlib.dll", "library");

  const RunResult first = RunIn(folder, {"--auto"});
  ASSERT_EQ(first.status, kExitOk) << first.err;
  EXPECT_EQ(first.out, "Quillbind - Adding...\nQuillbind - Making Files\nQuillbind - Done\n");
  EXPECT_TRUE(std::filesystem::exists(folder / "client.exe.zlib"));
  EXPECT_EQ(Read16(TestFolder::Read(folder / "MASTER2.DAT"), 2), 2);

  const RunResult twice = RunIn(folder, {"--auto", "--auto", "--list"});
  ASSERT_EQ(twice.status, kExitOk) << twice.err;
  const Bytes master = TestFolder::Read(folder / "MASTER2.DAT");
  EXPECT_EQ(Read16(master, 2), 4);
  EXPECT_EQ(master.size(), 4u + 2 * (30 + 10) + 2 * (30 + 10));
  EXPECT_NE(twice.out.find("Files\t4\n"), std::string::npos) << twice.out;
  EXPECT_EQ(twice.out.find(".zlib"), std::string::npos) << twice.out;
}

TEST(RunQuillbind, AFailingControlWritesItsErrorLineAndStopsTheRun) {
  TestFolder folder;
  const std::string a = folder.Write("a.txt", "abc");
  folder.Write("bad.qbf", "two\r\n");
  folder.Write("gone.qbf", "1\r\n\"" + (folder / "gone.txt") + "\",\"gone.txt\"\r\n");
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--add", folder / "none.txt", "--make"}, "Add file: 53 File not found: " + (folder / "none.txt")},
      {{"--load", folder / "bad.qbf", "--make"}, "13 Type mismatch: the count of " + (folder / "bad.qbf") + " \"two\" is not a whole number"},
      {{"--load", folder / "gone.qbf", "--make"}, "53 File not found: " + (folder / "gone.txt")},
      {{"--add", a, "--save", folder / "no/list.qbf", "--make"}, "76 Path not found: " + (folder / "no")},
      {{"--version", "x", "--make"}, "Make files: 13 Type mismatch: the version \"x\" is not a whole number"},
      {{"--add", a, "--out", folder / "a.txt", "--auto"}, "Error_cmdAuto_Click : Path not found: " + (folder / "a.txt/a.txt.zlib")},
  };
  for (const auto& c : cases) {
    const RunResult run = RunIn(folder, c.args);
    EXPECT_EQ(run.status, kExitFailed) << c.error;
    EXPECT_EQ(run.err, c.error + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "MASTER2.DAT")) << c.error;
  }
}

TEST(RunQuillbind, HelpAndWrongCommandLines) {
  TestFolder folder;
  const RunResult help = RunIn(folder, {"--add", "x", "--help"});
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_EQ(help.out.rfind("Usage: quillbind", 0), 0u);
  EXPECT_EQ(help.err, "");

  const RunResult wrong = RunIn(folder, {"--add", "x", "--bogus"});
  EXPECT_EQ(wrong.status, kExitUsage);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err, "quillbind: unknown argument '--bogus'\nTry 'quillbind --help'.\n");
}

}  // namespace
}  // namespace quillbind
