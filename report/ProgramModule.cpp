/*
 * Loads shared objects from the running program's folder on first use and keeps the pointer each
 * entry function gave, under one mutex, so that threads asking together load a module once.
 */
#include "report/ProgramModule.h"

#include <climits>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <unistd.h>

namespace fatigue {
namespace {

// The folder of the running program, from the kernel rather than argv[0] or PATH.
std::string ProgramFolder()
{
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the text is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string program(path, static_cast<size_t>(length));
    // Keeps the last slash: "/opt/app/run" gives "/opt/app/", ready for the file name.
    return program.substr(0, program.rfind('/') + 1);
}

} // namespace

const void* LoadProgramModule(const std::string& file, const char* entry, std::string* error)
{
    static std::mutex guard;
    static std::map<std::string, const void*> loaded;
    const std::lock_guard<std::mutex> lock(guard);
    // The key is the file alone: a later call with another `entry` gets the first one's pointer.
    if (const auto known = loaded.find(file); known != loaded.end())
        return known->second;
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        *error = "cannot find the program's folder to load " + file;
        return nullptr;
    }
    const std::string path = folder + file;
    // Never unloaded: the libraries it brings may register handlers that run at exit.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        *error = "cannot load the module " + path + ": " + (why ? why : "unknown reason");
        return nullptr;
    }
    using Entry = const void* (*)();
    const auto function = reinterpret_cast<Entry>(::dlsym(handle, entry));
    // Runs with `guard` held, so an entry function that called LoadProgramModule would deadlock.
    const void* given = function ? function() : nullptr;
    if (!given) {
        *error = "the module " + path + " has no " + entry;
        return nullptr;
    }
    // Failures are not stored, so the next call tries again.
    loaded[file] = given;
    return given;
}

} // namespace fatigue
