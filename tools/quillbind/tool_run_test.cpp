/*
 * Drives RunQuillbind end to end in a temporary folder that serves as the tool's folder. Each test
 * checks the exit status, the captured output and error texts, and the files left on disk. The
 * cases cover controls applied in order and "Auto" passing over its own outputs. They also cover
 * failures and refused lists that must leave MASTER2.DAT absent or unchanged, a pipe given as a
 * list, and command lines that are wrong or ask for help.
 */
#include "tool_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <sstream>
#include <thread>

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
  // The program name matches the "quillbind" file written in the Auto test, so that file is the
  // one "Auto" passes over; the make pass may compress on up to four threads.
  const ToolEnvironment env{folder.Path(), "quillbind", 4};
  const int status = RunQuillbind(args, env, out, err);
  return {status, out.str(), err.str()};
}

TEST(RunQuillbind, AppliesTheControlsInOrderAndShowsCaptionsAndTheList) {
  TestFolder folder;
  const std::string a = folder.Write("a.txt", "0123456789");
  const std::string b = folder.Write("b.bin", Bytes{0, 0, 0, 0x80});
  // This run fails at "--make", whose error carries the "Make files: " prefix, because "--out"
  // names a folder not yet made; the rerun below is the same except that the folder exists.
  const RunResult run = RunIn(folder, {"--add", a, "--list", "--version", "12", "--out",
                                 folder / "up", "--add", b, "--make", "--list"});
  EXPECT_EQ(run.status, kExitFailed) << "the output folder does not exist yet";
  EXPECT_EQ(run.err, "Make files: 76 Path not found: " + (folder / "up") + "\n");

  std::filesystem::create_directory(folder / "up");
  const RunResult ok = RunIn(folder, {"--add", a, "--list", "--version", "12", "--out", folder / "up",
                                "--add", b, "--make", "--list"});
  ASSERT_EQ(ok.status, kExitOk) << ok.err;
  // The compressed sizes depend on the compressor's output, so the expected list takes them from
  // the copies on disk.
  const std::int32_t a_copy = static_cast<std::int32_t>(std::filesystem::file_size(folder / "up/a.txt.zlib"));
  const std::int32_t b_copy = static_cast<std::int32_t>(std::filesystem::file_size(folder / "up/b.bin.zlib"));
  // The first listing comes before "--make", so a.txt shows a compressed size of 0; after it, both
  // entries carry the size of their copy.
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
  // Version "12" is stored low byte first: 12 is 0x0C, followed by 0x00.
  EXPECT_EQ(master[0], 0x0C);
  EXPECT_EQ(master[1], 0x00);
}

// Auto lists client.exe and readme.txt only: "quillbind" is the program name and zlib.dll has a
// skipped extension.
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

  // The list lives for the whole run, so two "--auto" presses list each file twice, while the
  // .zlib copies and MASTER2.DAT from the first run are skipped.
  const RunResult twice = RunIn(folder, {"--auto", "--auto", "--list"});
  ASSERT_EQ(twice.status, kExitOk) << twice.err;
  const Bytes master = TestFolder::Read(folder / "MASTER2.DAT");
  EXPECT_EQ(Read16(master, 2), 4);
  // Four header bytes, then 30 + 10 bytes for each of the four entries, 10 being the length of
  // both "client.exe" and "readme.txt".
  EXPECT_EQ(master.size(), 4u + 2 * (30 + 10) + 2 * (30 + 10));
  EXPECT_NE(twice.out.find("Files\t4\n"), std::string::npos) << twice.out;
  EXPECT_EQ(twice.out.find(".zlib"), std::string::npos) << twice.out;
}

// Every case runs in the same folder, so a case that wrote MASTER2.DAT would spoil the checks of
// the cases after it; the error prefix names the failing control, and "--load" and "--save"
// failures carry none.
TEST(RunQuillbind, AFailingControlWritesItsErrorLineAndStopsTheRun) {
  TestFolder folder;
  const std::string a = folder.Write("a.txt", "abc");
  // bad.qbf gives its count as "two", and gone.qbf lists one entry whose file was never written.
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

// Each case starts from a fresh folder holding a published MASTER2.DAT and compares the whole
// folder before and after the run, so a refused list must leave no copies behind and the old list
// untouched.
TEST(RunQuillbind, AListTheUpdaterCannotUseIsRefusedAndThePublishedOneKept) {
  struct Setup {
    std::vector<std::string> args;
    std::string error;
  };
  const auto entry = [](const std::string& path, const std::string& name) {
    return "\"" + path + "\",\"" + name + "\"\r\n";
  };
  const struct {
    const char* what;
    std::function<Setup(const TestFolder&)> setup;
  } cases[] = {
      {"nothing listed",
       [](const TestFolder&) {
         return Setup{{"--make"},
                      "Make files: the list is empty: nothing to publish, MASTER2.DAT is left as it was"};
       }},
      {"one name for two files",
       [](const TestFolder& f) {
         const std::string d1 = f.Write("d1/item.dat", "first");
         const std::string d2 = f.Write("d2/item.dat", "second");
         return Setup{{"--add", d1, "--add", d2, "--make"},
                      "Make files: \"item.dat\" is listed for two different files, " + d1 + " and " +
                          d2 + ": only one of them can be published under it; MASTER2.DAT is left as it was"};
       }},
      {"a count below the entries",
       [&entry](const TestFolder& f) {
         const std::string a = f.Write("src/a.txt", "abc");
         const std::string list = f.Write("list.qbf", "1\r\n" + entry(a, "a") + entry(a, "b") + entry(a, "c"));
         return Setup{{"--load", list, "--make"},
                      "5 Invalid procedure call or argument: " + list + " holds 3 entries but its count is 1"};
       }},
      {"a negative count",
       [](const TestFolder& f) {
         const std::string list = f.Write("list.qbf", "-5\r\n");
         return Setup{{"--load", list, "--make"},
                      "5 Invalid procedure call or argument: the count of " + list + " is negative (-5)"};
       }},
      {"a name out of the client's folder",
       [&entry](const TestFolder& f) {
         // Backslashes count as separators here, so "..\..\esc" climbs two folders above the
         // client's.
         const std::string list = f.Write("list.qbf", "1\r\n" + entry(f.Write("src/a.txt", "abc"), "..\\..\\esc"));
         return Setup{{"--load", list, "--make"},
                      "52 Bad file name or number: \"..\\..\\esc\" (a separator would place the file "
                      "outside the client's folder)"};
       }},
      {"auto meets a name a list cannot hold",
       [](const TestFolder& f) {
         f.Write("a.txt", "abc");
         // Auto meets this name while listing the folder, so its error carries the Auto prefix
         // rather than the "Add file" one.
         f.Write("say \"hi\".txt", "abc");
         return Setup{{"--auto"},
                      "Error_cmdAuto_Click : Bad file name or number: \"say \"hi\".txt\" (a list cannot "
                      "hold quotes)"};
       }},
      {"a name with a control byte",
       [](const TestFolder& f) {
         return Setup{{"--add", f.Write("src/bell\a.txt", "abc"), "--make"},
                      "Add file: 52 Bad file name or number: \"bell\\x07.txt\" (a list cannot hold line "
                      "breaks or control bytes)"};
       }},
  };
  for (const auto& c : cases) {
    TestFolder folder;
    // Stands for the published list that every refused run must leave exactly as it was.
    folder.Write("MASTER2.DAT", "the published list");
    const Setup setup = c.setup(folder);
    const auto before = folder.Contents();
    const RunResult run = RunIn(folder, setup.args);
    EXPECT_EQ(run.status, kExitFailed) << c.what;
    EXPECT_EQ(run.err, setup.error + "\n") << c.what;
    EXPECT_EQ(folder.Contents(), before) << c.what;
  }
}

// Lets a reader that waits in open() on the pipe go, by opening its writing
// end once, so a tool that would hang on the pipe fails the test instead.
class PipeReaderProbe {
 public:
  // Keeps trying a non-blocking write-only open, which succeeds only while some reader holds the
  // pipe open; opening and closing it once lets a reader blocked in open() go on to end of file,
  // so the run ends instead of hanging.
  explicit PipeReaderProbe(const std::string& path)
      : thread_([this, path] {
          while (!stop_.load()) {
            // Without a reader waiting, this open fails at once (ENXIO).
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
              ::close(fd);
              reader_waited_ = true;
              return;
            }
            std::this_thread::yield();
          }
        }) {}
  PipeReaderProbe(const PipeReaderProbe&) = delete;
  PipeReaderProbe& operator=(const PipeReaderProbe&) = delete;
  ~PipeReaderProbe() { Stop(); }

  // Whether anything opened the pipe for reading while the probe ran.
  bool Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return reader_waited_;
  }

 private:
  std::atomic<bool> stop_{false};
  // Written only by the probe thread and read after the join, which orders the two.
  bool reader_waited_ = false;
  std::thread thread_;
};

TEST(RunQuillbind, LoadingAPipeIsRefusedWithoutWaitingForAWriter) {
  TestFolder folder;
  const std::string pipe = folder / "list.qbf";
  // A named pipe in place of a list file: opening it for reading would block until a writer
  // appears.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  PipeReaderProbe probe(pipe);
  const RunResult run = RunIn(folder, {"--load", pipe, "--make"});
  EXPECT_FALSE(probe.Stop()) << "the tool opened the pipe and waited for a writer";
  EXPECT_EQ(run.status, kExitFailed);
  EXPECT_EQ(run.err, "75 Path/File access error: " + pipe + " (not a regular file)\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "MASTER2.DAT"));
}

TEST(RunQuillbind, AutoLeavesOutEmptyFilesAndOneFileMayStandTwice) {
  TestFolder folder;
  folder.Write("empty.log", "");
  const std::string readme = folder.Write("readme.txt", "hello");
  const RunResult automatic = RunIn(folder, {"--auto"});
  ASSERT_EQ(automatic.status, kExitOk) << automatic.err;
  EXPECT_EQ(Read16(TestFolder::Read(folder / "MASTER2.DAT"), 2), 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "empty.log.zlib"));

  // The same file added twice gives two entries under one name; unlike two different files under
  // one name, this is accepted.
  const RunResult twice = RunIn(folder, {"--add", readme, "--add", readme, "--make"});
  ASSERT_EQ(twice.status, kExitOk) << twice.err;
  EXPECT_EQ(Read16(TestFolder::Read(folder / "MASTER2.DAT"), 2), 2);
}

// Both runs carry "--add x" for a file that does not exist, yet neither reports it: the whole
// command line is read before any control is applied, and "--help" ends the run with status 0.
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
