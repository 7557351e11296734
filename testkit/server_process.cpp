#include "testkit/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <iterator>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

int StatusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

// The data folder a start with these extra arguments uses: a later --dir wins
// over the kit's own, as the server reads its arguments.
std::string DataFolderOf(const std::vector<std::string>& extraArgs, std::string own) {
  for (std::size_t i = 0; i + 1 < extraArgs.size(); ++i)
    if (extraArgs[i] == "--dir") own = extraArgs[++i];
  return own;
}

// What a data folder held before a start. A start that could not listen has
// already written to it (a world made at start-up is saved before the server
// listens, and the log is opened): a retry on that folder would load that
// world where a fresh start makes one, so the retry gets the folder back.
class FolderSnapshot {
 public:
  explicit FolderSnapshot(std::string dir) : dir_(std::move(dir)), existed_(fs::exists(dir_)) {
    if (existed_) fs::copy(dir_, copy_.Path(), kCopy);
  }
  // The folder itself stays (it may be a mount point); what is in it goes.
  void Restore() const {
    if (!existed_) {
      fs::remove_all(dir_);
      return;
    }
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(dir_)) entries.push_back(entry.path());
    for (const auto& entry : entries) fs::remove_all(entry);
    fs::copy(copy_.Path(), dir_, kCopy);
  }

 private:
  static constexpr fs::copy_options kCopy = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
  std::string dir_;
  bool existed_;
  TempFolder copy_;
};

}  // namespace

ServerProcess::ServerProcess() : output_path_(folder_.File("server-output.txt")) {}

ServerProcess::~ServerProcess() {
  if (pid_ > 0 && exit_status_ < 0) {
    ::kill(pid_, SIGKILL);
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
  }
  if (stdin_fd_ >= 0) ::close(stdin_fd_);
}

void ServerProcess::UseDemoContent() {
  const fs::path content = fs::path(TM_SOURCE_DIR) / "content";
  if (!fs::exists(content)) return;
  fs::copy(content, folder_.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The demo's hourly save goes by the wall clock, which no test drives: left
  // on, it would save (and tell every player so) whenever a run crosses minute 1.
  const fs::path ini = fs::path(folder_.Path()) / "world.ini";
  std::ifstream in(ini, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  for (std::size_t at = text.find("HOURLYWORLDSAVE"); at != std::string::npos; at = text.find("HOURLYWORLDSAVE", at)) {
    if (at == 0 || text[at - 1] == '\n') {
      const std::size_t end = text.find('\n', at);
      text.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
    } else {
      at += 1;
    }
  }
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
}

int ServerProcess::FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

std::string ServerProcess::ReleaseBinary() { return TM_RELEASE_SERVER_BINARY; }

void ServerProcess::Start(const std::vector<std::string>& extraArgs) {
  port_ = std::exchange(first_port_, 0);
  if (port_ <= 0) port_ = FreePort();
  int in[2];
  if (::pipe(in) != 0) throw std::runtime_error("pipe failed");
  const int out = ::open(output_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);

  std::vector<std::string> args = {binary_, "--dir", folder_.Path(), "--port", std::to_string(port_)};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  // taskset sets the binding and then becomes the server: the pid stays the server's.
  if (!cpus_.empty()) args.insert(args.begin(), {"taskset", "-c", cpus_});

  pid_ = ::fork();
  if (pid_ == 0) {
    for (const auto& [name, value] : env_) ::setenv(name.c_str(), value.c_str(), 1);
    ::dup2(in[0], 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::close(in[0]);
    ::close(in[1]);
    ::close(out);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out);
  stdin_fd_ = in[1];
  ::fcntl(stdin_fd_, F_SETFD, FD_CLOEXEC);
  exit_status_ = -1;
}

bool ServerProcess::Running() {
  if (pid_ <= 0 || exit_status_ >= 0) return false;
  int raw = 0;
  if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
    exit_status_ = StatusOf(raw);
    return false;
  }
  return true;
}

void ServerProcess::Command(const std::string& line) {
  const std::string l = line + "\n";
  if (stdin_fd_ >= 0) (void)!::write(stdin_fd_, l.data(), l.size());
}

void ServerProcess::CloseInput() {
  if (stdin_fd_ >= 0) ::close(stdin_fd_);
  stdin_fd_ = -1;
}

std::string ServerProcess::Output() const {
  std::ifstream in(output_path_, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool ServerProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (Output().find(text) != std::string::npos) return true;
    if (!Running()) return Output().find(text) != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool ServerProcess::WaitForListening(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end && Running()) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port_));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    if (ok) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

int ServerProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (!Running()) return exit_status_;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

int ServerProcess::Signal(int sig, std::chrono::milliseconds timeout) {
  if (!Running()) return exit_status_;
  ::kill(pid_, sig);
  return WaitForExit(timeout);
}

std::vector<std::string> ServerProcess::Trace() const {
  std::vector<std::string> lines;
  std::ifstream in(folder_.File("trace.txt"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool ServerProcess::StartReady(const std::vector<std::string>& extraArgs, std::chrono::milliseconds patience) {
  const FolderSnapshot before(DataFolderOf(extraArgs, folder_.Path()));
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (attempt > 0) before.Restore();
    Start(extraArgs);
    if (WaitForOutput("Server ready...", patience)) return true;
    if (Output().find("Address already in use") == std::string::npos) return false;
    // The folder is put back only once nothing writes to it.
    if (WaitForExit(std::chrono::seconds(10)) < 0) Signal(SIGKILL);
  }
  return false;
}
