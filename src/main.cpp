/*
 * Chooses the program's mode from the parsed command line: a parse that yields an exit status ends
 * at once. After that, rule-set listing, import, letters-from and batch runs are tried in that
 * order, and the window run is the fallback.
 */
#include "app/BatchRun.h"
#include "app/CommandLine.h"
#include "app/Desktop.h"
#include "app/Import.h"
#include "app/LettersFrom.h"
#include "app/RuleChoice.h"

int main(int argc, char** argv) {
    const delkamo::CommandLineRead read = delkamo::ReadCommandLine(argc, argv);
    if (read.exitStatus) return *read.exitStatus;
    if (read.commandLine.rules == "list") return delkamo::ListRuleSetsOnStdout();
    if (read.commandLine.import.IsSet()) return delkamo::RunImport(read.commandLine);
    if (!read.commandLine.lettersFrom.empty()) return delkamo::RunLettersFrom(read.commandLine);
    if (read.commandLine.IsBatch()) return delkamo::RunBatch(read.commandLine);
    return delkamo::StartWindowRun(argc, argv, read.commandLine);
}
