/*
 * Tests the command line without windows: help and version, which libraries a run without a
 * display loads, and the one-line error when a windowed run finds no display. It also covers batch
 * grading of folders and job files: paths given relative to the working folder, job files of other
 * names, missing paths, parallel jobs where one folder fails, result paths that name an input, and
 * control characters in names. Most tests go through ProgramBatchTest, which runs the program in a
 * temporary folder with no display, then checks exit status, stdout, stderr and the files written.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "program/FolderSnapshot.h"
#include "program/OutputText.h"
#include "program/ProgramProcess.h"
#include "program/ProgramRun.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A class folder: the job file, the score file, and nothing else.
fs::path WriteClass(const fs::path& folder, const std::string& scores) {
    fs::create_directories(folder);
    std::ofstream(folder / "DELKAMO.TSK", std::ios::binary)
        << JobFileText("NOTLAR.TXT", "SONUC.TXT");
    std::ofstream(folder / "NOTLAR.TXT", std::ios::binary) << scores;
    return folder;
}

// Takes environment by value and returns it with the extra entries appended.
std::vector<std::string> WithEnvironment(std::vector<std::string> environment,
                                         const std::vector<std::string>& more) {
    environment.insert(environment.end(), more.begin(), more.end());
    return environment;
}

// Help and version need no display, whatever the locale.
TEST(ProgramHelpTest, HelpAndVersionNeedNoDisplay) {
    TempFolder folder;
    // The C locale shows that help and version do not depend on a locale being set up.
    const auto environment = WithEnvironment(EnvironmentWithoutDisplay(), {"LANG=C", "LC_ALL=C"});
    for (const char* option : {"-h", "--help"}) {
        const ProgramOutcome help = RunProgram(folder.path, {option}, environment);
        EXPECT_EQ(help.end, "exited with status 0") << option;
        EXPECT_EQ(help.standardError, "");
        // Each option and the exit-status section must appear in the help text on stdout.
        for (const char* part : {"--accept", "--limits F,AA", "--letter-limits", "--jobs",
                                 "--exclude-below X", "--choose", "--version", "CIKIS DURUMLARI"}) {
            EXPECT_TRUE(Contains(help.standardOutput, part)) << part;
        }
    }
    for (const char* option : {"-v", "--version"}) {
        const ProgramOutcome version = RunProgram(folder.path, {option}, environment);
        EXPECT_EQ(version.end, "exited with status 0") << option;
        // The version and home page are compile-time string macros joined to the literals.
        EXPECT_EQ(version.standardOutput,
                  "delkamo " DELKAMO_VERSION "\nPROJE ADRESI: " DELKAMO_HOMEPAGE "\n");
    }
}

// A run without windows or sheets loads no Qt and none of the sheet libraries: the
// program links none of them, and loads the desktop library only for windows or a
// drawn export, the sheets library only to read or write a sheet. The loader lists
// every file it loads.
TEST(ProgramBatchLoadTest, LoadsNoQtAndNoSheetLibraries) {
    TempFolder folder;
    WriteClass(folder.path / "ders", SevenScoresFile);
    const ProgramOutcome run =
        RunProgram(folder.path, {"--accept", "ders"},
                   WithEnvironment(EnvironmentWithoutDisplay(), {"LD_DEBUG=files"}));
    EXPECT_EQ(run.end, "exited with status 0") << run.standardError;
    // Seeing libstdc++ in the log shows that the log is active, so the absence checks below mean
    // something.
    EXPECT_TRUE(Contains(run.standardError, "file=libstdc++.so")) << run.standardError;
    for (const char* library : {"libQt6", "libdelkamo-desktop", "libdelkamo-sheets", "libcsv",
                                "libexpat", "libzip", "libxlsxwriter"}) {
        EXPECT_FALSE(Contains(run.standardError, library)) << library << run.standardError;
    }
}

// A run with windows where no display can be reached: one line that says so and
// points at grading without windows, status 1, nothing written.
TEST(ProgramNoDisplayTest, SaysSoInOneLineAndWritesNothing) {
    TempFolder folder;
    WriteClass(folder.path, SevenScoresFile);
    const FolderSnapshot before(folder.path);
    // No setting at all, the X11 platform alone, a display with no server, and both together.
    const std::vector<std::vector<std::string>> settings{
        {},
        {"QT_QPA_PLATFORM=xcb"},
        {"DISPLAY=:9876"},  // no server there
        {"DISPLAY=:9876", "QT_QPA_PLATFORM=xcb"},
    };
    for (const auto& setting : settings) {
        const ProgramOutcome run =
            RunProgram(folder.path, {}, WithEnvironment(EnvironmentWithoutDisplay(), setting));
        const std::string shown = setting.empty() ? "nothing" : setting.front();
        EXPECT_EQ(run.end, "exited with status 1") << shown;
        const std::vector<std::string> lines = LinesOf(run.standardError);
        // Exactly one line, with no extra output from the toolkit.
        ASSERT_EQ(lines.size(), 1u) << shown << ": " << run.standardError;
        EXPECT_TRUE(lines[0].starts_with("delkamo: EKRAN BULUNAMADI")) << lines[0];
        EXPECT_TRUE(Contains(lines[0], "--accept")) << lines[0];
        EXPECT_TRUE(Contains(lines[0], "Grading without windows")) << lines[0];
        EXPECT_FALSE(Contains(lines[0], "xvfb")) << "windows nobody sees: " << lines[0];
    }
    // The failed runs leave the class folder as it was.
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

// Runs without windows in a folder of its own. The X11 platform is asked for while no
// display is named: a Qt application would end the program.
class ProgramBatchTest : public ::testing::Test {
protected:
    // Runs in folder.path unless another working folder is given.
    ProgramOutcome Run(const std::vector<std::string>& arguments,
                       const fs::path& from = fs::path()) const {
        return RunProgram(from.empty() ? folder.path : from, arguments,
                          WithEnvironment(EnvironmentWithoutDisplay(), {"QT_QPA_PLATFORM=xcb"}));
    }

    TempFolder folder;
};

TEST_F(ProgramBatchTest, GradesAFolderGivenFromElsewhere) {
    const fs::path course = WriteClass(folder.path / "ders", SevenScoresFile);
    fs::create_directory(folder.path / "baska");

    // "../ders" is resolved against the working folder "baska", and the result is written beside
    // the job file there.
    const ProgramOutcome run = Run({"--accept", "../ders"}, folder.path / "baska");
    EXPECT_EQ(run.end, "exited with status 0") << run.standardError;
    // The printed path is the resolved class folder, not the "../ders" that was typed.
    EXPECT_EQ(run.standardOutput,
              "SONUC DOSYASI YAZILDI: " + (course / "SONUC.TXT").string() + "\n");
    EXPECT_TRUE(Contains(ReadFileBytes(course / "SONUC.TXT"), "SINIF ORTALAMASI= 2.14"));
    EXPECT_FALSE(fs::exists(folder.path / "baska/SONUC.TXT"));
}

TEST_F(ProgramBatchTest, GradesAJobFileOfAnotherNameWithPathsFromItsFolder) {
    fs::create_directories(folder.path / "fizik/sinav");
    fs::create_directories(folder.path / "fizik/sonuc");
    // Paths inside the job file are taken from the job file's folder "fizik", not from the working
    // folder.
    folder.Write("fizik/fizik-2026.tsk", JobFileText("sinav/NOTLAR.TXT", "sonuc/SONUC.TXT"));
    folder.Write("fizik/sinav/NOTLAR.TXT", SevenScoresFile);

    const ProgramOutcome run = Run({"--limits", "50,90", "fizik/fizik-2026.tsk"});
    EXPECT_EQ(run.end, "exited with status 0") << run.standardError;
    const fs::path result = folder.path / "fizik/sonuc/SONUC.TXT";
    EXPECT_EQ(run.standardOutput, "SONUC DOSYASI YAZILDI: " + result.string() + "\n");
    // The AA band starts at the 90 given by --limits.
    EXPECT_TRUE(Contains(ReadFileBytes(result), "     AA =>      1     90.000=<..<=100.00"));
}

TEST_F(ProgramBatchTest, NamesAMissingPathAndEndsWithStatusOne) {
    const ProgramOutcome run = Run({"--accept", "yok/ders"});
    EXPECT_EQ(run.end, "exited with status 1");
    // The failing path is named both as the prefix and at the end of the message.
    EXPECT_EQ(run.standardError,
              "delkamo: yok/ders: KLASOR YA DA GOREV DOSYASI BULUNAMADI: yok/ders\n");
    EXPECT_EQ(run.standardOutput, "");
}

TEST_F(ProgramBatchTest, WithWindowsShowsAMissingPathAndEndsWithStatusOne) {
    // A windowed run with a missing job file reports it in a HATA box rather than on stderr alone.
    ProgramProcess program(folder.path, ProgramProcess::User::Current, {"yok.tsk"});
    const std::optional<Window> failureBox = program.WaitForWindow("^HATA$");
    ASSERT_TRUE(failureBox) << program.Situation();
    EXPECT_TRUE(program.Press(*failureBox, "Return"));
    EXPECT_EQ(program.WaitForEnd(), "exited with status 1");
    // Qt, and the sanitizers in their build, may say something of their own.
    std::vector<std::string> messages;
    // Only lines with the program's prefix are compared, since other components may also write to
    // stderr.
    for (const std::string& line : LinesOf(program.StandardError())) {
        if (line.starts_with("delkamo: ")) messages.push_back(line);
    }
    EXPECT_EQ(messages,
              std::vector<std::string>{"delkamo: KLASOR YA DA GOREV DOSYASI BULUNAMADI: yok.tsk"});
}

TEST_F(ProgramBatchTest, GradesEveryFolderOnItsOwnWhenOneFails) {
    const std::vector<std::string> names{"ders1", "ders2", "ders3", "ders4", "ders5"};
    for (const std::string& name : names) WriteClass(folder.path / name, SevenScoresFile);
    // Only ders3 loses its scores, so only that folder can fail.
    fs::remove(folder.path / "ders3/NOTLAR.TXT");
    const FolderSnapshot before(folder.path / "ders3");

    // "-j 2" runs the five folders as two jobs at a time.
    std::vector<std::string> arguments{"--accept", "-j", "2"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    const ProgramOutcome run = Run(arguments);
    EXPECT_EQ(run.end, "exited with status 1");
    EXPECT_EQ(run.standardError, "delkamo: ders3: NOT DOSYASI BULUNAMADI: NOTLAR.TXT\n");
    std::vector<std::string> written = LinesOf(run.standardOutput);
    // Parallel jobs print in any order, so the lines are sorted before they are compared.
    std::sort(written.begin(), written.end());
    std::vector<std::string> expected;
    for (const char* name : {"ders1", "ders2", "ders4", "ders5"}) {
        const fs::path result = folder.path / name / "SONUC.TXT";
        expected.push_back("SONUC DOSYASI YAZILDI: " + result.string());
        EXPECT_TRUE(Contains(ReadFileBytes(result), "SINIF ORTALAMASI= 2.14")) << name;
    }
    EXPECT_EQ(written, expected);
    // The failing folder is left untouched, with no partial result.
    EXPECT_EQ(FolderSnapshot(folder.path / "ders3").ChangedSince(before),
              std::vector<std::string>{});
}

// A folder whose result path names one of its own inputs fails in its own run with the
// message a run of it alone gives; the other folders are graded.
TEST_F(ProgramBatchTest, AFolderWhoseResultIsItsOwnInputFailsAloneWithItsOwnMessage) {
    struct Case {
        std::string resultPath;
        std::string link;  // where the result path leads when it is a link; empty: no link
        std::string message;
    };
    // Every message ends with the path of ders2's job file.
    const std::string jobFile = (folder.path / "ders2/DELKAMO.TSK").string();
    // The result path names, in turn, the score file, a link to the job file, and the name file
    // ADLAR.TXT.
    const std::vector<Case> cases{
        {"NOTLAR.TXT", "",
         "GOREV DOSYASINDA SONUC DOSYASI NOT DOSYASININ UZERINE YAZILAMAZ: SATIR 22 "
         "\"NOTLAR.TXT\" VE SATIR 17 \"NOTLAR.TXT\" AYNI DOSYA: " +
             jobFile},
        {"BAGLANTI.TXT", "DELKAMO.TSK",
         "GOREV DOSYASINDA SONUC DOSYASI GOREV DOSYASININ UZERINE YAZILAMAZ: SATIR 22 "
         "\"BAGLANTI.TXT\" GOREV DOSYASININ KENDISI: " +
             jobFile},
        {"ADLAR.TXT", "",
         "GOREV DOSYASINDA SONUC DOSYASI OKUNAN BIR DOSYANIN UZERINE YAZILAMAZ: SATIR 22 "
         "\"ADLAR.TXT\" AD DOSYASI \"" +
             (folder.path / "ders2/ADLAR.TXT").string() + "\" ILE AYNI DOSYA: " + jobFile},
    };
    for (const Case& c : cases) {
        for (const char* name : {"ders1", "ders2", "ders3"}) {
            // All three folders are rebuilt for each case, so a link or file from the previous
            // case does not carry over.
            fs::remove_all(folder.path / name);
            WriteClass(folder.path / name, SevenScoresFile);
        }
        folder.Write("ders2/DELKAMO.TSK", JobFileText("NOTLAR.TXT", c.resultPath));
        folder.Write("ders2/ADLAR.TXT", "");
        // A relative link target: BAGLANTI.TXT in ders2 leads to DELKAMO.TSK beside it.
        if (!c.link.empty()) fs::create_symlink(c.link, folder.path / "ders2" / c.resultPath);
        // Taken after setup, so only changes made by the run are counted.
        const FolderSnapshot before(folder.path / "ders2");

        const ProgramOutcome run = Run({"--accept", "ders1", "ders2", "ders3"});
        EXPECT_EQ(run.end, "exited with status 1") << c.resultPath;
        EXPECT_EQ(run.standardError, "delkamo: ders2: " + c.message + "\n");
        std::vector<std::string> written = LinesOf(run.standardOutput);
        std::sort(written.begin(), written.end());
        // ders1 and ders3 are still graded while ders2 fails.
        EXPECT_EQ(written,
                  (std::vector<std::string>{
                      "SONUC DOSYASI YAZILDI: " + (folder.path / "ders1/SONUC.TXT").string(),
                      "SONUC DOSYASI YAZILDI: " + (folder.path / "ders3/SONUC.TXT").string()}))
            << c.resultPath;
        EXPECT_EQ(FolderSnapshot(folder.path / "ders2").ChangedSince(before),
                  std::vector<std::string>{})
            << c.resultPath;
    }
}

// A folder name with a line end or a terminal's escape shows them as "?" on stdout
// and stderr alike: one line per file written or path failed.
TEST_F(ProgramBatchTest, ShowsControlCharactersOfNamesAsQuestionMarks) {
    // The folder name holds a line end followed by text shaped like an output line; printed raw,
    // it would add a forged second line.
    const fs::path course =
        WriteClass(folder.path / "ders\nSONUC DOSYASI YAZILDI: x", SevenScoresFile);
    // The second path holds an escape byte followed by a clear-screen sequence.
    const ProgramOutcome run = Run({"--accept", course.filename().string(), "yok\x1b[2J"});
    EXPECT_EQ(run.end, "exited with status 1");
    // The line end and the escape byte each become "?", while the rest of the name stays as it is.
    EXPECT_EQ(run.standardOutput, "SONUC DOSYASI YAZILDI: " + folder.path.string() +
                                      "/ders?SONUC DOSYASI YAZILDI: x/SONUC.TXT\n");
    EXPECT_EQ(run.standardError,
              "delkamo: yok?[2J: KLASOR YA DA GOREV DOSYASI BULUNAMADI: yok?[2J\n");
}

// The band lines of a result file: the letters, their head counts and ranges.
std::vector<std::string> BandLines(const std::string& result) {
    std::vector<std::string> bands;
    for (const std::string& line : LinesOf(result)) {
        if (Contains(line, "=<..<=")) bands.push_back(line);
    }
    return bands;
}

std::string RangeOf(const std::string& bandLine) {
    // Drops everything up to the "=>" plus the eight characters of the head-count field after it;
    // in "      F =>      3      0.000=<..<= 62.000" it keeps "     0.000=<..<= 62.000", so bands
    // compare by range alone.
    return bandLine.substr(bandLine.find("=>") + 10);
}

TEST_F(ProgramBatchTest, ExcludeBelowProposesAsIfTheZerosWereAbsentAndWritesEveryStudent) {
    const fs::path withZeros = WriteClass(
        folder.path / "sifirli", "0\r\n57\r\n63\r\n0\r\n69,70\r\n80\r\n85\r\n94\r\n999\r\n");
    const fs::path withoutZeros = WriteClass(folder.path / "sifirsiz", SevenScoresFile);

    // With a floor of 0.5 both zeros are left out of the mean and the standard deviation, and
    // stderr reports how many were left out.
    const ProgramOutcome cut = Run({"--accept", "--exclude-below", "0.5", "sifirli"});
    EXPECT_EQ(cut.end, "exited with status 0") << cut.standardError;
    EXPECT_EQ(cut.standardError,
              "delkamo: sifirli: ORTALAMA VE STANDART SAPMA HESABINA 0.5 ALTINDAKI 2 NOT "
              "KATILMADI\n");
    ASSERT_EQ(Run({"--accept", "sifirsiz"}).end, "exited with status 0");

    const std::string result = ReadFileBytes(withZeros / "SONUC.TXT");
    const std::vector<std::string> bands = BandLines(result);
    const std::vector<std::string> plainBands =
        BandLines(ReadFileBytes(withoutZeros / "SONUC.TXT"));
    ASSERT_EQ(bands.size(), 8u);
    ASSERT_EQ(plainBands.size(), 8u);
    for (std::size_t band = 0; band < bands.size(); ++band) {
        // Ranges must match the class without zeros, while the head counts may differ.
        EXPECT_EQ(RangeOf(bands[band]), RangeOf(plainBands[band])) << "the proposal of 62 and 86";
    }
    // The two zeros and the 57 fall below 62, which makes three F grades.
    EXPECT_EQ(bands.back(), "      F =>      3      0.000=<..<= 62.000");
    // Every student is still written, the excluded zeros included, graded F.
    EXPECT_TRUE(Contains(result, "\r\n    1         0         F\r\n"));
    EXPECT_TRUE(Contains(result, "\r\n    4         0         F\r\n"));
    EXPECT_TRUE(Contains(result, "\r\n    9        94        AA\r\n"));

    // Without the option the zeros weigh in the statistics.
    const ProgramOutcome plain = Run({"--accept", "sifirli"});
    EXPECT_EQ(plain.standardError, "");
    EXPECT_NE(BandLines(ReadFileBytes(withZeros / "SONUC.TXT")), bands);
}

}  // namespace
}  // namespace delkamo::testing
