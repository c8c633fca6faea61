// Only the desktop program loads the window front end; the browser page links it in.
#ifdef SLAP_WINDOW_LIBRARY
#include "app/WindowLibrary.h"

#include <filesystem>
#include <system_error>

#include <dlfcn.h>

const WindowModule* WindowLibrary::load(std::string& why) {
    static const WindowModule* module = nullptr;
    static std::string failure;
    if (module) return module;
    if (!failure.empty()) {
        why = failure;
        return nullptr;
    }
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string path =
        (ec ? std::filesystem::path(SLAP_WINDOW_LIBRARY) : self.parent_path() / SLAP_WINDOW_LIBRARY).string();
    // Loaded for good: the window's objects live until the program ends.
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        failure = "cannot load the window front end " + path + ": " + (error ? error : "unknown error");
    } else if (auto entry = reinterpret_cast<const WindowModule* (*)()>(dlsym(handle, "slapduelWindowModule"))) {
        module = entry();
    } else {
        failure = "the window front end " + path + " has no entry point";
    }
    if (!module) why = failure;
    return module;
}
#endif
