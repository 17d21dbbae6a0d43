/*
 * Checks that a windowless batch run which paints a chart and a PDF writes only the program's own
 * "delkamo: " lines to standard error. It covers two environments in which the runtime folder is
 * unusable: none is named, or the named one is open to others. Each case runs the same arguments
 * and expects exit status 0, the PDF on disk and at least one line on standard error.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "program/OutputText.h"
#include "program/ProgramRun.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

// The vector is taken by value so the caller's copy is untouched; only entries whose name is
// exactly the given one are erased.
std::vector<std::string> WithoutVariable(std::vector<std::string> environment,
                                         const std::string& name) {
    std::erase_if(environment,
                  [&](const std::string& entry) { return entry.starts_with(name + "="); });
    return environment;
}

// Under su, ssh or cron the runtime folder is missing or belongs to another user, and
// Qt says so when the exports are painted; a run without windows keeps its stderr to
// the program's own lines (here the count of scores left out).
TEST(ProgramQuietBatchTest, PaintedExportsLeaveStderrToTheProgramsOwnLines) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path / "ders");
    folder.Write("ders/DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
    folder.Write("ders/NOTLAR.TXT", SevenScoresFile);
    std::filesystem::create_directory(folder.path / "runtime");
    // The mode comes out as owner all plus read and enter for others, not owner-only, so the
    // folder counts as open to others.
    std::filesystem::permissions(folder.path / "runtime", std::filesystem::perms::owner_all |
                                                              std::filesystem::perms::others_read |
                                                              std::filesystem::perms::others_exec);
    const std::vector<std::string> withoutRuntime =
        WithoutVariable(EnvironmentWithoutDisplay(), "XDG_RUNTIME_DIR");
    const struct {
        const char* description;
        std::vector<std::string> environment;
    } cases[] = {
        {"no runtime folder named", withoutRuntime},
        {"a runtime folder open to others",
         [&] {
             // Built from withoutRuntime, so this environment holds exactly one XDG_RUNTIME_DIR
             // entry.
             std::vector<std::string> environment = withoutRuntime;
             environment.push_back("XDG_RUNTIME_DIR=" + (folder.path / "runtime").string());
             return environment;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // --exclude-below 60 leaves scores out, which gives the program a line of its own to
        // write.
        const ProgramOutcome run = RunProgram(folder.path,
                                              {"--accept", "--exclude-below", "60", "--chart",
                                               "dagilim.png", "--pdf", "rapor.pdf", "ders"},
                                              c.environment);
        EXPECT_EQ(run.end, "exited with status 0") << run.standardError;
        EXPECT_TRUE(std::filesystem::exists(folder.path / "rapor.pdf"));
        const std::vector<std::string> lines = LinesOf(run.standardError);
        // Without this check an empty standard error would pass the loop below with nothing
        // tested.
        EXPECT_FALSE(lines.empty()) << "the count of scores left out";
        for (const std::string& line : lines) {
            EXPECT_TRUE(line.starts_with("delkamo: ")) << line;
        }
    }
}

}  // namespace
}  // namespace delkamo::testing
