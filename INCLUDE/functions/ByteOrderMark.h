// The UTF-8 byte order mark (EF BB BF) before the first line of an input
// file. The readers take their fields from fixed columns, which the mark
// would shift by three bytes, and none of the file formats read has one.
#pragma once

// Ends the run at place when firstLine, the first line of the file, begins
// with the byte order mark: "<file> begins with a byte order mark (bytes EF
// BB BF), which <kind> does not have!", file naming the input as the
// reader's other messages do, kind the format ("a RINEX file").
void RefuseByteOrderMark(const char* firstLine, const char* file, const char* kind,
                         const char* place);
