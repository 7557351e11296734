#include "base/error_guard.h"

#include <cstdio>
#include <new>
#include <stdexcept>

namespace {

void StderrSink(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

ErrorSink g_sink = &StderrSink;

// The one mapping from what was raised to the runtime's number and
// description, so that a line quoting both never has them disagree.
RuntimeError CurrentError() {
  try {
    throw;
  } catch (const RuntimeError& e) {
    return e;
  } catch (const std::out_of_range&) {
    return RuntimeError(ErrorKind::SubscriptOutOfRange);
  } catch (const std::bad_alloc&) {
    return RuntimeError(ErrorKind::OutOfMemory);
  } catch (const std::exception& e) {
    return RuntimeError(ErrorKind::Other, e.what());
  } catch (...) {
    return RuntimeError(ErrorKind::Other);
  }
}

}  // namespace

void SetErrorSink(ErrorSink sink) { g_sink = sink ? sink : &StderrSink; }

void LogErrorLine(const std::string& line) { g_sink(line); }

std::string CurrentErrorDescription() { return CurrentError().what(); }

int CurrentErrorNumber() { return CurrentError().Number(); }
