// The single-line header records: version, program, observer, signal
// strength, receiver and receiver clock offset.
#include "rinex4/rxVersionType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "rinex4/rxObsAgency.h"
#include "rinex4/rxPgmRunDate.h"
#include "rinex4/rxRecClkOffset.h"
#include "rinex4/rxReceiver.h"
#include "rinex4/rxSigStrength.h"
#include "rxTestLines.h"
#include "testutil.h"

using rxt::Line;
using rxt::Print;

// Checks the small header record classes one by one: a padded line goes through Set, then the
// fields, the summary and the rewritten header line are compared. Data fields sit at fixed columns
// within the first 60, followed by the label, so expected lines are padded to that width. A wrong
// label or a refused version ends the process, which is why those cases run in a child.
TEST(rxVersionType, ReadsVersionTypeAndSystem) {
  rxVersionType v;
  EXPECT_FALSE(v.IsSet());
  EXPECT_EQ("", Print(v, rxVersionType::SUM));
  EXPECT_EQ("", Print(v, rxVersionType::RINEX));
  // The version stands in the first 20 columns, the type letter in column 21 and the system letter
  // in column 41. The input has a bare M, but the output spells it out as "M: MIXED", so the
  // written line differs from the one read.
  Line l("     3.05           OBSERVATION DATA    M", "RINEX VERSION / TYPE", "\r\n");
  v.Set(l.b);
  EXPECT_TRUE(v.IsSet());
  EXPECT_EQ(rxVersionType::V305, v.Version);
  EXPECT_EQ('O', v.Type);
  EXPECT_EQ('M', v.SatSystem);
  EXPECT_EQ("  Version/Type/System:  3.05 / Observation data / M: MIXED            \n\n",
            Print(v, rxVersionType::SUM));
  EXPECT_EQ("     3.05           OBSERVATION DATA    M: MIXED            RINEX VERSION / TYPE\n",
            Print(v, rxVersionType::RINEX));

  struct { const char* text; int version; } cases[] = {
      {" 3.00", rxVersionType::V300}, {"3.04 ", rxVersionType::V304},
      {"     4.00", rxVersionType::V400}, {"     4.01", rxVersionType::V401},
      {"     3.02", rxVersionType::V302}};
  for (auto& c : cases) {
    // Padding to 20 characters puts the O in column 21 whatever the length of the version text.
    // The texts start at different columns, so the number may stand anywhere in its field.
    Line k(std::string(c.text) + std::string(20 - std::strlen(c.text), ' ') + "O", "RINEX VERSION / TYPE");
    rxVersionType w;
    w.Set(k.b);
    EXPECT_EQ(c.version, w.Version) << c.text;
  }
  // A clock file skips the version test.
  Line clk("     9.99           C", "RINEX VERSION / TYPE");
  // Type C leaves Version at VNone even for 9.99, and the summary then shows nothing where the
  // version would stand.
  rxVersionType c;
  c.Set(clk.b);
  EXPECT_EQ(rxVersionType::VNone, c.Version);
  EXPECT_EQ("  Version/Type/System:  / Clock data /                     \n\n",
            Print(c, rxVersionType::SUM));
}

TEST(rxVersionType, OtherVersionsAndMissingLabelEndTheRun) {
  const char* place = "Function:   rxVersionType::Set(char*)";
  // One version lies just above the accepted 3.05 and one below 3.00. The message quotes the field
  // with its leading blanks, hence ver is inserted untrimmed.
  for (const char* ver : {"     3.06", "     2.11"}) {
    std::string head = std::string(ver) + "           O";
    tu::ChildResult r = tu::InChild([head] {
      Line l(head, "RINEX VERSION / TYPE");
      rxVersionType v;
      v.Set(l.b);
    });
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(tu::ErrFrame(place, "RINEX VERSION: " + std::string(ver) +
                                      " - not 3.0[0|1|2|3|4|5] or 4.0[0|1] version!"),
              r.err);
  }
  tu::ChildResult r = tu::InChild([] {
    Line l("     3.04           O", "COMMENT");
    rxVersionType v;
    v.Set(l.b);
  });
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(tu::ErrFrame(place, "Input STRING not a >RINEX VERSION / TYPE<!"), r.err);
}

TEST(rxPgmRunDate, FieldsSummaryAndHeaderLines) {
  rxPgmRunDate p;
  // Three fields of 20 columns each; trailing blanks are cut, so the blank middle field gives an
  // empty RunBy.
  Line l("Mdb2Rinex 4.97.35L                      20211222 025042 UTC", "PGM / RUN BY / DATE",
         "\r");
  p.Set(l.b);
  EXPECT_STREQ("Mdb2Rinex 4.97.35L", p.Pgm);
  EXPECT_STREQ("", p.RunBy);
  EXPECT_STREQ("20211222 025042 UTC", p.Date);
  EXPECT_EQ("  Run by/Program/Date: Mdb2Rinex 4.97.35L /  / 20211222 025042 UTC\n\n",
            Print(p, rxPgmRunDate::SUM));
  std::string rx = Print(p, rxPgmRunDate::RINEX);
  // Two lines come out: a new program record of 60 + 19 + 1 = 80 characters, then the record that
  // was read, kept as a COMMENT of 60 + 7 + 1 = 68. Of the new date field only the end is
  // compared, from column 56 on.
  ASSERT_EQ(80u + 68u, rx.size()) << rx;
  EXPECT_EQ("Velkarn             A.METLIN ZV-DQR     ", rx.substr(0, 40));
  EXPECT_EQ(" UTC PGM / RUN BY / DATE\n", rx.substr(55, 25));
  EXPECT_EQ("Mdb2Rinex 4.97.35L                      20211222 025042 UTC COMMENT\n",
            rx.substr(80));
  rxPgmRunDate b;
  Line blank("", "PGM / RUN BY / DATE");
  b.Set(blank.b);
  EXPECT_EQ("  Run by/Program/Date:  /  / \n\n", Print(b, rxPgmRunDate::SUM));
}

TEST(rxObsAgency, SecondLineReplacesTheFirst) {
  rxObsAgency a;
  // The observer fills all 20 columns and runs straight into the agency, so the split must go by
  // column and the stored text needs room for 20 characters plus the terminator.
  Line l1("Dr. Christos PikridaDepartment of Geodesy and Surveying", "OBSERVER / AGENCY");
  a.Set(l1.b);
  EXPECT_STREQ("Dr. Christos Pikrida", a.Observer);
  EXPECT_STREQ("Department of Geodesy and Surveying", a.Agency);
  // This line has no agency. Set must empty the field, or the agency of the first line would
  // remain beside the new observer.
  Line l2("IGNE", "OBSERVER / AGENCY");
  a.Set(l2.b);
  EXPECT_STREQ("IGNE", a.Observer);
  EXPECT_STREQ("", a.Agency);
  EXPECT_EQ("  Observer/Agency: IGNE / \n\n", Print(a, rxObsAgency::SUM));
  EXPECT_EQ(std::string("IGNE") + std::string(56, ' ') + "OBSERVER / AGENCY\n",
            Print(a, rxObsAgency::RINEX));
}

TEST(rxSigStrength, ReadsTheUnit) {
  rxSigStrength s;
  // Without a unit nothing may be written, otherwise the header would get a record with a blank
  // value. The object goes straight to the stream because this output takes no print mode.
  std::ostringstream none;
  none << s;
  EXPECT_EQ("", none.str());
  Line l("DBHZ", "SIGNAL STRENGTH UNIT");
  s.Set(l.b);
  EXPECT_STREQ("DBHZ", s.SStrength);
  std::ostringstream os;
  os << s;
  EXPECT_EQ(std::string("DBHZ") + std::string(56, ' ') + "SIGNAL STRENGTH UNIT\n", os.str());
}

TEST(rxReceiver, TypeBeforeNumberInTheSummary) {
  rxReceiver r;
  // The record holds number, type and version in that order, 20 columns each. The header output
  // keeps this order, while the summary puts the type first.
  Line l("1833574             LEICA GR50          4.50/7.710", "REC # / TYPE / VERS");
  r.Set(l.b);
  EXPECT_STREQ("1833574", r.Number);
  EXPECT_STREQ("LEICA GR50", r.Type);
  EXPECT_STREQ("4.50/7.710", r.Version);
  EXPECT_EQ("  Receiver Type/Number/Version: LEICA GR50 / 1833574 / 4.50/7.710\n\n",
            Print(r, rxReceiver::SUM));
  EXPECT_EQ("1833574             LEICA GR50          4.50/7.710          REC # / TYPE / VERS\n",
            Print(r, rxReceiver::RINEX));
  tu::ChildResult c = tu::InChild([] {
    // The label is cut short on purpose: a mere beginning of the right label must not be accepted.
    Line k("x", "REC # / TYPE");
    rxReceiver q;
    q.Set(k.b);
  });
  EXPECT_EQ(1, c.status);
  EXPECT_EQ(tu::ErrFrame("Function:   rxReceiver::Set(char*,ifstream&)",
                         "Input STRING not a >REC # / TYPE / VERS<!"),
            c.err);
}

TEST(rxRecClkOffset, FlagFromColumnSix) {
  rxRecClkOffset c;
  // The 0 record has to be tested before the 1 record on this object, because once the flag is set
  // the NO output can no longer be reached.
  Line zero("     0", "RCV CLOCK OFFS APPL");
  c.Set(zero.b);
  EXPECT_FALSE(c.RClkOffApplied);
  EXPECT_EQ("  Rec. clock offset applied:  NO\n\n", Print(c, rxRecClkOffset::SUM));
  EXPECT_EQ(std::string("     0") + std::string(54, ' ') + "RCV CLOCK OFFS APPL\n",
            Print(c, rxRecClkOffset::RINEX));
  Line one("     1", "RCV CLOCK OFFS APPL");
  c.Set(one.b);
  EXPECT_TRUE(c.RClkOffApplied);
  EXPECT_EQ("  Rec. clock offset applied:  YES\n\n", Print(c, rxRecClkOffset::SUM));
  c.Set(zero.b);
  EXPECT_TRUE(c.RClkOffApplied) << "a later record never clears the flag";
}
