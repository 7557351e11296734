/*
 * Models the tool's window: the list and the version and output-folder texts live in the object,
 * and each button method hands them to the list, auto-add and make routines, which report failure
 * by throwing. "Auto" adds the tool's folder to the list and then presses "Make files". Captions
 * and the list view go to one output stream, flushed after each caption.
 */
#include "tool_window.h"

#include <filesystem>

#include "auto_add.h"
#include "list_document.h"
#include "make_pass.h"
#include "tool_texts.h"

namespace quillbind {

ToolWindow::ToolWindow(std::string tool_folder, std::string program_name, unsigned threads,
                       std::ostream& out)
    : txtVersion(kDefaultVersion),
      tool_folder_(std::move(tool_folder)),
      program_name_(std::move(program_name)),
      threads_(threads),
      out_(out) {
  SetOutFolder(tool_folder_);
}

void ToolWindow::SetOutFolder(const std::string& dir) {
  // Every output path is this text followed by a file name; without the
  // separator the files would land beside the folder instead of in it.
  txtOutFolder = dir;
  if (txtOutFolder.empty() || txtOutFolder.back() != '/') txtOutFolder += '/';
}

void ToolWindow::AddFileClick(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const std::filesystem::path full = std::filesystem::absolute(trimmed).lexically_normal();
  AddFile(list, full.string(), full.filename().string());
}

void ToolWindow::LoadListClick(const std::string& path) {
  SetCaption(kCaptionAddingFiles);
  LoadFileList(list, path);
}

void ToolWindow::SaveListClick(const std::string& path) const { SaveFileList(list, path); }

void ToolWindow::AutoClick() {
  SetCaption(kCaptionAdding);
  AddToolFolder(list, tool_folder_, program_name_);
  MakeClick();
}

void ToolWindow::MakeClick() {
  // The callback lets the make pass show its captions through this window.
  MakeFiles(list, txtVersion, txtOutFolder, threads_,
            [this](std::string_view caption) { SetCaption(caption); });
}

void ToolWindow::ShowList() const {
  out_ << "File Name\tFile Size\tCompressed Size\tChecksum\n";
  for (const MasterFileEntry& e : list.MasterFiles) {
    out_ << e.FileName << '\t' << e.FileSize << '\t' << e.CompressedSize << '\t' << e.Checksum
         << '\n';
  }
  out_ << "Files\t" << list.FileCount() << '\n';
}

void ToolWindow::SetCaption(std::string_view caption) const { out_ << caption << '\n' << std::flush; }

}  // namespace quillbind
