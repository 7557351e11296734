#include "magic/magic_defs.h"

#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "core/log/log.h"
#include "magic/magic_ini.h"
#include "platform/data_folder.h"

// Until the first read only the empty entry 0 exists: every cast is refused.
CheckedTable<SpellDef> SpellDefs(0, 0);

bool modMagic_Init() {
  std::unique_ptr<MagicIniRead> read;
  std::vector<std::uint8_t> bytes;
  const std::string path = platform::FindFileCaseInsensitive("magic.ini");
  if (!platform::ReadWholeFile(path, bytes)) {
    read = std::make_unique<MagicIniRead>();
    read->Error = ErrorDescription(ErrorKind::FileNotFound);
  } else {
    read = ReadMagicIni(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  if (!read->Error.empty()) {
    Add_Log("Error_modMagic_Init : " + read->Error + " : s1=" + read->Line);
    return false;
  }
  // Only a whole read replaces the spells the game runs on.
  SpellDefs = std::move(read->Defs);
  return true;
}
