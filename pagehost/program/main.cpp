// pagehost: the stand-in host program. Loads the plug-ins of a unit's file
// tree, shows their pages, runs scenarios and writes snapshots (see
// HostOptions.h for the command line and Scenario.h for the scenarios).

#include "pagehost/program/HostOptions.h"
#include "pagehost/program/HostProgram.h"
#include "platform/Debug.h"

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
        std::cerr << "pagehost: " << error << "\n" << HostOptions::Usage() << "(pagehost --help explains each option)\n";
        return HostProgram::kExitBadStart;
    }
    if (options.help) {
        std::cout << HostOptions::Help();
        return HostProgram::kExitDone;
    }
    // The pages' debug lines: only when asked for.
    hvr::DebugOutput::ToStandardError(options.verbose);
    if (!options.logFile.empty() && !hvr::DebugOutput::ToFile(options.logFile, error)) {
        std::cerr << "pagehost: --log " << options.logFile << ": " << error << "\n";
        return HostProgram::kExitBadStart;
    }
    HostProgram program(std::cout, std::cerr);
    const int result = program.Run(options, STDIN_FILENO);
    hvr::DebugOutput::CloseFile();
    return result;
}
