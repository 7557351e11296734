// The runtime errors the server's procedures raise and catch. Each carries
// the number and description the original runtime used, because error lines
// in the log quote the description ("Error_X : Overflow").
#pragma once

#include <stdexcept>
#include <string>

enum class ErrorKind : int {
  InvalidArgument = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  TypeMismatch = 13,
  FileNotFound = 53,
  InputPastEnd = 62,
  BadRecordLength = 59,
  PathNotFound = 76,
  Other = 1000,
};

// Description text of an error kind, as it appears in error lines.
const char* ErrorDescription(ErrorKind kind);

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(ErrorKind kind);
  RuntimeError(ErrorKind kind, const std::string& description);
  ErrorKind Kind() const { return kind_; }
  int Number() const { return static_cast<int>(kind_); }

 private:
  ErrorKind kind_;
};

[[noreturn]] void RaiseError(ErrorKind kind);
[[noreturn]] void RaiseError(ErrorKind kind, const std::string& description);
