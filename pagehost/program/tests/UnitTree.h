#pragma once
// What the program's tests share: a unit tree made like the demo's (the
// demo's program folder with the build's services and plug-ins, the unit's
// empty flash and card folders) and a run of the program on it in this
// process, its standard output and standard error apart.

#include "pagehost/program/HostOptions.h"
#include "pagehost/program/HostProgram.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hostprogtest {

namespace fs = std::filesystem;
using hvr::hostprog::HostOptions;
using hvr::hostprog::HostProgram;

inline void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The times a text is in another.
inline size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

inline bool IsModule(const fs::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".dll" || extension == ".QPage";
}

// A unit tree: the demo's folders and the build's services and plug-ins.
class UnitTree {
public:
    UnitTree()
    {
        std::string pattern = (fs::temp_directory_path() / "hvr-hostprogram-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        m_root = pattern;
        std::error_code error;
        fs::copy(fs::path(HVR_DEMO_DIR) / "PageHost", Program(), fs::copy_options::recursive, error);
        fs::create_directories(m_root / "HVRFlash" / "$HVR$", error);
        fs::create_directories(m_root / "Storagecard", error);
        for (const fs::directory_entry& entry : fs::directory_iterator(HVR_HOSTPROG_BIN_DIR, error))
            if (IsModule(entry.path()))
                fs::copy_file(entry.path(), Program() / entry.path().filename(), error);
    }
    ~UnitTree()
    {
        std::error_code error;
        if (!m_root.empty())
            fs::remove_all(m_root, error);
    }
    UnitTree(const UnitTree&) = delete;
    UnitTree& operator=(const UnitTree&) = delete;

    std::string Root() const { return m_root.string(); }
    fs::path Program() const { return m_root / "PageHost"; }
    std::vector<fs::path> Modules() const
    {
        std::vector<fs::path> modules;
        for (const fs::directory_entry& entry : fs::directory_iterator(Program()))
            if (IsModule(entry.path()))
                modules.push_back(entry.path());
        std::sort(modules.begin(), modules.end());
        return modules;
    }

private:
    fs::path m_root;
};

struct Result {
    int exit = 0;
    std::string out;
    std::string err;
};

inline Result RunProgram(HostOptions options, int inputFd = -1)
{
    std::ostringstream out;
    std::ostringstream err;
    HostProgram program(out, err);
    Result result;
    result.exit = program.Run(options, inputFd);
    result.out = out.str();
    result.err = err.str();
    return result;
}

inline HostOptions On(const UnitTree& tree)
{
    HostOptions options;
    options.root = tree.Root();
    options.rootGiven = true;
    return options;
}

} // namespace hostprogtest
