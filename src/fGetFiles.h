// The command-line steps of the run: the test for an empty command line, the
// parsing of the options into the settings, their checks and their echo.
#pragma once

class Velkarn;

// Started without any argument (nargc 1): writes the help text, waits for one
// character of standard input (end of input counts) and ends with status 1.
void ValidateArgs(int nargc);

// Starts the run timer and fills the parameters of rp from the arguments
// (the first, the program name, is not examined). Unknown arguments draw
// warnings; nothing here ends the run except a parameter's own error.
void ParseArguments(Velkarn& rp, int nargc, const char* const* cargv);

// Validates the settings: a missing or unusable observation or orbit file,
// and an output file that names an input or another output, end the run;
// an unusable channel file, a bad interval or threshold and an empty output
// name are warned of and unset.
void CheckArguments(Velkarn& rp);

// The program title and the echo of every setting on standard output.
void PrintArguments(Velkarn& rp);
