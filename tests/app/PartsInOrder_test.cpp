// Parts formatted on a pool and handed over in order: the order, the bound
// on what is in flight, the parts' messages at their places, and the ways a
// run stops, with any number of threads.
#include "PartsInOrder.h"

#include <atomic>
#include <chrono>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "pgminc/ProgramError.h"
#include "testutil.h"

namespace {

// The threads other than the test's own that have formatted a part and
// have not ended: a thread is counted from its first part until it ends.
struct Formatter {
  std::atomic<int>* live = nullptr;
  void Count(std::atomic<int>& l) {
    if (live) return;
    live = &l;
    ++l;
  }
  ~Formatter() {
    if (live) --*live;
  }
};
thread_local Formatter tFormatter;

// A run of n parts: part i formats "p<i>" into its slot, says a warning on
// every fifth part, and takes a little longer on some parts so that the
// workers finish out of order. What the calling thread sees is kept.
struct Trial {
  Trial(size_t n_, size_t window_, unsigned threads_) : n(n_), window(window_), threads(threads_) {}
  size_t n, window;
  unsigned threads;
  long errorAt = -1;  // this part ends with an error frame
  long throwAt = -1;  // this part throws bad_alloc
  long stopAt = -1;   // consume says stop at this part
  bool startThrows = false;  // started() throws bad_alloc
  int started = 0;           // calls of started()
  int startedAtFirst = -1;   // ... when part 0 was handed over

  std::vector<std::string> slots;
  std::atomic<int> inFlight{0}, maxInFlight{0}, formatting{0};
  std::atomic<int> liveWorkers{0};  // worker threads that formatted a part, not ended
  std::string seen;                 // what consume was handed, in order
  // When the part that an error frame ended is handed over: the parts
  // being formatted and the worker threads that have not ended.
  int formattingAtStop = -1, liveAtStop = -1;

  size_t Run() {
    slots.assign(window, "");
    const std::thread::id caller = std::this_thread::get_id();
    auto format = [&, caller](size_t i, size_t slot) {
      if (std::this_thread::get_id() != caller) tFormatter.Count(liveWorkers);
      ++formatting;
      const int f = ++inFlight;
      for (int m = maxInFlight; f > m && !maxInFlight.compare_exchange_weak(m, f);) {
      }
      if (i % 7 == 3) std::this_thread::sleep_for(std::chrono::microseconds(200));
      slots[slot] = "p" + std::to_string(i);
      if (i % 5 == 0) ProgramWarning("T", ("w" + std::to_string(i)).c_str());
      --formatting;
      if (static_cast<long>(i) == errorAt) ProgramError("T", "e");
      if (static_cast<long>(i) == throwAt) throw std::bad_alloc();
    };
    auto consume = [&](size_t i, size_t slot, const PartOutcome& o) {
      if (i == 0) startedAtFirst = started;
      if (o.ended) {
        formattingAtStop = formatting;
        liveAtStop = liveWorkers;
      }
      seen += slots[slot] + (o.ended ? "!" : "") + "[" + o.messages + "]";
      --inFlight;
      return static_cast<long>(i) != stopAt;
    };
    auto onStarted = [&] {
      ++started;
      if (startThrows) throw std::bad_alloc();
    };
    return PartsInOrder(n, window, threads, format, consume, onStarted);
  }

  // What consume is handed for parts 0 .. last - 1 formatted in full.
  static std::string Expected(size_t last) {
    std::string s;
    for (size_t i = 0; i < last; ++i)
      s += "p" + std::to_string(i) + "[" +
           (i % 5 == 0 ? tu::WarnFrame("T", "w" + std::to_string(i)) : "") + "]";
    return s;
  }
};

}  // namespace

TEST(PartsInOrder, HandsOverInOrderWithinTheWindowWhateverTheThreads) {
  struct Case {
    size_t n, window;
    unsigned threads;
  } cases[] = {{0, 4, 4}, {1, 4, 8}, {200, 1, 0}, {200, 3, 1}, {200, 4, 3}, {300, 9, 8}, {50, 64, 16}};
  for (const Case& c : cases) {
    Trial t{c.n, c.window, c.threads};
    EXPECT_EQ(t.Run(), c.n);
    EXPECT_TRUE(tu::SameText(Trial::Expected(c.n), t.seen)) << c.n << " " << c.threads;
    EXPECT_LE(t.maxInFlight.load(), static_cast<int>(c.window)) << c.threads;
    // started() once, before the first part is handed over; never without parts.
    EXPECT_EQ(t.started, c.n > 0 ? 1 : 0) << c.n;
    EXPECT_EQ(t.startedAtFirst, c.n > 0 ? 1 : -1) << c.threads;
  }
}

// An error frame in a part: the parts before it are handed over, then it
// with its frame after its warning, and nothing after it; by the time it is
// handed over no part is being formatted and every worker thread has ended.
// A part that throws: the exception comes out here after the parts before
// it; so does an exception of started(), before any part. consume's stop
// ends the run the same.
TEST(PartsInOrder, StopsAtAnErrorAnExceptionOrConsumesWord) {
  for (unsigned threads : {0u, 1u, 4u, 12u}) {
    Trial e{120, 6, threads};
    e.errorAt = 55;
    EXPECT_EQ(e.Run(), 55u);
    EXPECT_TRUE(tu::SameText(Trial::Expected(55) + "p55![" + tu::WarnFrame("T", "w55") +
                                 tu::ErrFrame("T", "e") + "]",
                             e.seen));
    EXPECT_EQ(e.formattingAtStop, 0) << threads;
    EXPECT_EQ(e.liveAtStop, 0) << threads;

    Trial x{120, 6, threads};
    x.throwAt = 30;
    EXPECT_THROW(x.Run(), std::bad_alloc);
    EXPECT_TRUE(tu::SameText(Trial::Expected(30), x.seen)) << threads;

    Trial b{120, 6, threads};
    b.startThrows = true;
    EXPECT_THROW(b.Run(), std::bad_alloc);
    EXPECT_EQ(b.seen, "") << threads;

    Trial s{120, 6, threads};
    s.stopAt = 10;
    EXPECT_EQ(s.Run(), 10u);
    EXPECT_TRUE(tu::SameText(Trial::Expected(11), s.seen)) << threads;
  }
}
