// File functions by plain path name.
#pragma once

#include <cstddef>
#include <string>

#include "functions/cstringf.h"

// Opens the file for reading, never blocking: a FIFO or a device opens at
// once (it is opened without waiting and looked at on the descriptor got,
// so a file put in its place after any earlier look is seen). Gives the
// descriptor of a regular file, read as usual from then on (blocking reads,
// closed on exec); otherwise -1, with why set to the reason: the system's
// text of the failed open ("No such file or directory", "Permission
// denied"), "Is a directory" for a folder, or kNotRegularFile for anything
// else that is no regular file (the descriptor is closed again then).
int OpenInputFile(const char* f, const char*& why);
extern const char* const kNotRegularFile;

// True when the file is a regular file that can be opened for reading (it is
// closed again at once); a folder, a FIFO or a device is no such file.
bool FileExists(const char* f);
bool FileExists(const std::string& f);

// Deletes the file: true when it was deleted or did not exist, false when it
// exists and could not be deleted.
bool RemFile(char* file);
bool RemFile(const char* file);

// What follows the last path separator ('/' or '\\', whichever stands later);
// the whole name without one. bname is large enough; an array destination is
// never overrun (the name is cut to fit).
void GetBasename(const char* file, char* bname, size_t size);
template <class D, cstrf::IfDest<D> = 0>
void GetBasename(const char* file, D&& bname) {
  GetBasename(file, static_cast<char*>(bname), cstrf::Capacity<D>());
}
// What precedes the last path separator; empty without one.
void GetDirname(const char* file, char* dname, size_t size);
template <class D, cstrf::IfDest<D> = 0>
void GetDirname(const char* file, D&& dname) {
  GetDirname(file, static_cast<char*>(dname), cstrf::Capacity<D>());
}
