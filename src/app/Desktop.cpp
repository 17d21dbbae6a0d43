#include "app/Desktop.h"

#include <dlfcn.h>

#include <filesystem>

#include "Failure.h"
#include "app/ExitStatus.h"
#include "app/Messages.h"
#include "app/ProgramFolder.h"

namespace delkamo {

namespace {

constexpr const char* LibraryName = "libdelkamo-desktop.so";

// The library beside the program (a build, or a copy of the program with it), or in
// the package's private library folder relative to the program's. Loaded by its full
// path: a name alone is looked up in the run path of whoever calls dlopen, which
// under a sanitizer's interceptor is not the program.
std::filesystem::path LibraryPath() {
    const std::filesystem::path program = ProgramFolder();
    for (const std::filesystem::path& folder : {program, program / DELKAMO_DESKTOP_FOLDER}) {
        std::error_code ignored;
        if (std::filesystem::exists(folder / LibraryName, ignored)) return folder / LibraryName;
    }
    return LibraryName;
}

const DesktopOperations& Load() {
    void* library = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry =
        library ? reinterpret_cast<DesktopEntry>(dlsym(library, DesktopEntryName)) : nullptr;
    if (!entry) {
        throw Failure(std::string("PENCERE VE CIZIM KITAPLIGI YUKLENEMEDI: ") + dlerror());
    }
    return *entry();
}

}  // namespace

const DesktopOperations& Desktop() {
    // Never unloaded: what it made (an application, a deleter) may live to the end.
    static const DesktopOperations& operations = Load();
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
