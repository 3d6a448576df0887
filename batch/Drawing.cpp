#include "batch/Drawing.h"

#include <climits>
#include <dlfcn.h>
#include <unistd.h>

namespace fatigue {
namespace {

const DrawingCommands* loaded = nullptr;

// The folder of the running program, from the kernel rather than argv[0] or PATH.
std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

} // namespace

const DrawingCommands* LoadDrawingCommands(std::string* error)
{
    if (loaded)
        return loaded;
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        *error = "cannot find the folder of fatigue-labs-batch to load its drawing module";
        return nullptr;
    }
    const std::string module = folder + kDrawingModuleFile;
    // Never unloaded: the toolkit it starts registers handlers that run at exit.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        *error = "cannot load the drawing module " + module + ": " + (why ? why : "unknown reason");
        return nullptr;
    }
    using Entry = const DrawingCommands* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kDrawingModuleEntry));
    if (!entry || !entry()) {
        *error = "the drawing module " + module + " has no drawing commands";
        return nullptr;
    }
    loaded = entry();
    return loaded;
}

const DrawingCommands* LoadedDrawingCommands() { return loaded; }

} // namespace fatigue
