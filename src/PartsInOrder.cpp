// Parts formatted on a pool of threads, handed over in order.
#include "PartsInOrder.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "pgminc/ProgramError.h"

namespace {

using FormatFn = std::function<void(size_t, size_t)>;

// The shared state of one run: which part is to be taken next, how many
// have been handed over, and which part each slot holds once formatted.
class Pipeline {
 public:
  Pipeline(size_t n, size_t window, const FormatFn& format)
      : n_(n), window_(window), format_(format), done_(window, 0), outcome_(window) {}
  ~Pipeline() { Stop(); }

  // Starts up to k workers; fewer when the system gives no more threads
  // (the calling thread formats whatever no worker takes). A failed
  // allocation is not such a case: it is thrown on, and the end of the
  // pipeline joins the workers already started.
  void Start(size_t k) {
    try {
      for (size_t t = 0; t < k; ++t) threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
    }
  }

  // Returns the outcome of part i once it is formatted. While a worker
  // formats it, this thread formats parts that no worker has taken yet
  // (part i itself first, when it is one of them) instead of waiting idle.
  PartOutcome& Await(size_t i) {
    const size_t slot = i % window_;
    std::unique_lock<std::mutex> lk(m_);
    while (done_[slot] != i + 1) {
      if (next_ < n_ && next_ < consumed_ + window_) {
        const size_t part = next_++;
        lk.unlock();
        Format(part);
        lk.lock();
        continue;
      }
      ready_.wait(lk);
    }
    return outcome_[slot];
  }

  // Part i is handed over: its slot may take part i + window.
  void Release() {
    {
      std::lock_guard<std::mutex> lk(m_);
      ++consumed_;
    }
    work_.notify_one();
  }

  // No part is taken any more; returns once every worker has ended.
  void Stop() {
    {
      std::lock_guard<std::mutex> lk(m_);
      stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

 private:
  void Work() {
    for (;;) {
      size_t part;
      {
        std::unique_lock<std::mutex> lk(m_);
        work_.wait(lk, [this] { return stop_ || (next_ < n_ && next_ < consumed_ + window_); });
        if (stop_) return;
        part = next_++;
      }
      Format(part);
    }
  }

  // Everything a part's formatting throws ends at this boundary and is
  // kept in its outcome for the calling thread.
  void Format(size_t part) {
    const size_t slot = part % window_;
    PartOutcome& o = outcome_[slot];
    o.messages.clear();
    o.ended = false;
    o.fault = nullptr;
    try {
      MessageCapture capture(o.messages);
      format_(part, slot);
    } catch (const RunEnded&) {
      o.ended = true;
    } catch (...) {
      o.fault = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lk(m_);
      done_[slot] = part + 1;
    }
    ready_.notify_one();
  }

  const size_t n_, window_;
  const FormatFn& format_;
  std::mutex m_;
  std::condition_variable work_;   // a part may be taken, or the run stops
  std::condition_variable ready_;  // a part is formatted
  size_t next_ = 0;                // the next part to take
  size_t consumed_ = 0;            // parts handed over
  bool stop_ = false;
  std::vector<size_t> done_;       // per slot: the part formatted in it, plus 1
  std::vector<PartOutcome> outcome_;
  std::vector<std::thread> threads_;
};

}  // namespace

size_t PartsInOrder(size_t n, size_t window, unsigned threads, const FormatFn& format,
                    const std::function<bool(size_t, size_t, const PartOutcome&)>& consume,
                    const std::function<void()>& started) {
  if (n == 0) return 0;
  window = std::max<size_t>(window, 1);
  Pipeline pipe(n, window, format);  // its end stops the workers on every way out
  // The calling thread formats as well, so one part needs no worker.
  pipe.Start(std::min<size_t>(threads, n - 1));
  if (started) started();
  for (size_t i = 0; i < n; ++i) {
    const size_t slot = i % window;
    PartOutcome& o = pipe.Await(i);
    if (o.ended || o.fault) {
      pipe.Stop();
      if (o.fault) std::rethrow_exception(o.fault);
      consume(i, slot, o);
      return i;
    }
    if (!consume(i, slot, o)) return i;
    pipe.Release();
  }
  return n;
}
