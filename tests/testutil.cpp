// Helpers shared by the test programs.
#include "testutil.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <regex>
#include <sstream>

namespace tu {

std::string Fixture(const std::string& name) {
  return std::string(VELKARN_TEST_DATA) + "/" + name;
}

namespace {

// The scratch folder of the build tree (created by CMake).
std::string ScratchRoot() {
  static const std::string root = [] {
    ::mkdir(VELKARN_SCRATCH, 0755);
    return std::string(VELKARN_SCRATCH);
  }();
  return root;
}

// The folder of the test under way; empty outside a test.
std::string gTestFolder;

// A test's folder name from its full name: "/" of parameterised names made
// "_", cut to a length that keeps the paths under it well within what the
// program takes for a file name (a cut name gets a hash of the whole one).
std::string FolderName(const std::string& fullName) {
  std::string n = fullName;
  for (char& c : n)
    if (c == '/' || c == ' ') c = '_';
  const size_t kMax = 64;
  if (n.size() > kMax) {
    char tail[24];
    std::snprintf(tail, sizeof tail, "~%08zx", std::hash<std::string>()(n) & 0xffffffffu);
    n = n.substr(0, kMax - 9) + tail;
  }
  return n;
}

}  // namespace

std::string Scratch(const std::string& name) {
  std::string dir = gTestFolder;
  if (dir.empty()) {
    dir = ScratchRoot() + "/process." + std::to_string(::getpid());
    ::mkdir(dir.c_str(), 0755);
  }
  return name.empty() ? dir : dir + "/" + name;
}

static bool Exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

std::string SharedData(const std::string& name) {
  std::string src = std::string(VELKARN_SHARED_DATA) + "/" + name;
  if (!Exists(src)) return "";
  const std::string gz = ".gz";
  if (name.size() <= gz.size() ||
      name.compare(name.size() - gz.size(), gz.size(), gz) != 0)
    return src;
  std::string base = name.substr(name.find_last_of('/') + 1);
  base.resize(base.size() - gz.size());
  std::string dst = ScratchRoot() + "/shared";
  ::mkdir(dst.c_str(), 0755);
  dst += "/" + base;
  if (Exists(dst)) return dst;
  // Decompressed into a name of this process's own, then linked to the
  // shared name, which appears only whole and only once: a test program that
  // made it first has won, and its copy (which another program may be
  // reading already) is kept, never replaced.
  std::string tmp = dst + ".tmp." + std::to_string(::getpid());
  RunResult r = Run("/bin/gzip", {"-dc", src});
  if (r.status != 0) return "";
  if (!WriteFile(tmp, r.out)) {
    ::unlink(tmp.c_str());
    return "";
  }
  const bool made = ::link(tmp.c_str(), dst.c_str()) == 0 || errno == EEXIST;
  ::unlink(tmp.c_str());
  return made ? dst : "";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // EXPECT does not stop the function, so after a failed open the caller still goes on with an
  // empty string.
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

// start may equal s.size(), which gives an empty line, but must not exceed it, or substr throws.
static std::string LineAt(const std::string& s, size_t start) {
  size_t e = s.find('\n', start);
  return s.substr(start, e == std::string::npos ? std::string::npos : e - start);
}

std::string MaskRunClock(std::string s) {
  s = std::regex_replace(s, std::regex("DATE: \\d{4}-\\d{2}-\\d{2}  \\d{2}:\\d{2}:\\d{2}"),
                         "DATE: YYYY-MM-DD  hh:mm:ss");
  return std::regex_replace(s, std::regex("\\[ *\\d+h +\\d+m +\\d+\\.\\ds\\]"), "[TIME]");
}

::testing::AssertionResult SameText(const std::string& expected,
                                    const std::string& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  // Both texts agree up to i, so lineStart is valid in either one. For "ab\ncd" against "ab\ncx"
  // the loop stops at i = 4 with line = 2 and lineStart = 3, hence column 2. When one text is a
  // prefix of the other, i ends at the shorter length.
  size_t i = 0, line = 1, lineStart = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) {
    if (expected[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
    ++i;
  }
  return ::testing::AssertionFailure()
         << "texts differ at line " << line << ", column " << (i - lineStart + 1)
         << " (byte " << i << "; sizes " << expected.size() << " and "
         << actual.size() << ")\n  expected: [" << LineAt(expected, lineStart)
         << "]\n  actual:   [" << LineAt(actual, lineStart) << "]";
}

// A read error ends the loop like end of file. Collect relies on this: when the child's output
// went to another path, its open yields -1 and the result is an empty string.
static std::string Drain(int fd) {
  std::string s;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    s.append(buf, static_cast<size_t>(n));
  }
  return s;
}

// Waits for the child and takes (and removes) the files of its two outputs.
static void Collect(pid_t pid, const std::string& outP, const std::string& errP, int& status,
                    std::string& out, std::string& err) {
  // Waiting comes before reading, so that the files hold all that the child wrote.
  int st = 0;
  while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  int fo = ::open(outP.c_str(), O_RDONLY), fe = ::open(errP.c_str(), O_RDONLY);
  out = Drain(fo);
  err = Drain(fe);
  ::close(fo);
  ::close(fe);
  ::unlink(outP.c_str());
  ::unlink(errP.c_str());
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

RunResult Run(const std::string& exe, const std::vector<std::string>& args,
              const std::string& stdinText, bool closeStdin) {
  RunOptions opt;
  opt.stdinText = stdinText;
  opt.closeStdin = closeStdin;
  return Run(exe, args, opt);
}

// Reads both pipes to their ends, whichever the child fills first.
static void DrainBoth(int fo, int fe, std::string& out, std::string& err) {
  // Reading one pipe to its end before the other could deadlock, with the child blocked on the
  // full pipe that nobody reads.
  struct pollfd fds[2] = {{fo, POLLIN, 0}, {fe, POLLIN, 0}};
  std::string* to[2] = {&out, &err};
  int open = 2;
  char buf[65536];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int k = 0; k < 2; ++k) {
      // POLLHUP also leads to a read, since data may remain after the writer has gone; the pipe is
      // finished only when read returns 0.
      if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fds[k].fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(fds[k].fd);
        // poll skips negative descriptors, so the finished pipe no longer wakes the loop.
        fds[k].fd = -1;
        --open;
        continue;
      }
      to[k]->append(buf, static_cast<size_t>(n));
    }
  }
}

RunResult Run(const std::string& exe, const std::vector<std::string>& args,
              const RunOptions& opt) {
  RunResult res;
  const bool pipes = opt.fileSizeLimit > 0;
  int po[2] = {-1, -1}, pe[2] = {-1, -1};
  if (pipes && (::pipe(po) != 0 || ::pipe(pe) != 0)) return res;
  // Output goes to temporary files, so a large output never blocks the child.
  std::string base = Scratch("run." + std::to_string(::getpid()) + "." +
                             std::to_string(reinterpret_cast<uintptr_t>(&res)));
  std::string outP = base + ".out", errP = base + ".err", inP = base + ".in";
  WriteFile(inP, opt.stdinText);
  pid_t pid = ::fork();
  if (pid == 0) {
    const std::string& toP = opt.stdoutPath.empty() ? outP : opt.stdoutPath;
    int o = pipes ? po[1] : ::open(toP.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string& toE = opt.stderrPath.empty() ? errP : opt.stderrPath;
    int e = pipes ? pe[1] : ::open(toE.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(o, 1);
    ::dup2(e, 2);
    if (pipes) {
      for (int fd : {po[0], po[1], pe[0], pe[1]}) ::close(fd);
      std::signal(SIGXFSZ, opt.fileSizeSignalDefault ? SIG_DFL : SIG_IGN);
      struct rlimit lim;
      lim.rlim_cur = lim.rlim_max = opt.fileSizeLimit;
      ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    if (!opt.cwd.empty() && ::chdir(opt.cwd.c_str()) != 0) ::_exit(126);
    if (opt.addressLimit > 0) {
      struct rlimit lim;
      lim.rlim_cur = lim.rlim_max = opt.addressLimit;
      ::setrlimit(RLIMIT_AS, &lim);
    }
    if (opt.closeStdin) {
      ::close(0);
    } else {
      int i = ::open(inP.c_str(), O_RDONLY);
      ::dup2(i, 0);
    }
    // Closed last, so that no file of the set-up takes the descriptor.
    if (opt.closeStdout) ::close(1);
    if (opt.closeStderr) ::close(2);
    for (const std::string& entry : opt.env) {
      const size_t eq = entry.find('=');
      if (eq != std::string::npos)
        ::setenv(entry.substr(0, eq).c_str(), entry.c_str() + eq + 1, 1);
    }
    // The timer is kept across exec: it ends the program itself.
    if (opt.timeLimit > 0) ::alarm(opt.timeLimit);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  if (pipes) {
    ::close(po[1]);
    ::close(pe[1]);
    DrainBoth(po[0], pe[0], res.out, res.err);
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    res.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  } else {
    Collect(pid, outP, errP, res.status, res.out, res.err);
  }
  ::unlink(inP.c_str());
  return res;
}

std::string Program() { return VELKARN_EXE; }

std::string PlainProgram() { return VELKARN_PLAIN_EXE; }

// The space before the line end after "..." is part of the frame and counts in exact comparisons.
std::string ErrFrame(const std::string& place, const std::string& msg) {
  return "\n**** " + place + ": Error -> " + msg + " ****\n     Exiting " + place +
         " ... \n\n";
}

std::string WarnFrame(const std::string& place, const std::string& msg) {
  return "\n#### " + place + ": Warning -> " + msg + " ####\n     Continuing " + place +
         " ... \n\n";
}

namespace {

// A child of InChild, which may end through exit() as the run it makes does.
bool gInChild = false;

// Standard error's stream buffer passed through, keeping the last bytes the
// test under way wrote: the frame of an error that ends the process in the
// middle of a test is shown again with its failure.
class KeepTail : public std::streambuf {
 public:
  explicit KeepTail(std::streambuf* to) : to_(to) {}
  void Clear() {
    std::lock_guard<std::mutex> l(m_);
    tail_.clear();
  }
  std::string Tail() {
    std::lock_guard<std::mutex> l(m_);
    return tail_;
  }

 protected:
  std::streamsize xsputn(const char* p, std::streamsize n) override {
    Keep(p, static_cast<size_t>(n));
    return to_->sputn(p, n);
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return to_->pubsync() == 0 ? 0 : c;
    const char ch = traits_type::to_char_type(c);
    Keep(&ch, 1);
    return to_->sputc(ch);
  }
  int sync() override { return to_->pubsync(); }

 private:
  static constexpr size_t kKeep = 4096;
  void Keep(const char* p, size_t n) {
    std::lock_guard<std::mutex> l(m_);
    tail_.append(p, n);
    if (tail_.size() > 2 * kKeep) tail_.erase(0, tail_.size() - kKeep);
  }
  std::streambuf* to_;
  std::mutex m_;
  std::string tail_;
};

KeepTail* gErrTail = nullptr;
std::string gTestName;  // the full name of the test under way

// Gives each test its folder (made anew if absent, and the working folder
// while the test runs) and notes which test is under way.
class PerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& t) override {
    gTestName = std::string(t.test_suite_name()) + "." + t.name();
    gTestFolder = ScratchRoot() + "/" + FolderName(gTestName);
    ::mkdir(gTestFolder.c_str(), 0755);
    if (::chdir(gTestFolder.c_str()) != 0)
      ADD_FAILURE() << "cannot enter the test's folder " << gTestFolder;
    if (gErrTail) gErrTail->Clear();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    gTestName.clear();
    gTestFolder.clear();
    if (::chdir(ScratchRoot().c_str()) != 0) std::perror(ScratchRoot().c_str());
  }
};

// A process that ends through exit() while a test runs (the error protocol
// ending an in-process run) has not passed that test, whatever its status:
// the failure is said in gtest's words, with what the test wrote last to
// standard error (the frame), and the status made 1.
void ExitDuringTest() {
  if (gTestName.empty() || gInChild || ::testing::internal::InDeathTestChild()) return;
  std::cout.flush();
  std::cerr.flush();
  const std::string tail = gErrTail ? gErrTail->Tail() : std::string();
  std::printf("%s\nFailure\nThe process ended through exit() in the middle of %s (an error "
              "frame ends an in-process run so); standard error ended with:\n%s\n"
              "[  FAILED  ] %s\n",
              __FILE__, gTestName.c_str(), tail.c_str(), gTestName.c_str());
  std::fflush(nullptr);
  ::_exit(1);
}

}  // namespace

void InstallTestHooks() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new PerTest);
  gErrTail = new KeepTail(std::cerr.rdbuf());
  std::cerr.rdbuf(gErrTail);
  std::atexit(ExitDuringTest);
  if (::chdir(ScratchRoot().c_str()) != 0) std::perror(ScratchRoot().c_str());
}

ChildResult InChild(const std::function<void()>& f) {
  ChildResult res;
  std::string base = Scratch("child." + std::to_string(::getpid()) + "." +
                             std::to_string(reinterpret_cast<uintptr_t>(&res)));
  std::string outP = base + ".out", errP = base + ".err";
  std::fflush(stdout);
  std::fflush(stderr);
  std::cout.flush();
  std::cerr.flush();
  pid_t pid = ::fork();
  if (pid == 0) {
    gInChild = true;
    int o = ::open(outP.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = ::open(errP.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(o, 1);
    ::dup2(e, 2);
    f();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(0);
  }
  Collect(pid, outP, errP, res.status, res.out, res.err);
  return res;
}

}  // namespace tu
