#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program/OutputText.h"
#include "program/ProgramRun.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

namespace fs = std::filesystem;

// The program copied into a folder of its own without the libraries it loads, as a
// package installed without its sheets library: a run that reads or writes no sheet
// grades as before; one that does ends with status 1, says in one line which library
// it could not load and leaves no file of the sheet.
TEST(ProgramSheetsLibraryTest, OnlyTheRunsWithSheetsNeedTheLibrary) {
    TempFolder folder;
    const fs::path alone = folder.path / "yalniz" / "delkamo";
    fs::create_directory(alone.parent_path());
    fs::copy_file(DELKAMO_PROGRAM, alone);
    folder.Write("sinif.csv", "Numara;Vize\r\n101;45\r\n102;70\r\n103;88\r\n");
    const std::vector<std::string> environment = EnvironmentWithoutDisplay();
    const ProgramOutcome import =
        RunProgram(folder.path, {"--import", "sinif.csv", "--to", "ders"}, environment);
    ASSERT_EQ(import.end, "exited with status 0") << import.standardError;

    const ProgramOutcome plain = RunProgram(
        folder.path, {"--accept", "--csv", "notlar.csv", "ders"}, environment, std::nullopt, alone);
    EXPECT_EQ(plain.end, "exited with status 0") << plain.standardError;
    EXPECT_TRUE(fs::exists(folder.path / "notlar.csv"));

    // A batch run names its folder before its failure.
    struct Case {
        std::vector<std::string> arguments;
        std::string unwritten;
        std::string lineStart;
    };
    for (const Case& c : {Case{.arguments = {"--import", "sinif.csv", "--to", "yeni"},
                         .unwritten = "yeni",
                         .lineStart = "delkamo: "},
                          Case{.arguments = {"--accept", "--xlsx", "notlar.xlsx", "ders"},
                          .unwritten = "notlar.xlsx",
                          .lineStart = "delkamo: ders: "},
                          Case{.arguments = {"--accept", "--ods", "notlar.ods", "ders"},
                          .unwritten = "notlar.ods",
                          .lineStart = "delkamo: ders: "}}) {
        SCOPED_TRACE(c.unwritten);
        const ProgramOutcome run =
            RunProgram(folder.path, c.arguments, environment, std::nullopt, alone);
        EXPECT_EQ(run.end, "exited with status 1");
        const std::vector<std::string> lines = LinesOf(run.standardError);
        ASSERT_EQ(lines.size(), 1u) << run.standardError;
        EXPECT_TRUE(
            lines[0].starts_with(c.lineStart + "TABLO KITAPLIGI YUKLENEMEDI: libdelkamo-sheets.so"))
            << lines[0];
        EXPECT_FALSE(fs::exists(folder.path / c.unwritten));
    }
}

}  // namespace
}  // namespace delkamo::testing
