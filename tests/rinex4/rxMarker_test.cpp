// Marker and antenna records.
#include "rinex4/rxMarker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "rinex4/rxAntenna.h"
#include "rxTestLines.h"
#include "testutil.h"

using rxt::Line;
using rxt::Print;

// Reads marker and antenna header lines into their objects and checks the fields and both printed
// forms, the summary and the RINEX records. Set takes one labelled line per call, so an object
// fills up over several calls before Print is compared with the exact expected text. A line with a
// label the object does not handle ends the process with status 1, so those calls run in a child
// process whose error text is compared.
TEST(rxMarker, EmptySummaryPrintsZeros) {
  rxMarker m;
  EXPECT_EQ("  Marker Name/Number/Type:  /  / \n"
            "  Marker approximate position:         0.0000        0.0000        0.0000\n\n",
            Print(m, rxMarker::SUM));
  // Unlike the summary, the RINEX form of an object that was never set writes nothing at all, not
  // even blank records.
  EXPECT_EQ("", Print(m, rxMarker::RINEX));
}

TEST(rxMarker, ReadsTheFourLines) {
  rxMarker m;
  // The carriage returns given with some lines must leave no trace in the fields or in the printed
  // text below.
  Line name("ACOR", "MARKER NAME", "\r");
  Line num("13434M001", "MARKER NUMBER");
  Line type("GEODETIC", "MARKER TYPE");
  Line pos("  4594489.8680  -678367.9920  4357065.8700", "APPROX POSITION XYZ", "\r\n");
  // The label picks the field to fill, and earlier fields must survive the later calls.
  for (Line* l : {&name, &num, &type, &pos}) m.Set(l->b);
  EXPECT_STREQ("ACOR", m.Name);
  EXPECT_STREQ("13434M001", m.Number);
  EXPECT_STREQ("GEODETIC", m.Type);
  EXPECT_DOUBLE_EQ(4594489.868, static_cast<double>(m.aprX.GetX()));
  EXPECT_DOUBLE_EQ(-678367.992, static_cast<double>(m.aprX.GetY()));
  EXPECT_DOUBLE_EQ(4357065.87, static_cast<double>(m.aprX.GetZ()));
  EXPECT_EQ("  Marker Name/Number/Type: ACOR / 13434M001 / GEODETIC\n"
            "  Marker approximate position:   4594489.8680  -678367.9920  4357065.8700\n\n",
            Print(m, rxMarker::SUM));
  EXPECT_TRUE(tu::SameText(
      "ACOR                                                        MARKER NAME\n"
      "13434M001                                                   MARKER NUMBER\n"
      "GEODETIC                                                    MARKER TYPE\n"
      "  4594489.8680  -678367.9920  4357065.8700                  APPROX POSITION XYZ\n",
      Print(m, rxMarker::RINEX)));
}

TEST(rxMarker, LongNameIsCutAtColumnSixty) {
  rxMarker m;
  std::string sixty(60, 'N');
  char b[2048];
  // The X takes column 61, where the label normally begins, and shifts the label by one. Set must
  // still recognise it and keep just the 60 N's.
  std::strcpy(b, (sixty + "XMARKER NAME").c_str());
  m.Set(b);
  EXPECT_EQ(sixty, m.Name);
  tu::ChildResult r = tu::InChild([] {
    rxMarker k;
    Line l("x", "COMMENT");
    k.Set(l.b);
  });
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(tu::ErrFrame("Function:   rxMarker::Set(char*)",
                         "Input STRING not a >MARKER [NAME|NUMBER|TYPE]< or >APPROX POSITION XYZ<!"),
            r.err);
}

TEST(rxAntenna, TypeNumberAndEccentricity) {
  rxAntenna a;
  EXPECT_EQ("  Antenna Type/Number:  / \n"
            "  Antenna eccentricity [NEU]:         0.0000        0.0000        0.0000\n\n",
            Print(a, rxAntenna::SUM));
  Line t("103033              LEIAT504        LEIS", "ANT # / TYPE");
  // The record holds up, east, north: 1.5 is read as U, 0.1 as E and 0.2 as N. The summary turns
  // this round to 0.2, 0.1, 1.5.
  Line e("        1.5000        0.1000        0.2000", "ANTENNA: DELTA H/E/N", "\r");
  a.Set(t.b);
  a.Set(e.b);
  EXPECT_STREQ("103033", a.Number);
  EXPECT_STREQ("LEIAT504        LEIS", a.Type);
  EXPECT_DOUBLE_EQ(1.5, static_cast<double>(a.eccP.GetU()));
  EXPECT_DOUBLE_EQ(0.1, static_cast<double>(a.eccP.GetE()));
  EXPECT_DOUBLE_EQ(0.2, static_cast<double>(a.eccP.GetN()));
  EXPECT_EQ("  Antenna Type/Number: LEIAT504        LEIS / 103033\n"
            "  Antenna eccentricity [NEU]:         0.2000        0.1000        1.5000\n\n",
            Print(a, rxAntenna::SUM));
  std::string rx = Print(a, rxAntenna::RINEX);
  EXPECT_TRUE(tu::SameText(
      "103033              LEIAT504        LEIS                    ANT # / TYPE\n"
      "        1.5000        0.1000        0.2000                  ANTENNA: DELTA H/E/N\n",
      rx));
  // A summary after the RINEX form still writes north, east, up.
  EXPECT_EQ("  Antenna Type/Number: LEIAT504        LEIS / 103033\n"
            "  Antenna eccentricity [NEU]:         0.2000        0.1000        1.5000\n\n",
            Print(a, rxAntenna::SUM));
  tu::ChildResult r = tu::InChild([] {
    rxAntenna k;
    // This label shares its beginning with the accepted H/E/N one, so matching on "ANTENNA: DELTA"
    // alone would wrongly let it through.
    Line l("x", "ANTENNA: DELTA X/Y/Z");
    k.Set(l.b);
  });
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(tu::ErrFrame("Function:   rxAntenna::Set(char*)",
                         "Input STRING not a >ANT # / TYPE< or >ANTENNA: DELTA H/E/N<!"),
            r.err);
}
