// myList: the one container of the system. A one-dimensional list (a column
// r x 1 or a row 1 x c) or a two-dimensional array stored row by row. Every
// element access tests its index and ends the run on a bad one.
//
// A list owns its elements, or borrows them: an epoch record gives all its
// lists their elements out of one block of its own (Borrow). A borrowed
// list is never freed or grown in place: an operation that would (Resize or
// assignment to other dimensions, PushBack, Remove) gives the list storage
// of its own first, and the block stays whole for its lender to free.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iomanip>
#include <iostream>
#include <utility>

#include "pgminc/ProgramError.h"

// Print settings of the list printer (process-wide).
namespace iomlns {
enum { ORIGINAL = 0, RAW = 1, EMPTY = 2 };
extern int16_t PrintType;  // layout: ORIGINAL, RAW or EMPTY
extern int ndec;           // decimals in the ORIGINAL layout
extern int width;          // field width of an element in the ORIGINAL layout
extern char title[256];    // text after the dimensions in the ORIGINAL layout
}  // namespace iomlns

template <class IT>
class myList {
 public:
  // The address of the elements, marked when they are borrowed. It reads as
  // an IT* wherever a pointer is expected (v[k], v + k, a test for null).
  // The mark is the address's lowest bit, which no element type aligned to
  // two bytes or more uses: the list head stays two counts and a pointer.
  class Elements {
   public:
    Elements(IT* p = nullptr) : bits(reinterpret_cast<std::uintptr_t>(p)) {}
    operator IT*() const {
      if constexpr (alignof(IT) > 1)
        return reinterpret_cast<IT*>(bits & ~kBorrowed);
      else
        return reinterpret_cast<IT*>(bits);
    }
    // True when the elements lie in storage the list does not own.
    bool Borrowed() const {
      if constexpr (alignof(IT) > 1)
        return (bits & kBorrowed) != 0;
      else
        return false;
    }

   private:
    friend class myList;
    static constexpr std::uintptr_t kBorrowed = 1;
    std::uintptr_t bits;
  };

  int32_t r;   // rows
  int32_t c;   // columns
  Elements v;  // r x c elements, row by row; null while never given storage

  myList() : r(0), c(0), v(nullptr) {}
  myList(int32_t row, int32_t col, const IT& val) : r(0), c(0), v(nullptr) {
    Allocate(row, col);
    for (int32_t k = 0; k < r * c; ++k) v[k] = val;
  }
  // A copy owns its elements, whether or not those of src are borrowed.
  myList(const myList& src) : r(0), c(0), v(nullptr) {
    Allocate(src.r, src.c);
    for (int32_t k = 0; k < r * c; ++k) v[k] = src.v[k];
  }
  ~myList() { Free(); }

  int32_t Length() const { return r * c; }

  // Makes the list rows x cols elements that lie at storage, which the list
  // does not own: it never frees them, and its lender frees them. A list
  // that still points into the storage when its lender frees it is emptied
  // first (Resize(0, 0) forgets borrowed elements); a list may be destroyed
  // after its lender has freed the storage. The former elements go as with
  // Resize. Without elements (rows or cols 0) the list keeps no address.
  // Elements aligned to one byte cannot be marked: such lists always own
  // their storage.
  void Borrow(IT* storage, int32_t rows, int32_t cols) {
    static_assert(alignof(IT) > 1, "a borrowed address is marked in its lowest bit");
    Free();
    r = rows;
    c = cols;
    if (rows > 0 && cols > 0 && storage)
      v.bits = reinterpret_cast<std::uintptr_t>(storage) | Elements::kBorrowed;
  }
  bool Borrows() const { return v.Borrowed(); }

  // A column of n elements. Unchanged dimensions keep the contents; any other
  // size replaces every element by a fresh (value-initialised) one.
  void Resize(int32_t n) { Resize(n, 1); }
  void Resize(int32_t rows, int32_t cols) {
    if (r == rows && c == cols) return;
    Free();
    Allocate(rows, cols);
  }
  void Resize(int32_t rows, int32_t cols, const IT& val) {
    if ((r != rows || c != cols) && Holds(&val)) {
      // The value is one of the elements about to be discarded: keep a copy.
      IT keep(val);
      Resize(rows, cols);
      for (int32_t k = 0; k < r * c; ++k) v[k] = keep;
      return;
    }
    Resize(rows, cols);
    for (int32_t k = 0; k < r * c; ++k) v[k] = val;
  }

  // Appends to a one-dimensional list; a two-dimensional array is left as is.
  void PushBack(IT val) {
    if (c >= 2 && r >= 2) {
      ProgramWarning("Function:   myList::PushBack(IT)",
                     "PushBack function works for 1-D lists!");
      return;
    }
    int32_t n = r * c;
    IT* nv = new IT[static_cast<size_t>(n) + 1]();
    for (int32_t k = 0; k < n; ++k) nv[k] = v[k];
    nv[n] = val;
    Release();
    v = nv;
    if (r == 0 || c == 0) {
      r = 1;
      c = 1;
    } else if (c == 1) {
      ++r;
    } else {
      ++c;
    }
  }

  // Removes element ix of a one-dimensional list.
  void Remove(int32_t ix) {
    char buf[512];
    if (c >= 2 && r >= 2) {
      ProgramWarning("Function:   myList::Remove(long)",
                     "Remove function works for 1-D lists!");
      return;
    }
    if (ix < 0) {
      std::snprintf(buf, sizeof buf,
                    "Index of to-be-removed item must not be negative: i=%ld",
                    static_cast<long>(ix));
      ProgramWarning("Function:   myList::Remove(long)", buf);
      return;
    }
    if (ix >= r * c) {
      std::snprintf(buf, sizeof buf,
                    "Index of to-be-removed item not in range: i=%ld not in [0,%ld]",
                    static_cast<long>(ix), static_cast<long>(r) * c - 1);
      ProgramWarning("Function:   myList::Remove(long)", buf);
      return;
    }
    int32_t n = r * c - 1;
    IT* nv = n > 0 ? new IT[n]() : nullptr;
    for (int32_t k = 0, j = 0; k <= n; ++k)
      if (k != ix) nv[j++] = v[k];
    Release();
    v = nv;
    if (c == 1) --r; else --c;
    if (r == 0 || c == 0) r = c = 0;
  }

  bool Find(const IT& val) const { return IndexFirst(val) >= 0; }
  int32_t IndexFirst(const IT& val) const {
    for (int32_t k = 0; k < r * c; ++k)
      if (v[k] == val) return k;
    return -1;
  }

  myList& operator=(const myList& src) {
    if (this == &src) return *this;
    if (r != src.r || c != src.c) {
      Free();
      Allocate(src.r, src.c);
    }
    for (int32_t k = 0; k < r * c; ++k) v[k] = src.v[k];
    return *this;
  }
  myList& operator=(const IT& val) {
    for (int32_t k = 0; k < r * c; ++k) v[k] = val;
    return *this;
  }

  IT& operator()(int32_t i) {
    CheckIndex(i);
    return v[i];
  }
  const IT& operator()(int32_t i) const {
    CheckIndex(i);
    return v[i];
  }
  IT& operator()(int32_t i, int32_t j) {
    CheckIndex(i, j);
    return v[i * c + j];
  }
  const IT& operator()(int32_t i, int32_t j) const {
    CheckIndex(i, j);
    return v[i * c + j];
  }

 private:
  // True when p points at one of the list's own elements.
  bool Holds(const IT* p) const {
    const int32_t n = r * c;
    return v && n > 0 && !std::less<const IT*>()(p, v) && std::less<const IT*>()(p, v + n);
  }
  void Allocate(int32_t rows, int32_t cols) {
    r = rows;
    c = cols;
    size_t n = static_cast<size_t>(rows > 0 ? rows : 0) * (cols > 0 ? cols : 0);
    // An empty list owns no heap block.
    v = n ? new IT[n]() : nullptr;
  }
  // Gives up the elements: storage of the list's own is freed, borrowed
  // storage is left to its lender.
  void Release() {
    if (!v.Borrowed()) delete[] static_cast<IT*>(v);
    v = nullptr;
  }
  void Free() {
    Release();
    r = c = 0;
  }
  // Every element access makes this test: the frames of a bad index are
  // kept out of line, so that the test stays a compare where it is made.
  void CheckIndex(int32_t i) const {
    if (i < 0 || i >= r * c) IndexError(i);
  }
  [[gnu::noinline, gnu::cold]] void IndexError(int32_t i) const {
    if (r == 0 || c == 0)
      ProgramError("Operator:   myList::()", "List is not set: dim = (0,0)");
    char buf[512];
    std::snprintf(buf, sizeof buf, "List index not in range: i=%ld not in [0,%ld]",
                  static_cast<long>(i), static_cast<long>(r) * c - 1);
    ProgramError("Operator:   myList::()", buf);
  }
  void CheckIndex(int32_t i, int32_t j) const {
    char buf[512];
    if (r == 0 || c == 0)
      ProgramError("Operator:   myList::()", "List is not set: dim = (0,0)");
    if (i < 0 || i >= r) {
      std::snprintf(buf, sizeof buf, "Row index not in range: i=%ld not in [0,%ld]",
                    static_cast<long>(i), static_cast<long>(r) - 1);
      ProgramError("Operator:   myList::()", buf);
    }
    if (j < 0 || j >= c) {
      std::snprintf(buf, sizeof buf, "Column index not in range: j=%ld not in [0,%ld]",
                    static_cast<long>(j), static_cast<long>(c) - 1);
      ProgramError("Operator:   myList::()", buf);
    }
  }
};

// Builds a one-dimensional list element by element in amortised constant
// time per element. PushBack copies the whole list on every append, so a
// list of n elements filled by it costs time proportional to n squared; the
// builder gathers the elements in a store that doubles when it is full, and
// Take hands them over as a list of exactly their number. A list that may
// grow long with its input (the records of a header that may repeat) is
// built this way.
template <class IT>
class myListBuilder {
 public:
  myListBuilder() : n(0) {}
  // Starts with the elements of from, so that Take appends to them.
  explicit myListBuilder(const myList<IT>& from) : n(0) {
    for (int32_t k = 0; k < from.Length(); ++k) Add(from.v[k]);
  }

  int32_t Length() const { return n; }

  // Appends val; returns the new element, valid until the next Add.
  IT& Add(const IT& val) {
    if (n == store.Length()) Grow();
    store(n) = val;
    return store(n++);
  }

  // Element i of those added, range-tested as a list's element.
  IT& operator()(int32_t i) {
    if (n == 0) ProgramError("Operator:   myList::()", "List is not set: dim = (0,0)");
    if (i < 0 || i >= n) {
      char buf[512];
      std::snprintf(buf, sizeof buf, "List index not in range: i=%ld not in [0,%ld]",
                    static_cast<long>(i), static_cast<long>(n) - 1);
      ProgramError("Operator:   myList::()", buf);
    }
    return store.v[i];
  }

  // The elements added as a column of exactly their number in dst (its
  // former contents replaced); the builder is empty afterwards. Without any
  // element dst is left as it is.
  void Take(myList<IT>& dst) {
    if (n == 0) return;
    dst.Resize(n);
    for (int32_t k = 0; k < n; ++k) dst.v[k] = store.v[k];
    store.Resize(0, 0);
    n = 0;
  }

 private:
  myList<IT> store;  // capacity store.Length(), the first n in use
  int32_t n;

  void Grow() {
    const int32_t kMax = 0x7fffffff;
    int32_t cap = n < 8 ? 8 : (n > kMax / 2 ? kMax : 2 * n);
    if (cap <= n)
      ProgramError("Function:   myListBuilder::Add(IT)", "List grows beyond 2^31-1 elements!");
    myList<IT> bigger;
    bigger.Resize(cap);
    for (int32_t k = 0; k < n; ++k) bigger.v[k] = store.v[k];
    store = myList<IT>();  // frees the old store before the swap below
    std::swap(store.v, bigger.v);
    std::swap(store.r, bigger.r);
    std::swap(store.c, bigger.c);
  }
};

// The list printer; its layout follows iomlns::PrintType.
template <class IT>
std::ostream& operator<<(std::ostream& os, const myList<IT>& l) {
  const char* undefined = "\t... UNDEFINED ...";
  switch (iomlns::PrintType) {
    case iomlns::ORIGINAL:
      os << "\n"
         << "LIST: [ " << l.r << " , " << l.c << " ]-> " << iomlns::title << "\n";
      os << std::fixed << std::setprecision(iomlns::ndec);
      if (l.r + l.c != 0) {
        for (int32_t i = 0; i < l.r; ++i) {
          for (int32_t j = 0; j < l.c; ++j)
            os << std::setw(iomlns::width) << l.v[i * l.c + j];
          os << "\n";
        }
      } else {
        os << "\n" << undefined << "\n";
      }
      break;
    case iomlns::RAW: {
      // The count stands right-aligned whatever alignment the stream has.
      const std::ios_base::fmtflags adjust = os.flags() & std::ios_base::adjustfield;
      os << std::right << std::setw(3) << l.r * l.c << " > ";
      os.setf(adjust, std::ios_base::adjustfield);
      if (l.r + l.c != 0) {
        for (int32_t k = 0; k < l.r * l.c; ++k) {
          if (k) os << " ";
          os << l.v[k];
        }
      } else {
        os << "\n" << undefined;
      }
      break;
    }
    case iomlns::EMPTY:
      if (l.r + l.c != 0) {
        for (int32_t k = 0; k < l.r * l.c; ++k) os << l.v[k];
      } else {
        os << "\n" << undefined;
      }
      break;
    default:
      break;
  }
  return os;
}
