// Test support: which runtime error a call raised, if any.
#pragma once

#include <functional>
#include <optional>

#include "base/errors.h"

inline std::optional<ErrorKind> RaisedBy(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeError& e) {  // not the guard: the test wants the kind, and any other error to fail it
    return e.Kind();
  }
  return std::nullopt;
}
