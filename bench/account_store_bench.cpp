// The account store with 10, 1,000, 10,000 and 100,000 accounts in client.dat:
// the start-up pass (index and record number check), and the store's part of a logon,
// of a new account and of a name without an account, the password work aside.
//
// client.dat is written once per size in a temporary data folder, every
// record with its right number and one shared password hash. Measured in
// process:
// - start-up: modMisc_Init_ClientList from an empty index, against the same
//   call on an empty client.dat;
// - logon: the index look-up of an existing name and the read of its record;
// - new account: the check that the name is free (blank, reserved, in use);
// - unknown name: the index look-up that fails and the fallback that finds
//   no record of the name.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounts/logon/new_client.h"
#include "accounts/store/client_dat.h"
#include "accounts/store/client_index.h"
#include "accounts/store/client_names.h"
#include "accounts/store/client_record_image.h"
#include "accounts/store/password_hash.h"
#include "base/text.h"
#include "core/settings/settings.h"
#include "platform/data_folder.h"
#include "protocol/messages/handshake_messages.h"
#include "testkit/bench_support.h"
#include "testkit/temp_folder.h"

namespace {

std::string Name(std::int64_t i) { return "Acct" + std::to_string(i); }

// One folder per size, its client.dat written once.
TempFolder& Folder(std::int64_t accounts) {
  static std::map<std::int64_t, std::unique_ptr<TempFolder>> folders;
  auto& f = folders[accounts];
  if (f) return *f;
  f = std::make_unique<TempFolder>();
  ClientRecord hashed;
  Password_Set(hashed, "pw");
  std::ofstream out(f->File("client.dat"), std::ios::binary);
  for (std::int64_t n = 1; n <= accounts; ++n) {
    ClientRecord c;
    c.ClientName.Assign(Name(n));
    Password_Copy(hashed, c);
    c.Enabled = -1;
    c.RecordNumber = static_cast<std::int32_t>(n);
    const std::vector<std::uint8_t> image = ClientRecordImage(c);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  }
  return *f;
}

// The data folder of the size, its index built as at start-up.
void Use(std::int64_t accounts) {
  platform::SetDataFolder(Folder(accounts).Path());
  Settings_Apply_Defaults(Settings);
  ClientIndex_Init();
  modMisc_Init_ClientList(0);
}

void BM_StartUp(benchmark::State& state) {
  const std::int64_t accounts = state.range(0);
  Use(accounts);
  for (auto _ : state) {
    ClientIndex_Init();
    modMisc_Init_ClientList(0);
  }
  if (ClientIndex.Upper() != accounts + 50) state.SkipWithError("the index is not whole");
}

void BM_LogonLookUp(benchmark::State& state) {
  const std::int64_t accounts = state.range(0);
  Use(accounts);
  std::int64_t i = 0;
  ClientRecord record;
  for (auto _ : state) {
    const std::string name = Name(1 + (i++ * 7919) % accounts);
    ClientDat file;
    const std::int32_t at = modMisc_Get_Client_Location(name);
    if (at < 1) {
      state.SkipWithError("an account was not found");
      break;
    }
    file.Read(at, record);
    benchmark::DoNotOptimize(record.Enabled);
  }
}

void BM_NewAccountCheck(benchmark::State& state) {
  Use(state.range(0));
  std::int64_t i = 0;
  pktLogon logon;
  logon.PassWord("pw");
  for (auto _ : state) {
    logon.UserName("Fresh" + std::to_string(i++));
    if (modMisc_New_Client_Refused(-1, logon)) {
      state.SkipWithError("a free name was refused");
      break;
    }
  }
}

void BM_UnknownName(benchmark::State& state) {
  Use(state.range(0));
  std::int64_t i = 0;
  for (auto _ : state) {
    const std::string key = UCaseAscii("Stranger" + std::to_string(i++));
    ClientDat file;
    if (modMisc_Get_Client_Location(key) != 0 || Client_Names_First(file, key) != 0) {
      state.SkipWithError("a stranger was found");
      break;
    }
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (std::int64_t n : {10, 1000, 10000, 100000}) {
    b->Arg(n);
    if (Bench_Smoke()) break;
  }
}

BENCHMARK(BM_StartUp)->Arg(0)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogonLookUp)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewAccountCheck)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnknownName)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
