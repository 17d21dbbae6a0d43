/*
 * Tests the result file: the fixed layout that WriteResultFile and WriteReportTrailer produce, and
 * how ResultFile replaces SONUC.TXT on disk. A ResultFile collects lines, and only Commit makes
 * them appear at the path. So a file dropped unfinished, or a commit that fails, leaves the old
 * file and no other folder entry. Other tests check that CheckResultFileWritable and the
 * ResultFile constructor refuse unusable paths with a named reason. They also check that a
 * replaced file keeps its mode, owner, group and symbolic links. Every line the writer produces
 * ends in CR LF.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Failure.h"
#include "report/Report.h"
#include "support/SpecialFiles.h"
#include "support/TestFolders.h"
#include "support/TestTables.h"

namespace delkamo {
namespace {

namespace fs = std::filesystem;
using testing::MakeCounts;
using testing::MakeScores;
using testing::MakeTable;
using testing::ReadFileBytes;
using testing::Special;
using testing::SpecialFile;

// Splits at each CR LF; for example "A \r\n\r\n" gives {"A ", ""}. When the loop ends, start
// equals the size only if the bytes end in CR LF. Otherwise the test records a failure and the
// unterminated tail is dropped.
std::vector<std::string> SplitCrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    EXPECT_EQ(start, bytes.size()) << "the last line must end with CR LF";
    return lines;
}

// A path no result file can be written at, and the reason the failure gives.
struct RefusedPath {
    std::string path;
    std::string reason;
};

// Both the check and opening the file fail on the path, naming it and the reason.
void ExpectRefusedWhenCheckedAndOpened(const RefusedPath& c) {
    // Tries each path twice, once with the check alone and once by constructing a ResultFile.
    // ADD_FAILURE is reached only when neither throws, and the caught message must be exactly
    // "SONUC DOSYASI YAZILAMADI: <path> (<reason>)".
    for (bool onlyCheck : {true, false}) {
        try {
            if (onlyCheck) {
                CheckResultFileWritable(c.path);
            } else {
                ResultFile file(c.path);
            }
            ADD_FAILURE() << "no failure for " << c.path;
        } catch (const Failure& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      "SONUC DOSYASI YAZILAMADI: " + c.path + " (" + c.reason + ")");
        }
    }
}

class ReportTest : public ::testing::Test {
protected:
    // Writes the whole report for the scores, letters and tables given.
    std::vector<std::string> WriteReport(const ScoreList& scores,
                                         const std::vector<std::string_view>& letters,
                                         const BoundaryTable& table, const BandCounts& counts,
                                         double initialAverage,
                                         std::optional<double> workingAverage) {
        // Students are numbered from 1, so letters[0] belongs to student 1.
        StudentLetters studentLetters;
        for (size_t i = 0; i < letters.size(); ++i) {
            studentLetters.Set(static_cast<int>(i) + 1, letters[i]);
        }
        ResultFile file(path);
        // Only workingClassAverage may be absent. The trailer follows the body before Commit, and
        // the lines are read back from disk, so what is compared is what a reader of SONUC.TXT
        // would see.
        WriteResultFile(file, {.scores = scores,
                               .letters = studentLetters,
                               .letterTable = TheLetterTable,
                               .boundaries = table,
                               .counts = counts,
                               .initialClassAverage = initialAverage,
                               .workingClassAverage = workingAverage});
        WriteReportTrailer(file);
        file.Commit();
        return SplitCrLfLines(ReadFileBytes(path));
    }

    std::vector<std::string> FolderEntries() const { return EntriesOf(folder); }

    // Sorted, so comparisons do not depend on the order in which the directory yields its entries.
    static std::vector<std::string> EntriesOf(const fs::path& of) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(of)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Writes a one-line report to the path given.
    static void WriteShortReport(const std::string& at) {
        ResultFile file(at);
        file.WriteLine("NEW");
        file.Commit();
    }

    // An older result file of the given mode, as the teacher left it.
    void WriteOldFile(const fs::path& at, mode_t mode) const {
        // chmod after writing sets the mode exactly, whatever the process mask would have applied
        // when the stream created the file.
        std::ofstream(at, std::ios::binary) << "old results\r\n";
        ASSERT_EQ(chmod(at.c_str(), mode), 0);
    }

    static mode_t ModeOf(const fs::path& at) {
        struct stat status {};
        EXPECT_EQ(stat(at.c_str(), &status), 0) << at;
        // Keeps the permission and special bits (07777) and drops the file type bits, so results
        // compare directly with modes such as 0640.
        return status.st_mode & 07777;
    }

    // Declared before folder and path because members are initialised in declaration order, and
    // both are derived from temp.
    const testing::TempFolder temp;
    const fs::path folder = temp.path;
    const std::string path = (folder / "SONUC.TXT").string();
};

TEST_F(ReportTest, WorkedExampleBodyByteForByte) {
    // The table lists lower limits from F upward (F from 0, DD from 45.5, …, AA from 86), while
    // the counts start at AA. So {1,1,0,1,0,0,0,1} reads as AA 1, BA 1, CB 1, F 1. The score 67.5
    // prints as 67.
    const std::vector<std::string> lines =
        WriteReport(MakeScores({45, 67.5, 91, 80}), {" F", "CB", "AA", "BA"},
                    MakeTable({0, 45.5, 52.25, 59, 65.75, 72.5, 79.25, 86}),
                    MakeCounts({1, 1, 0, 1, 0, 0, 0, 1}), 2.5, std::nullopt);
    const std::vector<std::string> body{
        "",
        "",
        "DELKAMO PROGRAMI CIKIS DOSYASI",
        "",
        "",
        "NOTLARA KARSI GELEN HARF CINSINDEN CIKIS ",
        "",
        "   NO       NOT       HARF ",
        "    1        45         F",
        "    2        67        CB",
        "    3        91        AA",
        "    4        80        BA",
        "",
        "",
        "SADECE HARF CINSINDEN CIKIS ",
        "   NO       HARF ",
        "    1         F",
        "    2        CB",
        "    3        AA",
        "    4        BA",
        "",
        "",
        "            ORTALAMA DEGERLERI",
        "     ====================================",
        "     NOT   KISI SAYISI        NOT ARALIGI",
        "     ====================================",
        "     AA =>      1     86.000=<..<=100.00",
        "     BA =>      1     79.250=<..<= 86.000",
        "     BB =>      0     72.500=<..<= 79.250",
        "     CB =>      1     65.750=<..<= 72.500",
        "     CC =>      0     59.000=<..<= 65.750",
        "     DC =>      0     52.250=<..<= 59.000",
        "     DD =>      0     45.500=<..<= 52.250",
        "      F =>      1      0.000=<..<= 45.500",
        "     ====================================",
        "     SINIF ORTALAMASI= 2.50",
    };
    // 58 fixed lines plus two per student, one in each section: 58 + 8 = 66 for four students.
    // Only the first 36, the body before the trailer, are compared.
    ASSERT_EQ(lines.size(), 58u + 2 * 4);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 36), body);
}

TEST_F(ReportTest, TrailerIsAFramedNoticeAfterFiveEmptyLines) {
    const std::vector<std::string> lines =
        WriteReport(MakeScores({70}), {"AA"}, MakeTable({0, 70, 70, 70, 70, 70, 70, 70}),
                    MakeCounts({1, 0, 0, 0, 0, 0, 0, 0}), 4, std::nullopt);
    // One student gives 58 + 2 = 60 lines. The body takes 30 of them (36 minus six student rows)
    // and the trailer the other 30: 5 empty lines, a rule, 23 framed lines and a closing rule.
    ASSERT_EQ(lines.size(), 60u);
    const std::vector<std::string> trailer(lines.begin() + 30, lines.end());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(trailer[i], "");
    // Two spaces and 47 dashes make the rule 49 wide, the same width as every framed line checked
    // below.
    const std::string rule = "  " + std::string(47, '-');
    EXPECT_EQ(trailer[5], rule);
    EXPECT_EQ(trailer[29], rule);
    const std::string emptyFramed = "  |" + std::string(45, ' ') + "|";
    for (int framed = 1; framed <= 23; ++framed) {
        const std::string& line = trailer[5 + framed];
        ASSERT_EQ(line.size(), 49u) << "framed line " << framed;
        EXPECT_EQ(line.substr(0, 3), "  |");
        EXPECT_EQ(line.back(), '|');
        const bool mustBeEmpty = framed == 9 || framed == 16 || framed == 17;
        if (mustBeEmpty) {
            EXPECT_EQ(line, emptyFramed) << "framed line " << framed;
        } else {
            EXPECT_NE(line, emptyFramed) << "framed line " << framed;
            EXPECT_EQ(line[3], ' ') << "framed line " << framed;
        }
        // Every character must be printable ASCII with no lowercase letter.
        for (char c : line) EXPECT_TRUE(c >= ' ' && c <= '~' && !(c >= 'a' && c <= 'z')) << line;
    }
}

TEST_F(ReportTest, ScoresAreTruncatedAndLimitsKeepTheirFieldOrOverflow) {
    // Scores are truncated toward zero: 89.5 gives 89 and -2.7 gives -2. Each range runs from a
    // letter's lower limit up to the next higher letter's. The 1000 does not fit its field and is
    // printed as "1000.000%", while 100.5 still fits.
    const std::vector<std::string> lines =
        WriteReport(MakeScores({89.5, -2.7}), {"BA", " F"},
                    MakeTable({0, -18.3, 0.25, 20, 40, 60, 1000, 100.5}),
                    MakeCounts({0, 1, 0, 0, 0, 0, 0, 1}), 1.75, std::nullopt);
    EXPECT_EQ(lines[8], "    1        89        BA");
    EXPECT_EQ(lines[9], "    2        -2         F");
    EXPECT_EQ(lines[22], "     AA =>      0    100.500=<..<=100.00");
    EXPECT_EQ(lines[23], "     BA =>      1    1000.000%=<..<=100.500");
    EXPECT_EQ(lines[24], "     BB =>      0     60.000=<..<=1000.000%");
    EXPECT_EQ(lines[28], "     DD =>      0    -18.300=<..<=  0.250");
    EXPECT_EQ(lines[29], "      F =>      1      0.000=<..<=-18.300");
    EXPECT_EQ(lines[31], "     SINIF ORTALAMASI= 1.75");
}

// The working average of the last pass, even 0 when every score is an F there; the
// initial one when no pass ran.
TEST_F(ReportTest, ReportedAverageIsTheLastPassesWheneverAPassRan) {
    struct Case {
        double initialAverage;
        std::optional<double> workingAverage;
        std::string line;
    };
    // A present working average replaces the initial one, even when it is 0.0. Every average
    // prints with two decimals, so 4 gives "4.00". With one student the average line is lines[29].
    for (const Case& c : std::vector<Case>{{2.14, std::nullopt, "     SINIF ORTALAMASI= 2.14"},
                                           {2.14, 3.5, "     SINIF ORTALAMASI= 3.50"},
                                           {2.14, 0.0, "     SINIF ORTALAMASI= 0.00"},
                                           {4, std::nullopt, "     SINIF ORTALAMASI= 4.00"}}) {
        const std::vector<std::string> lines =
            WriteReport(MakeScores({10}), {" F"}, MakeTable({0, 50, 60, 70, 80, 85, 90, 95}),
                        MakeCounts({0, 0, 0, 0, 0, 0, 0, 1}), c.initialAverage, c.workingAverage);
        EXPECT_EQ(lines[29], c.line);
    }
}

TEST_F(ReportTest, NineHundredNinetyNineScoresFillTheNumberColumn) {
    ScoreList scores;
    std::vector<std::string_view> letters;
    // The line count below requires Capacity to be 999. i % 101 keeps the scores between 0 and
    // 100, so student 999 (i = 998) gets 998 - 909 = 89.
    for (int i = 0; i < ScoreList::Capacity; ++i) {
        scores.Append(i % 101);
        letters.push_back("CC");
    }
    const std::vector<std::string> lines =
        WriteReport(scores, letters, MakeTable({0, 1, 2, 3, 4, 5, 6, 7}),
                    MakeCounts({0, 0, 0, 0, 999, 0, 0, 0}), 2, std::nullopt);
    ASSERT_EQ(lines.size(), 58u + 2 * 999);
    // The letters-only section starts after the 999 score rows and its 4 heading lines (two empty,
    // a title and a column header), so index 8 + 999 + 4 + 998 is its last row.
    EXPECT_EQ(lines[8 + 998], "  999        89        CC");
    EXPECT_EQ(lines[8 + 999 + 4 + 998], "  999        CC");
}

TEST_F(ReportTest, AnUnfinishedFileLeavesTheOldOneAsItWasAndNothingElse) {
    { std::ofstream(path, std::ios::binary) << "old results\r\n"; }
    {
        // The block ends the ResultFile's life without a Commit. While it is open, SONUC.TXT is
        // still the only entry in the folder.
        ResultFile file(path);
        file.WriteLine("half a report");
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"SONUC.TXT"});
    }
    EXPECT_EQ(ReadFileBytes(path), "old results\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"SONUC.TXT"});
}

TEST_F(ReportTest, AFailedCommitLeavesTheOldFileAndNoTemporaryFile) {
    { std::ofstream(path, std::ios::binary) << "old results\r\n"; }
    ResultFile file(path);
    file.WriteLine("a report");
    const fs::path moved = folder.string() + "-moved";
    // Moving the folder away before Commit makes the commit fail. It is put back before the checks
    // so that the old file and the absence of leftovers can be verified.
    fs::rename(folder, moved);  // the folder goes away while the report is being written
    EXPECT_THROW(file.Commit(), Failure);
    fs::rename(moved, folder);
    EXPECT_EQ(ReadFileBytes(path), "old results\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"SONUC.TXT"});
}

TEST_F(ReportTest, CommitReplacesAnExistingFileWhole) {
    { std::ofstream(path, std::ios::binary) << std::string(10000, 'x'); }
    ResultFile file(path);
    file.WriteLine("A ");
    file.WriteLine("");
    file.Commit();
    EXPECT_EQ(ReadFileBytes(path), "A \r\n\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"SONUC.TXT"});
}

TEST_F(ReportTest, APathThatCannotBeWrittenFailsAtOnceAndNamesIt) {
    fs::create_directories(folder / "klasor");
    fs::create_directories(folder / "kilitli");
    // With only read and execute permission for its owner, nothing can be created inside kilitli.
    // That case is added only for a non-root user.
    fs::permissions(folder / "kilitli", fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<RefusedPath> cases{
        {(folder / "yok" / "SONUC.TXT").string(), "KLASOR BULUNAMADI"},
        {(folder / "klasor").string(), "BU BIR KLASOR"},
        {(folder / "klasor").string() + "/", "BU BIR KLASOR"},
    };
    if (geteuid() != 0) {  // root writes anywhere
        cases.push_back({(folder / "kilitli" / "SONUC.TXT").string(), "YAZMA IZNI YOK"});
    }
    for (const RefusedPath& c : cases) ExpectRefusedWhenCheckedAndOpened(c);
    // Only the failure is required for an empty path; its message is not checked.
    EXPECT_THROW(CheckResultFileWritable(""), Failure);
    // The two entries are klasor and kilitli: no refused path may leave a file behind.
    EXPECT_EQ(FolderEntries().size(), 2u) << "nothing left behind";
}

TEST_F(ReportTest, TheCheckLeavesNothingBehind) {
    CheckResultFileWritable(path);
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(ReportTest, TheReplacedFileKeepsItsMode) {
    // The same path is reused on every iteration, so each write replaces the file of the previous
    // mode, unusual modes such as 0604 and 0755 included.
    for (mode_t mode : {0600, 0640, 0644, 0660, 0604, 0755}) {
        WriteOldFile(path, mode);
        WriteShortReport(path);
        EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
        EXPECT_EQ(ReadFileBytes(path), "NEW\r\n");
    }
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"SONUC.TXT"});
}

// The new file is made under the process's mask; the replaced file's mode is set over
// it wherever the two differ.
TEST_F(ReportTest, TheReplacedFileKeepsItsModeWhateverTheMask) {
    for (mode_t mask : {022, 077, 0}) {
        for (mode_t mode : {0644, 0666, 0600}) {
            WriteOldFile(path, mode);
            // The mask is changed only around the write and restored at once, so the rest of the
            // test program keeps its own mask.
            const mode_t saved = umask(mask);
            WriteShortReport(path);
            umask(saved);
            EXPECT_EQ(ModeOf(path), mode) << std::oct << mode << " under the mask " << mask;
        }
    }
}

TEST_F(ReportTest, ANewFileGetsThePermissionsOfAnyNewFile) {
    for (mode_t mask : {022, 077, 002}) {
        // Removing the file first makes each write create a new one, giving 0666 & ~mask: 0644
        // under 022, 0600 under 077 and 0664 under 002.
        fs::remove(path);
        const mode_t saved = umask(mask);
        WriteShortReport(path);
        umask(saved);
        EXPECT_EQ(ModeOf(path), 0666 & ~mask) << std::oct << mask;
    }
}

TEST_F(ReportTest, TheReplacedFileKeepsItsOwnerOrGroupWhereTheUserMaySetThem) {
    uid_t owner = geteuid();
    gid_t group = 0;
    // As root, both owner and group change to 65534. Otherwise the owner stays the current user
    // and only the group changes, to another group the user belongs to.
    if (owner == 0) {
        owner = group = 65534;  // nobody and nogroup
    } else {
        // getgroups(0, nullptr) returns the number of supplementary groups, which sizes the vector
        // filled by the second call.
        std::vector<gid_t> groups(static_cast<std::size_t>(getgroups(0, nullptr)));
        getgroups(static_cast<int>(groups.size()), groups.data());
        const auto other =
            std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != getegid(); });
        if (other == groups.end()) GTEST_SKIP() << "this user belongs to no second group";
        group = *other;
    }
    WriteOldFile(path, 0640);
    ASSERT_EQ(chown(path.c_str(), owner, group), 0);
    WriteShortReport(path);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(ReportTest, APathThatIsALinkWritesTheFileItLeadsToAndStaysALink) {
    // The shared folder lies beside the temporary folder, outside it, so the links lead outside
    // the report's folder. It is removed at the end of the test.
    const fs::path shared = folder.string() + "-shared";
    fs::create_directories(shared);
    struct LinkCase {
        std::string name;
        std::vector<std::pair<std::string, std::string>> links;  // link, what it leads to
        std::string written;                                     // the path the report names
        fs::path target;
        bool targetExists;
    };
    const std::vector<LinkCase> cases = {
        {"absolute link to another folder",
         {{"SONUC.TXT", (shared / "ortak.txt").string()}},
         "SONUC.TXT",
         shared / "ortak.txt",
         true},
        {"relative link",
         {{"SONUC.TXT", "../" + shared.filename().string() + "/ortak.txt"}},
         "SONUC.TXT",
         shared / "ortak.txt",
         true},
        {"chain of links",
         {{"ZINCIR.TXT", "SONUC.TXT"}, {"SONUC.TXT", (shared / "ortak.txt").string()}},
         "ZINCIR.TXT",
         shared / "ortak.txt",
         true},
        {"link to a file not there yet",
         {{"SONUC.TXT", (shared / "yeni.txt").string()}},
         "SONUC.TXT",
         shared / "yeni.txt",
         false},
    };
    for (const LinkCase& c : cases) {
        // Clears whatever the previous case left, so each case starts with only its own links and
        // target.
        for (const fs::path& leftover : {folder / "SONUC.TXT", folder / "ZINCIR.TXT",
                                         shared / "ortak.txt", shared / "yeni.txt"}) {
            fs::remove(leftover);
        }
        // An existing target gets mode 0640, so the check below can show whether its mode was
        // kept.
        if (c.targetExists) WriteOldFile(c.target, 0640);
        for (const auto& [link, leadsTo] : c.links) fs::create_symlink(leadsTo, folder / link);

        WriteShortReport((folder / c.written).string());

        for (const auto& [link, leadsTo] : c.links) {
            EXPECT_TRUE(fs::is_symlink(folder / link)) << c.name << ": " << link;
            EXPECT_EQ(fs::read_symlink(folder / link), leadsTo) << c.name;
        }
        EXPECT_EQ(ReadFileBytes(c.target), "NEW\r\n") << c.name;
        if (c.targetExists) {
            EXPECT_EQ(ModeOf(c.target), 0640u) << c.name;
        }
        // The shared folder must hold only the target, so no temporary file may be left beside it.
        EXPECT_EQ(EntriesOf(shared), std::vector<std::string>{c.target.filename().string()})
            << c.name << ": nothing else beside the target";
    }
    fs::remove_all(shared);
}

TEST_F(ReportTest, APathThatIsNoRegularFileOrIsReadOnlyFailsAtOnceAndIsLeftAlone) {
    const SpecialFile fifo(folder / "KANAL.TXT", Special::Fifo);
    const SpecialFile socket(folder / "SOKET.TXT", Special::Socket);
    const SpecialFile device(folder / "AYGIT.TXT", Special::LinkToDevNull);
    WriteOldFile(folder / "SALT.TXT", 0444);
    fs::create_symlink("SALT.TXT", folder / "SALTBAG.TXT");
    // A link that points to itself makes the path unresolvable, which must be reported as too many
    // symbolic links.
    fs::create_symlink("DONGU.TXT", folder / "DONGU.TXT");
    // Taken after every special entry exists, so the check below shows that no refusal removed or
    // added anything.
    const std::vector<std::string> entries = FolderEntries();
    const std::vector<RefusedPath> cases{
        {(folder / "KANAL.TXT").string(), "BU BIR ADLI KANAL (FIFO)"},
        {(folder / "SOKET.TXT").string(), "BU BIR SOKET"},
        {(folder / "AYGIT.TXT").string(), "BU BIR AYGIT"},
        {"/dev/null", "BU BIR AYGIT"},
        {(folder / "SALT.TXT").string(), "DOSYA SALT OKUNUR"},
        {(folder / "SALTBAG.TXT").string(), "DOSYA SALT OKUNUR"},
        {(folder / "DONGU.TXT").string(), "COK FAZLA SEMBOLIK BAGLANTI"},
    };
    for (const RefusedPath& c : cases) ExpectRefusedWhenCheckedAndOpened(c);
    EXPECT_EQ(FolderEntries(), entries);
    EXPECT_EQ(ReadFileBytes(folder / "SALT.TXT"), "old results\r\n");
    EXPECT_EQ(ModeOf(folder / "SALT.TXT"), 0444u);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(ReportTest, AFileMadeReadOnlyBeforeTheCommitIsLeftAlone) {
    WriteOldFile(path, 0644);
    ResultFile file(path);
    file.WriteLine("a report");
    // The file becomes read-only after the ResultFile is opened but before the Commit, so the
    // refusal has to come at commit time while the old content stays.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_THROW(file.Commit(), Failure);
    EXPECT_EQ(ReadFileBytes(path), "old results\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"SONUC.TXT"});
}

}  // namespace
}  // namespace delkamo
