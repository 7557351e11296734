/*
 * Appends each name as one line to the trace file, reopening the file on every call.
 */
#include "core/log/stub_trace.h"

#include <cstdio>
#include <cstdlib>

void Stub_Trace(const char* name) {
  const char* path = std::getenv("TARROWMERE_TRACE");
  if (!path || !*path) return;
  if (std::FILE* f = std::fopen(path, "ab")) {
    std::fprintf(f, "%s\n", name);
    std::fclose(f);
  }
}
