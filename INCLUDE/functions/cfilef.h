// File functions by plain path name.
#pragma once

#include <string>

// True when the file can be opened for reading (it is closed again at once).
bool FileExists(const char* f);
bool FileExists(const std::string& f);

// Deletes the file: true when it was deleted or did not exist, false when it
// exists and could not be deleted.
bool RemFile(char* file);
bool RemFile(const char* file);

// What follows the last path separator ('/' or '\\', whichever stands later);
// the whole name without one. bname is large enough.
void GetBasename(const char* file, char* bname);
// What precedes the last path separator; empty without one.
void GetDirname(const char* file, char* dname);
