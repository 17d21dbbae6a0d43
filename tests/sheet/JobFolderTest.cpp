/*
 * Tests writing a job folder from an imported class, and the file writer beneath it.
 * WriteJobFolder writes the job, score and numbers files into a TempFolder. The readers,
 * ReadJobFile run from inside that folder, ReadScoreList and ReadStudentNumbers, must then give
 * back what the sheet held. Other tests check that an existing file stops a Keep import before
 * anything is written, and that the source sheet is not overwritten even under Replace.
 * WriteCompleteFile must keep the mode, follow links and leave no temporary file, and a special
 * file under the numbers name must yield no numbers without blocking.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "Failure.h"
#include "export/ExportTables.h"
#include "input/NumbersFile.h"
#include "input/Readers.h"
#include "report/CompleteFile.h"
#include "sheet/JobFolder.h"
#include "support/SpecialFiles.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDirectory;
using testing::HangGuard;
using testing::ReadFileBytes;
using testing::Special;
using testing::SpecialFile;
using testing::TempFolder;

// Five scores with a zero and fractions, and numbers that include an empty one and one with an
// inner space, plus one absentee. The first test expects these numbers back exactly as given, so
// the writer and reader must keep them as written.
const ImportedClass Class{.scores = {47.5, 0, 80, 100, 12.25},
                          .numbers = {"101", "102", "", "104", "1 05"},
                          .absentees = 1};

// Splits text at each CR LF and fails the calling test if anything follows the last one, so a
// missing final CR LF or bare LF endings show up. Example: "a\r\nb\r\n" finds CR LF at 1 and 4,
// gives {"a", "b"}, and ends with start at 6, the text size.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

TEST(JobFolderTest, WritesAJobTheReadersTakeAsTheSheetHadIt) {
    TempFolder temp;
    const fs::path folder = temp.path / "new" / "course";
    // The target sits two levels below the temporary folder and does not exist yet, so
    // WriteJobFolder has to create the missing folders before the reads below can succeed.
    WriteJobFolder(folder.string(), Class, "sheet.csv", Existing::Keep);

    const std::vector<std::string> job = Lines(ReadFileBytes(folder / JobFileName));
    // The job file has 22 CR LF lines, with the score file name on the 17th and the result file
    // name on the last; ReadJobFile reads these back below.
    ASSERT_EQ(job.size(), 22u);
    EXPECT_EQ(job[16], ScoreFileName);
    EXPECT_EQ(job[21], ResultFileName);
    // One score per line as given, with a final 999 line after the five scores.
    EXPECT_EQ(Lines(ReadFileBytes(folder / ScoreFileName)),
              (std::vector<std::string>{"47.5", "0", "80", "100", "12.25", "999"}));
    EXPECT_EQ(Lines(ReadFileBytes(folder / NumbersFileName)), Class.numbers);

    // ReadJobFile takes no folder, so the working directory is set to the job folder for the reads
    // that follow.
    CurrentDirectory in(folder);
    const JobPaths paths = ReadJobFile();
    EXPECT_EQ(paths.resultFilePath, ResultFileName);
    const ScoreRead read = ReadScoreList(paths.scoreFilePath);
    // ScoreRead counts from 1: N() is the count and X(i) the i-th score, so X(i) is compared with
    // Class.scores[i - 1].
    ASSERT_EQ(read.scores.N(), 5);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(read.scores.X(i), Class.scores[i - 1]);
    EXPECT_EQ(ReadStudentNumbers(folder, 5), Class.numbers);
}

TEST(JobFolderTest, LeavesTheNumbersFileOutWithoutNumbers) {
    TempFolder temp;
    WriteJobFolder(temp.path.string(), {.scores = {50}, .numbers = {}, .absentees = 0}, "s.csv",
                   Existing::Keep);
    EXPECT_FALSE(fs::exists(temp.path / NumbersFileName));
    EXPECT_TRUE(fs::exists(temp.path / JobFileName));
}

// Each of the three job-folder files is planted alone first. A Keep import must then throw before
// writing anything, leaving the folder with just that one unchanged file. A Replace import
// afterwards overwrites it.
TEST(JobFolderTest, AnExistingFileStopsTheImportBeforeAnythingIsWrittenUnlessForced) {
    for (const char* existing : {JobFileName, ScoreFileName, NumbersFileName}) {
        SCOPED_TRACE(existing);
        TempFolder temp;
        temp.Write(existing, "KEEP");
        EXPECT_THROW(WriteJobFolder(temp.path.string(), Class, "s.csv", Existing::Keep), Failure);
        std::size_t files = 0;
        for (const auto& entry : fs::directory_iterator(temp.path)) {
            ++files;
            EXPECT_EQ(ReadFileBytes(entry.path()), "KEEP") << entry.path();
        }
        EXPECT_EQ(files, 1u);

        WriteJobFolder(temp.path.string(), Class, "s.csv", Existing::Replace);
        EXPECT_NE(ReadFileBytes(temp.path / existing), "KEEP");
    }
}

// The sheet is given under the score file's own name inside the target folder, so writing the
// score file would overwrite the source. Even Replace must throw here, leaving the sheet's bytes
// as they were and writing no job file.
TEST(JobFolderTest, NeverReplacesTheSheetItWasMadeFrom) {
    TempFolder temp;
    const fs::path sheet = temp.Write(ScoreFileName, "45\n60\n");
    EXPECT_THROW(WriteJobFolder(temp.path.string(), Class, sheet.string(), Existing::Replace),
                 Failure);
    EXPECT_EQ(ReadFileBytes(sheet), "45\n60\n");
    EXPECT_FALSE(fs::exists(temp.path / JobFileName));
}

// ReadStudentNumbers returns empty unless the file has exactly as many lines as the count asked
// for: two CR LF lines match 2 but not 3 or 1. A 5000-character line also empties the result.
TEST(StudentNumbersTest, AreTakenOnlyWhenTheFileHasOneLinePerScore) {
    TempFolder temp;
    EXPECT_TRUE(ReadStudentNumbers(temp.path, 2).empty()) << "no file";
    temp.Write(NumbersFileName, "11\r\n12\r\n");
    EXPECT_EQ(ReadStudentNumbers(temp.path, 2), (std::vector<std::string>{"11", "12"}));
    EXPECT_TRUE(ReadStudentNumbers(temp.path, 3).empty());
    EXPECT_TRUE(ReadStudentNumbers(temp.path, 1).empty());
    temp.Write(NumbersFileName, "11\n" + std::string(5000, '7') + "\n");
    EXPECT_TRUE(ReadStudentNumbers(temp.path, 2).empty()) << "a line no student number has";
}

// One instance per Special kind, each created at the path where the numbers file would be.
class SpecialNumbersFileTest : public ::testing::TestWithParam<Special> {};

TEST_P(SpecialNumbersFileTest, LeavesTheStudentsUnnumberedWithoutWaiting) {
    TempFolder temp;
    const SpecialFile special(temp.path / NumbersFileName, GetParam());
    // The HangGuard is held while the read runs; the read must return at once with no numbers
    // rather than block on the special file.
    const HangGuard guard;
    EXPECT_TRUE(ReadStudentNumbers(temp.path, 2).empty());
}

// gtest needs a unique name for each instance, so each one takes the name NameOf gives its Special
// kind.
INSTANTIATE_TEST_SUITE_P(Kinds, SpecialNumbersFileTest, ::testing::ValuesIn(testing::EverySpecial),
                         [](const auto& instance) { return testing::NameOf(instance.param); });

// Replacing through a symlink must write the target, leave the link a link, keep the target's 0640
// mode (owner read and write, group read), and leave only the target and the link in the folder.
TEST(CompleteFileTest, ReplacingKeepsTheModeAndWritesThroughALink) {
    TempFolder temp;
    const fs::path target = temp.Write("target.csv", "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = temp.path / "link.csv";
    fs::create_symlink(target, link);

    WriteCompleteFile(link.string(), "new", "CSV DOSYASI", Existing::Replace);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()), 2)
        << "a temporary file left behind";
}

// Three failures: an existing file under Keep, a file in a missing folder, and a path that is
// itself a folder. Each message must contain its phrase and the path. Afterwards the folder must
// hold only there.csv, still untouched.
TEST(CompleteFileTest, FailuresNameTheFileAndLeaveNothingBehind) {
    TempFolder temp;
    temp.Write("there.csv", "old");
    const struct {
        std::string path;
        Existing existing;
        std::string message;
    } cases[] = {
        {(temp.path / "there.csv").string(), Existing::Keep, "CSV DOSYASI ZATEN VAR: "},
        {(temp.path / "missing" / "a.csv").string(), Existing::Replace, "CSV DOSYASI YAZILAMADI: "},
        {temp.path.string(), Existing::Replace, "(BU BIR KLASOR)"},
    };
    for (const auto& c : cases) {
        try {
            WriteCompleteFile(c.path, "new", "CSV DOSYASI", c.existing);
            ADD_FAILURE() << "no failure for " << c.path;
        } catch (const Failure& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos)
                << failure.what();
            EXPECT_NE(std::string(failure.what()).find(c.path), std::string::npos);
        }
    }
    EXPECT_EQ(ReadFileBytes(temp.path / "there.csv"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()), 1);
}

// A FIFO and an owner-read-only file must both be refused even under Replace. The exact message is
// the kind passed to WriteCompleteFile, YAZILAMADI, the path and a reason in parentheses. Neither
// file may be replaced or removed.
TEST(CompleteFileTest, AnExportNeverReplacesAFifoOrAReadOnlyFile) {
    TempFolder temp;
    const fs::path fifo = temp.path / "kanal.csv";
    // mkfifo creates a named pipe with mode 0600; opening it for writing with no reader would
    // block.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path readOnly = temp.Write("kilitli.csv", "old");
    fs::permissions(readOnly, fs::perms::owner_read);
    const struct {
        fs::path path;
        std::string reason;
    } cases[] = {{fifo, "(BU BIR ADLI KANAL (FIFO))"}, {readOnly, "(DOSYA SALT OKUNUR)"}};
    for (const auto& c : cases) {
        try {
            WriteCompleteFile(c.path.string(), "new", "CSV DOSYASI", Existing::Replace);
            ADD_FAILURE() << "no failure for " << c.path;
        } catch (const Failure& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      "CSV DOSYASI YAZILAMADI: " + c.path.string() + " " + c.reason);
        }
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(ReadFileBytes(readOnly), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace delkamo
