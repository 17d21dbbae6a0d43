/*
 * Gets the operations of the desktop library through one table that is loaded on first use, and
 * starts the windowed run through it. A Failure, from loading or from the run itself, becomes a
 * message on stderr and ExitFailure.
 */
#include "app/Desktop.h"

#include "Failure.h"
#include "app/ExitStatus.h"
#include "app/Messages.h"
#include "app/Module.h"

namespace delkamo {

namespace {

constexpr Module DesktopModule{.fileName = "libdelkamo-desktop.so",
                               .entryName = DesktopEntryName,
                               .shownName = "PENCERE VE CIZIM"};

}  // namespace

const DesktopOperations& Desktop() {
    // The static reference is initialised once, on the first call, and every later call returns
    // the same table without loading again.
    static const auto& operations = LoadModule<DesktopOperations>(DesktopModule);
    return operations;
}

int StartWindowRun(int argc, char** argv, const CommandLine& commandLine) {
    try {
        return Desktop().runWithWindows(argc, argv, commandLine);
    } catch (const Failure& failure) {
        TellError(failure.what());
        return ExitFailure;
    }
}

}  // namespace delkamo
