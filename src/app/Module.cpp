#include "app/Module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "Failure.h"
#include "app/ProgramFolder.h"

namespace delkamo {

namespace {

// The library beside the program (a build, or a copy of the program with it), or in
// the package's private library folder relative to the program's. Loaded by its full
// path: a name alone is looked up in the run path of whoever calls dlopen, which
// under a sanitizer's interceptor is not the program.
std::filesystem::path LibraryPath(const char* fileName) {
    const std::filesystem::path program = ProgramFolder();
    for (const std::filesystem::path& folder : {program, program / DELKAMO_MODULE_FOLDER}) {
        std::error_code ignored;
        if (std::filesystem::exists(folder / fileName, ignored)) return folder / fileName;
    }
    return fileName;
}

}  // namespace

void* ModuleEntry(const Module& module) {
    void* library = dlopen(LibraryPath(module.fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = library ? dlsym(library, module.entryName) : nullptr;
    if (!entry) {
        throw Failure(std::string(module.shownName) + " KITAPLIGI YUKLENEMEDI: " + dlerror());
    }
    return entry;
}

}  // namespace delkamo
