// Feeds arbitrary scripts and event commands to the script compiler. The
// first input byte picks a start into a slot, a compile-only check or a typed
// command; the rest is the script ("fuzz.es"), or for a command its first line
// the command text and the lines after it the script. After every input: a
// failed start leaves its slot free and none of its lines; a compile-only
// check adds no line and no global; every line in use belongs to a slot in
// use; and the script kept just outside the data folder is never opened. Then
// the interpreter runs what was compiled: a few passes and one immediate run,
// with the game's draws taken from the input's own bytes, after which the
// same holds of the lines and no return takes a call stack below empty.
//
// Events an input starts keep running through the inputs after it, so every
// check holds whatever an earlier input left behind.
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "scripts/event_commands.h"
#include "scripts/event_lifecycle.h"
#include "scripts/event_scripts.h"
#include "scripts/script_compiler.h"
#include "platform/random.h"
#include "scripts/script_records.h"
#include "shell/core_hooks.h"
#include "shell/fuzz_test_support.h"

namespace {

// The line of the script outside the data folder; compiled, it would be
// reported as unknown. Inputs hold it too (the fuzzer learns it from the
// seeds), and an event they start keeps logging it: so the check watches the
// file's opens, not the log.
constexpr const char* kOutsideLine = "OUTSIDEMARKNEVERREAD";
constexpr std::int16_t kNobodyToTell = 30000;  // accepted as a connection, sent nothing

std::string g_folder;
int g_outsideWatch = -1;

// From here on the kernel queues a note on every open or read of the file,
// by whatever path it is reached.
void Watch_Outside(const std::string& path) {
  g_outsideWatch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (g_outsideWatch < 0 || ::inotify_add_watch(g_outsideWatch, path.c_str(), IN_OPEN | IN_ACCESS) < 0)
    fuzz::Fail("cannot watch " + path + ": " + std::strerror(errno));
}

// True when the file was opened or read since the last call.
bool Outside_Read() {
  alignas(inotify_event) char notes[4096];
  bool read = false;
  for (;;) {
    const ssize_t n = ::read(g_outsideWatch, notes, sizeof notes);
    if (n < 0 && errno == EAGAIN) return read;
    if (n <= 0) fuzz::Fail(std::string("cannot read the watch on the outside script: ") + std::strerror(errno));
    for (ssize_t at = 0; at < n;) {
      const auto* note = reinterpret_cast<const inotify_event*>(notes + at);
      // A file removed or a queue overflowed would blind the check from then on.
      if ((note->mask & (IN_OPEN | IN_ACCESS)) == 0) fuzz::Fail("the watch on the outside script ended");
      read = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + note->len);
    }
  }
}

// The draws of a run replay the input's bytes, so a finding replays exactly.
class InputDraws final : public platform::RandomSource {
 public:
  void Use(const std::uint8_t* data, std::size_t size) {
    data_ = data;
    size_ = size;
    next_ = 0;
  }
  double Next() override {
    if (size_ == 0) return 0.0;
    const double draw = data_[next_ % size_] / 256.0;
    ++next_;
    return draw;
  }
  void Seed(std::uint64_t) override {}

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t next_ = 0;
};

InputDraws g_draws;

// A script may raise its budget to 32,767 lines a run and take a tag on each;
// the fuzzer keeps runs short so each input stays quick.
constexpr std::int16_t kFuzzBudget = 200;

void Run_Interpreter() {
  for (int pass = 0; pass < 3; ++pass) {
    for (ScriptEvent& e : ScriptEvents)
      if (e.MaxLineCount > kFuzzBudget) e.MaxLineCount = kFuzzBudget;
    modPlotEvent_Process();
  }
  for (int i = 1; i <= ScriptEvents.Upper(); ++i) {
    if (ScriptEvents(i).InUse == 0) continue;
    if (ScriptEvents(i).MaxLineCount > kFuzzBudget) ScriptEvents(i).MaxLineCount = kFuzzBudget;
    modPlotEvent_Process_X(static_cast<std::int16_t>(i));
    break;
  }
}

bool Init() {
  const std::string parent = fuzz::NewTempFolder("script_compiler_fuzz");
  g_folder = parent + "/data";
  std::filesystem::create_directories(g_folder);
  platform::SetDataFolder(g_folder);
  fuzz::WriteFile(parent + "/outside.es", fuzz::Bytes(std::string("BEGIN\n") + kOutsideLine + "\n"));
  Watch_Outside(parent + "/outside.es");
  fuzz::WriteFile(g_folder + "/Festival.es", fuzz::DemoContent("festival.es"));
  Install_Core_Hooks();
  platform::SetRandomSource(&g_draws);
  Log_Init();
  txtMessage_SetEcho(false);
  modPlotEvent_Reset();
  modPlotEvent_Init();
  const std::string festival(reinterpret_cast<const char*>(fuzz::DemoContent("festival.es").data()),
                             fuzz::DemoContent("festival.es").size());
  fuzz::WriteSeedsIfAsked({{"start-festival", fuzz::Bytes(std::string(1, '\0') + festival)},
                           {"check-festival", fuzz::Bytes("\x01" + festival)},
                           {"command-start", fuzz::Bytes("\x02/EVENTSTART fuzz\n" + festival)},
                           {"command-compile-outside", fuzz::Bytes("\x02/EVENTCOMPILE ../outside\nBEGIN\n")},
                           {"command-stop", fuzz::Bytes("\x02/EVENTSTOP festival\n")},
                           {"command-log", fuzz::Bytes("\x02/EVENTLOG festival\n")},
                           {"command-list", fuzz::Bytes("\x02/EVENT\n")},
                           // Starts an event that logs the outside script's line on every pass
                           // through the inputs after it.
                           {"start-logging-outside-line",
                            fuzz::Bytes(std::string("\x02/EVENTSTART fuzz\nDIM ROUNDS\nBEGIN\n:RING\nLET ROUNDS = R") +
                                        kOutsideLine + "OUNDS + 1\nWAIT 1\nGOTO RING\n")}});
  return true;
}

std::vector<ScriptLine> LinesInUse() {
  std::vector<ScriptLine> lines;
  for (const ScriptLine& l : ScriptLines)
    if (l.InUse != 0) lines.push_back(l);
  return lines;
}

std::vector<std::string> Globals() {
  std::vector<std::string> names;
  for (const ScriptGlobal& g : ScriptGlobals)
    if (g.InUse != 0) names.push_back(g.Name);
  return names;
}

int SlotAStartTakes() {
  for (int i = 1; i <= ScriptEvents.Upper(); ++i)
    if (ScriptEvents(i).InUse == 0) return i;
  return ScriptEvents.Upper() + 1;
}

void Typed(const std::string& command) {
  const std::string upper = UCaseAscii(command);
  auto is = [&](const char* keyword) {
    return upper.size() > 1 && upper.compare(1, std::strlen(keyword), keyword) == 0;
  };
  if (is("EVENTSTART"))
    modPlotEvent_Start_Command(kNobodyToTell, command);
  else if (is("EVENTLOG"))
    modPlotEvent_Log_Command(kNobodyToTell, command);
  else if (is("EVENTSTOP"))
    modPlotEvent_Stop_Command(kNobodyToTell, command);
  else if (is("EVENTCOMPILE"))
    modPlotEvent_Compile_Command(kNobodyToTell, command);
  else if (command.size() == 6 && is("EVENT"))
    modPlotEvent_List(kNobodyToTell, command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Init();
  (void)ready;
  if (size == 0) return 0;
  const int mode = data[0] % 3;
  std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string command;
  if (mode == 2) {
    const std::size_t end = input.find('\n');
    command = input.substr(0, end);
    input = end == std::string::npos ? std::string() : input.substr(end + 1);
  }
  // Set before anything that may draw, so that no draw reads an earlier
  // input's bytes, which the fuzzer has freed.
  g_draws.Use(data, size);
  fuzz::WriteFile(g_folder + "/fuzz.es", fuzz::Bytes(input));
  Flush_Log();
  std::filesystem::remove_all(g_folder + "/log");  // the day's log would grow with every run
  txtMessage_Clear();
  // Events pile up over the runs; a fresh start now and then keeps each run small.
  if (ScriptEvents.Upper() > 40 || ScriptLines.Upper() > 4000 || ScriptGlobals.Upper() > 200) {
    modPlotEvent_Reset();
    modPlotEvent_Init();
  }

  const std::vector<ScriptLine> linesBefore = LinesInUse();
  const std::vector<std::string> globalsBefore = Globals();
  if (mode == 0) {
    const int slot = SlotAStartTakes();
    if (modPlotEvent_Start(-1, "fuzz", 0) == 0) {
      fuzz::Check(ScriptEvents(slot).InUse == 0, "a failed start left its slot in use");
      for (const ScriptLine& l : ScriptLines)
        fuzz::Check(l.InUse == 0 || l.EventSlot != slot, "a failed start left a line of its slot");
    } else {
      fuzz::Check(ScriptEvents(slot).InUse != 0, "a start ran in another slot than the lowest free one");
    }
  } else if (mode == 1) {
    modPlotEvent_Compile("fuzz", kNobodyToTell, 0);
    fuzz::Check(LinesInUse() == linesBefore, "a compile-only check changed the lines");
    fuzz::Check(Globals() == globalsBefore, "a compile-only check created a global");
  } else {
    Typed(command);
  }
  Run_Interpreter();
  for (const ScriptEvent& e : ScriptEvents)
    fuzz::Check(e.InUse == 0 || e.GosubDepth >= 0, "a return took a call stack below empty");

  for (const ScriptLine& l : ScriptLines) {
    if (l.InUse == 0) continue;
    fuzz::Check(l.EventSlot >= 1 && l.EventSlot <= ScriptEvents.Upper() && ScriptEvents(l.EventSlot).InUse != 0,
                "a line in use belongs to no running event");
  }
  fuzz::Check(!Outside_Read(), "the script outside the data folder was read");
  return 0;
}
