#pragma once

#include <string>
#include <vector>

namespace zw {

// The data file of a recording. Unlike the program's other files it grows while the recording
// runs, so it cannot be written whole: every record goes straight to the system as it is
// written, and a program killed mid-recording leaves every record before it complete.
class RecordFile {
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile() { close(); }

    // Creates the file, or empties it. Returns the system's reason when it could not, else empty.
    [[nodiscard]] std::string create(const std::string& path);
    // Adds the lines, each closed by CR LF. Returns why they did not all arrive (a full disk, the
    // file or its folder gone), else empty.
    [[nodiscard]] std::string append(const std::vector<std::string>& lines);
    void close();

private:
    int fd_ = -1;
    std::string path_;
};

} // namespace zw
