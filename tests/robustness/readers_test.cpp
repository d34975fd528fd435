// Robustness of the file readers: small real-shaped inputs are mutated
// deterministically (truncated, garbled, NUL bytes, lines doubled or
// dropped, counts made huge, CR LF or CR line ends, no final newline) and
// each mutant is read in a child process, as the program drives the reader.
// Every child must end with status 0, or with status 1 and the error frame
// on standard error; never a sanitizer report, a signal or a hang (10 s per
// child). Mutants that garble a number field (a digit made a letter or NUL,
// a digit between two numbers, a satellite count one short) must moreover
// end the run or warn of more than the unchanged input does: a number read
// as the digits before the garbage would be a silently wrong value. The
// mutants run in parallel worker processes; the distinct error frames are
// kept in the scratch folder (robust_*_frames.txt) with a mutant giving each.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gdata/TimeConverse.h"
#include "gdata/rFreqChannel.h"
#include "igsforms/sp3.h"
#include "rinex4/rxO.h"
#include "testutil.h"

namespace {

constexpr unsigned kChildSeconds = 10;  // time limit of one child

// A mutated input and the words that say how it was made.
struct Mutant {
  std::string text;
  std::string what;
};

// A small deterministic generator (the same sequence on every platform).
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<uint32_t>(s >> 11);
  }
  size_t Below(size_t n) { return n == 0 ? 0 : Next() % n; }
};

// Start offsets of the lines of t (a final line without newline included).
std::vector<size_t> LineStarts(const std::string& t) {
  std::vector<size_t> v;
  if (t.empty()) return v;
  v.push_back(0);
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == '\n') v.push_back(i + 1);
  return v;
}

std::string Line(const std::string& t, const std::vector<size_t>& st, size_t k) {
  size_t e = k + 1 < st.size() ? st[k + 1] : t.size();
  return t.substr(st[k], e - st[k]);
}

std::string Where(const std::string& t, size_t pos) {
  size_t line = 1 + static_cast<size_t>(std::count(t.begin(), t.begin() + pos, '\n'));
  size_t col = pos - (t.rfind('\n', pos == 0 ? 0 : pos - 1) == std::string::npos || pos == 0
                          ? 0
                          : t.rfind('\n', pos - 1) + 1) + 1;
  return "line " + std::to_string(line) + " column " + std::to_string(col);
}

// Positions in t whose character satisfies pred.
std::vector<size_t> Positions(const std::string& t, const std::function<bool(char)>& pred) {
  std::vector<size_t> v;
  for (size_t i = 0; i < t.size(); ++i)
    if (pred(t[i])) v.push_back(i);
  return v;
}

// Runs of digits in t: first position and length.
std::vector<std::pair<size_t, size_t>> DigitRuns(const std::string& t) {
  std::vector<std::pair<size_t, size_t>> v;
  for (size_t i = 0; i < t.size();) {
    if (t[i] >= '0' && t[i] <= '9') {
      size_t j = i;
      while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
      v.push_back({i, j - i});
      i = j;
    } else {
      ++i;
    }
  }
  return v;
}

// The mutants of one base text; n scales the number of random edits of each
// kind.
// Scale of the mutant counts: 1, or the value of VELKARN_ROBUST_SCALE (up to
// 100) for a deeper run by hand; the seeds stay fixed.
size_t Scale() {
  const char* v = std::getenv("VELKARN_ROBUST_SCALE");
  long s = v ? std::atol(v) : 1;
  return static_cast<size_t>(s < 1 ? 1 : (s > 100 ? 100 : s));
}

std::vector<Mutant> Mutants(const std::string& base, uint64_t seed, size_t n) {
  n *= Scale();
  std::vector<Mutant> out;
  Rng rng(seed);
  std::vector<size_t> st = LineStarts(base);
  const size_t nl = st.size();

  // Truncation at line boundaries: the first lines each, then spread evenly.
  std::set<size_t> cuts;
  for (size_t k = 0; k < nl && k < 2 * n; ++k) cuts.insert(st[k]);
  for (size_t k = 0; k < 2 * n && nl > 0; ++k) cuts.insert(st[(k * nl) / (2 * n)]);
  if (nl > 0) cuts.insert(st[nl - 1]);
  for (size_t c : cuts) out.push_back({base.substr(0, c), "cut before " + Where(base, c)});
  // Truncation inside lines.
  for (size_t k = 0; k < 2 * n && !base.empty(); ++k) {
    size_t c = 1 + rng.Below(base.size() - 1);
    out.push_back({base.substr(0, c), "cut at " + Where(base, c)});
  }
  // Single characters replaced by garbage.
  static const char kGarbage[] = "X#@~*-+.9 \t\x01\x7f\xff/>\0";  // a NUL byte too
  std::vector<size_t> notNl = Positions(base, [](char c) { return c != '\n'; });
  for (size_t k = 0; k < 2 * n && !notNl.empty(); ++k) {
    size_t p = notNl[rng.Below(notNl.size())];
    std::string t = base;
    t[p] = kGarbage[rng.Below(sizeof kGarbage - 1)];  // the NUL included
    out.push_back({t, "garbage char " + std::to_string(static_cast<unsigned char>(t[p])) + " at " +
                          Where(base, p)});
  }
  // Digits replaced by letters.
  std::vector<size_t> digits = Positions(base, [](char c) { return c >= '0' && c <= '9'; });
  for (size_t k = 0; k < 2 * n && !digits.empty(); ++k) {
    size_t p = digits[rng.Below(digits.size())];
    std::string t = base;
    t[p] = static_cast<char>('A' + rng.Below(26));
    out.push_back({t, std::string("digit to '") + t[p] + "' at " + Where(base, p)});
  }
  // Blanks replaced by digits.
  std::vector<size_t> blanks = Positions(base, [](char c) { return c == ' '; });
  for (size_t k = 0; k < 2 * n && !blanks.empty(); ++k) {
    size_t p = blanks[rng.Below(blanks.size())];
    std::string t = base;
    t[p] = static_cast<char>('0' + rng.Below(10));
    out.push_back({t, std::string("blank to '") + t[p] + "' at " + Where(base, p)});
  }
  // A line doubled or dropped.
  for (size_t k = 0; k < n && nl > 0; ++k) {
    size_t l = rng.Below(nl);
    std::string ln = Line(base, st, l);
    if (ln.empty() || ln.back() != '\n') ln += '\n';
    std::string t = base;
    t.insert(st[l], ln);
    out.push_back({t, "line " + std::to_string(l + 1) + " doubled"});
    l = rng.Below(nl);
    t = base;
    t.erase(st[l], Line(base, st, l).size());
    out.push_back({t, "line " + std::to_string(l + 1) + " dropped"});
  }
  // Numbers made huge: all nines in the same width, a minus sign in front,
  // or a twenty-digit number that shifts the rest of the line.
  std::vector<std::pair<size_t, size_t>> runs = DigitRuns(base);
  for (size_t k = 0; k < 2 * n && !runs.empty(); ++k) {
    auto r = runs[rng.Below(runs.size())];
    std::string t = base;
    std::string what;
    switch (k % 3) {
      case 0:
        t.replace(r.first, r.second, std::string(r.second, '9'));
        what = "nines";
        break;
      case 1:
        if (r.first > 0 && t[r.first - 1] == ' ') {
          t[r.first - 1] = '-';
          what = "minus";
        } else {
          t.replace(r.first, r.second, std::string(r.second, '9'));
          what = "nines";
        }
        break;
      default:
        t.replace(r.first, r.second, "99999999999999999999");
        what = "twenty nines";
        break;
    }
    out.push_back({t, what + " for the number at " + Where(base, r.first)});
  }
  // Line ends.
  std::string crlf;
  for (char c : base) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  out.push_back({crlf, "CR LF line ends"});
  std::string noNl = base;
  while (!noNl.empty() && noNl.back() == '\n') noNl.pop_back();
  out.push_back({noNl, "no final newline"});
  std::string crlfNoNl = crlf;
  while (!crlfNoNl.empty() && (crlfNoNl.back() == '\n' || crlfNoNl.back() == '\r'))
    crlfNoNl.pop_back();
  out.push_back({crlfNoNl, "CR LF line ends, no final newline"});
  std::string crOnly = base;
  std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
  out.push_back({crOnly, "CR line ends only"});
  out.push_back({base + "\n\n", "two empty lines appended"});
  out.push_back({std::string(), "empty file"});
  return out;
}

// Whether column col (from 1) of line lineIndex (from 0) is one of a kind.
using FieldTest = std::function<bool(const std::string& line, size_t col, size_t lineIndex)>;

// A mutant of a named base, ready to run.
struct Case {
  std::string base;
  Mutant m;
  bool strict = false;
  std::shared_ptr<const std::string> baseText;  // of a strict case
};

// Mutants of base with one character c of a column that where admits
// replaced by one of the characters of the set (sizeLess: its size without
// the terminator, so that a NUL in it counts); n mutants at most, chosen
// with the seed.
std::vector<Mutant> OneCharEdits(const std::string& base, uint64_t seed, size_t n, char c,
                                 const FieldTest& where, const char* set, size_t setSize,
                                 const char* what) {
  n *= Scale();
  std::vector<size_t> cand;
  std::vector<size_t> st = LineStarts(base);
  for (size_t k = 0; k < st.size(); ++k) {
    std::string ln = Line(base, st, k);
    for (size_t i = 0; i < ln.size(); ++i) {
      bool is = c == '0' ? (ln[i] >= '0' && ln[i] <= '9') : ln[i] == c;
      if (is && where(ln, i + 1, k)) cand.push_back(st[k] + i);
    }
  }
  Rng rng(seed);
  std::vector<Mutant> out;
  for (size_t k = 0; k < n && !cand.empty(); ++k) {
    size_t p = cand[rng.Below(cand.size())];
    std::string t = base;
    t[p] = set[rng.Below(setSize)];
    out.push_back({t, std::string(what) + " '" + (t[p] ? t[p] : '0') +
                          (t[p] ? "' at " : "' (NUL) at ") + Where(base, p)});
  }
  return out;
}

// One digit of a number field (inField) replaced by a letter that is no
// exponent letter, or by a NUL byte.
std::vector<Mutant> GarbledNumbers(const std::string& base, uint64_t seed, size_t n,
                                   const FieldTest& inField) {
  static const char kLetters[] = "ABCFGHJKLMNOPQRSTUVWXYZabcfghjklmnopqrstuvwxyz\0";
  return OneCharEdits(base, seed, n, '0', inField, kLetters, sizeof kLetters - 1,
                      "number digit to");
}

// A digit written in a blank column that separates two numbers
// (isSeparator): the number before it would read on.
std::vector<Mutant> DigitsBetweenNumbers(const std::string& base, uint64_t seed, size_t n,
                                         const FieldTest& isSeparator) {
  return OneCharEdits(base, seed, n, ' ', isSeparator, "0123456789", 10, "separator blank to");
}

void AddGarbled(std::vector<Case>& cases, const std::string& name, const std::string& text,
                uint64_t seed, size_t n, const FieldTest& inField,
                const FieldTest& isSeparator = nullptr) {
  auto base = std::make_shared<const std::string>(text);
  for (Mutant& m : GarbledNumbers(text, seed, n, inField))
    cases.push_back({name, std::move(m), true, base});
  if (isSeparator)
    for (Mutant& m : DigitsBetweenNumbers(text, seed + 1, n / 2, isSeparator))
      cases.push_back({name, std::move(m), true, base});
}

// Mutants of an observation file whose epoch lines (one each) announce one
// satellite line fewer than follow: the last line would be lost unsaid.
void AddShortCounts(std::vector<Case>& cases, const std::string& name, const std::string& text) {
  auto base = std::make_shared<const std::string>(text);
  std::vector<size_t> st = LineStarts(text);
  for (size_t k = 0; k < st.size(); ++k) {
    std::string ln = Line(text, st, k);
    size_t len = ln.find_first_of("\r\n");  // columns before the line end
    if ((len == std::string::npos ? ln.size() : len) < 35 || ln[0] != '>' || ln[31] != '0')
      continue;
    int n = std::atoi(ln.substr(32, 3).c_str());
    if (n < 2 || n > 999) continue;
    char cnt[16];
    std::snprintf(cnt, sizeof cnt, "%3d", n - 1);
    std::string t = text;
    t.replace(st[k] + 32, 3, cnt);
    cases.push_back({name, {t, "epoch line " + std::to_string(k + 1) + " announces one line less"},
                     true, base});
  }
}

// The blank columns after the year, month, day, hour and second of an
// observation epoch line.
bool EpochSeparator(const std::string& ln, size_t col, size_t) {
  return ln[0] == '>' && ln.size() > 31 && (ln[31] == '0' || ln[31] == '1') &&
         (col == 7 || col == 10 || col == 13 || col == 16 || col == 30 || col == 31);
}

// The blank columns after the date fields of a channel-file data line.
bool ChannelSeparator(const std::string& ln, size_t col, size_t) {
  if (ln.empty() || ln[0] == '#' || ln[0] == ' ') return false;
  for (size_t first : {11, 32})
    for (size_t off : {4, 7, 10, 13, 16})
      if (col == first + off) return true;
  return col == 30;
}

// Whether a child's ending is acceptable; why not otherwise. A strict case
// (a number garbled) must not end with status 0 unless it warned of more
// than its unchanged base did (baseErr): that would be a silently wrong
// value.
bool Acceptable(const tu::ChildResult& r, bool strict, const std::string& baseErr,
                std::string& why) {
  const std::string& e = r.err;
  if (e.find("Sanitizer") != std::string::npos || e.find("runtime error") != std::string::npos) {
    why = "sanitizer report";
    return false;
  }
  if (r.status == 0 && strict &&
      (e.find("#### ") == std::string::npos || e.find("     Continuing ") == std::string::npos ||
       e == baseErr)) {
    why = "garbled number read without an error or a warning of its own";
    return false;
  }
  if (r.status == 0) return true;
  if (r.status != 1) {
    why = "status " + std::to_string(r.status) + " (signal, abort or time limit)";
    return false;
  }
  size_t a = e.find("**** ");
  if (a == std::string::npos || e.find(" ****", a + 5) == std::string::npos ||
      e.find("     Exiting ") == std::string::npos) {
    why = "status 1 without the error frame";
    return false;
  }
  return true;
}

// The first error frame's message ("place: Error -> message").
std::string FrameText(const std::string& err) {
  size_t a = err.find("**** ");
  if (a == std::string::npos) return "";
  size_t b = err.find(" ****", a + 5);
  return err.substr(a + 5, b == std::string::npos ? std::string::npos : b - a - 5);
}

// Runs every case in worker processes; each worker runs its share of cases
// one child each and writes a line per failure and per distinct frame. The
// failures are reported; the frames are kept in the scratch folder for
// review (tag names the file).
void RunAll(const std::vector<Case>& cases, const std::string& tag,
            const std::function<void(const std::string&)>& reader) {
  long nproc = ::sysconf(_SC_NPROCESSORS_ONLN);
  size_t workers = static_cast<size_t>(std::max(1L, std::min(nproc, 16L)));
  std::vector<pid_t> pids;
  std::vector<std::string> reports;
  for (size_t w = 0; w < workers; ++w) {
    std::string rep = tu::Scratch("robust_" + tag + "_" + std::to_string(w) + ".txt");
    reports.push_back(rep);
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
      std::ofstream o(rep);
      std::map<std::string, std::string> frames;  // frame -> first mutant giving it
      std::string path = tu::Scratch("robust_" + tag + "_" + std::to_string(w) + ".in");
      long nOk = 0, nErr = 0, nWarn = 0, nStrict = 0;
      std::map<const std::string*, std::string> baseErrs;  // standard error of each base
      for (size_t i = w; i < cases.size(); i += workers) {
        {
          std::ofstream f(path, std::ios::binary);
          f << cases[i].m.text;
        }
        tu::ChildResult r = tu::InChild([&] {
          ::alarm(kChildSeconds);
          reader(path);
        });
        (r.status == 0 ? nOk : nErr) += 1;
        if (r.err.find("#### ") != std::string::npos) ++nWarn;
        if (cases[i].strict) ++nStrict;
        std::string baseErr;
        if (cases[i].strict) {
          auto it = baseErrs.find(cases[i].baseText.get());
          if (it == baseErrs.end()) {
            {
              std::ofstream f(path, std::ios::binary);
              f << *cases[i].baseText;
            }
            tu::ChildResult b = tu::InChild([&] {
              ::alarm(kChildSeconds);
              reader(path);
            });
            it = baseErrs.insert({cases[i].baseText.get(), b.err}).first;
          }
          baseErr = it->second;
        }
        std::string why;
        if (!Acceptable(r, cases[i].strict, baseErr, why)) {
          std::string keep = tu::Scratch("robust_" + tag + "_fail_" + std::to_string(i));
          std::ofstream(keep, std::ios::binary) << cases[i].m.text;
          std::string err = r.err.substr(0, 600);
          std::replace(err.begin(), err.end(), '\n', '|');
          o << "FAIL " << cases[i].base << ": " << cases[i].m.what << ": " << why << " [" << keep
            << "] " << err << "\n";
        } else if (r.status == 1) {
          frames.insert({FrameText(r.err), cases[i].base + ": " + cases[i].m.what});
        }
      }
      for (const auto& f : frames) o << "FRAME " << f.first << "\t" << f.second << "\n";
      o << "COUNT " << nOk << " " << nErr << " " << nWarn << " " << nStrict << "\n";
      o.close();
      ::_exit(0);
    }
    pids.push_back(pid);
  }
  for (pid_t p : pids) {
    int st = 0;
    while (::waitpid(p, &st, 0) < 0) {
    }
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "worker process failed";
  }
  std::map<std::string, std::string> frames;
  long total[4] = {0, 0, 0, 0};
  int nFail = 0;
  for (const std::string& rep : reports) {
    std::ifstream in(rep);
    std::string ln;
    while (std::getline(in, ln)) {
      if (ln.compare(0, 6, "COUNT ") == 0) {
        std::istringstream c(ln.substr(6));
        long a = 0, b = 0, w = 0, st = 0;
        c >> a >> b >> w >> st;
        total[0] += a;
        total[1] += b;
        total[2] += w;
        total[3] += st;
      } else if (ln.compare(0, 6, "FRAME ") == 0) {
        size_t tab = ln.find('\t');
        frames.insert({ln.substr(6, tab - 6), tab == std::string::npos ? "" : ln.substr(tab + 1)});
      } else if (++nFail <= 40) {
        ADD_FAILURE() << ln;
      }
    }
  }
  EXPECT_EQ(0, nFail) << "mutants of " << cases.size() << " failed";
  std::printf("%s: %zu mutants (%ld with a garbled number): %ld read, %ld ended with the error "
              "frame, %ld with a warning\n",
              tag.c_str(), cases.size(), total[3], total[0], total[1], total[2]);
  std::ofstream all(tu::Scratch("robust_" + tag + "_frames.txt"));
  for (const auto& f : frames) all << f.first << "\n    from " << f.second << "\n";
}

void AddCases(std::vector<Case>& cases, const std::string& name, const std::string& text,
              uint64_t seed, size_t n) {
  for (Mutant& m : Mutants(text, seed, n)) cases.push_back({name, std::move(m), false, nullptr});
}

// The header and the first nEpoch epochs (flag lines with their records) of
// an observation file.
std::string ObsExcerpt(const std::string& text, int nEpoch) {
  size_t eoh = text.find("END OF HEADER");
  if (eoh == std::string::npos) return text;
  size_t p = text.find('\n', eoh);
  int seen = 0;
  while (p != std::string::npos && p + 1 < text.size()) {
    if (text[p + 1] == '>' && ++seen > nEpoch) return text.substr(0, p + 1);
    p = text.find('\n', p + 1);
  }
  return text;
}

// The header and the first nEpoch epochs of an SP3 file, with the epoch
// count of line 1 (columns 33-39) set to nEpoch and an EOF line.
std::string Sp3Excerpt(const std::string& text, int nEpoch) {
  std::string t = text;
  if (!t.empty() && t[0] == '\n') t.erase(0, 1);
  int seen = 0;
  size_t p = 0, end = t.size();
  while ((p = t.find("\n*", p)) != std::string::npos) {
    if (++seen > nEpoch) {
      end = p + 1;
      break;
    }
    ++p;
  }
  std::string out = t.substr(0, end);
  if (out.compare(end - 4 >= end ? 0 : end - 4, 4, "EOF\n") != 0) {
    size_t eof = out.find("\nEOF");
    if (eof != std::string::npos) out.erase(eof + 1);
    out += "EOF\n";
  }
  char cnt[8];
  std::snprintf(cnt, sizeof cnt, "%7d", std::min(seen, nEpoch));
  if (out.size() > 39) out.replace(32, 7, cnt);
  return out;
}

// A shared file cut to its first epochs; n scales its mutants.
struct Excerpt {
  const char* name;
  int epochs;
  size_t n;
};

std::string Shared(const std::string& name) {
  std::string p = tu::SharedData(name);
  return p.empty() ? std::string() : tu::ReadFile(p);
}

// Number fields of an observation file's data section: the date, time, flag
// and satellite count of an epoch line (columns 3-29, 32-35), and the value
// columns of each 16-column field of a satellite line (from column 4).
FieldTest ObsNumberFields(const std::string& text, bool headerOnly = false) {
  size_t eoh = text.find("END OF HEADER");
  size_t headerLines =
      eoh == std::string::npos ? SIZE_MAX
                               : 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + eoh, '\n'));
  // Header records of numbers: label and the columns of their numbers.
  struct Numbers {
    const char* label;
    size_t first, last;
  };
  static const Numbers kHeader[] = {
      {"APPROX POSITION XYZ", 1, 42}, {"ANTENNA: DELTA H/E/N", 1, 42},
      {"INTERVAL", 1, 10},            {"TIME OF FIRST OBS", 1, 43},
      {"TIME OF LAST OBS", 1, 43},    {"LEAP SECONDS", 1, 24},
      {"GLONASS SLOT / FRQ #", 1, 60}, {"GLONASS COD/PHS/BIS", 1, 52},
      {"RCV CLOCK OFFS APPL", 1, 6},  {"SYS / SCALE FACTOR", 3, 10}};
  return [headerLines, headerOnly](const std::string& ln, size_t col, size_t k) {
    if (headerOnly && k >= headerLines) return false;
    if (k < headerLines) {
      if (ln.size() < 61) return false;
      for (const Numbers& h : kHeader)
        if (ln.compare(60, std::strlen(h.label), h.label) == 0)
          return col >= h.first && col <= h.last;
      // The type count of the first line of a type record.
      if (ln.compare(60, 19, "SYS / # / OBS TYPES") == 0) return ln[0] != ' ' && col >= 4 && col <= 6;
      return false;
    }
    if (ln[0] == '>')
      return ln.size() > 31 && (ln[31] == '0' || ln[31] == '1') &&
             ((col >= 3 && col <= 29) || (col >= 32 && col <= 35));
    return col >= 4 && (col - 4) % 16 < 14;
  };
}

// Number fields of an SP3 file: the position and clock of a "P" record
// (columns 5-60), the date of an epoch line "*" (columns 4-31) and the
// header fields the reader takes: the epoch count (line 1), interval, day
// and fraction (line 2), the satellite count and the accuracy bases (first
// "%f" line). headerOnly leaves the data records out.
FieldTest Sp3NumberFields(const std::string& text, bool headerOnly = false) {
  size_t firstF = 0;
  std::vector<size_t> st = LineStarts(text);
  while (firstF < st.size() && text.compare(st[firstF], 3, "%f ") != 0) ++firstF;
  return [firstF, headerOnly](const std::string& ln, size_t col, size_t k) {
    if (ln[0] == 'P') return !headerOnly && col >= 5 && col <= 60;
    if (ln[0] == '*') return !headerOnly && col >= 4 && col <= 31;
    if (k == 0) return col >= 33 && col <= 39;
    if (k == 1) return col >= 24 && col <= 60;
    if (ln.compare(0, 2, "+ ") == 0) return col >= 4 && col <= 6;
    if (k == firstF) return col >= 4 && col <= 26;
    return false;
  };
}

// Number fields of a channel-file data line: the two dates and the channel.
bool ChannelNumberField(const std::string& ln, size_t col, size_t) {
  if (ln.empty() || ln[0] == '#' || ln[0] == ' ') return false;
  return (col >= 11 && col <= 29) || (col >= 32 && col <= 50) || col >= 52;
}

// ---------------------------------------------------------------------------
// The readers as the program drives them
// ---------------------------------------------------------------------------

void ReadObs(const std::string& path) {
  rxO o;
  o.SetFile(path.c_str());
  o.ReadFile();
  o.PrintSummary();
}

void ReadOrbits(const std::string& path) {
  sp3 s;
  s.SetInterpolation();
  s.SetFile(path.c_str());
  s.ReadFile();
  s.PrintSummary();
  myList<rSat> sats;
  s.GetSats(sats);
  mjd first = s.GetStartEpoch();
  long double span = s.GetEndEpoch() - first;
  xyz rec(3512889.0L, 778236.0L, 5248213.0L);  // a receiver in Denmark [m]
  for (int k = 0; k < sats.Length() && k < 4; ++k) {
    rSat rs = sats(k);
    const long double at[] = {0.0L, 0.5L * span + 37.5L, span, span + 600.0L, -1200.0L};
    for (long double a : at) {
      mjd t = first;
      t += a;
      xyz x, v;
      s.CalcSatPosition(rs, t, x, v);
      s.CalcSatPosition(rs, t, rec, x, v);
    }
  }
}

void ReadChannels(const std::string& path) {
  rFreqChannel fc;
  fc.SetFile(path.c_str());
  fc.ReadFile();
  fc.PrintSummary();
  ymdhms c(2022, 3, 4, 0, 0, 0);
  mjd e = ymdhms2mjd(c);
  for (const char* s : {"R01", "R02", "R09", "R24"}) {
    rSat rs;
    rs = s;
    bool found = false;
    fc.GetFreqChannel(rs, e, found);
  }
}

}  // namespace

TEST(ReaderRobustness, ObservationFileMutants) {
  std::vector<Case> cases;
  uint64_t seed = 1;
  for (const char* f : {"rxO/comment_eoh.rnx", "rxO/crlf.rnx", "rxO/data_cut.rnx",
                        "rxO/event_epoch.rnx", "rxO/header_cut.rnx", "rxO/long_line.rnx",
                        "rxO/no_epochs.rnx", "rxO/not_obs.rnx", "rxO/scale_factor.rnx",
                        "rxO/v401.rnx"})
    AddCases(cases, f, tu::ReadFile(tu::Fixture(f)), seed++, 12);
  const Excerpt ex[] = {{"DUTH0630.22O", 3, 20},
            {"VLNS0630.22O", 2, 20},
            {"KMS300DNK_R_20221591000_01H_30S_MO.rnx", 2, 20},
            {"ACOR00ESP_R_20213550000_01D_30S_MO.rnx", 2, 12},
            {"GEOP092I.24o.gz", 3, 12},
            {"bad/blank3.10o", 9, 6},
            {"bad/blank3_1st.10o", 9, 6},
            {"bad/junk_time_obs3.10o", 9, 10},
            {"bad/minimal3.10o", 9, 10},
            {"bad/default_time_system3.10o", 9, 10},
            {"bad/minimal2.10o", 9, 4}};
  for (const Excerpt& e : ex) {
    std::string t = Shared(e.name);
    if (!t.empty()) {
      std::string x = ObsExcerpt(t, e.epochs);
      AddCases(cases, e.name, x, seed, e.n);
      AddGarbled(cases, e.name, x, seed + 1000, 2 * e.n, ObsNumberFields(x), EpochSeparator);
      AddGarbled(cases, e.name, x, seed + 2000, 2 * e.n, ObsNumberFields(x, true));
      AddShortCounts(cases, e.name, x);
    }
    ++seed;
  }
  RunAll(cases, "obs", ReadObs);
}

TEST(ReaderRobustness, OrbitFileMutants) {
  std::vector<Case> cases;
  const Excerpt ex[] = {{"GRG0MGXFIN_20201770000_01D_15M_ORB.SP3.gz", 13, 20},
            {"COD0MGXFIN_20230500000_01D_05M_ORB.SP3.gz", 3, 12},
            {"bad/minimal.sp3c", 1, 10},
            {"bad/minimal.sp3d", 1, 8},
            {"bad/truncated.sp3", 2, 6},
            {"bad/header.sp3", 2, 6}};
  uint64_t seed = 101;
  for (const Excerpt& e : ex) {
    std::string t = Shared(e.name);
    if (!t.empty()) {
      std::string x = Sp3Excerpt(t, e.epochs);
      AddCases(cases, e.name, x, seed, e.n);
      AddGarbled(cases, e.name, x, seed + 1000, 2 * e.n, Sp3NumberFields(x));
      AddGarbled(cases, e.name, x, seed + 2000, 2 * e.n, Sp3NumberFields(x, true));
    }
    ++seed;
  }
  if (cases.empty()) GTEST_SKIP() << "no shared SP3 file under " VELKARN_SHARED_DATA;
  RunAll(cases, "sp3", ReadOrbits);
}

TEST(ReaderRobustness, ChannelFileMutants) {
  // Columns: satellite 1-3, FROM 11-29, TO 32-50, channel from 52.
  const std::string table =
      "# GLONASS frequency channels\n"
      "R01       2017 02 01 00 00 00  2017 02 19 00 00 00  1\n"
      "R01       2017 02 19 00 00 00                       -4\n"
      " comment line (begins with a blank)\n"
      "\n"
      "R02       2017 01 01 00 00 00  2027 12 31 23 59 59 -7\n"
      "R09       2020 06 01 00 00 00                        6\n"
      "R24       2018 01 01 00 00 00                        2\n";
  std::vector<Case> cases;
  AddCases(cases, "channel table", table, 201, 30);
  AddGarbled(cases, "channel table", table, 202, 60, ChannelNumberField, ChannelSeparator);
  RunAll(cases, "rfc", ReadChannels);
}

// The whole program on mutants of the bundled sample: an observation file
// cut to its first epochs with the orbit excerpt, and the orbit excerpt with
// those epochs, each mutated in turn; the files of three systems written.
TEST(ReaderRobustness, ProgramRunsOnMutants) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  const std::string obs =
      ObsExcerpt(tu::ReadFile(tu::Fixture("sample/ESBC00DNK_R_20201770100_excerpt.rnx")), 3);
  const std::string orbit =
      tu::ReadFile(tu::Fixture("sample/GRG0MGXFIN_20201770000_excerpt.SP3"));
  const std::string obsPath = tu::Scratch("robust_prog_obs.rnx");
  const std::string orbitPath = tu::Scratch("robust_prog_orbit.sp3");
  tu::WriteFile(obsPath, obs);
  tu::WriteFile(orbitPath, orbit);
  // Runs the program in the child and ends the child as the program ended.
  auto run = [](const std::string& r, const std::string& e, const std::string& out) {
    tu::RunResult p = tu::Run(tu::Program(), {"-r" + r, "-e" + e, "-ogC1C,L1C,S1C",
                                              "-orC1C,L1C", "-oeC1C,L5Q", "-fg" + out + ".g",
                                              "-fr" + out + ".r", "-fe" + out + ".e"});
    std::fputs(p.out.c_str(), stdout);
    std::fputs(p.err.c_str(), stderr);
    std::fflush(nullptr);
    ::_exit(p.status == 0 || p.status == 1 ? p.status : 2);
  };
  std::vector<Case> cases;
  AddCases(cases, "sample observations", obs, 301, 5);
  RunAll(cases, "prog_obs", [&](const std::string& path) { run(path, orbitPath, path); });
  cases.clear();
  AddCases(cases, "sample orbits", orbit, 302, 4);
  RunAll(cases, "prog_sp3", [&](const std::string& path) { run(obsPath, path, path); });
}

// Faults that would otherwise end the run far from where they stand, or
// under another name: a satellite field that is no satellite, an epoch line
// where a satellite line is due, a byte order mark before the first line.
// Each ends the run with one frame naming the fault and its line, while the
// other forms of a satellite field (a blank tens digit, a lower-case letter)
// read as the unchanged file does. Lines are counted from 1.
TEST(ReaderMessages, FaultsNameWhereTheyStand) {
  using Lines = std::vector<std::string>;
  const char* kObs = "rxO/comment_eoh.rnx";  // epoch lines 37 (18), 56 (17), 74 (17)
  const char* kPass4 = "Function:   rxO::CountREphSatellites()";
  struct Case {
    const char* what;
    void (*read)(const std::string&);
    const char* fixture;
    void (*edit)(Lines&);
    const char* place;  // nullptr: read as the unchanged fixture is
    const char* msg;
  } cases[] = {
      {"system letter of no system", ReadObs, kObs, [](Lines& l) { l[81].replace(0, 3, "Z21"); },
       kPass4,
       "Satellite system identificator >Z< UNDEFINED! Satellite field >Z21< of columns 1-3 in "
       "observation data record, line 82 of RINEX OBSERVATION file!"},
      {"number 0", ReadObs, kObs, [](Lines& l) { l[59].replace(0, 3, "G00"); }, kPass4,
       "Satellite number (PRN/SLOT) >0< UNDEFINED! Satellite field >G00< of columns 1-3 in "
       "observation data record, line 60 of RINEX OBSERVATION file!"},
      {"number of no digits", ReadObs, kObs, [](Lines& l) { l[38].replace(0, 3, "G0:"); },
       kPass4,
       "Satellite number (PRN/SLOT) >0:< UNDEFINED! Satellite field >G0:< of columns 1-3 in "
       "observation data record, line 39 of RINEX OBSERVATION file!"},
      {"empty satellite line", ReadObs, kObs, [](Lines& l) { l[44].clear(); }, kPass4,
       "Satellite number (PRN/SLOT) >  < UNDEFINED! Satellite field >   < of columns 1-3 in "
       "observation data record, line 45 of RINEX OBSERVATION file!"},
      {"blank tens digit and lower-case letter", ReadObs, kObs,
       [](Lines& l) {
         l[37].replace(0, 3, "G 1");
         l[38].replace(0, 3, "g03");
       },
       nullptr, ""},
      {"one satellite more announced than follow", ReadObs, kObs,
       [](Lines& l) { l[36].replace(33, 2, "19"); }, kPass4,
       "Line 56 of RINEX OBSERVATION file is an epoch line where a satellite line is due (epoch "
       "line 37 announces 19 satellite lines, 18 follow)!"},
      {"event epoch line among the satellite lines", ReadObs, kObs,
       [](Lines& l) { l[54] = "> 2022 03 04 00 00 10.0000000  4  0"; }, kPass4,
       "Line 55 of RINEX OBSERVATION file is an epoch line where a satellite line is due (epoch "
       "line 37 announces 18 satellite lines, 17 follow)!"},
      {"observation file with byte order mark", ReadObs, kObs,
       [](Lines& l) { l[0].insert(0, "\xEF\xBB\xBF"); },
       "Function:   rxO::CheckFormatAndSystems()",
       "Input RINEX OBSERVATION file begins with a byte order mark (bytes EF BB BF), which a "
       "RINEX file does not have!"},
      {"orbit file with byte order mark", ReadOrbits, "sample/GRG0MGXFIN_20201770000_excerpt.SP3",
       [](Lines& l) { l[0].insert(0, "\xEF\xBB\xBF"); },
       "Function:   sp3::ReadFile()",
       "Input ORBIT SP3 file begins with a byte order mark (bytes EF BB BF), which an SP3 file "
       "does not have!"},
      {"channel file with byte order mark", ReadChannels, "app/gfc/channels.txt",
       [](Lines& l) { l[0].insert(0, "\xEF\xBB\xBF"); },
       "Function:   rFreqChannel::CountGNSSats()",
       "GLONASS FREQUENCY CHANNEL FILE begins with a byte order mark (bytes EF BB BF), which a "
       "channel file does not have!"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string base = tu::Fixture(c.fixture);
    Lines lines;
    std::istringstream in(tu::ReadFile(base));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    c.edit(lines);
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    const std::string path = tu::Scratch("fault_message_" + std::to_string(n++));
    tu::WriteFile(path, text);
    tu::ChildResult r = tu::InChild([&] { c.read(path); });
    if (!c.place) {
      tu::ChildResult unchanged = tu::InChild([&] { c.read(base); });
      EXPECT_EQ(0, r.status) << c.what << "\n" << r.err;
      EXPECT_TRUE(tu::SameText(unchanged.err, r.err)) << c.what;
      continue;
    }
    EXPECT_EQ(1, r.status) << c.what;
    EXPECT_TRUE(tu::SameText(tu::ErrFrame(c.place, c.msg), r.err)) << c.what;
  }
}
