/*
 * Compares the files on disk with the before and after lists of a FileAction, both turned into
 * state strings in the order of action.files. ExpectAllOldOrAllNew gives FileFaultRuns one
 * callback that restores the old state and one that runs the action, then checks the clean run and
 * the failing ones. The restoring callback also fills the set of allowed names, which the check
 * for leftovers reads.
 */
#include "settings/connect/tests/AllOrNothing.h"

#include "settings/connect/tests/ConnectTestSupport.h"

#include "platform/testing/FileFaultRuns.h"
#include "platform/testing/TempSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace connecttest {
namespace {

// The error_code overloads keep a failed query from throwing; it then counts as false. A file that
// exists but cannot be opened gives the same state as an empty one.
std::string StateOf(const fs::path& path)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        return kFolder;
    return fs::exists(path, error) ? ReadBytes(path.string()) : kAbsent;
}

void Put(const fs::path& path, const std::string& state)
{
    std::error_code error;
    // Clears the path when nothing should be there or when a file stands where a folder belongs,
    // or the reverse. A folder that should stay a folder keeps its contents.
    if (state == kAbsent || fs::is_directory(path, error) != (state == kFolder))
        fs::remove_all(path, error);
    if (state == kFolder)
        fs::create_directories(path, error);
    else if (state != kAbsent)
        hvr::testing::TempSandbox::WriteLinuxFile(path, state);
}

std::vector<std::string> Found(const fs::path& root, const FileAction& action)
{
    std::vector<std::string> states;
    for (const FileChange& file : action.files)
        states.push_back(StateOf(root / file.path));
    return states;
}

std::vector<std::string> Wanted(const FileAction& action, bool after)
{
    std::vector<std::string> states;
    for (const FileChange& file : action.files)
        states.push_back(after ? file.after : file.before);
    return states;
}

// Every entry of the folders that hold the action's files.
std::set<std::string> Names(const fs::path& root, const FileAction& action)
{
    std::set<std::string> names;
    std::error_code error;
    for (const FileChange& file : action.files) {
        const fs::path folder = (root / file.path).parent_path();
        if (!fs::is_directory(folder, error))
            continue;
        // Lists one level only, and relative to the root, so that the names compare equal to
        // FileChange::path.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            names.insert(fs::relative(entry.path(), root).string());
    }
    return names;
}

} // namespace

void ExpectAllOldOrAllNew(const std::string& rootFolder, const FileAction& action)
{
    const fs::path root = rootFolder;
    std::set<std::string> allowed;
    hvr::testing::FileFaultRuns runs(
        [&] {
            for (const FileChange& file : action.files)
                Put(root / file.path, file.before);
            if (action.reset)
                action.reset();
            // Taken after the reset, so files already present are not counted as leftovers. The
            // action's own paths are added because a file it creates is still absent here.
            allowed = Names(root, action);
            for (const FileChange& file : action.files)
                allowed.insert(file.path);
        },
        action.run);
    ASSERT_TRUE(runs.RunClean()) << "the clean run";
    ASSERT_EQ(Found(root, action), Wanted(action, true)) << "the clean run";
    // With no counted call there would be nothing to make fail, and the table would pass without
    // testing anything.
    ASSERT_GT(runs.Calls(), 0u);
    action.checkReport(true);

    runs.RunFailing([&](bool reported) {
        // The reported result picks the expected side, so one new file among old ones fails either
        // way.
        EXPECT_EQ(Found(root, action), Wanted(action, reported))
            << (reported ? "success reported without every new file" : "failure reported without every old file");
        std::vector<std::string> left;
        for (const std::string& name : Names(root, action))
            if (!allowed.count(name))
                left.push_back(name);
        EXPECT_EQ(left, std::vector<std::string>{}) << "left beside the files";
        action.checkReport(reported);
    });
}

} // namespace connecttest
