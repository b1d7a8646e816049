#pragma once
// Shared pieces of the benchmarks: a temporary sandbox root with a "HVRFlash"
// volume, a whole-file read through the platform's calls, and a main that
// prints how a measured operation compares with its plain limit.

#include "platform/FileApi.h"
#include "platform/Sandbox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

constexpr double kAimRatio = 3.0;

class TempRoot {
public:
    TempRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "hvr-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        m_root = pattern;
        std::filesystem::create_directory(m_root / "HVRFlash");
        hvr::Sandbox::SetRoot(m_root.string());
    }
    ~TempRoot()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

private:
    std::filesystem::path m_root;
};

// Opens, sizes and reads a whole file into buffer; the bytes read.
inline DWORD ReadWholeFile(LPCWSTR path, std::vector<char>& buffer)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    const DWORD size = GetFileSize(file, nullptr);
    DWORD read = 0;
    if (size != INVALID_FILE_SIZE && size > 0) {
        buffer.resize(size);
        ReadFile(file, buffer.data(), size, &read, nullptr);
    }
    CloseHandle(file);
    return read;
}

// Records the real time per iteration of every run by name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !m_medians.count(run.run_name.str()))
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
                m_medians.insert(run.run_name.str());
            }
        }
    }

    // Prints measured / limit for the two named benchmarks, against an aim
    // (kAimRatio unless given).
    void PrintRatio(const std::string& measured, const std::string& limit, double aim = kAimRatio) const
    {
        const auto m = m_times.find(measured);
        const auto l = m_times.find(limit);
        if (m == m_times.end() || l == m_times.end() || l->second <= 0) {
            std::printf("ratio %s / %s: not measured\n", measured.c_str(), limit.c_str());
            return;
        }
        const double ratio = m->second / l->second;
        std::printf("ratio %s / %s: %.2f (aim: within %.0fx) %s\n", measured.c_str(), limit.c_str(), ratio, aim,
                    ratio <= aim ? "ok" : "ABOVE AIM");
    }

private:
    std::map<std::string, double> m_times;
    std::set<std::string> m_medians;
};

inline int RunAndCompare(int argc, char** argv, const std::string& measured, const std::string& limit)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio(measured, limit);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
