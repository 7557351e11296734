// The tool's window as a model: its list, its text boxes and its buttons.
// The command line presses the buttons; captions go to the output stream.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "file_list.h"

namespace quillbind {

class ToolWindow {
 public:
  // tool_folder is the folder "Auto" lists and the default output folder;
  // program_name is the tool's own file name, which "Auto" passes over.
  ToolWindow(std::string tool_folder, std::string program_name, unsigned threads,
             std::ostream& out);

  FileList list;
  std::string txtVersion;    // the version box
  std::string txtOutFolder;  // the output folder box: a prefix ending in "/"

  // Sets the output folder box to dir, with the "/" that makes it a prefix.
  void SetOutFolder(const std::string& dir);

  // The buttons. Each throws ToolError when it fails.
  void AddFileClick(const std::string& path);  // "Add file"
  void LoadListClick(const std::string& path);  // "Load File List"
  void SaveListClick(const std::string& path) const;  // "Save File List"
  void AutoClick();  // "Auto"
  void MakeClick();  // "Make files"

  // What the list box and the value labels show: per entry its name, size,
  // compressed size and checksum; then the count.
  void ShowList() const;

 private:
  void SetCaption(std::string_view caption) const;

  std::string tool_folder_;
  std::string program_name_;
  unsigned threads_;
  std::ostream& out_;
};

}  // namespace quillbind
