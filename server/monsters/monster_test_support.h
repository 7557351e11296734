// The calls that stand-ins of unbuilt services received, as their trace
// lines, for tests of the code that calls them.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "testkit/temp_folder.h"

class StubCalls {
 public:
  StubCalls() { ::setenv("TARROWMERE_TRACE", folder_.File("trace.txt").c_str(), 1); }
  ~StubCalls() { ::unsetenv("TARROWMERE_TRACE"); }
  StubCalls(const StubCalls&) = delete;
  StubCalls& operator=(const StubCalls&) = delete;

  // The lines since the last call, in order.
  std::vector<std::string> Take() {
    std::vector<std::string> lines;
    {
      std::ifstream in(folder_.File("trace.txt"));
      for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    std::remove(folder_.File("trace.txt").c_str());
    return lines;
  }
  // Takes the lines and counts those that are exactly line.
  long Count(const std::string& line) {
    const std::vector<std::string> lines = Take();
    return std::count(lines.begin(), lines.end(), line);
  }

 private:
  TempFolder folder_;
};
