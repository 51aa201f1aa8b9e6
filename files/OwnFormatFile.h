#pragma once

#include "link/OwnFormatMemory.h"

#include <map>
#include <string>

namespace zw {

inline constexpr const char* OwnFormatFileName = "ZW3185_formats.ini";

// The devices' own output formats in a file of the program directory, one line per serial number:
// "12345=4". The file is read once and written only when a device's format changes. A damaged line,
// or one with a format no device has, is passed over: the memory is a safeguard, a connect works
// without it.
class OwnFormatFile : public OwnFormatMemory {
public:
    explicit OwnFormatFile(std::string path);

    std::optional<int> recall(int serialNumber) const override;
    void remember(int serialNumber, int format) override;

private:
    void load() const;

    std::string path_;
    mutable bool loaded_ = false;
    mutable std::map<int, int> formats_;
};

} // namespace zw
