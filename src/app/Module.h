#pragma once

namespace delkamo {

// A library of the program's own that it loads on first use, with the one function
// that gives its operations.
struct Module {
    const char* fileName;   // "libdelkamo-desktop.so"
    const char* entryName;  // the function, with C linkage
    const char* shownName;  // what it holds, for the teacher: "PENCERE VE CIZIM"
};

// The address of the module's entry function, its library loaded from the folders of
// the program's run path (its own folder in the build tree, the package's private
// library folder when installed) and never unloaded: what it made may live to the
// end. Throws Failure ("<shownName> KITAPLIGI YUKLENEMEDI: ...") when the library or
// its entry cannot be loaded.
void* ModuleEntry(const Module& module);

// The operations that the module's entry gives.
template <typename Operations>
const Operations& LoadModule(const Module& module) {
    using Entry = const Operations* (*)();
    return *reinterpret_cast<Entry>(ModuleEntry(module))();
}

}  // namespace delkamo
