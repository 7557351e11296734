// The "program folder": where the server keeps its settings, stores and log.
// On this server it is the data folder given by --dir (default: the current folder).
#pragma once

#include <string>

const std::string& ProgramFolder();
void SetProgramFolder(std::string folder);
// ProgramFolder() + "/" + name
std::string ProgramPath(const std::string& name);
