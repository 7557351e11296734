/*
 * Checks an event name, reads its .es file from the data folder, and splits the text into source
 * lines.
 */
#include "scripts/event_file.h"

#include "base/errors.h"
#include "platform/data_folder.h"

bool Event_Name_Allowed(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string Read_Event_File(const std::string& name) {
  // Anything else (a path, "..", blanks) opens nothing: it is as missing as
  // a script that was never written.
  if (!Event_Name_Allowed(name)) RaiseError(ErrorKind::FileNotFound);
  std::string text;
  if (!platform::ReadTextFile(platform::FindFileCaseInsensitive(name + ".es"), text)) {
    // A missing file is told apart only by the platform's error text, and it is raised as the same
    // FileNotFound as a refused name.
    if (platform::LastFileError() == ErrorDescription(ErrorKind::FileNotFound)) RaiseError(ErrorKind::FileNotFound);
    RaiseError(ErrorKind::Other, platform::LastFileError());
  }
  return text;
}

std::vector<std::string> Split_Source_Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    std::size_t stop = end;
    // The stop > start test keeps an empty line from reading before its start. "A\r\nB" gives "A"
    // and "B", and a trailing LF adds no empty line.
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.push_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}
