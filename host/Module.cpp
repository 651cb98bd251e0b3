/*
 * Opens a plugin library, looks up the function that creates instances, and closes the library
 * again at the end.
 */
#include "host/Module.h"

#include "host/Failure.h"

#include <dlfcn.h>

namespace host {

Module::Module(const std::filesystem::path& path) : library(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the loader keeps its last error per thread
    if (!library) throw Failure(std::string("cannot load the plugin: ") + dlerror());
    create = reinterpret_cast<Factory>(dlsym(library, "CreatePlugInstance"));
    if (!create) {
        // A constructor that throws gets no destructor call, so the library is closed here.
        dlclose(library);
        throw Failure(path.string() + " is not a plugin");
    }
}

Module::~Module() {
    dlclose(library);
}

} // namespace host
