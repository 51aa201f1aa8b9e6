#pragma once

#include <string>

namespace zw {

// Where the program's files live: everything below the directory the program was started in.
struct Paths {
    std::string ProgramDir;      // ends with "/"
    std::string ParFileName;     // current parameter file
    std::string DatFileName;     // measured-value data file
    std::string DisplayFileName; // file shown in the viewer
    std::string FileHeadline;    // headline entered in the headline dialog
    std::string PrintMargin = std::string(15, ' ');

    // The start values for a program directory.
    static Paths startingIn(std::string programDir)
    {
        if (programDir.empty() || programDir.back() != '/') programDir += '/';
        Paths p;
        p.ProgramDir = programDir;
        p.ParFileName = programDir + "par/*.par";
        p.DatFileName = programDir + "dat/*.dat";
        p.DisplayFileName = programDir + "*.txt";
        return p;
    }
};

} // namespace zw
