// The file layer tells a failed change to the reporter set (FileErrors): each
// changing call that fails on a read-only folder, a missing folder or a full
// volume is one report naming the file and the error; a call that only learns
// what is there (a missing file, one there already, a folder not empty) is
// none, and without a reporter nothing is told.

#include "platform/FileErrors.h"

#include "SandboxRoot.h"
#include "platform/FileFaults.h"
#include "platform/testing/ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using hvr::FileChangeFailure;
using hvr::FileErrors;
using hvr::FileFault;
using hvr::FileFaults;

namespace {

// Collects the text of each report in m_lines. Flash is the folder that tests make read-only, and
// Free stays writable, so a move or copy can have a good source and a refused target.
class FileErrorReports : public SandboxRoot {
protected:
    void SetUp() override
    {
        SandboxRoot::SetUp();
        fs::create_directories(Linux("Flash/Sub"));
        fs::create_directories(Linux("Free"));
        WriteLinuxFile(Linux("Flash/Old.cfg"), "old");
        WriteLinuxFile(Linux("Free/a.txt"), "a");
        WriteLinuxFile(Linux("Free/b.txt"), "b");
        // Set last, once the folders and files are laid out, so that m_lines holds only what the
        // test itself causes.
        FileErrors::SetReporter([this](const FileChangeFailure& failure) {
            m_lines.push_back(FileErrors::Describe(failure));
        });
    }

    // The reporter keeps a pointer to this fixture, so it has to go before the fixture does. The
    // faults are set through static calls and would otherwise stay armed for the next test.
    void TearDown() override
    {
        FileErrors::SetReporter(nullptr);
        FileFaults::Clear();
        SandboxRoot::TearDown();
    }

    // The reports of one call, taken.
    std::vector<std::string> Take()
    {
        // The swap empties m_lines, so the next call's reports are counted from zero.
        std::vector<std::string> lines;
        lines.swap(m_lines);
        return lines;
    }

    std::vector<std::string> m_lines;
};

// Opens and closes at once; true when it opened.
bool Touch(LPCWSTR path, DWORD access, DWORD disposition)
{
    HANDLE file = CreateFileW(path, access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

struct Case {
    const char* what;
    std::function<BOOL()> call;
    // "" when the call tells nothing.
    const char* report;
};

// Runs a call that has to fail and compares what it told. The reports come through a function
// because this helper stands outside the fixture and cannot reach Take itself.
void Check(const Case& c, std::function<std::vector<std::string>()> take)
{
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.call());
    const std::vector<std::string> lines = take();
    if (*c.report == 0) {
        // front() is evaluated only when this check fails, which means there is a line to show.
        EXPECT_TRUE(lines.empty()) << lines.front();
        return;
    }
    // Ends the helper when there is no report, as front() below needs one.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front(), c.report);
}

// Opening with OPEN_ALWAYS counts as a change even for a reader, since it would add the missing
// file. A move or copy is told under its source and names the target as well.
TEST_F(FileErrorReports, EachFailedChangeInAReadOnlyFolderIsOneReport)
{
    hvr::testing::ReadOnlyFolder readOnly(Linux("Flash"));
    ASSERT_TRUE(readOnly.Ready());
    const Case cases[] = {
        {"create", [] { return Touch(u"\\Flash\\New.tmp", GENERIC_WRITE, CREATE_ALWAYS); },
         "\\Flash\\New.tmp: cannot be written: access denied"},
        {"open to add", [] { return Touch(u"\\Flash\\New.tmp", GENERIC_READ, OPEN_ALWAYS); },
         "\\Flash\\New.tmp: cannot be written: access denied"},
        {"replace", [] { return MoveFileExW(u"\\Free\\a.txt", u"\\Flash\\Old.cfg", MOVEFILE_REPLACE_EXISTING); },
         "\\Free\\a.txt: cannot be moved to \\Flash\\Old.cfg: access denied"},
        {"copy", [] { return CopyFileW(u"\\Free\\a.txt", u"\\Flash\\Copy.cfg", FALSE); },
         "\\Free\\a.txt: cannot be copied to \\Flash\\Copy.cfg: access denied"},
        {"delete", [] { return DeleteFileW(u"\\Flash\\Old.cfg"); }, "\\Flash\\Old.cfg: cannot be deleted: access denied"},
        {"make a folder", [] { return CreateDirectoryW(u"\\Flash\\New", nullptr); },
         "\\Flash\\New: the folder cannot be made: access denied"},
        {"remove a folder", [] { return RemoveDirectoryW(u"\\Flash\\Sub"); },
         "\\Flash\\Sub: the folder cannot be removed: access denied"},
    };
    for (const Case& c : cases)
        Check(c, [this] { return Take(); });
    // The replace and the delete both aimed at this file, so its old text shows that neither went
    // halfway.
    EXPECT_EQ(ReadLinuxFile(Linux("Flash/Old.cfg")), "old");
}

// What counts is what the call set out to do. TRUNCATE_EXISTING in the missing folder \None only
// learns that there is no such file, while CREATE_ALWAYS on the same path was meant to make one
// and is told.
TEST_F(FileErrorReports, AnswersAboutWhatIsThereAreNotReported)
{
    const Case cases[] = {
        {"open a missing file", [] { return Touch(u"\\Free\\none.txt", GENERIC_WRITE, OPEN_EXISTING); }, ""},
        {"truncate a missing file", [] { return Touch(u"\\None\\x.txt", GENERIC_WRITE, TRUNCATE_EXISTING); }, ""},
        {"make a file that is there", [] { return Touch(u"\\Free\\a.txt", GENERIC_WRITE, CREATE_NEW); }, ""},
        {"move a missing file", [] { return MoveFileW(u"\\Free\\none.txt", u"\\Free\\c.txt"); }, ""},
        {"move onto a file", [] { return MoveFileW(u"\\Free\\a.txt", u"\\Free\\b.txt"); }, ""},
        {"copy a missing file", [] { return CopyFileW(u"\\Free\\none.txt", u"\\Free\\c.txt", FALSE); }, ""},
        {"copy onto a file kept", [] { return CopyFileW(u"\\Free\\a.txt", u"\\Free\\b.txt", TRUE); }, ""},
        {"delete a missing file", [] { return DeleteFileW(u"\\Free\\none.txt"); }, ""},
        {"make a folder that is there", [] { return CreateDirectoryW(u"\\Free", nullptr); }, ""},
        {"remove a folder not empty", [] { return RemoveDirectoryW(u"\\Free"); }, ""},
        // ... but a folder missing above a file to make is a failure.
        {"create in a missing folder", [] { return Touch(u"\\None\\x.txt", GENERIC_WRITE, CREATE_ALWAYS); },
         "\\None\\x.txt: cannot be written: no such folder"},
        {"move into a missing folder", [] { return MoveFileW(u"\\Free\\a.txt", u"\\None\\a.txt"); },
         "\\Free\\a.txt: cannot be moved to \\None\\a.txt: no such folder"},
    };
    for (const Case& c : cases)
        Check(c, [this] { return Take(); });
}

TEST_F(FileErrorReports, AFullVolumeFailsEachStepOfAWriteWithOneReport)
{
    // Create, write, flush, truncate and the move into place, as a page writes
    // a file whole; the volume fills up at each in turn.
    const auto write = [] {
        HANDLE file = CreateFileW(u"\\Free\\New.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        // The chain stops at the first failure, so no later step runs on the broken file and adds
        // a second report.
        const bool whole = WriteFile(file, "data", 4, &written, nullptr) && FlushFileBuffers(file) &&
                           SetEndOfFile(file);
        // Closed on failure too, so that no handle is left open from one step to the next.
        CloseHandle(file);
        return whole && MoveFileExW(u"\\Free\\New.tmp", u"\\Free\\b.txt", MOVEFILE_REPLACE_EXISTING) != FALSE;
    };
    const char* reports[] = {
        "\\Free\\New.tmp: cannot be written: the disk is full",
        "\\Free\\New.tmp: cannot be written: the disk is full",
        "\\Free\\New.tmp: cannot be written: the disk is full",
        "\\Free\\New.tmp: cannot be written: the disk is full",
        "\\Free\\New.tmp: cannot be moved to \\Free\\b.txt: the disk is full",
    };
    for (size_t step = 1; step <= std::size(reports); ++step) {
        SCOPED_TRACE(step);
        // The number picks the step that fails, counted from here: 1 create, 2 write, 3 flush, 4
        // truncate, 5 move. The first four concern the same temporary file and so read alike; only
        // the fifth names a target.
        FileFaults::Arm(step, FileFault::VolumeFull);
        EXPECT_FALSE(write());
        EXPECT_EQ(Take(), std::vector<std::string>{reports[step - 1]});
        // Clears away what the broken run left. It comes after Take, and must tell nothing itself,
        // or the next step would find two reports.
        DeleteFileW(u"\\Free\\New.tmp");
    }
    FileFaults::Clear();
    // The same steps pass with no fault armed, which shows that the failures above came from the
    // faults.
    EXPECT_TRUE(write());
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(ReadLinuxFile(Linux("Free/b.txt")), "data");
}

TEST_F(FileErrorReports, NothingIsToldWithoutAReporter)
{
    // Takes away the reporter that SetUp installed.
    FileErrors::SetReporter(nullptr);
    hvr::testing::ReadOnlyFolder readOnly(Linux("Flash"));
    ASSERT_TRUE(readOnly.Ready());
    EXPECT_FALSE(Touch(u"\\Flash\\New.tmp", GENERIC_WRITE, CREATE_ALWAYS));
    // The call fails with the same error as it does with a reporter; only the telling is left out.
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(Take().empty());
}

} // namespace
