/*
 * Maps each ErrorKind to its description text and builds RuntimeError, whose what() carries that
 * text and whose Kind() keeps the kind. RaiseError is the one throwing path the numeric helpers
 * use.
 */
#include "base/errors.h"

// The switch names every enumerator. The final return covers a value cast into ErrorKind that
// matches none of them.
const char* ErrorDescription(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::InvalidArgument: return "Invalid procedure call or argument";
    case ErrorKind::Overflow: return "Overflow";
    case ErrorKind::OutOfMemory: return "Out of memory";
    case ErrorKind::SubscriptOutOfRange: return "Subscript out of range";
    case ErrorKind::DivisionByZero: return "Division by zero";
    case ErrorKind::TypeMismatch: return "Type mismatch";
    case ErrorKind::FileNotFound: return "File not found";
    case ErrorKind::InputPastEnd: return "Input past end of file";
    case ErrorKind::BadRecordLength: return "Bad record length";
    case ErrorKind::PathNotFound: return "Path not found";
    case ErrorKind::Other: return "Application-defined or object-defined error";
  }
  return "Application-defined or object-defined error";
}

RuntimeError::RuntimeError(ErrorKind kind) : std::runtime_error(ErrorDescription(kind)), kind_(kind) {}

// Keeps the kind, and so its number, while replacing the standard text with the caller's
// description.
RuntimeError::RuntimeError(ErrorKind kind, const std::string& description)
    : std::runtime_error(description), kind_(kind) {}

void RaiseError(ErrorKind kind) { throw RuntimeError(kind); }

void RaiseError(ErrorKind kind, const std::string& description) { throw RuntimeError(kind, description); }
