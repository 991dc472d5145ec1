// Starting programs and opening files: the opener is a fake xdg-open on PATH
// that records the arguments it was given and exits with a chosen status.
#include <gtest/gtest.h>

#include "platform/x11/DesktopShell.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace velmora_test {
namespace {

namespace fs = std::filesystem;

class DesktopShellTest : public ::testing::Test {
protected:
    // getenv can return null when PATH is unset, so an empty string is saved in that case.
    void SetUp() override
    {
        FSavedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        FSavedDirectory = fs::current_path();
    }
    void TearDown() override
    {
        // PATH and the working directory are put back after each test, since InstallFakeOpener and
        // some tests change both for the whole process.
        setenv("PATH", FSavedPath.c_str(), 1);
        fs::current_path(FSavedDirectory);
    }

    // Puts a fake xdg-open first on PATH: it appends each argument, ended by
    // a NUL, to the file "arguments" and exits with status.
    void InstallFakeOpener(int status)
    {
        const std::string script = FBin / "xdg-open";
        // Each argument ends with a NUL byte and is appended with >>, so the record keeps argument
        // boundaries even for arguments with blanks, quotes or newlines.
        WriteText(script, "#!/bin/sh\n"
                          "for a in \"$@\"; do printf '%s\\0' \"$a\"; done >> '" + Arguments() + "'\n"
                          "exit " + std::to_string(status) + "\n");
        // Without the owner's execute bit the shell could not run the script from PATH.
        fs::permissions(script, fs::perms::owner_all);
        // The fake's folder goes in front of the saved PATH, so it is found before any real
        // xdg-open.
        setenv("PATH", (FBin.Path() + ":" + FSavedPath).c_str(), 1);
    }
    std::string Arguments() const { return FFiles / "arguments"; }
    std::vector<std::string> ArgumentsGiven() const
    {
        std::vector<std::string> args;
        const std::string text = ReadText(Arguments());
        // Splits the record at each NUL; trailing text with no NUL after it is left out.
        for (size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
            args.push_back(text.substr(start, end - start));
        return args;
    }
    std::string MakeFile(const std::string& name)
    {
        WriteText(FFiles / name, "<html></html>");
        return FFiles / name;
    }

    TTempFolder FBin;
    TTempFolder FFiles;
    std::string FSavedPath;
    fs::path FSavedDirectory;
};

TEST_F(DesktopShellTest, TheTargetReachesTheOpenerAsOneArgumentNeverAsAnOption)
{
    InstallFakeOpener(0);
    // The file name holds quotes, a semicolon, a tilde and $(...), so the test only passes if no
    // shell interprets the target on its way to the opener.
    const std::string tricky = MakeFile("it's \"a\" page; rm -rf ~ $(id).htm");
    MakeFile("-rf.htm");
    MakeFile("--help");
    // The working directory is the files folder, so "-rf.htm" and "--help" name files there.
    fs::current_path(FFiles.Path());
    struct Case {
        std::string target;
        std::string argument;
    } cases[] = {
        {"https://example.invalid/a b?q='x\"y';rm -rf ~", "https://example.invalid/a b?q='x\"y';rm -rf ~"},
        {tricky, tricky},
        {"-rf.htm", FFiles / "-rf.htm"},
        {"--help", FFiles / "--help"},
    };
    for (const Case& c : cases) {
        // The script appends, so the record is removed first to leave only this case's arguments.
        fs::remove(Arguments());
        platform::Error error;
        EXPECT_TRUE(platform::x11::OpenWithDesktop(c.target, &error)) << c.target << ": " << error.text;
        EXPECT_EQ(ArgumentsGiven(), std::vector<std::string>{c.argument}) << c.target;
    }
}

TEST_F(DesktopShellTest, TheOpenersExitStatusIsTheAnswer)
{
    const std::string page = MakeFile("help.htm");
    struct Case {
        int status;
        bool ok;
        int code;
    } cases[] = {
        {0, true, 0},
        {2, false, platform::kErrorFileNotFound},
        {3, false, platform::kErrorNoAssociation},
        {4, false, platform::kErrorNoAssociation},
    };
    for (const Case& c : cases) {
        // Reinstalling the fake overwrites the script, so each case runs an opener with its own
        // exit status.
        InstallFakeOpener(c.status);
        platform::Error error;
        EXPECT_EQ(platform::x11::OpenWithDesktop(page, &error), c.ok) << "exit " << c.status;
        EXPECT_EQ(error.code, c.code) << "exit " << c.status;
    }
}

TEST_F(DesktopShellTest, WhatCannotBeFoundIsReportedNotStarted)
{
    InstallFakeOpener(0);
    platform::Error error;
    EXPECT_FALSE(platform::x11::OpenWithDesktop(FFiles / "missing.htm", &error));
    EXPECT_EQ(error.code, platform::kErrorFileNotFound);
    EXPECT_EQ(error.text, "The system cannot find the file specified.");
    EXPECT_FALSE(platform::x11::OpenWithDesktop("", &error));
    // A missing file and an empty target are both refused before the opener starts, so its record
    // file was never created.
    EXPECT_FALSE(fs::exists(Arguments())) << "the opener was started";

    // No opener installed at all.
    setenv("PATH", FFiles.Path().c_str(), 1);
    // error is reset, so a code left over from the calls above cannot satisfy the next check.
    error = {};
    EXPECT_FALSE(platform::x11::OpenWithDesktop("https://example.invalid/", &error));
    // With PATH holding only the files folder there is no opener to find, and that is reported as
    // "no association".
    EXPECT_EQ(error.code, platform::kErrorNoAssociation);

    setenv("PATH", FSavedPath.c_str(), 1);
    error = {};
    // The first word of the command is the program; a name that is not found on PATH gives "file
    // not found".
    EXPECT_FALSE(platform::x11::RunDetached("velmora-no-such-program --flag", &error));
    EXPECT_EQ(error.code, platform::kErrorFileNotFound);
    error = {};
    // An empty command also gives "file not found" instead of starting anything.
    EXPECT_FALSE(platform::x11::RunDetached("", &error));
    EXPECT_EQ(error.code, platform::kErrorFileNotFound);
}

TEST_F(DesktopShellTest, CommandRunsInTheBackgroundWithItsQuotedArguments)
{
    const std::string made = FFiles / "made by a command";
    platform::Error error;
    // The single quotes keep the file name with its blanks as one argument to touch.
    ASSERT_TRUE(platform::x11::RunDetached("touch '" + made + "'", &error)) << error.text;
    // RunDetached returns before the command finishes, so the test polls for the file for up to
    // 500 × 10 ms = 5 s.
    for (int i = 0; i < 500 && !fs::exists(made); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(made));
}

}  // namespace
}  // namespace velmora_test
