/*
 * Builds the tool's errors. Each error keeps a runtime error number next to its description.
 * ErrorText maps numbers to their fixed words. FileError maps a system errno to a number and adds
 * the system's own reason for the less specific ones. NumberedText puts the number in front,
 * except for None.
 */
#include "tool_error.h"

#include <cerrno>
#include <system_error>

namespace quillbind {

ToolError::ToolError(ErrorNumber number, const std::string& description)
    : std::runtime_error(description), number_(number) {}

std::string ToolError::NumberedText() const {
  // Errors without a number show only their description.
  if (number_ == ErrorNumber::None) return what();
  // For example, "53 File not found: x".
  return std::to_string(static_cast<int>(number_)) + " " + what();
}

const char* ErrorText(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::None: return "Error";
    case ErrorNumber::InvalidArgument: return "Invalid procedure call or argument";
    case ErrorNumber::Overflow: return "Overflow";
    case ErrorNumber::TypeMismatch: return "Type mismatch";
    case ErrorNumber::BadFileName: return "Bad file name or number";
    case ErrorNumber::FileNotFound: return "File not found";
    case ErrorNumber::DeviceIo: return "Device I/O error";
    case ErrorNumber::DiskFull: return "Disk full";
    case ErrorNumber::InputPastEnd: return "Input past end of file";
    case ErrorNumber::PermissionDenied: return "Permission denied";
    case ErrorNumber::PathFileAccess: return "Path/File access error";
    case ErrorNumber::PathNotFound: return "Path not found";
  }
  // Reached only for values outside the enumerators, which the switch does not cover.
  return "Error";
}

ToolError FileError(int system_error, const std::string& path) {
  // Any errno not listed below counts as a device I/O error.
  ErrorNumber number = ErrorNumber::DeviceIo;
  switch (system_error) {
    case ENOENT: number = ErrorNumber::FileNotFound; break;
    case ENOTDIR: number = ErrorNumber::PathNotFound; break;
    case EACCES:
    case EPERM:
    case EROFS: number = ErrorNumber::PermissionDenied; break;
    case ENOSPC:
    case EDQUOT: number = ErrorNumber::DiskFull; break;
    case EISDIR:
    case ENAMETOOLONG:
    case EEXIST:
    case EBUSY: number = ErrorNumber::PathFileAccess; break;
    default: break;
  }
  std::string description = std::string(ErrorText(number)) + ": " + path;
  // The runtime's words are coarse; the system's own reason tells the operator what to fix.
  if (number == ErrorNumber::DeviceIo || number == ErrorNumber::PathFileAccess ||
      number == ErrorNumber::PermissionDenied) {
    // For example, ENOENT gives only "File not found: path". EACCES gives "Permission denied: path
    // (reason)".
    description += " (" + std::error_code(system_error, std::system_category()).message() + ")";
  }
  return ToolError(number, description);
}

ToolError NotAFileError(const std::string& path) {
  return ToolError(ErrorNumber::PathFileAccess,
                   std::string(ErrorText(ErrorNumber::PathFileAccess)) + ": " + path +
                       " (not a regular file)");
}

}  // namespace quillbind
