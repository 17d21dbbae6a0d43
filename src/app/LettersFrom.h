#pragma once

namespace delkamo {

struct CommandLine;

// --letters-from RECORD SHEET --csv OUT: letters the make-up or appeal finals of the
// sheet against the course record's frozen statistics and accepted limits, writes them
// to the CSV and adds an entry to the record's history. Lines on stdout name both files;
// a failure is told on stderr and leaves nothing written. Returns the exit status.
int RunLettersFrom(const CommandLine& commandLine);

}  // namespace delkamo
