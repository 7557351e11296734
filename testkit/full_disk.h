// A full disk as a test meets it: while a FullDisk lives, no file of this
// process (nor of a child started meanwhile) grows past the given size; a
// write that would is cut short and the next fails, as on a disk that filled
// up. The signal such a write raises is ignored meanwhile.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

class FullDisk {
 public:
  explicit FullDisk(std::uint64_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, old_handler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit old_{};
  sighandler_t old_handler_ = SIG_DFL;
};
