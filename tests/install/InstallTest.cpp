// What `cmake --install` lays out for a desktop and what the Debian package
// holds, read by the desktop's own tools.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// Runs a shell command; its exit status, with stdout and stderr in *output.
int Shell(const std::string& command, std::string* output = nullptr)
{
    // The " 2>&1" suffix makes the shell send stderr into the same pipe, so callers see warnings
    // and errors in *output in the order they were written.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[4096];
    // Reads until end of file, so the text holds everything the command wrote, however long it is.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    // pclose waits for the command to finish; its result is a wait status, which is decoded on the
    // next lines rather than used as it stands.
    const int status = pclose(pipe);
    if (output) *output = text;
    // A command ended by a signal gives -1, as a failed popen does, so it never counts as a
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Paths are relative to the install root, which lets both tests use them: under the DESTDIR
// folder, and with a "./" prefix in the package's file listing.
const std::vector<std::string> kInstalled = {
    "usr/bin/velmora",
    "usr/libexec/xscreensaver/velmora",
    "usr/share/xscreensaver/config/velmora.xml",
    "usr/share/applications/screensavers/velmora.desktop",
    "usr/share/applications/velmora-settings.desktop",
    "usr/share/man/man6/velmora.6.gz",
    "usr/share/doc/velmora/copyright",
    "usr/share/doc/velmora/changelog.gz",
};

}  // namespace

TEST(InstallTest, TheDesktopsFilesAreLaidOutUnderDestdirAndReadCleanly)
{
    TTempFolder root;
    std::string output;
    // With DESTDIR and --prefix /usr, every file lands under root/usr/... and nothing touches the
    // real system. VELMORA_BINARY_DIR is joined to the quotes as a string literal, so it must be a
    // quoted macro.
    ASSERT_EQ(Shell("DESTDIR='" + root.Path() + "' cmake --install '" VELMORA_BINARY_DIR "' --prefix /usr", &output), 0)
        << output;
    // EXPECT rather than ASSERT, so one run reports every file that is missing.
    for (const std::string& file : kInstalled) EXPECT_TRUE(std::filesystem::exists(root / file)) << file;

    // The display mode is a relative link to the program, so a moved prefix keeps it.
    const std::filesystem::path hack = root / "usr/libexec/xscreensaver/velmora";
    // ASSERT, because read_symlink on something that is not a link would throw instead of failing
    // cleanly.
    ASSERT_TRUE(std::filesystem::is_symlink(hack));
    EXPECT_EQ(std::filesystem::read_symlink(hack), "../../bin/velmora");
    // equivalent follows the link, so this checks that the relative target really resolves to the
    // installed program.
    EXPECT_TRUE(std::filesystem::equivalent(hack, root / "usr/bin/velmora"));

    for (const char* entry : {"usr/share/applications/screensavers/velmora.desktop",
                              "usr/share/applications/velmora-settings.desktop"}) {
        // The validator must exit with 0, and the next check requires it to print nothing, so
        // warnings fail the test as well as errors.
        EXPECT_EQ(Shell("desktop-file-validate '" + (root / entry) + "'", &output), 0) << entry << "\n" << output;
        EXPECT_EQ(output, "") << entry;
    }
    // --noout only parses the file, so this checks that the XML is well formed and nothing more.
    EXPECT_EQ(Shell("xmllint --noout '" + (root / "usr/share/xscreensaver/config/velmora.xml") + "'", &output), 0)
        << output;
    // The manual page reads without a warning of the formatter.
    EXPECT_EQ(Shell("MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l '" + (root / "usr/share/man/man6/velmora.6.gz") +
                      "' >/dev/null",
                  &output),
              0);
    // stdout goes to /dev/null and only stderr is captured, so any text here is a formatter
    // warning.
    EXPECT_EQ(output, "");
}

TEST(InstallTest, ThePackageHoldsTheSameFiles)
{
    std::string output;
    // The test is skipped rather than failed on machines that lack the packaging tools.
    if (Shell("command -v cpack && command -v dpkg-shlibdeps", &output) != 0)
        GTEST_SKIP() << "cpack and dpkg-shlibdeps are needed (scripts/setup installs them)";
    TTempFolder out;
    ASSERT_EQ(Shell("cpack -G DEB --config '" VELMORA_BINARY_DIR "/CPackConfig.cmake' -B '" + out.Path() + "'", &output),
              0)
        << output;
    std::string deb;
    // Takes the .deb from the output folder; if there were several, the last one listed would win.
    for (const auto& entry : std::filesystem::directory_iterator(out.Path()))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << output;
    // rfind with position 0 is a "starts with" test: the file name must begin with the package
    // name and version.
    EXPECT_EQ(std::filesystem::path(deb).filename().string().rfind("velmora_1.0_", 0), 0u) << deb;
    ASSERT_EQ(Shell("dpkg -c '" + deb + "'", &output), 0) << output;
    // dpkg -c lists archive paths with a leading "./", which is why that prefix is added to each
    // expected file.
    for (const std::string& file : kInstalled) EXPECT_NE(output.find("./" + file), std::string::npos) << file;
    ASSERT_EQ(Shell("dpkg-deb -f '" + deb + "' Depends", &output), 0);
    // libx11-6 can only appear if dpkg-shlibdeps worked out the dependencies from the libraries
    // the binary links against.
    EXPECT_NE(output.find("libx11-6"), std::string::npos) << "dependencies come from the binary: " << output;
}
