// Error and warning protocol: every component reports a problem through these
// functions. An error ends the process with exit status 1; a warning returns.
#pragma once

// Writes the error frame to standard error and ends the process (status 1).
// With wait set, pending console input is discarded and one character is read
// first (end of input counts as that character, so it never hangs).
[[noreturn]] void ProgramError(const char* prog, const char* error, bool wait = false);

// Writes the warning frame to standard error and returns.
void ProgramWarning(const char* prog, const char* warn);

// The same frames and endings on standard output.
[[noreturn]] void ProgramErrorCout(const char* prog, const char* error, bool wait = false);
void ProgramWarningCout(const char* prog, const char* warn);

// Waits for one character of standard input after discarding what is pending
// on a terminal. Returns at once at end of input or when input is closed.
void WaitForKey();
