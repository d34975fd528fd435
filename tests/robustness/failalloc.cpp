// A stand-in for malloc, loaded into the program under test (LD_PRELOAD;
// only into a program built without the address sanitizer, which has an
// allocator of its own), that refuses every allocation of one size, as
// memory that has run out refuses it:
//
//   VELKARN_FAILALLOC_SIZE  the size in bytes refused
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" void* __libc_malloc(size_t n);

extern "C" void* malloc(size_t n) {
  // getenv does not allocate, so it may be asked from inside malloc; it is
  // asked each time, as the first allocations may come before the
  // environment is in place.
  const char* s = std::getenv("VELKARN_FAILALLOC_SIZE");
  const size_t refused = s ? static_cast<size_t>(std::strtoull(s, nullptr, 10)) : size_t{0};
  if (refused != 0 && n == refused) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(n);
}
