// myList: index checks with their frames, deep copies, Resize, PushBack,
// Remove, borrowed elements and the printer.
#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "gdata/myList.h"
#include "igsforms/sp3EData.h"
#include "testutil.h"

namespace {
std::string DeathErr(const std::function<void()>& f) {
  tu::ChildResult r = tu::InChild(f);
  EXPECT_EQ(1, r.status);
  return r.err;
}
using tu::ErrFrame;
using tu::WarnFrame;
}  // namespace

TEST(myList, AccessErrorsNameTheIndex) {
  myList<int> five(5, 1, 7);
  myList<int> empty;
  myList<int> grid(2, 3, 0);
  struct Case {
    std::function<void()> f;
    std::string msg;
  } cases[] = {
      {[&] { five(5); }, "List index not in range: i=5 not in [0,4]"},
      {[&] { five(-1); }, "List index not in range: i=-1 not in [0,4]"},
      {[&] { empty(0); }, "List is not set: dim = (0,0)"},
      {[&] { grid(2, 0); }, "Row index not in range: i=2 not in [0,1]"},
      {[&] { grid(0, 3); }, "Column index not in range: j=3 not in [0,2]"},
      {[&] { empty(0, 0); }, "List is not set: dim = (0,0)"},
  };
  for (auto& c : cases)
    EXPECT_TRUE(tu::SameText(ErrFrame("Operator:   myList::()", c.msg), DeathErr(c.f)));
}

TEST(myList, ResizeKeepsOnlyUnchangedDimensions) {
  myList<int> l(5, 1, 3);
  l.Resize(5);
  EXPECT_EQ(3, l(4));
  l.Resize(6);
  EXPECT_EQ(6, l.Length());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(0, l(i)) << "new elements are zeroed";
  myList<int> row(1, 5, 9);
  row.Resize(5);
  EXPECT_EQ(5, row.r);
  EXPECT_EQ(1, row.c);
  EXPECT_EQ(0, row(0));
  myList<int> a(2, 3, 1);
  int* storage = a.v;
  a.Resize(2, 3, 8);
  EXPECT_EQ(storage, a.v);
  EXPECT_EQ(8, a(1, 2));
}

TEST(myList, ResizeToZeroThenPushBack) {
  myList<int> l(3, 1, 1);
  l.Resize(0);
  EXPECT_EQ(0, l.Length());
  EXPECT_EQ(0, l.r);
  EXPECT_EQ(1, l.c);
  EXPECT_EQ(nullptr, l.v) << "an empty list owns no heap block";
  l.PushBack(4);
  EXPECT_EQ(1, l.r);
  EXPECT_EQ(1, l.c);
  EXPECT_EQ(4, l(0));
  EXPECT_LE(sizeof(myList<int>), 16u);
}

TEST(myList, PushBackGrowsColumnsAndRows) {
  myList<int> l;
  l.PushBack(1);
  l.PushBack(2);
  EXPECT_EQ(2, l.r);
  EXPECT_EQ(1, l.c);
  EXPECT_EQ(2, l(1));
  myList<int> row(1, 3, 0);
  row.PushBack(5);
  EXPECT_EQ(1, row.r);
  EXPECT_EQ(4, row.c);
  EXPECT_EQ(5, row(3));
  myList<int> grid(2, 2, 0);
  ::testing::internal::CaptureStderr();
  grid.PushBack(1);
  EXPECT_EQ(WarnFrame("Function:   myList::PushBack(IT)", "PushBack function works for 1-D lists!"),
            ::testing::internal::GetCapturedStderr());
  EXPECT_EQ(4, grid.Length());
}

TEST(myList, RemoveAndItsWarnings) {
  myList<int> l;
  for (int i = 0; i < 4; ++i) l.PushBack(i * 10);
  l.Remove(1);
  ASSERT_EQ(3, l.Length());
  EXPECT_EQ(20, l(1));
  ::testing::internal::CaptureStderr();
  l.Remove(-2);
  l.Remove(3);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(WarnFrame("Function:   myList::Remove(long)",
                      "Index of to-be-removed item must not be negative: i=-2") +
                WarnFrame("Function:   myList::Remove(long)",
                          "Index of to-be-removed item not in range: i=3 not in [0,2]"),
            err);
  myList<int> one(1, 1, 5);
  one.Remove(0);
  EXPECT_EQ(0, one.r);
  EXPECT_EQ(0, one.c);
}

TEST(myList, CopiesAreDeep) {
  myList<int> a(3, 1, 2);
  myList<int> b(a);
  b(0) = 9;
  EXPECT_EQ(2, a(0));
  myList<int> same(3, 1, 0);
  int* storage = same.v;
  same = a;
  EXPECT_EQ(storage, same.v) << "equal dimensions reuse the storage";
  myList<int> other(4, 1, 0);
  other = a;
  EXPECT_EQ(3, other.r);
  other = a;
  a = a;
  EXPECT_EQ(2, a(2));
  myList<int> empty;
  myList<int> copy(empty);
  EXPECT_EQ(0, copy.Length());
}

TEST(myList, FindAndIndexFirst) {
  myList<int> l;
  for (int x : {4, 7, 7, 1}) l.PushBack(x);
  EXPECT_EQ(1, l.IndexFirst(7));
  EXPECT_EQ(-1, l.IndexFirst(5));
  EXPECT_TRUE(l.Find(1));
  EXPECT_FALSE(l.Find(0));
}

TEST(myList, Printers) {
  struct Case {
    int16_t type;
    myList<int> list;
    std::string text;
  };
  myList<int> three;
  for (int x : {1, 5, 11}) three.PushBack(x);
  myList<int> zeroByOne;
  zeroByOne.Resize(0);
  Case cases[] = {
      {iomlns::RAW, three, "  3 > 1 5 11"},
      {iomlns::RAW, myList<int>(), "  0 > \n\t... UNDEFINED ..."},
      {iomlns::RAW, zeroByOne, "  0 > "},
      {iomlns::EMPTY, three, "1511"},
      {iomlns::EMPTY, myList<int>(), "\n\t... UNDEFINED ..."},
      {iomlns::ORIGINAL, myList<int>(1, 2, 3),
       "\nLIST: [ 1 , 2 ]-> \n         3         3\n"},
      {iomlns::ORIGINAL, myList<int>(), "\nLIST: [ 0 , 0 ]-> \n\n\t... UNDEFINED ...\n"},
      {7, three, ""},
  };
  for (auto& c : cases) {
    iomlns::PrintType = c.type;
    std::ostringstream os;
    os << c.list;
    EXPECT_TRUE(tu::SameText(c.text, os.str())) << "type " << c.type;
  }
  iomlns::PrintType = iomlns::ORIGINAL;
}

TEST(myList, ResizeWithOneOfItsOwnElements) {
  myList<long double> l(2, 1, 0.0L);
  l(1) = 2.5L;
  l.Resize(3, 2, l(1));  // the value lives in the storage being replaced
  for (int i = 0; i < 6; ++i) EXPECT_EQ(2.5L, l(i));
}

TEST(myList, RawCountIsRightAlignedOnALeftAlignedStream) {
  myList<int> two;
  two.PushBack(7);
  two.PushBack(8);
  iomlns::PrintType = iomlns::RAW;
  std::ostringstream os;
  os << std::left << two << "|" << std::setw(3) << 1;
  iomlns::PrintType = iomlns::ORIGINAL;
  EXPECT_EQ("  2 > 7 8|1  ", os.str()) << "the stream keeps its own alignment";
}

// A list that borrows its elements (as the lists of an epoch record do)
// reads and writes them where they lie; an operation that would free them
// or grow them in place gives the list storage of its own instead, and the
// lender's storage stays as it was (a free of it by the list would end the
// sanitized test build).
TEST(myList, BorrowedElementsAreNeverFreedByTheList) {
  struct Case {
    const char* what;
    std::function<void(myList<int>&)> op;
    std::string list;  // RAW layout afterwards
    bool borrows;
    std::string block;  // the lender's storage afterwards
  } cases[] = {
      {"as borrowed", [](myList<int>&) {}, "  3 > 1 2 3", true, "1 2 3 9"},
      {"element written", [](myList<int>& l) { l(1) = 7; }, "  3 > 1 7 3", true, "1 7 3 9"},
      {"Resize to its dimensions", [](myList<int>& l) { l.Resize(3, 1); }, "  3 > 1 2 3", true,
       "1 2 3 9"},
      {"Resize to others", [](myList<int>& l) { l.Resize(2, 2, l(2)); }, "  4 > 3 3 3 3", false,
       "1 2 3 9"},
      {"Resize to none", [](myList<int>& l) { l.Resize(0, 0); }, "  0 > \n\t... UNDEFINED ...",
       false, "1 2 3 9"},
      {"PushBack", [](myList<int>& l) { l.PushBack(4); }, "  4 > 1 2 3 4", false, "1 2 3 9"},
      {"Remove", [](myList<int>& l) { l.Remove(0); }, "  2 > 2 3", false, "1 2 3 9"},
      {"assignment of other dimensions", [](myList<int>& l) { l = myList<int>(1, 1, 8); },
       "  1 > 8", false, "1 2 3 9"},
      {"assignment of its dimensions", [](myList<int>& l) { l = myList<int>(3, 1, 6); },
       "  3 > 6 6 6", true, "6 6 6 9"},
      {"assignment of a value", [](myList<int>& l) { l = 0; }, "  3 > 0 0 0", true, "0 0 0 9"},
      {"a copy owns its elements",
       [](myList<int>& l) {
         myList<int> copy(l);
         l.Resize(0, 0);
         copy(0) = 5;
         l = copy;
       },
       "  3 > 5 2 3", false, "1 2 3 9"},
  };
  const int16_t form = iomlns::PrintType;
  iomlns::PrintType = iomlns::RAW;
  for (const Case& c : cases) {
    int block[4] = {1, 2, 3, 9};
    std::ostringstream list;
    {
      myList<int> l;
      l.Borrow(block, 3, 1);
      c.op(l);
      list << l;
      EXPECT_EQ(c.borrows, l.Borrows()) << c.what;
    }
    EXPECT_EQ(c.list, list.str()) << c.what;
    std::ostringstream b;
    b << block[0] << " " << block[1] << " " << block[2] << " " << block[3];
    EXPECT_EQ(c.block, b.str()) << c.what;
  }
  iomlns::PrintType = form;
  // Without elements a list keeps no address.
  int one = 1;
  myList<int> none(2, 1, 0);
  none.Borrow(&one, 0, 1);
  EXPECT_EQ(nullptr, static_cast<int*>(none.v));
  EXPECT_FALSE(none.Borrows());
  EXPECT_EQ(0, none.r);
  EXPECT_EQ(1, none.c);
}

namespace {
// Test element shaped like the orbit epoch record the list holds: an epoch,
// a satellite list, position lists and flag lists, all empty when built by
// the default constructor; it logs its construction and destruction.
struct OrbitEpoch {
  struct Epoch {
    long mjday = 0;
    long double second = 0.0L;
  } eph;
  myList<int> Sat;
  myList<long double> Pos;
  myList<long double> Sig;
  myList<bool> isOKPos;
  myList<bool> isOKTime;
  bool bIsSet = false;
  int id;

  static int built;
  static std::vector<int> destroyed;
  OrbitEpoch() : id(built++) {}
  OrbitEpoch(const OrbitEpoch&) = default;
  OrbitEpoch& operator=(const OrbitEpoch&) = default;
  ~OrbitEpoch() { destroyed.push_back(id); }
};
int OrbitEpoch::built = 0;
std::vector<int> OrbitEpoch::destroyed;
}  // namespace

TEST(myList, ClassElementsAreBuiltEmptyAndDestroyedLastFirst) {
  OrbitEpoch::built = 0;
  OrbitEpoch::destroyed.clear();
  {
    myList<OrbitEpoch> epochs;
    epochs.Resize(3);
    ASSERT_EQ(3, OrbitEpoch::built);
    for (int k = 0; k < 3; ++k) {
      const OrbitEpoch& e = epochs(k);
      EXPECT_FALSE(e.bIsSet);
      EXPECT_EQ(0, e.eph.mjday);
      EXPECT_EQ(0.0L, e.eph.second);
      for (int n : {e.Sat.r, e.Sat.c, e.Pos.Length(), e.Sig.Length(), e.isOKPos.Length(),
                    e.isOKTime.Length()})
        EXPECT_EQ(0, n);
      EXPECT_EQ(nullptr, e.Pos.v);
    }
    epochs(0).Pos.Resize(4, 1, 1.0L);
    myList<OrbitEpoch> copy(epochs);
    copy(0).Pos(3) = 9.0L;
    EXPECT_EQ(1.0L, epochs(0).Pos(3)) << "the copy is deep down to the inner lists";
    OrbitEpoch::destroyed.clear();
    epochs.Resize(2);  // other dimensions: all three replaced
    EXPECT_EQ((std::vector<int>{2, 1, 0}), OrbitEpoch::destroyed);
    EXPECT_EQ(2, epochs.Length());
    EXPECT_EQ(0, epochs(0).Pos.Length()) << "former contents are lost";
    OrbitEpoch::destroyed.clear();
  }
  // Leaving the scope destroys the copy (its elements carry the ids they were
  // assigned from) and then the list, each last element first.
  EXPECT_EQ((std::vector<int>{2, 1, 0, 7, 6}), OrbitEpoch::destroyed);
}

TEST(myList, HoldsOrbitEpochsDefaultConstructedAndReleasesThem) {
  myList<sp3EData> l;
  l.Resize(3);
  ASSERT_EQ(3, l.Length());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(0u, l(i).eph.GetMJDay());
    EXPECT_EQ(0.0L, l(i).eph.GetSecond());
    EXPECT_EQ(0, l(i).Sat.r + l(i).Sat.c + l(i).Pos.r + l(i).Pos.c + l(i).Sig.r + l(i).Sig.c);
    EXPECT_EQ(0, l(i).isOKPos.r + l(i).isOKPos.c + l(i).isOKTime.r + l(i).isOKTime.c);
    EXPECT_EQ(nullptr, l(i).Pos.v);
  }
  // Elements that own storage are destroyed with it when the list is
  // replaced and when it goes (the leak checker of the test build watches).
  l(1).Sat.Resize(4);
  l(1).Pos.Resize(4);
  l(1).isOKPos.Resize(4, 1, true);
  l.Resize(2);
  EXPECT_EQ(0, l(1).Pos.Length());
  l(0).Sig.Resize(2);
}

// An element that counts its copies (construction and assignment).
struct Counted {
  static long copies;
  int v = 0;
  Counted() = default;
  explicit Counted(int x) : v(x) {}
  Counted(const Counted& o) : v(o.v) { ++copies; }
  Counted& operator=(const Counted& o) {
    v = o.v;
    ++copies;
    return *this;
  }
};
long Counted::copies = 0;

// The builder appends in amortised constant time: copying the elements
// costs a fixed multiple of their number (PushBack would copy n * n), and
// Take hands over exactly the elements added, after those of the start list.
TEST(myListBuilder, AppendsInLinearTimeAndHandsOverExactly) {
  const int32_t n = 100000;
  myList<Counted> start;
  start.PushBack(Counted(-1));
  Counted::copies = 0;
  myListBuilder<Counted> b(start);
  for (int32_t k = 0; k < n; ++k) b.Add(Counted(k));
  EXPECT_EQ(n + 1, b.Length());
  EXPECT_EQ(n - 1, b(n).v);
  b(0).v = -2;  // the elements can be changed while building
  myList<Counted> out;
  b.Take(out);
  EXPECT_LT(Counted::copies, 5L * n) << "copies of " << n << " appended elements";
  ASSERT_EQ(n + 1, out.Length());
  EXPECT_EQ(1, out.c);
  EXPECT_EQ(-2, out(0).v);
  for (int32_t k = 0; k < n; ++k) ASSERT_EQ(k, out(k + 1).v);
  EXPECT_EQ(0, b.Length()) << "empty after Take";

  // Nothing added: the target is left as it is (an empty list stays 0 x 0).
  myList<Counted> empty;
  myListBuilder<Counted>().Take(empty);
  EXPECT_EQ(0, empty.r);
  EXPECT_EQ(0, empty.c);

  tu::ChildResult r = tu::InChild([] {
    myListBuilder<int> few;
    few.Add(1);
    few(1);
  });
  EXPECT_EQ(tu::ErrFrame("Operator:   myList::()", "List index not in range: i=1 not in [0,0]"),
            r.err);
}
