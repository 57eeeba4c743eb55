// SPDX-License-Identifier: MIT
#include "tests/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

std::string readAll(int fd) {
  std::string text;
  char buffer[65536];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, n);
  return text;
}

// Reads two pipes to their ends at once: reading one to its end first would
// leave a child that fills the other blocked, and both of them waiting.
void readBoth(int first, std::string& firstText, int second,
              std::string& secondText) {
  pollfd pipes[2] = {{first, POLLIN, 0}, {second, POLLIN, 0}};
  std::string* texts[2] = {&firstText, &secondText};
  int open = 2;
  while (open > 0) {
    if (poll(pipes, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll");
    }
    for (int i = 0; i < 2; ++i) {
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = read(pipes[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        pipes[i].fd = -1;  // poll passes over it from now on
        --open;
      }
    }
  }
}

// Input goes through a file so that large inputs and outputs cannot block
// each other in pipes.
int inputFile(const std::string& input) {
  char path[] = "/tmp/crpn-input-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) throw std::runtime_error("mkstemp");
  unlink(path);
  std::size_t done = 0;
  while (done < input.size()) {
    const ssize_t n = write(fd, input.data() + done, input.size() - done);
    if (n <= 0) throw std::runtime_error("write");
    done += static_cast<std::size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// Starts the program with the given file actions, which it then frees.
pid_t spawn(posix_spawn_file_actions_t& actions,
            const std::vector<char*>& argv) {
  std::vector<std::string> command = programCommand();
#ifdef CRPN_EMULATOR
  // The emulator runs the program and gives it the same argv[0] (qemu-user's
  // option -0).
  std::string zeroOption = "-0";
  std::vector<char*> words = {command[0].data(), zeroOption.data(), argv[0],
                              command[1].data()};
  words.insert(words.end(), argv.begin() + 1, argv.end());
#else
  const std::vector<char*>& words = argv;
#endif
  pid_t pid;
  const int spawned = posix_spawn(&pid, command[0].c_str(), &actions, nullptr,
                                  words.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("posix_spawn " + command[0]);
  return pid;
}

// Starts the program with no arguments on two pipes, and returns in
// `toProgram` and `fromProgram` the ends that write its input and read its
// output. With `nonBlocking`, the program's ends are made non-blocking,
// as a parent that shares its descriptors may leave them: the flag belongs
// to the pipe end itself, so the program inherits it.
pid_t spawnOnPipes(bool nonBlocking, int& toProgram, int& fromProgram) {
  int input[2];
  int output[2];
  if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("pipe");
  if (nonBlocking) {
    for (const int end : {input[0], output[1]}) {
      if (fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK) != 0)
        throw std::runtime_error("fcntl");
    }
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_addclose(&actions, input[1]);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  std::string binary = programPath();
  std::vector<char*> argv = {binary.data(), nullptr};
  const pid_t pid = spawn(actions, argv);
  close(input[0]);
  close(output[1]);
  toProgram = input[1];
  fromProgram = output[0];
  return pid;
}

void finish(pid_t pid, ProgramRun& run) {
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
}

void sleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

std::string programPath() { return CRPN_BINARY; }

std::vector<std::string> programCommand() {
#ifdef CRPN_EMULATOR
  return {CRPN_EMULATOR, CRPN_BINARY};
#else
  return {CRPN_BINARY};
#endif
}

ProgramRun runProgram(const std::vector<std::string>& arguments,
                      const std::string& input, Stdin stdinMode,
                      const std::string& stdoutPath,
                      const std::string& programName) {
  const std::string binary = programPath();
  std::vector<char*> argv;
  std::string name = programName.empty() ? binary : programName;
  argv.push_back(name.data());
  std::vector<std::string> args = arguments;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
    throw std::runtime_error("pipe");
  const int in = inputFile(input);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdinMode == Stdin::kClosed) {
    posix_spawn_file_actions_addclose(&actions, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, in, 0);
  }
  if (stdoutPath.empty()) {
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY,
                                     0);
  }
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);

  const pid_t pid = spawn(actions, argv);
  close(in);
  close(outPipe[1]);
  close(errPipe[1]);

  ProgramRun run;
  readBoth(outPipe[0], run.output, errPipe[0], run.errors);
  close(outPipe[0]);
  close(errPipe[0]);
  finish(pid, run);
  return run;
}

std::optional<ProgramRun> runWithTerminalOutput(
    const std::vector<std::string>& arguments, const std::string& input) {
  const int controller = posix_openpt(O_RDWR | O_NOCTTY);
  if (controller < 0) return std::nullopt;
  fcntl(controller, F_SETFD, FD_CLOEXEC);
  const char* path = grantpt(controller) == 0 && unlockpt(controller) == 0
                         ? ptsname(controller)
                         : nullptr;
  if (path == nullptr) throw std::runtime_error("grantpt");
  const std::string name = path;
  // Held open by the test until the program has ended, so that what the
  // program wrote is still there to read.
  const int terminal = open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios mode{};
  if (terminal < 0 || tcgetattr(terminal, &mode) != 0)
    throw std::runtime_error("open " + name);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tcsetattr(terminal, TCSANOW, &mode);

  ProgramRun run = runProgram(arguments, input, Stdin::kFromText, name);
  // With the terminal's last descriptor closed, the controller gives what
  // is left and then the end.
  close(terminal);
  run.output = readAll(controller);
  close(controller);
  return run;
}

ProgramRun runOnNonBlockingPipes(const std::string& input, int inputDelayMs,
                                 int readDelayMs) {
  int toProgram = -1;
  int fromProgram = -1;
  const pid_t pid = spawnOnPipes(true, toProgram, fromProgram);

  sleepMs(inputDelayMs);
  // A program that ended early must fail the test, not end it by SIGPIPE.
  sigset_t pipeSignal;
  sigset_t previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const ssize_t written = write(toProgram, input.data(), input.size());
  const timespec noWait{0, 0};
  while (sigtimedwait(&pipeSignal, nullptr, &noWait) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  close(toProgram);

  sleepMs(readDelayMs);
  ProgramRun run;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fromProgram, buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<std::size_t>(n));
    sleepMs(1);
  }
  close(fromProgram);
  finish(pid, run);
  if (written != static_cast<ssize_t>(input.size())) run.exitStatus = -1;
  return run;
}

bool driveTokenByToken(const std::vector<std::string>& tokens, int timeoutMs,
                       std::vector<std::string>& screens, int& exitStatus) {
  int toProgram = -1;
  int fromProgram = -1;
  const pid_t pid = spawnOnPipes(false, toProgram, fromProgram);

  bool answered = true;
  std::string seen;
  for (std::size_t next = 0; answered && next <= tokens.size(); ++next) {
    // Read until the output so far ends with a prompt.
    while (seen.size() < 2 || seen.compare(seen.size() - 2, 2, "> ") != 0) {
      pollfd ready{fromProgram, POLLIN, 0};
      if (poll(&ready, 1, timeoutMs) <= 0) {
        answered = false;
        break;
      }
      char buffer[4096];
      const ssize_t n = read(fromProgram, buffer, sizeof buffer);
      if (n <= 0) {
        answered = false;
        break;
      }
      seen.append(buffer, static_cast<std::size_t>(n));
    }
    screens.push_back(seen);
    seen.clear();
    if (answered && next < tokens.size()) {
      const std::string line = tokens[next] + "\n";
      if (write(toProgram, line.data(), line.size()) !=
          static_cast<ssize_t>(line.size())) {
        answered = false;
      }
    }
  }
  close(toProgram);  // end of input ends the program in any case
  screens.back() += readAll(fromProgram);
  close(fromProgram);
  int status = 0;
  waitpid(pid, &status, 0);
  exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return answered;
}
