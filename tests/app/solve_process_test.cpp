// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "solver/SolverFixtures.h"
#include "support/TempFolder.h"

// The kistrel-solve program itself, as a script or a shell runs it: its
// standard output a full disk or a pipe, its input a file it may not read.

namespace kistrel {
namespace {

constexpr const char* kCorridor = "#######\r\n#@ $ .#\r\n#######\r\nAuthor:A\r\nTitle:Corridor";

// A started kistrel-solve: its standard output and standard error go where
// the caller says (-1: a pipe that this side reads).
class SolveProcess {
 public:
  SolveProcess(const std::vector<std::string>& arguments, int outFd, bool asNobody = false) {
    int outPipe[2] = {-1, -1}, errPipe[2];
    if (outFd < 0) {
      EXPECT_EQ(::pipe(outPipe), 0);
    }
    EXPECT_EQ(::pipe(errPipe), 0);
    std::vector<std::string> words{KISTREL_SOLVE_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(outFd < 0 ? outPipe[1] : outFd, STDOUT_FILENO);
      ::dup2(errPipe[1], STDERR_FILENO);
      // An ordinary user, for whom permissions count.
      if (asNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    if (outFd < 0) {
      ::close(outPipe[1]);
      out_ = outPipe[0];
    }
    ::close(errPipe[1]);
    err_ = errPipe[0];
  }
  ~SolveProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    if (out_ >= 0) ::close(out_);
    ::close(err_);
  }

  // One line of standard output, without its line feed; what came of it
  // when the program ends or `seconds` pass first.
  std::string readLine(int seconds) {
    std::string line;
    char c = 0;
    pollfd ready{out_, POLLIN, 0};
    while (::poll(&ready, 1, seconds * 1000) == 1 && ::read(out_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  std::string readAllErr() {
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(err_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }
  bool running() {
    int status = 0;
    return ::waitpid(pid_, &status, WNOHANG) == 0;
  }
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  bool exited_ = false;
};

TEST(SolveProcess, AFullDiskIsAnErrorWithTheSystemsReason) {
  kistrel::test_support::TempFolder folder;
  const std::string corridor = folder.write("corridor.xsb", kCorridor);
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--threads", "1", corridor}, {"--help"}, {"--version"}}) {
    SolveProcess solve(arguments, full);
    EXPECT_EQ(solve.readAllErr(), "kistrel-solve: standard output: No space left on device\n") << arguments[0];
    EXPECT_EQ(solve.wait(), 3) << arguments[0];
  }
  ::close(full);
}

// The first puzzle of a folder is solved at once, the second never ends on
// its own: its line must reach the pipe while the second is still searched.
TEST(SolveProcess, EachLineReachesAPipeAsSoonAsItIsKnown) {
  kistrel::test_support::TempFolder folder;
  folder.write("1_corridor.xsb", kCorridor);
  folder.write("2_endless.xsb", solver::test_support::puzzleText(solver::test_support::pairedRowsWithTrap(20, 12, 1)));
  SolveProcess solve({"--threads", "1", "--time-limit", "30", folder.path().string()}, -1);
  const std::string first = solve.readLine(20);
  EXPECT_NE(first.find("1_corridor.xsb: solved, 3 moves, 2 pushes, "), std::string::npos) << first;
  EXPECT_TRUE(solve.running()) << "the line came only at the end";
}

TEST(SolveProcess, APuzzleItMayNotReadIsReported) {
  kistrel::test_support::TempFolder folder;
  const std::string secret = folder.write("secret.xsb", kCorridor);
  ASSERT_EQ(::chmod(secret.c_str(), 0), 0);
  const int null = ::open("/dev/null", O_WRONLY);
  // Run as root the test runs the program as an ordinary user.
  SolveProcess solve({secret}, null, ::geteuid() == 0);
  EXPECT_EQ(solve.readAllErr(), "kistrel-solve: " + secret + ": Permission denied\n");
  EXPECT_EQ(solve.wait(), 3);
  ::close(null);
}

}  // namespace
}  // namespace kistrel
