#include "listed_name.h"

#include "tool_error.h"

namespace quillbind {
namespace {

// Why the name cannot be listed, or nullptr when it can.
const char* NameFault(const std::string& name) {
  if (name.empty()) return "it is empty";
  if (name == "." || name == "..") return "it names a folder, not a file";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':') {
      return "a separator would place the file outside the client's folder";
    }
    if (c == '"') return "a list cannot hold quotes";
    if (byte < 0x20 || byte == 0x7F) return "a list cannot hold line breaks or control bytes";
  }
  return nullptr;
}

// Control bytes are shown as \xNN, so the error line stays one readable line.
std::string Printable(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

void CheckListedName(const std::string& name) {
  if (const char* fault = NameFault(name)) {
    throw ToolError(ErrorNumber::BadFileName, std::string(ErrorText(ErrorNumber::BadFileName)) +
                                                  ": \"" + Printable(name) + "\" (" + fault + ")");
  }
}

}  // namespace quillbind
