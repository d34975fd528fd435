// The command-line steps of the run.
#include "fGetFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Velkarn.h"
#include "functions/cfilef.h"
#include "pHelp.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/ProgramUtil.h"
#include "pgminc/pArgText.h"

namespace {

const char* const kPgm = "Velkarn";

// One row per satellite system: the sub-letter of "-o" and "-f", the RINEX
// letter, the parameters, the verbose labels and the texts of the checks.
struct SysOption {
  char sub;
  char letter;
  pObsG Velkarn::*obs;
  pChars Velkarn::*file;
  const char* obsLabel;   // verbose label of "-o"
  const char* fileLabel;  // verbose label of "-f"
  const char* name;       // the system's name in the checks
  const char* obsEcho;    // echo label of the observation list
  const char* fileEcho;   // echo label of the output file
};

const SysOption kSystems[] = {
    {'g', 'G', &Velkarn::ObsG, &Velkarn::oFileG, "List of GPS observations: ",
     "Output GPS file name: ", "GPS",
     "  List of GPS observations   : ", "  Output GPS file name       : "},
    {'r', 'R', &Velkarn::ObsR, &Velkarn::oFileR, "List of GLN observations: ",
     "Output GLN file name: ", "GLONASS",
     "  List of GLN observations   : ", "  Output GLN file name       : "},
    {'e', 'E', &Velkarn::ObsE, &Velkarn::oFileE, "List of GAL observations: ",
     "Output GAL file name: ", "GALILEO",
     "  List of GAL observations   : ", "  Output GAL file name       : "},
    {'c', 'C', &Velkarn::ObsC, &Velkarn::oFileC, "List of BDS observations: ",
     "Output BDS file name: ", "BDS",
     "  List of BDS observations   : ", "  Output BDS file name       : "},
    {'s', 'S', &Velkarn::ObsS, &Velkarn::oFileS, "List of SBS observations: ",
     "Output SBS file name: ", "SBAS",
     "  List of SBS observations   : ", "  Output SBS file name       : "},
    {'j', 'J', &Velkarn::ObsJ, &Velkarn::oFileJ, "List of QZS observations: ",
     "Output QZS file name: ", "QZSS",
     "  List of QZS observations   : ", "  Output QZS file name       : "},
    {'i', 'I', &Velkarn::ObsI, &Velkarn::oFileI, "List of IRN observations: ",
     "Output IRN file name: ", "IRNSS",
     "  List of IRN observations   : ", "  Output IRN file name       : "},
};

const SysOption* FindSystem(char sub) {
  char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(sub)));
  for (const SysOption& s : kSystems)
    if (s.sub == lc) return &s;
  return nullptr;
}

// Warning of ParseArguments quoting the whole argument.
void WarnArgument(const char* fmt, const char* arg) {
  char msg[256];
  FormatQuoted(msg, sizeof msg, fmt, arg);
  ProgramWarning(kPgm, msg);
}

void ParseOne(Velkarn& rp, const char* arg) {
  const bool V = rp.Verbose.IsSet();
  const char* fun = "ParseArguments()";
  if (arg[0] != '-') {
    WarnArgument("Input command line parameter unknown: >%s<!", arg);
    return;
  }
  switch (std::tolower(static_cast<unsigned char>(arg[1]))) {
    case 'r':
      rp.rName.Parse(arg, 2, V, fun, "RINEX file name: ");
      break;
    case 'e':
      rp.peFileName.Parse(arg, 2, V, fun, "Precise ephemeris [SP3] file name: ");
      break;
    case 'c':
      rp.gfcName.Parse(arg, 2, V, fun, "GLONASS frequency channel file name: ");
      break;
    case 'p':
      rp.Sat.Parse(arg, 2, V, fun, "List of satellites: ");
      break;
    case 'o': {
      const SysOption* s = arg[2] ? FindSystem(arg[2]) : nullptr;
      if (!s) {
        WarnArgument("OBSERVATION LIST command line parameter unknown: >%s<!", arg);
        return;
      }
      (rp.*s->obs).Parse(arg, 3, V, fun, s->obsLabel, s->letter);
      break;
    }
    case 't':
      switch (std::tolower(static_cast<unsigned char>(arg[2]))) {
        case 's':
          rp.eStart.Parse(arg, 3, V, fun, "FIRST epoch: ", ymdhmsns::YMDHMS);
          break;
        case 'e':
          rp.eEnd.Parse(arg, 3, V, fun, "LAST epoch: ", ymdhmsns::YMDHMS);
          break;
        case 'i':
          rp.Interval.Parse(arg, 3, V, fun, "Observation INTERVAL [s]: ", 0, 2);
          break;
        case 'r':
          rp.eRound.Parse(arg, 3, V, fun, "Epoch ROUND threshold [s]: ", 0, 4);
          break;
        default:
          WarnArgument("EPOCH command line parameter unknown: >%s<!", arg);
      }
      break;
    case 'f': {
      const SysOption* s = arg[2] ? FindSystem(arg[2]) : nullptr;
      if (!s) {
        WarnArgument("OUTPUT FILE NAME command line parameter unknown: >%s<!", arg);
        return;
      }
      (rp.*s->file).Parse(arg, 3, V, fun, s->fileLabel);
      break;
    }
    case 'u':
      rp.oUnit.Parse(arg, 2, V, fun, "Output phase observations UNIT: ");
      break;
    case 'v':
      rp.Verbose.Parse(arg, 2, V, fun, "VERBOSE mode: ");
      break;
    case 'h':
      rp.Help.Parse(arg, 2, V, fun, "Print HELP to stdout: ");
      break;
    default:
      break;  // an unknown option letter, or a lone dash, is passed over
  }
}

void LogCheck(bool V, const char* text) {
  if (V) ProgramCerrPrintItem(kPgm, "CheckArguments()", text, "", 0, 0);
}

// The absolute path that name leads to, with every symbolic link followed,
// also one whose target does not exist yet: the parts from the first one
// missing on are taken as they are written ("." and ".." by their meaning).
// So "out.txt", "./out.txt" and a link to out.txt lead to one path before
// out.txt is created.
std::string ResolvedName(const char* name) {
  std::vector<std::string> todo;  // parts still to walk, the next one last
  auto pushParts = [&todo](const std::string& path) {
    std::vector<std::string> parts;
    for (size_t a = 0, b; a <= path.size(); a = b + 1) {
      b = path.find('/', a);
      if (b == std::string::npos) b = path.size();
      if (b > a) parts.push_back(path.substr(a, b - a));
    }
    todo.insert(todo.end(), parts.rbegin(), parts.rend());
  };
  std::string path;  // the walked part: "" is the root
  pushParts(name);
  if (name[0] != '/') {  // walked from the working folder
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd)) pushParts(cwd);
  }
  int links = 0;
  while (!todo.empty()) {
    std::string part = todo.back();
    todo.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      path.erase(path.empty() ? 0 : path.find_last_of('/'));
      continue;
    }
    std::string next = path + "/" + part;
    struct stat st;
    char target[PATH_MAX];
    ssize_t n;
    if (links < 64 && ::lstat(next.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        (n = ::readlink(next.c_str(), target, sizeof target - 1)) > 0) {
      ++links;
      target[n] = '\0';
      if (target[0] == '/') path.clear();
      pushParts(target);
      continue;
    }
    path = next;
  }
  return path.empty() ? "/" : path;
}

// Two names denote the same file: by identity (device and inode) when both
// exist, by their resolved paths when neither does.
bool SameFile(const char* a, const char* b) {
  struct stat sa, sb;
  bool ea = ::stat(a, &sa) == 0, eb = ::stat(b, &sb) == 0;
  if (ea && eb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (ea != eb) return false;
  return ResolvedName(a) == ResolvedName(b);
}

// Whether name is where the standard stream fd goes (a regular file, a
// pipe, a terminal; "/dev/stdout" or "/dev/stderr" names it too).
bool IsStandardStream(int fd, const char* name) {
  struct stat so, sf;
  if (::fstat(fd, &so) != 0 || ::stat(name, &sf) != 0) return false;
  if (S_ISCHR(so.st_mode) && !::isatty(fd)) return false;
  return so.st_dev == sf.st_dev && so.st_ino == sf.st_ino;
}

// Standard output: an output's rows and the report would overwrite each
// other, an input would read the report as data. A device that only
// swallows what it gets (/dev/null) may take both.
bool IsStandardOutput(const char* name) { return IsStandardStream(STDOUT_FILENO, name); }

// Standard error, likewise: the warnings and the verbose log would land
// among an output's rows (or be overwritten by them), or in an input.
bool IsStandardError(const char* name) { return IsStandardStream(STDERR_FILENO, name); }

const char* const kNotRegular = "IS NOT A REGULAR FILE";

// Why an input that exists cannot be read: it is no regular file (a FIFO,
// a device, a folder: opening it could block, and it could not be read once
// per pass), or standard output goes to it (the report would be read as
// data). Null when it can be read, or does not exist.
const char* UnusableInput(const char* name) {
  struct stat st;
  if (::stat(name, &st) != 0) return nullptr;
  if (!S_ISREG(st.st_mode)) return kNotRegular;
  if (IsStandardOutput(name)) return "NAMES THE STANDARD OUTPUT FILE";
  if (IsStandardError(name)) return "NAMES THE STANDARD ERROR FILE";
  return nullptr;
}

// Refuses the input named (what: its name in the messages) for the reason
// why: with an error, or with a warning when the run goes on without it.
void Refuse(const char* what, const char* name, const char* why, bool error) {
  char fmt[160];
  std::snprintf(fmt, sizeof fmt, "%s >%%s< %s%s!", what, why,
                error ? "" : " - UNSETTING PARAMETER");
  char msg[256];
  FormatQuoted(msg, sizeof msg, fmt, name);
  if (error) ProgramError(kPgm, msg);
  ProgramWarning(kPgm, msg);
}

// Refuses an unusable input (UnusableInput) as Refuse does. True when
// refused.
bool RefuseInput(const char* what, const char* name, bool error) {
  const char* why = UnusableInput(name);
  if (!why) return false;
  Refuse(what, name, why, error);
  return true;
}

// Ends the run when the input named cannot be opened (the look opens it
// without blocking and takes its kind on the descriptor got, so a file put
// in its place after the look of RefuseInput is seen too): a FIFO, device
// or other file that is no regular file as RefuseInput says it, otherwise
// with cannotOpen, the file and the system's reason.
void RequireOpenable(const char* what, const char* name, const char* cannotOpen) {
  const char* why = nullptr;
  const int fd = OpenInputFile(name, why);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  if (why == kNotRegularFile) Refuse(what, name, kNotRegular, true);
  char fmt[320];
  std::snprintf(fmt, sizeof fmt, "%s - >%%s<: %s!", cannotOpen, why);
  char msg[256];
  FormatQuoted(msg, sizeof msg, fmt, name);
  ProgramError(kPgm, msg);
}

// Ends the run when the output file of system s names the file what.
void RefuseSameFile(const SysOption& s, const char* out, const char* what) {
  char fmt[160];
  std::snprintf(fmt, sizeof fmt, "%s output file name >%%s< NAMES THE %s!", s.name, what);
  char msg[256];
  FormatQuoted(msg, sizeof msg, fmt, out);
  ProgramError(kPgm, msg);
}

// Output names that would overwrite an input or another system's output.
void CheckOutputNames(Velkarn& rp) {
  bool gfcReadable = rp.gfcName.IsSet() && !rp.gfcName.CheckEmpty() && rp.gfcName.IfExistF();
  for (size_t i = 0; i < sizeof kSystems / sizeof kSystems[0]; ++i) {
    const SysOption& s = kSystems[i];
    const pChars& f = rp.*s.file;
    if (!f.IsSet() || f.CheckEmpty()) continue;
    if (SameFile(f.Rec, rp.rName.Rec)) RefuseSameFile(s, f.Rec, "RINEX FILE");
    if (rp.peFileName.IsSet() && SameFile(f.Rec, rp.peFileName.Rec))
      RefuseSameFile(s, f.Rec, "GNSS PRECISE EPHEMERIS FILE");
    if (gfcReadable && SameFile(f.Rec, rp.gfcName.Rec))
      RefuseSameFile(s, f.Rec, "GLONASS FREQUENCY CHANNEL FILE");
    if (IsStandardOutput(f.Rec)) RefuseSameFile(s, f.Rec, "STANDARD OUTPUT FILE");
    if (IsStandardError(f.Rec)) RefuseSameFile(s, f.Rec, "STANDARD ERROR FILE");
    for (size_t j = 0; j < i; ++j) {
      const pChars& g = rp.*kSystems[j].file;
      if (!g.IsSet() || g.CheckEmpty() || !SameFile(f.Rec, g.Rec)) continue;
      char what[64];
      std::snprintf(what, sizeof what, "%s OUTPUT FILE", kSystems[j].name);
      RefuseSameFile(s, f.Rec, what);
    }
  }
}

// An interval or threshold that lets no epoch pass (0, negative, no number)
// is unset and falls back to its default.
void CheckPositive(bool V, pFloat<long double>& p, const char* logText, const char* warning,
                   long double deflt) {
  if (!p.IsSet()) return;
  LogCheck(V, logText);
  if (p.Rec > 0 && std::isfinite(p.Rec)) return;
  ProgramWarning(kPgm, warning);
  p.Reset();
  p.SetDefault(deflt);
}

}  // namespace

void ValidateArgs(int nargc) {
  if (nargc != 1) return;
  pHelp();
  WaitForKey();
  std::exit(1);
}

void ParseArguments(Velkarn& rp, int nargc, const char* const* cargv) {
  // "-v" anywhere switches the log on for every option, also those before it.
  for (int i = 1; i < nargc; ++i) {
    const char* a = cargv[i];
    if (a[0] == '-' && (a[1] == 'v' || a[1] == 'V')) rp.Verbose.Parse(a, 2, false, "", "");
  }
  const bool V = rp.Verbose.IsSet();
  StartProg(V, " ***** RINEX [3|4].XX DATA EXTRACTOR - STARTING APPLICATION *****");
  if (V) ProgramCerrPrint(kPgm, "ParseArguments()", "PARSING INPUT PARAMETERS", '-');
  for (int i = 1; i < nargc; ++i) ParseOne(rp, cargv[i]);
  if (V) ProgramCerrPrint(kPgm, "ParseArguments()", "++-", '-');
}

void CheckArguments(Velkarn& rp) {
  const bool V = rp.Verbose.IsSet();
  if (V) ProgramCerrPrint(kPgm, "CheckArguments()", "CHECKING INPUT PARAMETERS", '-');

  LogCheck(V, "RINEX file data");
  if (!rp.rName.IsSet()) ProgramError(kPgm, "RINEX FILE NOT SET!");
  if (rp.rName.CheckEmpty()) ProgramError(kPgm, "RINEX FILE SET WITHOUT FILE NAME!");
  RefuseInput("RINEX FILE", rp.rName.Rec, true);
  RequireOpenable("RINEX FILE", rp.rName.Rec, "RINEX FILE CAN NOT BE OPENED");

  if (rp.peFileName.IsSet()) {
    LogCheck(V, "GNSS precise ephemeris file");
    if (rp.peFileName.CheckEmpty())
      ProgramError(kPgm, "GNSS PRECISE EPHEMERIS FILE SET WITHOUT FILE NAME!");
    RefuseInput("GNSS PRECISE EPHEMERIS FILE", rp.peFileName.Rec, true);
    RequireOpenable("GNSS PRECISE EPHEMERIS FILE", rp.peFileName.Rec,
                    "GNSS PRECISE EPHEMERIS FILE CAN NOT BE OPENED");
  }

  // The last error test, so that a run ending with an error has written no
  // warning of this step.
  CheckOutputNames(rp);

  if (rp.gfcName.IsSet()) {
    LogCheck(V, "GLONASS frequency channel file data");
    bool bad = false;
    if (rp.gfcName.CheckEmpty()) {
      ProgramWarning(kPgm, "GLONASS FREQUENCY CHANNEL FILE SET WITHOUT FILE NAME!");
      bad = true;
    }
    if (RefuseInput("GLONASS FREQUENCY CHANNEL FILE", rp.gfcName.Rec, false)) {
      bad = true;
    } else if (!rp.gfcName.IfExistF()) {
      ProgramWarning(kPgm, "GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED!");
      bad = true;
    }
    if (bad) rp.gfcName.Reset();
  }

  CheckPositive(V, rp.Interval, "Observation INTERVAL",
                "Observation interval MUST NOT BE NEGATIVE - UNSETTING PARAMETER!",
                Velkarn::kDefaultInterval);
  CheckPositive(V, rp.eRound, "Epoch ROUND threshold",
                "Epoch round threshold MUST NOT BE NEGATIVE - UNSETTING PARAMETER!",
                Velkarn::kDefaultRound);

  for (const SysOption& s : kSystems) {
    pChars& f = rp.*s.file;
    if (!f.IsSet()) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%s output file name", s.name);
    LogCheck(V, text);
    if (!f.CheckEmpty()) continue;
    char msg[128];
    std::snprintf(msg, sizeof msg,
                  "%s output file name set AS EMPTY STRING - UNSETTING PARAMETER!", s.name);
    ProgramWarning(kPgm, msg);
    f.Reset();
  }

  if (V) ProgramCerrPrint(kPgm, "CheckArguments()", "++-", '-');
}

void PrintArguments(Velkarn& rp) {
  const bool V = rp.Verbose.IsSet();
  if (V)
    ProgramCerrPrint(kPgm, "PrintArguments()", "PRINTING INPUT PARAMETERS TO STDOUT", '-');
  std::snprintf(POut::ProgramName, sizeof POut::ProgramName, "%s", "Velkarn");
  std::snprintf(POut::ProgramDescription, sizeof POut::ProgramDescription, "%s",
                "RINEX [3|4].XX EXTRACTOR/PRINTER");
  std::snprintf(POut::Author, sizeof POut::Author, "%s", "Arvod Metlin, DQR - Tavs PLVTR");
  std::snprintf(POut::ValidationDate, sizeof POut::ValidationDate, "%s", "2017 - 20XX");
  std::snprintf(POut::Release, sizeof POut::Release, "%s", "23 APR 2025");
  ProgramTitle();

  std::ostream& out = std::cout;
  ProgramSubTitle("PROGRAM SETTINGS AND INPUT PARAMETERS:", 0);
  out << '\n';

  ProgramSubSubTitle("INPUT FILES:", 0);
  rp.rName.Print("  RINEX file name             : ", out);
  rp.peFileName.Print("  GNSS precise eph. file [SP3]: ", out);
  rp.gfcName.Print("  GLONASS f.c. file name      : ", out);
  out << '\n';

  ProgramSubSubTitle("SATELLITE SYSTEM PARAMETERS:", 0);
  rp.Sat.Print("  List of GNSS satellites     : ", out);
  for (const SysOption& sys : kSystems) (rp.*sys.obs).Print(sys.obsEcho, out);
  out << '\n';

  ProgramSubSubTitle("OBSERVATION EPOCH PARAMETERS:", 0);
  rp.eStart.Print("  First epoch of results     : ", out);
  rp.eEnd.Print("  Last epoch of results      : ", out);
  rp.Interval.Print("  Interval of results [s]    : ", out, 0, 3, false);
  rp.eRound.Print("  Rounding threshold [s]     : ", out, 0, 5, false);
  out << '\n';

  ProgramSubSubTitle("PROCESSING SETTINGS:", 0);
  rp.oUnit.Print("  Phase observations unit    : ", out);
  out << '\n';

  ProgramSubSubTitle("OUTPUT FILES:", 0);
  for (const SysOption& sys : kSystems) (rp.*sys.file).Print(sys.fileEcho, out);
  out << '\n';

  if (V) ProgramCerrPrint(kPgm, "PrintArguments()", "++-", '-');
}
