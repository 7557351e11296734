#include "console/client_list_window.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "accounts/store/client_dat.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/fixed_text.h"
#include "base/text.h"
#include "platform/data_folder.h"
#include "platform/event_loop.h"

ClientListWindow frmClientList;

namespace {

// A field as the list shows it: up to its first zero byte (a record never
// written holds nothing but zeros), without blanks at its ends.
std::string Shown(const FixedText& field) {
  const std::string& raw = field.Raw();
  return TrimBlanks(std::string_view(raw).substr(0, raw.find('\0')));
}

void Reload_All() {
  frmClientList.txtSearch.clear();
  LoadList();
}

}  // namespace

void LoadList() {
  frmClientList.List1.clear();
  // The window only reads: a missing file is an error, not a new empty store.
  const std::string path = platform::FindFileCaseInsensitive(kClientFileName);
  if (!std::filesystem::is_regular_file(path)) RaiseError(ErrorKind::FileNotFound);
  ClientDat file;
  const std::string search = UCaseAscii(frmClientList.txtSearch);
  const std::int64_t count = file.Count();
  for (std::int64_t n = 1; n <= count; ++n) {
    ClientRecord c;
    file.Read(n, c);
    std::string line = "U:" + Shown(c.ClientName) + "  -  P:" + "  -  E:" + Shown(c.Email);
    if (search.empty() || UCaseAscii(line).find(search) != std::string::npos) frmClientList.List1.push_back(std::move(line));
    if (n % 10 == 0) platform::Yield_Events();
  }
}

void frmClientList_Load() {
  GuardWith([](const std::string& d) { return "Error_frmClientList_Load : " + d; }, [] { Reload_All(); });
}

void cmdReloadAll_Click() {
  GuardWith([](const std::string& d) { return "Error_cmdReloadAll_Click : " + d; }, [] { Reload_All(); });
}

void cmdSearch_Click() {
  GuardWith([](const std::string& d) { return "Error_cmdSearch_Click : " + d; }, [] { LoadList(); });
}

void ClientListWindow_Init() { frmClientList = ClientListWindow{}; }
