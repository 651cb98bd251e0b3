#pragma once

#include <cstdint>

/// The stream that carries a plugin's state to and from the host's project.
class IStream {
    virtual void unused0() {}
    virtual void unused1() {}
    virtual void unused2() {}

public:
    static constexpr std::int32_t kOk = 0;

    /// Both answer kOk or an error, and report through the last argument how many bytes they moved.
    virtual std::int32_t Read(void* buffer, std::uint32_t count, std::uint32_t* countRead) = 0;
    virtual std::int32_t Write(const void* buffer, std::uint32_t count, std::uint32_t* countWritten) = 0;

protected:
    ~IStream() = default;
};
