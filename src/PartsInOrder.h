// The parts of one output formatted on a pool of threads and handed over,
// one by one and in order, on the calling thread, which alone writes them
// out: whatever the number of threads, the output is the same.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>

// What a part's formatting left besides its own result: the frames and log
// lines it said (a MessageCapture of its own), whether an error frame ended
// it, and an exception that it did not handle (a failed allocation, say).
struct PartOutcome {
  std::string messages;
  bool ended = false;
  std::exception_ptr fault;
};

// Formats parts 0 .. n-1 with format(part, slot) on up to `threads` worker
// threads and on the calling thread, and hands each to consume(part, slot,
// outcome) on the calling thread, in the order of the parts. A part keeps
// its slot (0 .. window-1) from its formatting until its consume returns;
// at most `window` parts are formatted ahead of the one consumed, which
// bounds what is held.
//
// started(), when given, is called on the calling thread once the workers
// are started, before the calling thread formats or consumes a part (the
// workers may be formatting already); it is not called when there are no
// parts. What it throws ends the run as a part's exception does.
//
// A thread that the system does not give (std::system_error) leaves its
// share to the other threads and the calling thread; a failed allocation
// while the workers are started is thrown here, before started().
//
// format runs inside a MessageCapture of the outcome's messages and may be
// called on any of the threads; it must touch nothing but its slot and data
// that nothing writes meanwhile.
//
// The run stops at the first part whose consume returns false, whose
// formatting an error frame ended, or whose formatting threw: the workers
// are stopped first and joined; an ended part is then handed to consume
// (to write out its messages) and a thrown exception is thrown again here.
// Returns the number of parts consumed when every one of them returned
// true, else the index of the part it stopped at.
size_t PartsInOrder(size_t n, size_t window, unsigned threads,
                    const std::function<void(size_t part, size_t slot)>& format,
                    const std::function<bool(size_t part, size_t slot, const PartOutcome&)>& consume,
                    const std::function<void()>& started = nullptr);
