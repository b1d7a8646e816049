// pagehost: the stand-in host program. Loads the plug-ins of a unit's file
// tree, shows their pages, runs scenarios and writes snapshots (see
// HostOptions.h for the command line and Scenario.h for the scenarios).

#include "pagehost/program/HostOptions.h"
#include "pagehost/program/HostProgram.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    using hvr::hostprog::HostOptions;
    using hvr::hostprog::HostProgram;

    std::vector<std::string> arguments(argv + 1, argv + argc);
    HostOptions options;
    std::string error;
    if (!HostOptions::Parse(arguments, options, error)) {
        std::cerr << "pagehost: " << error << "\n" << HostOptions::Usage();
        return HostProgram::kExitBadStart;
    }
    if (options.help) {
        std::cout << HostOptions::Usage();
        return HostProgram::kExitDone;
    }
    HostProgram program(std::cout, std::cerr);
    return program.Run(options, STDIN_FILENO);
}
