// The program folder is the platform's data folder; these names are kept for
// the code that speaks of "the program folder".
#include "core/log/program_folder.h"

#include "platform/data_folder.h"

const std::string& ProgramFolder() { return platform::DataFolder(); }

void SetProgramFolder(std::string folder) { platform::SetDataFolder(std::move(folder)); }

std::string ProgramPath(const std::string& name) { return platform::DataPath(name); }
