#pragma once

#include "plugin/sdk/Plug.h"

#include <filesystem>

namespace host {

using Factory = decltype(&CreatePlugInstance);

/// A loaded plugin library. It must outlive the instances made from it.
class Module {
public:
    /// Throws Failure when the file is not a plugin.
    explicit Module(const std::filesystem::path& path);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    Factory factory() const { return create; }

private:
    void* library;
    Factory create = nullptr;
};

} // namespace host
