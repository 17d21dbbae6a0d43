#include "app/Desktop.h"

#include <dlfcn.h>

#include "Failure.h"
#include "app/ExitStatus.h"
#include "app/Messages.h"

namespace delkamo {

namespace {

constexpr const char* LibraryName = "libdelkamo-desktop.so";

const DesktopOperations& Load() {
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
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
