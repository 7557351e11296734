// Errors of the tool's commands. The window showed a failing command as the
// runtime's error number, a blank and a description, so an error keeps both.
#pragma once

#include <stdexcept>
#include <string>

namespace quillbind {

// The runtime error numbers operators know from the window's message boxes.
// None marks the failures that only this tool reports (an empty source, a
// zlib failure); they are shown by their description alone.
enum class ErrorNumber : int {
  None = 0,
  InvalidArgument = 5,
  Overflow = 6,
  TypeMismatch = 13,
  BadFileName = 52,
  FileNotFound = 53,
  DeviceIo = 57,
  DiskFull = 61,
  InputPastEnd = 62,
  PermissionDenied = 70,
  PathFileAccess = 75,
  PathNotFound = 76,
};

class ToolError : public std::runtime_error {
 public:
  ToolError(ErrorNumber number, const std::string& description);

  ErrorNumber Number() const { return number_; }
  // "53 File not found: x", or the description alone when it has no number.
  std::string NumberedText() const;

 private:
  ErrorNumber number_;
};

// The runtime's own words for an error number ("File not found").
const char* ErrorText(ErrorNumber number);

// A failed file operation on path, from the system's error code.
ToolError FileError(int system_error, const std::string& path);

// The error for a path that exists but is no regular file.
ToolError NotAFileError(const std::string& path);

}  // namespace quillbind
