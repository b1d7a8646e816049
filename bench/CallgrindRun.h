#pragma once
// Shared pieces of the benchmarks that run themselves under valgrind's
// callgrind through the host: a copy of the demo tree with the build's
// services and plug-ins, the host session's options of the measured run, the
// callgrind run of the program's own measured mode, and the dumps it takes on
// request (each with its total and the self cost inside one plug-in's
// library, the page's share).

#include "pagehost/program/HostSession.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace bench {

namespace fs = std::filesystem;

constexpr const char* kCallgrindDumpBase = "callgrind.out";
constexpr const char* kCallgrindLog = "run.log";

// A fresh folder under the temporary folder ("" with a message when none).
inline fs::path MakeScratch(const std::string& stem)
{
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return fs::path();
    }
    return pattern;
}

// The demo tree (HVR_DEMO_DIR) with the build's services and plug-ins
// (HVR_MODULE_DIR; both defined by the build) in its program folder.
inline bool MakeDemoRoot(const fs::path& root)
{
    std::error_code error;
    fs::create_directories(root / "PageHost", error);
    fs::create_directories(root / "HVRFlash" / "$HVR$", error);
    fs::create_directories(root / "Storagecard", error);
    for (const fs::directory_entry& entry : fs::directory_iterator(HVR_DEMO_DIR, error))
        if (entry.path().filename() != "scenarios")
            fs::copy(entry.path(), root / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(HVR_MODULE_DIR, error)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".dll" || extension == ".QPage")
            fs::copy_file(entry.path(), root / "PageHost" / entry.path().filename(),
                          fs::copy_options::overwrite_existing, error);
    }
    return !error;
}

// A fresh scratch folder with the demo tree in its "root"; "" with a message
// naming the program when either cannot be made.
inline fs::path MakeScratchRoot(const std::string& stem, const char* program)
{
    const fs::path scratch = MakeScratch(stem);
    if (scratch.empty())
        return scratch;
    if (!MakeDemoRoot(scratch / "root")) {
        std::fprintf(stderr, "%s: the demo tree cannot be copied\n", program);
        return fs::path();
    }
    return scratch;
}

// The measured run's host over the root: every page, the notice overlay
// too, is made when it is first shown.
inline hvr::hostprog::HostSessionOptions MeasuredSessionOptions(const std::string& root)
{
    hvr::hostprog::HostSessionOptions options;
    options.root = root;
    options.overlayAtStart = false;
    return options;
}

// Runs `self arguments` under callgrind, counting from the start, with the
// dumps (uncompressed, so that ReadCallgrindDump can read them) and the
// output in `scratch`. Imports are bound at load, as the unit's loader binds
// them: a figure holds no first-call symbol look-ups. The exit status.
inline int RunUnderCallgrind(const std::string& self, const std::string& arguments, const fs::path& scratch)
{
    const std::string command = "LD_BIND_NOW=1 valgrind --tool=callgrind --collect-atstart=yes --compress-strings=no "
                                "--compress-pos=no --callgrind-out-file='" +
                                (scratch / kCallgrindDumpBase).string() + "' '" + self + "' " + arguments + " >'" +
                                (scratch / kCallgrindLog).string() + "' 2>&1";
    return std::system(command.c_str());
}

// The scratch folder goes, unless HVR_BENCH_KEEP is set: then it is kept,
// with its dumps for callgrind_annotate, and named.
inline void RemoveScratch(const fs::path& scratch)
{
    if (std::getenv("HVR_BENCH_KEEP")) {
        std::printf("dumps kept in %s\n", scratch.c_str());
        return;
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}

struct CallgrindDump {
    std::string tag;
    unsigned long long total = 0;
    unsigned long long page = 0; // self cost inside the plug-in's library
};

// One dump: its tag, its total, and the self cost of the functions in
// objects named `plugin`.
inline CallgrindDump ReadCallgrindDump(const fs::path& path, const std::string& plugin)
{
    static const std::string kDescPrefix = "desc: Trigger: Client Request: ";
    CallgrindDump dump;
    std::ifstream file(path);
    std::string line;
    bool inPage = false;
    bool callCost = false; // the line after calls= is the call's inclusive cost
    while (std::getline(file, line)) {
        if (line.rfind(kDescPrefix, 0) == 0) {
            dump.tag = line.substr(kDescPrefix.size());
        } else if (line.rfind("summary: ", 0) == 0) {
            dump.total = std::strtoull(line.c_str() + 9, nullptr, 10);
        } else if (line.rfind("ob=", 0) == 0) {
            inPage = fs::path(line.substr(3)).filename() == plugin;
        } else if (line.rfind("calls=", 0) == 0) {
            callCost = true;
        } else if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '+' ||
                                     line[0] == '-' || line[0] == '*')) {
            if (!callCost && inPage) {
                const size_t last = line.find_last_of(' ');
                if (last != std::string::npos)
                    dump.page += std::strtoull(line.c_str() + last + 1, nullptr, 10);
            }
            callCost = false;
        }
    }
    return dump;
}

// The dumps in `scratch` whose tag starts with `tagPrefix`, by tag.
inline std::map<std::string, CallgrindDump> ReadTaggedDumps(const fs::path& scratch, const std::string& plugin,
                                                            const std::string& tagPrefix)
{
    std::map<std::string, CallgrindDump> dumps;
    const std::string prefix = std::string(kCallgrindDumpBase) + ".";
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch, ignored)) {
        if (entry.path().filename().string().rfind(prefix, 0) != 0)
            continue;
        CallgrindDump dump = ReadCallgrindDump(entry.path(), plugin);
        if (dump.tag.rfind(tagPrefix, 0) == 0)
            dumps[dump.tag] = dump;
    }
    return dumps;
}

// 1234567 as "1,234,567".
inline std::string Figure(unsigned long long n)
{
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

} // namespace bench
