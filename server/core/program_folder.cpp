/*
 * Holds the folder in one global that starts at ".". The setter drops trailing slashes, so joined
 * paths get a single one.
 */
#include "core/program_folder.h"

#include <utility>

namespace {
std::string g_folder = ".";
}

const std::string& ProgramFolder() { return g_folder; }

void SetProgramFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  g_folder = folder.empty() ? "." : std::move(folder);
}

std::string ProgramPath(const std::string& name) { return g_folder + "/" + name; }
