// Runs the start-up reads of the record files on arbitrary contents: the
// first input byte picks client.dat (the record number check and the index of
// account names) or player.dat (the directory and the UUID repair), and
// whether the tribunal rules are on; the rest is the file. Whatever the file
// holds, start-up leaves client.dat as it was, player.dat keeps its length
// and its partial last record, and what the reads build points only at
// records that are there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "accounts/store/client_dat.h"
#include "accounts/store/client_index.h"
#include "accounts/store/client_record_image.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "players/player_record.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "players/store/player_record_image.h"
#include "shell/core_hooks.h"
#include "shell/fuzz_test_support.h"

namespace {

std::string g_folder;

std::vector<std::uint8_t> Seed(std::uint8_t selector, const std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> seed{selector};
  seed.insert(seed.end(), file.begin(), file.end());
  return seed;
}

// Sound record files written the server's way, as seeds.
void WriteSeeds() {
  if (std::getenv("TM_FUZZ_WRITE_SEEDS") == nullptr) return;
  {
    ClientDat file;
    const char* names[] = {"Alice", "bob ", ""};  // the last was never named
    for (int i = 0; i < 3; ++i) {
      ClientRecord c;
      c.ClientName.Assign(names[i]);
      c.RecordNumber = 7;  // not its place: reported at start-up
      file.Write(i + 1, c);
    }
  }
  {
    PlayerDat file;
    const std::int32_t uuids[] = {1, 0, 2};  // the second has yet to get its UUID
    for (int i = 0; i < 3; ++i) {
      PlayerRecord p;
      p.InUse = -1;
      p.ClientName.Assign(i == 2 ? "bob" : "Alice");
      p.Name.Assign(std::string("Walker").append(std::to_string(i)));
      p.UUID = uuids[i];
      p.Level = static_cast<std::int16_t>(i + 1);
      file.Write(i + 1, p);
    }
  }
  std::vector<std::uint8_t> client = fuzz::ReadFile(platform::DataPath(kClientFileName));
  std::vector<std::uint8_t> player = fuzz::ReadFile(platform::DataPath("player.dat"));
  std::vector<std::uint8_t> partial = client;
  partial.resize(client.size() + 100, 0x41);
  fuzz::WriteSeedsIfAsked({{"client.dat", Seed(0, client)},
                           {"client-partial.dat", Seed(0, partial)},
                           {"player.dat", Seed(1, player)},
                           {"player-tribunal.dat", Seed(3, player)}});
}

bool Init() {
  g_folder = fuzz::UseTempFolder("account_store_fuzz");
  Install_Core_Hooks();
  Log_Init();
  txtMessage_SetEcho(false);
  Settings_Init();
  Settings_Apply_Defaults(Settings);
  WriteSeeds();
  return true;
}

// The file's whole records: what start-up leaves of it, once a partial last
// record (a full disk's leftover) has been copied aside and cut away.
std::vector<std::uint8_t> Whole(const std::vector<std::uint8_t>& file, std::size_t recordSize) {
  return {file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / recordSize * recordSize)};
}

void ClientList(const std::vector<std::uint8_t>& before) {
  modMisc_Init_ClientList(0);
  const std::vector<std::uint8_t> after = fuzz::ReadFile(platform::DataPath(kClientFileName));
  fuzz::Check(after == Whole(before, kClientRecordSize), "start-up changed client.dat's whole records");
  if (fuzz::Logged("Error")) return;

  ClientDat file;
  const std::int64_t count = file.Count();
  fuzz::Check(ClientIndex.Upper() == count + 50, "the index is not sized after the records");
  for (std::int64_t n = 1; n <= count; ++n) {
    ClientRecord c;
    file.Read(n, c);
    fuzz::Check(c.RecordNumber == n, "record " + std::to_string(n) + " was not read at its place");
  }
}

void PlayerDirectoryScan(const std::vector<std::uint8_t>& before) {
  modPlayer_Init_UUID();
  const std::vector<std::uint8_t> after = fuzz::ReadFile(platform::DataPath("player.dat"));
  fuzz::Check(after.size() == Whole(before, kPlayerRecordSize).size(),
              "player.dat is not its whole records after start-up");

  fuzz::Check(NextUUID <= PlayerDirectory.Upper(), "the next UUID lies past the directory");
  PlayerDat file;
  for (int u = 0; u <= PlayerDirectory.Upper(); ++u) {
    const DirectoryEntry& e = PlayerDirectory.at(u);
    if (e.InUse == 0) continue;
    fuzz::Check(e.RecordNo >= 1 && e.RecordNo <= file.Count(), "entry " + std::to_string(u) + " names no record");
    PlayerRecord p;
    file.Read(e.RecordNo, p);
    fuzz::Check(p.UUID == u, "entry " + std::to_string(u) + " names record " + std::to_string(e.RecordNo) + ", which holds UUID " + std::to_string(p.UUID) + "\n" + txtMessage_Text());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Init();
  (void)ready;
  if (size == 0) return 0;
  const bool player = (data[0] & 1) != 0;
  Settings.TRIBUNALRULES = (data[0] & 2) != 0 ? -1 : 0;
  const std::vector<std::uint8_t> file(data + 1, data + size);
  fuzz::LayDown(g_folder, {{player ? "player.dat" : kClientFileName, file}});
  if (player)
    PlayerDirectoryScan(file);
  else
    ClientList(file);
  return 0;
}
