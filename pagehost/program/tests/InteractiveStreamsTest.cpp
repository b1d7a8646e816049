// The interactive mode at a terminal: a hint starts the session and a prompt
// asks for each line, both on standard error; standard output holds the
// answers alone. (Piped input gets neither: HostProgramTest.)

#include "pagehost/program/tests/UnitTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>

namespace {

using namespace hostprogtest;

TEST(HostProgramInteractive, AtATerminalAHintAndPromptsGoToStandardError)
{
    UnitTree tree;
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const int input = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(input, 0);
    const std::string lines = "show 77\nexpect 260 shown\nquit\n";
    ASSERT_EQ(write(terminal, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    HostOptions options = On(tree);
    options.interactive = true;
    const Result result = RunProgram(options, input);
    close(input);
    close(terminal);
    EXPECT_EQ(result.exit, HostProgram::kExitDone) << result.err;
    EXPECT_EQ(result.out, "stdin:2: ok: expect 260 shown\n");
    EXPECT_EQ(result.err.rfind("pagehost: type help for the commands, quit to end\npagehost> ", 0), 0u) << result.err;
    EXPECT_EQ(Count(result.err, "pagehost> "), 3u) << result.err;
}

} // namespace
