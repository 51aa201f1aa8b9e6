#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zw::e2e {

// A folder in which a program's writes fail as on a full disk. Where the test may mount (as root)
// it is a small tmpfs, filled once the files that must survive are in it; elsewhere a program run
// through runArguments gets a file size limit (RLIMIT_FSIZE) below the size of any file it would
// write, which fails the writes in the same place.
class FullFolder {
public:
    explicit FullFolder(std::filesystem::path path);
    ~FullFolder();
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    // Takes the room that is left; the files put in before keep theirs.
    void fill();
    // The program and the arguments that run the given program with its writes failing here.
    std::vector<std::string> runArguments(const std::string& program,
                                          const std::vector<std::string>& arguments) const;
    // The system's reason for the failed writes.
    std::string reason() const;
    // The names in the folder, the filler's aside.
    std::vector<std::string> names() const;

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

} // namespace zw::e2e
