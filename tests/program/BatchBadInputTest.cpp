#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <stdexcept>

#include "program/FolderSnapshot.h"
#include "program/OutputText.h"
#include "program/ProgramProcess.h"
#include "program/ProgramRun.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

// Imports and runs without windows that would lose, mix up or overwrite a class: each
// is refused before anything is written.

namespace delkamo::testing {
namespace {

using Prepare = std::function<void(const TempFolder&)>;

const std::string OldResult = "an older result\r\n";

// Three numbered students; the sheet a folder is imported from.
const std::string NumberedSheet = "Numara;Sinav\r\n101;91\r\n102;58\r\n103;35\r\n";

// 900 numbered students: their score file is larger than a full disk lets be written.
std::string LargeSheet() {
    std::string sheet = "Numara;Sinav\r\n";
    for (int i = 1; i <= 900; ++i) {
        sheet += "N" + std::to_string(1000 + i) + ";" + std::to_string(i % 100) + ",25\r\n";
    }
    return sheet;
}

void Import(const TempFolder& folder, const std::string& sheet, const std::string& to,
            const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments{"--import", sheet, "--to", to};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const ProgramOutcome outcome = RunProgram(folder.path, arguments, EnvironmentWithoutDisplay());
    if (outcome.end != "exited with status 0") {
        throw std::runtime_error("import of " + sheet + " failed: " + outcome.standardError);
    }
}

// "ders", imported from "sinav.csv" beside it, holding an older result file; and
// "yeni.csv", a larger class to import over it.
void ImportedClass(const TempFolder& folder) {
    folder.Write("sinav.csv", NumberedSheet);
    folder.Write("yeni.csv", LargeSheet());
    Import(folder, "sinav.csv", "ders");
    folder.Write("ders/SONUC.TXT", OldResult);
}

// The job file's line 22 (the result path) set to the text.
void SetResultPath(const fs::path& jobFile, const std::string& resultPath) {
    std::vector<std::string> lines = LinesOf(ReadFileBytes(jobFile));
    if (lines.size() < 22) throw std::runtime_error("job file of fewer than 22 lines");
    lines[21] = resultPath;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    std::ofstream(jobFile, std::ios::binary) << text;
}

Prepare WithResultPath(const std::string& resultPath) {
    return [resultPath](const TempFolder& folder) {
        ImportedClass(folder);
        SetResultPath(folder.path / "ders/DELKAMO.TSK", resultPath);
    };
}

// A link in the working folder to a path relative to it.
Prepare WithLink(const std::string& name, const std::string& target) {
    return [name, target](const TempFolder& folder) {
        ImportedClass(folder);
        fs::create_symlink(target, folder.path / name);
    };
}

// Two course folders A and B of seven scores; A's result path as given.
Prepare TwoFolders(const std::string& resultPathOfA) {
    return [resultPathOfA](const TempFolder& folder) {
        for (const std::string name : {"A", "B"}) {
            fs::create_directory(folder.path / name);
            folder.Write(name + "/DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
            folder.Write(name + "/NOTLAR.TXT", SevenScoresFile);
            folder.Write(name + "/SONUC.TXT", OldResult);
        }
        folder.Write("A/DELKAMO.TSK", JobFileText("NOTLAR.TXT", resultPathOfA));
    };
}

// Two course folders as above, A's result path a link in A to the target given.
Prepare TwoFoldersWithResultLink(const std::string& linkTarget) {
    return [linkTarget](const TempFolder& folder) {
        TwoFolders("BAGLANTI.TXT")(folder);
        fs::create_symlink(linkTarget, folder.path / "A/BAGLANTI.TXT");
    };
}

struct BatchBadInputCase {
    std::string name;
    Prepare prepare;
    std::vector<std::string> arguments;  // run in the folder the case prepared
    std::vector<std::string> messageParts;
    // When not 0, no file the program writes may grow beyond it, as on a full disk.
    long fileSizeLimit = 0;
    // Run as the unprivileged user, for whom a folder without write permission is one.
    bool unprivileged = false;
};

void PrintTo(const BatchBadInputCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string OverOwnFile = "CIKTI DOSYASI CALISMANIN KENDI DOSYASININ YERINE YAZILAMAZ";
const std::string OverReadFile = "GOREV DOSYASINDA SONUC DOSYASI OKUNAN BIR DOSYANIN UZERINE";
const std::string TwoOnOnePath = "IKI CIKTI AYNI DOSYAYA YAZILAMAZ";
const std::string OverOtherFolder = "SONUC DOSYASI BASKA BIR KLASORUN DOSYASININ YERINE YAZILAMAZ";

std::vector<BatchBadInputCase> BatchBadInputCases() {
    return {
        // The result path names a file the run reads.
        {"ResultPathIsTheNumbersFile",
         WithResultPath("NUMARALAR.TXT"),
         {"--accept", "ders"},
         {OverReadFile, "SATIR 22 \"NUMARALAR.TXT\" NUMARA DOSYASI", "ders/DELKAMO.TSK"}},
        {"ResultPathIsTheSheetTheFolderCameFrom",
         WithResultPath("../sinav.csv"),
         {"--accept", "ders"},
         {OverReadFile, "SATIR 22 \"../sinav.csv\" KAYNAK TABLO", "ders/DELKAMO.TSK"}},
        // A forced import that cannot finish leaves the older class as it was; one into
        // a new folder leaves no folder.
        {"ForcedImportOverAJobFileThatIsAFolder",
         [](const TempFolder& folder) {
             ImportedClass(folder);
             fs::remove(folder.path / "ders/DELKAMO.TSK");
             fs::create_directory(folder.path / "ders/DELKAMO.TSK");
         },
         {"--import", "yeni.csv", "--to", "ders", "--force"},
         {"GOREV DOSYASI YAZILAMADI: ders/DELKAMO.TSK (BU BIR KLASOR)"}},
        {"ForcedImportIntoAReadOnlyFolder",
         [](const TempFolder& folder) {
             ImportedClass(folder);
             fs::permissions(folder.path / "ders", ReadAndSearch);
         },
         {"--import", "yeni.csv", "--to", "ders", "--force"},
         {"YAZILAMADI: ders/"},
         0,
         true},
        {"ForcedImportOnAFullDisk",
         ImportedClass,
         {"--import", "yeni.csv", "--to", "ders", "--force"},
         {"NOT DOSYASI YAZILAMADI: ders/NOTLAR.TXT (DOSYA BOYUTU SINIRI ASILDI)"},
         2048},
        {"ImportIntoANewFolderOnAFullDisk",
         ImportedClass,
         {"--import", "yeni.csv", "--to", "yeni/ders"},
         {"NOT DOSYASI YAZILAMADI: yeni/ders/NOTLAR.TXT (DOSYA BOYUTU SINIRI ASILDI)"},
         2048},
        // An export over one of the run's own files, or a link to one.
        {"ExportOverTheJobFile",
         ImportedClass,
         {"--accept", "--csv", "ders/DELKAMO.TSK", "ders"},
         {OverOwnFile, "ders/DELKAMO.TSK (GOREV DOSYASI"}},
        {"ExportOverTheScoreFile",
         ImportedClass,
         {"--accept", "--summary", "ders/NOTLAR.TXT", "ders"},
         {OverOwnFile, "ders/NOTLAR.TXT (NOT DOSYASI"}},
        {"ExportOverTheResultFile",
         ImportedClass,
         {"--accept", "--pdf", "ders/SONUC.TXT", "ders"},
         {OverOwnFile, "ders/SONUC.TXT (SONUC DOSYASI"}},
        {"ExportOverTheNumbersFile",
         ImportedClass,
         {"--accept", "--csv", "ders/NUMARALAR.TXT", "ders"},
         {OverOwnFile, "ders/NUMARALAR.TXT (NUMARA DOSYASI"}},
        {"ExportOverTheSheetTheFolderCameFrom",
         ImportedClass,
         {"--accept", "--csv", "sinav.csv", "ders"},
         {OverOwnFile, "sinav.csv (KAYNAK TABLO"}},
        {"ExportThroughALinkToTheScoreFile",
         WithLink("notlar-baglanti.txt", "ders/NOTLAR.TXT"),
         {"--accept", "--summary", "notlar-baglanti.txt", "ders"},
         {OverOwnFile, "notlar-baglanti.txt (NOT DOSYASI"}},
        {"ExportThroughALinkToTheSheet",
         WithLink("tablo.csv", "sinav.csv"),
         {"--accept", "--csv", "tablo.csv", "ders"},
         {OverOwnFile, "tablo.csv (KAYNAK TABLO"}},
        // Two exports to one path, and an export without a name.
        {"TwoExportsByTheSameName",
         ImportedClass,
         {"--accept", "--csv", "x.csv", "--summary", "x.csv", "ders"},
         {TwoOnOnePath, "x.csv VE x.csv"}},
        {"TwoExportsByTheNameAndFromHere",
         ImportedClass,
         {"--accept", "--csv", "x.csv", "--pdf", "./x.csv", "ders"},
         {TwoOnOnePath, "x.csv VE ./x.csv"}},
        {"TwoExportsThroughALinkToAnExistingFile",
         [](const TempFolder& folder) {
             WithLink("baglanti.csv", "x.csv")(folder);
             folder.Write("x.csv", "an older export\r\n");
         },
         {"--accept", "--csv", "x.csv", "--summary", "baglanti.csv", "ders"},
         {TwoOnOnePath, "x.csv VE baglanti.csv"}},
        // The link leads to no file yet: the second export would replace the first.
        {"TwoExportsThroughALinkToANewFile",
         WithLink("baglanti.csv", "x.csv"),
         {"--accept", "--csv", "x.csv", "--summary", "baglanti.csv", "ders"},
         {TwoOnOnePath, "x.csv VE baglanti.csv"}},
        // Sheets that would mix up or garble the class: refused, and the older class kept.
        {"ForcedImportOfASheetWithANumberTwice",
         [](const TempFolder& folder) {
             ImportedClass(folder);
             folder.Write("iki.csv", "Numara;Sinav\r\n101;91\r\n102;58\r\n101;35\r\n");
         },
         {"--import", "iki.csv", "--to", "ders", "--force"},
         {"AYNI OGRENCI NUMARASI IKI KEZ VAR \"101\"", "iki.csv (SATIR 2 VE SATIR 4)"}},
        {"ForcedImportOfASheetWithAControlCharacter",
         [](const TempFolder& folder) {
             ImportedClass(folder);
             folder.Write("kacis.csv", "Numara;Sinav\r\n101;91\r\n1\x1b]0;x\x07;58\r\n");
         },
         {"--import", "kacis.csv", "--to", "ders", "--force"},
         {"DENETIM KARAKTERI OLAN HUCRE", "kacis.csv (SATIR 3, SUTUN 1)"}},
        {"ForcedImportOfASheetOfTwoEncodings",
         [](const TempFolder& folder) {
             ImportedClass(folder);
             folder.Write("karisik.csv",
                          "Numara;Ad;Sinav\r\n101;\xC5\x9E\x65yma;91\r\n"
                          "102;\xDE\x65yma;58\r\n");
         },
         {"--import", "karisik.csv", "--to", "ders", "--force"},
         {"UTF-8 VE WINDOWS-1254 KARISIK", "karisik.csv (SATIR 3)"}},
        {"EmptyExportName",
         ImportedClass,
         {"--accept", "--csv", "", "ders"},
         {"CSV DOSYASI", "BOS"}},
        // In a run of several folders, one folder's output over another's file: the
        // message names the file as line 22 has it.
        {"ResultPathOverTheNextFoldersScoreFile",
         TwoFolders("../B/NOTLAR.TXT"),
         {"--accept", "A", "B"},
         {OverOtherFolder, "../B/NOTLAR.TXT"}},
        {"ResultPathOverTheFormerFoldersScoreFile",
         TwoFolders("../B/NOTLAR.TXT"),
         {"--accept", "B", "A"},
         {OverOtherFolder, "../B/NOTLAR.TXT"}},
        {"ResultPathOverAnotherFoldersResultFile",
         TwoFolders("../B/SONUC.TXT"),
         {"--accept", "A", "B"},
         {OverOtherFolder, "../B/SONUC.TXT"}},
        // A file that does not exist yet is known by its folder and name.
        {"ResultPathOverAnotherFoldersNumbersFileYetToBeMade",
         TwoFolders("../B/NUMARALAR.TXT"),
         {"--accept", "A", "B"},
         {OverOtherFolder, "../B/NUMARALAR.TXT", "NUMARA DOSYASI"}},
        {"ResultPathThroughALinkToAnotherFoldersScoreFile",
         TwoFoldersWithResultLink("../B/NOTLAR.TXT"),
         {"--accept", "A", "B"},
         {OverOtherFolder, "BAGLANTI.TXT", "NOT DOSYASI"}},
        {"ResultPathThroughALinkToAnotherFoldersNamesFileYetToBeMade",
         TwoFoldersWithResultLink("../B/ADLAR.TXT"),
         {"--accept", "B", "A"},
         {OverOtherFolder, "BAGLANTI.TXT", "AD DOSYASI"}},
    };
}

class ProgramBatchBadInputTest : public ::testing::TestWithParam<BatchBadInputCase> {};

TEST_P(ProgramBatchBadInputTest, StopsAtStartWithAMessageThatNamesTheFileAndTouchesNoFile) {
    const BatchBadInputCase& c = GetParam();
    TempFolder folder;
    // Readable by the unprivileged user too.
    fs::permissions(folder.path, ReadAndSearch | fs::perms::owner_write);
    c.prepare(folder);
    if (c.unprivileged) {
        const std::string why = WhyUnprivilegedUserCannotRunIn(folder.path);
        if (!why.empty()) GTEST_SKIP() << why;
    }
    const FolderSnapshot before(folder.path);
    ProgramProcess program(
        folder.path,
        c.unprivileged ? ProgramProcess::User::Unprivileged : ProgramProcess::User::Current,
        c.arguments, c.fileSizeLimit);
    EXPECT_EQ(program.WaitForEnd(), "exited with status 1");

    const std::vector<std::string> messages = ProgramMessages(program.StandardError());
    ASSERT_EQ(messages.size(), 1u) << program.StandardError();
    for (const std::string& part : c.messageParts) {
        EXPECT_NE(messages[0].find(part), std::string::npos)
            << "\"" << messages[0] << "\" lacks \"" << part << "\"";
    }
    EXPECT_TRUE(IsPrintable(messages[0])) << messages[0];
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramBatchBadInputTest, ::testing::ValuesIn(BatchBadInputCases()),
                         [](const auto& instance) { return instance.param.name; });

// The student numbers of the CSV export of a run with the proposal accepted.
std::vector<std::string> ExportedNumbers(const TempFolder& folder) {
    const ProgramOutcome run = RunProgram(folder.path, {"--accept", "--csv", "notlar.csv", "ders"},
                                          EnvironmentWithoutDisplay());
    EXPECT_EQ(run.end, "exited with status 0") << run.standardError;
    std::vector<std::string> numbers;
    const std::vector<std::string> lines = LinesOf(ReadFileBytes(folder.path / "notlar.csv"));
    for (std::size_t i = 1; i < lines.size() && !lines[i].empty(); ++i) {
        const std::string& line = lines[i];
        const std::size_t comma = line.find(',');
        numbers.push_back(line.substr(comma + 1, line.find(',', comma + 1) - comma - 1));
    }
    return numbers;
}

// A class re-imported from a sheet without numbers keeps none of the older class's
// numbers, even when they would fit its students: no export lists the new scores
// under them. A sheet with numbers brings its own.
TEST(ProgramForcedImportTest, TheFolderHoldsTheNumbersOfTheSheetReadAndNoOthers) {
    TempFolder folder;
    ImportedClass(folder);
    ASSERT_EQ(ExportedNumbers(folder), (std::vector<std::string>{"101", "102", "103"}));

    folder.Write("numarasiz.csv", "Sinav\r\n70\r\n80\r\n65\r\n");
    Import(folder, "numarasiz.csv", "ders", {"--force"});
    EXPECT_FALSE(fs::exists(folder.path / "ders/NUMARALAR.TXT"));
    EXPECT_EQ(ExportedNumbers(folder), (std::vector<std::string>{"", "", ""}));

    folder.Write("yeni.csv", "Numara;Sinav\r\n201;40\r\n202;50\r\n203;60\r\n");
    Import(folder, "yeni.csv", "ders", {"--force"});
    EXPECT_EQ(ExportedNumbers(folder), (std::vector<std::string>{"201", "202", "203"}));
}

// The result file of the seven scores with the proposal accepted, from a run of its own.
std::string SevenScoresResult() {
    TempFolder folder;
    folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
    folder.Write("NOTLAR.TXT", SevenScoresFile);
    const ProgramOutcome run = RunProgram(folder.path, {"--accept"}, EnvironmentWithoutDisplay());
    if (run.end != "exited with status 0") throw std::runtime_error(run.standardError);
    return ReadFileBytes(folder.path / "SONUC.TXT");
}

class ProgramStoppedBatchTest : public ::testing::TestWithParam<int> {};

// A run of many folders stopped by a signal after its first result file finishes or
// abandons the files in flight: every result file there is complete, no temporary
// file is left, the message counts the files written, and the run ends by the signal.
TEST_P(ProgramStoppedBatchTest, LeavesCompleteResultFilesOnlyAndCountsThem) {
    constexpr int FolderCount = 3000;
    const int signal = GetParam();
    const std::string complete = SevenScoresResult();
    TempFolder folder;
    std::vector<std::string> arguments{"--accept"};
    for (int i = 1; i <= FolderCount; ++i) {
        const std::string name = "ders" + std::to_string(i);
        fs::create_directory(folder.path / name);
        folder.Write(name + "/DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write(name + "/NOTLAR.TXT", SevenScoresFile);
        arguments.push_back(name);
    }
    const FolderSnapshot before(folder.path);
    const ProgramOutcome outcome =
        RunProgram(folder.path, arguments, EnvironmentWithoutDisplay(),
                   Interruption{.signal = signal,
                                .when = [](const std::string& output) { return !output.empty(); }});
    EXPECT_EQ(outcome.end, "killed by signal " + std::to_string(signal));

    int written = 0;
    for (const std::string& change : FolderSnapshot(folder.path).ChangedSince(before)) {
        const std::string name = change.substr(0, change.find(' '));
        ASSERT_TRUE(change.ends_with("/SONUC.TXT (added)")) << change;
        EXPECT_EQ(ReadFileBytes(folder.path / name), complete) << name;
        ++written;
    }
    EXPECT_GT(written, 0);
    EXPECT_LT(written, FolderCount) << "the run ended before the signal";
    EXPECT_EQ(LinesOf(outcome.standardOutput).size(), static_cast<std::size_t>(written));
    const std::vector<std::string> messages = ProgramMessages(outcome.standardError);
    ASSERT_EQ(messages.size(), 1u) << outcome.standardError;
    EXPECT_NE(messages[0].find("DURDURMA SINYALI ALINDI: " + std::to_string(written) +
                               " SONUC DOSYASI YAZILDI"),
              std::string::npos)
        << messages[0];
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramStoppedBatchTest,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP), [](const auto& instance) {
                             return std::string(sigabbrev_np(instance.param));
                         });

}  // namespace
}  // namespace delkamo::testing
