#include "auto_add.h"

#include <algorithm>
#include <filesystem>

#include "file_names.h"
#include "tool_error.h"
#include "tool_texts.h"

namespace quillbind {

bool IsSkippedByAuto(const std::string& name, const std::string& program_name) {
  const std::string upper = UpperCase(name);
  if (upper == UpperCase(program_name)) return true;
  for (const std::string_view ext : kAutoSkippedExtensions4) {
    if (EndsWithAnyCase(name, ext)) return true;
  }
  if (EndsWithAnyCase(name, kAutoSkippedExtension5)) return true;
  return std::find(kAutoSkippedNames.begin(), kAutoSkippedNames.end(), upper) !=
         kAutoSkippedNames.end();
}

std::vector<std::string> FolderFileNames(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with('.')) continue;
    std::error_code type_ec;
    if (!entry.is_regular_file(type_ec)) continue;  // folders, pipes, broken links
    names.push_back(std::move(name));
  }
  if (ec) throw FileError(ec.value(), folder);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = UpperCase(a);
    const std::string ub = UpperCase(b);
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

void AddToolFolder(FileList& list, const std::string& folder, const std::string& program_name) {
  for (const std::string& name : FolderFileNames(folder)) {
    if (IsSkippedByAuto(name, program_name)) continue;
    const std::string path = folder + "/" + name;
    // An empty file has no compressed copy to publish, and listing it would
    // fail the whole make pass over one stray file. One that cannot be
    // measured is added anyway, so AddFile reports what is wrong with it.
    std::error_code size_error;
    if (std::filesystem::file_size(path, size_error) == 0 && !size_error) continue;
    AddFile(list, path, name);
  }
}

}  // namespace quillbind
