#include "list_document.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "byte_files.h"
#include "int16_text.h"
#include "listed_name.h"
#include "tool_error.h"

namespace quillbind {
namespace {

void CheckSourcePath(const std::string& field) {
  // Fields are quoted without escapes: a quote or line break inside one
  // would make the document load back as other entries than were saved.
  if (field.find_first_of("\"\r\n") != std::string::npos) {
    throw ToolError(ErrorNumber::BadFileName, std::string(ErrorText(ErrorNumber::BadFileName)) +
                                                  ": " + field +
                                                  " (a list cannot hold quotes or line breaks)");
  }
}

std::vector<std::string> SplitLines(const Bytes& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const unsigned char c : bytes) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsBlankLine(const std::string& line) {
  for (const char c : line) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

class EntryLine {
 public:
  explicit EntryLine(const std::string& line) : line_(line) {}

  // One field: quoted up to the next quote, or bare up to the next comma.
  bool ReadField(std::string& field) {
    SkipBlanks();
    if (pos_ < line_.size() && line_[pos_] == '"') {
      const std::size_t close = line_.find('"', pos_ + 1);
      if (close == std::string::npos) return false;
      field = line_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close + 1;
      return true;
    }
    const std::size_t comma = std::min(line_.find(',', pos_), line_.size());
    std::size_t end = comma;
    while (end > pos_ && IsBlank(line_[end - 1])) --end;
    field = line_.substr(pos_, end - pos_);
    pos_ = comma;
    return !field.empty();
  }

  bool ReadComma() {
    SkipBlanks();
    if (pos_ >= line_.size() || line_[pos_] != ',') return false;
    ++pos_;
    return true;
  }

  bool AtEnd() {
    SkipBlanks();
    return pos_ == line_.size();
  }

 private:
  void SkipBlanks() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
  }

  const std::string& line_;
  std::size_t pos_ = 0;
};

ToolError PastEnd(const std::string& path) {
  return ToolError(ErrorNumber::InputPastEnd,
                   std::string(ErrorText(ErrorNumber::InputPastEnd)) + ": " + path);
}

// A count below the entries the document holds would publish a list that
// silently misses the rest; a negative one is no count at all. Both are
// refused before anything is added. Fewer entries than counted is found when
// the loading runs past the end.
void CheckCount(std::int16_t count, std::size_t entry_lines, const std::string& path) {
  if (count < 0) {
    throw ToolError(ErrorNumber::InvalidArgument,
                    std::string(ErrorText(ErrorNumber::InvalidArgument)) + ": the count of " +
                        path + " is negative (" + std::to_string(count) + ")");
  }
  if (entry_lines > static_cast<std::size_t>(count)) {
    throw ToolError(ErrorNumber::InvalidArgument,
                    std::string(ErrorText(ErrorNumber::InvalidArgument)) + ": " + path +
                        " holds " + std::to_string(entry_lines) + " entries but its count is " +
                        std::to_string(count));
  }
}

}  // namespace

std::string FormatListDocument(const FileList& list) {
  std::string text = std::to_string(list.MasterFiles.size()) + "\r\n";
  for (std::size_t i = 0; i < list.MasterFiles.size(); ++i) {
    CheckSourcePath(list.SourcePaths[i]);
    CheckListedName(list.MasterFiles[i].FileName);
    text += "\"" + list.SourcePaths[i] + "\",\"" + list.MasterFiles[i].FileName + "\"\r\n";
  }
  return text;
}

void SaveFileList(const FileList& list, const std::string& path) {
  const std::string text = FormatListDocument(list);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  ReplaceFile(path, {ByteView(bytes, text.size())}, true);
}

void LoadFileList(FileList& list, const std::string& path) {
  const std::vector<std::string> lines = SplitLines(ReadWholeFile(path));
  std::size_t next = 0;
  // Blank lines carry no data and are passed over, as between any two fields.
  auto next_line = [&]() -> const std::string* {
    while (next < lines.size() && IsBlankLine(lines[next])) ++next;
    return next < lines.size() ? &lines[next++] : nullptr;
  };

  const std::string* count_line = next_line();
  if (count_line == nullptr) throw PastEnd(path);
  const std::int16_t count = ParseInt16(*count_line, "the count of " + path);
  std::size_t entry_lines = 0;
  for (std::size_t i = next; i < lines.size(); ++i) entry_lines += IsBlankLine(lines[i]) ? 0 : 1;
  CheckCount(count, entry_lines, path);

  for (int i = 0; i < count; ++i) {
    const std::string* line = next_line();
    if (line == nullptr) throw PastEnd(path);
    EntryLine entry(*line);
    std::string source;
    std::string name;
    if (!entry.ReadField(source) || !entry.ReadComma() || !entry.ReadField(name) ||
        !entry.AtEnd()) {
      throw ToolError(ErrorNumber::TypeMismatch,
                      std::string(ErrorText(ErrorNumber::TypeMismatch)) + ": line " +
                          std::to_string(next) + " of " + path + " is not \"path\",\"name\"");
    }
    AddFile(list, source, name);
  }
}

}  // namespace quillbind
