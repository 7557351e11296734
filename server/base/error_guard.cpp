#include "base/error_guard.h"

#include <cstdio>
#include <new>
#include <stdexcept>

namespace {

void StderrSink(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

ErrorSink g_sink = &StderrSink;

}  // namespace

void SetErrorSink(ErrorSink sink) { g_sink = sink ? sink : &StderrSink; }

void LogErrorLine(const std::string& line) { g_sink(line); }

std::string CurrentErrorDescription() {
  try {
    throw;
  } catch (const RuntimeError& e) {
    return e.what();
  } catch (const std::out_of_range&) {
    return ErrorDescription(ErrorKind::SubscriptOutOfRange);
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return ErrorDescription(ErrorKind::Other);
  }
}
