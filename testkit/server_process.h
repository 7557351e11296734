// Starts the real server binary on a free loopback port in a temporary data
// folder, lets a test type console commands and read its output, and stops it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "testkit/temp_folder.h"

class ServerProcess {
 public:
  ServerProcess();
  ~ServerProcess();  // kills the server if it still runs
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // The data folder; fill it before Start (world.ini and content files).
  TempFolder& Folder() { return folder_; }
  // Copies the demo world's content files into the data folder.
  void UseDemoContent();

  // An environment variable for the server process (set before Start).
  void SetEnv(const std::string& name, const std::string& value) { env_.emplace_back(name, value); }
  // Makes the stand-ins of unbuilt services write their names to trace.txt in the data folder.
  void EnableTrace() { SetEnv("TARROWMERE_TRACE", folder_.File("trace.txt")); }
  std::vector<std::string> Trace() const;

  // The binary Start runs: the test build's server_test (with the test controls)
  // unless a test chose another, such as ReleaseBinary().
  void UseBinary(std::string path) { binary_ = std::move(path); }
  // The server exactly as an operator runs it: no test controls.
  static std::string ReleaseBinary();

  // Runs the server through taskset, bound to the CPUs of the list (taskset's
  // form, such as "0,1"), as a benchmark measures it on a machine of that size.
  void PinToCpus(std::string cpus) { cpus_ = std::move(cpus); }

  // The port the next start tries instead of a free one: a test that holds it
  // busy sees how a start that cannot listen is settled.
  void UsePortOnce(int port) { first_port_ = port; }

  // Starts the server with --dir and --port set, plus the extra arguments.
  void Start(const std::vector<std::string>& extraArgs = {});
  // Starts the server and waits for "Server ready..."; a port that another test
  // took between its choice and the server's bind is settled by a fresh port,
  // started on the data folder as it was before the first try.
  bool StartReady(const std::vector<std::string>& extraArgs = {},
                  std::chrono::milliseconds patience = std::chrono::seconds(20));
  bool Running();
  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }

  // Types one console line on the server's standard input.
  void Command(const std::string& line);
  // Closes the server's standard input, as when no terminal is attached.
  void CloseInput();
  // Everything the server wrote to standard output and standard error so far.
  std::string Output() const;
  // Waits until the output holds the text; false after the timeout.
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Waits until a TCP connection to the port succeeds.
  bool WaitForListening(std::chrono::milliseconds timeout = std::chrono::seconds(20));

  // Sends a signal and waits for the exit; returns the exit status (128 + signal when killed).
  int Signal(int sig, std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Waits for the process to end by itself; -1 after the timeout.
  int WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(30));

  static int FreePort();

 private:
  TempFolder folder_;
  std::string binary_ = TM_SERVER_BINARY;
  int port_ = 0;
  int first_port_ = 0;
  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  int exit_status_ = -1;
  std::string output_path_;
  std::vector<std::pair<std::string, std::string>> env_;
  std::string cpus_;
};
