// fReadFiles: the reading step of the run: the observation file always, the
// SP3 orbit file and the GLONASS channel file when named, each followed by
// its summary on standard output.
#pragma once

class Velkarn;

void ReadFiles(Velkarn& rp);
