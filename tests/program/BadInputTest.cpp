/*
 * Runs the program once for each bad-input case in the table and checks that it stops with an
 * error box, exits with status 1, prints a single printable message that holds every expected
 * part, and changes nothing in the folder. Each case is a name, a Prepare step that builds the
 * folder, the expected message parts and optional locked paths, a special file, an unprivileged
 * run and program options. The test prepares the folder, puts the special file in place, snapshots
 * the folder, locks paths, then runs and drives the program. Locks are lifted before the final
 * snapshot, so permission changes never count as changes to the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <ostream>

#include "program/FolderSnapshot.h"
#include "program/OutputText.h"
#include "program/ProgramProcess.h"
#include "support/SevenScores.h"
#include "support/SpecialFiles.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

// Content of the result file that is already there; the final snapshot shows any case where the
// program overwrote it.
const std::string OldResult = "an older result\r\n";
// Decimal megabytes: 100 × 1000 × 1000 = 100,000,000 bytes.
constexpr std::size_t HundredMegabytes = 100 * 1000 * 1000;
// The start of an executable, a terminal escape, invalid UTF-8 and NULs.
constexpr char GarbageBytes[] =
    "\x7f"
    "ELF\x02\x01\x01\0\0\0\xff\xfe\x1b[31m\r\x80\x81,\xc3\x28\n\0\x01";

using Prepare = std::function<void(const TempFolder&)>;

// The text with every "{folder}" replaced by the full path of the folder.
std::string WithFolder(std::string text, const fs::path& folder) {
    // Expected message parts and result paths use this marker; it is filled in when the folder is
    // prepared and again when messages are checked.
    const std::string placeholder = "{folder}";
    // Canonical, so links in the temporary path are resolved, and the folder must already exist;
    // "{folder}/NOTLAR.TXT" with folder "/t/a" becomes "/t/a/NOTLAR.TXT".
    const std::string full = fs::canonical(folder).string();
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + full.size())) {
        // The next search starts after the inserted path, so a path that itself holds the marker
        // is never expanded again.
        text.replace(at, placeholder.size(), full);
    }
    return text;
}

// A job file, a score file and an older result file that the program must leave alone.
void WriteClass(const TempFolder& folder, const std::string& scores) {
    // The job file's two paths are the score file and the result file below, both relative to the
    // folder.
    folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
    folder.Write("NOTLAR.TXT", scores);
    folder.Write("SONUC.TXT", OldResult);
}

// The standard class with the given score text in NOTLAR.TXT.
Prepare WithScores(const std::string& scores) {
    return [scores](const TempFolder& folder) { WriteClass(folder, scores); };
}

// Builds the standard class, then overwrites only the job file, so the other files match every
// other case.
Prepare WithJobFile(const std::string& jobFile) {
    return [jobFile](const TempFolder& folder) {
        WriteClass(folder, SevenScoresFile);
        folder.Write("DELKAMO.TSK", jobFile);
    };
}

// The result path may hold "{folder}".
Prepare WithResultPath(
    const std::string& resultPath, const Prepare& more = [](const TempFolder&) {}) {
    return [resultPath, more](const TempFolder& folder) {
        WriteClass(folder, SevenScoresFile);
        // The marker is filled in here, so the job file holds the absolute path, while the case's
        // message parts keep "{folder}" until the check.
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", WithFolder(resultPath, folder.path)));
        more(folder);
    };
}

// The students' numbers beside the seven scores.
void WithNumbers(const TempFolder& folder) {
    // Seven numbers, one for each of the seven scores, each line ending in CRLF.
    folder.Write("NUMARALAR.TXT", "N1\r\nN2\r\nN3\r\nN4\r\nN5\r\nN6\r\nN7\r\n");
}

// Runs the two steps in order, so the second can change files that the first made.
Prepare Then(const Prepare& first, const Prepare& more) {
    return [first, more](const TempFolder& folder) {
        first(folder);
        more(folder);
    };
}

// Replaces the whole permission set of a file that is already there; it must run after the step
// that writes the file.
Prepare WithMode(const std::string& name, fs::perms mode) {
    return [name, mode](const TempFolder& folder) { fs::permissions(folder.path / name, mode); };
}

// A score file of the piece repeated up to the size, written a megabyte at a time.
Prepare WithHugeScoreFile(const std::string& piece, std::size_t size) {
    return [piece, size](const TempFolder& folder) {
        // Writes the job and result files; NOTLAR.TXT is written empty here and overwritten below.
        WriteClass(folder, "");
        // The block holds as many whole pieces as fit in 1,000,000 bytes: 100,000 copies of the
        // 10-byte piece, or 250,000 copies of the 4-byte "55\r\n", which is exactly 1,000,000
        // bytes.
        std::string block;
        while (block.size() + piece.size() <= 1000 * 1000) block += piece;
        // Binary and truncating, so the bytes land exactly as built.
        std::ofstream scores(folder.path / "NOTLAR.TXT", std::ios::binary);
        // Whole blocks are written until the size is reached; with 1,000,000-byte blocks and
        // 100,000,000 bytes, that is 100 writes.
        for (std::size_t written = 0; written < size; written += block.size()) {
            scores.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    };
}

// A FIFO, a socket or a link to a device put in the folder under a name.
struct SpecialAt {
    std::string name;
    Special kind;
};

// Cases written by position fill the fields in this order, so a new field goes after the existing
// ones or takes a designated initializer.
struct BadInputCase {
    std::string name;
    Prepare prepare;
    // Parts of the message; "{folder}" stands for the folder the program runs in.
    std::vector<std::string> messageParts;
    // Files made unreadable and folders made unwritable while the program runs.
    std::vector<std::string> lockedPaths = {};
    // Put in place of a file once the folder is prepared, and kept until the run ends.
    std::optional<SpecialAt> special = std::nullopt;
    // Run as the unprivileged user even without locks: when the program went wrong
    // with a path outside the folder, root's run would harm the machine.
    bool unprivileged = false;
    // The program's options, such as exports that must be refused before any question.
    std::vector<std::string> options = {};
};

// The parts of the message about a result path that names the score file.
std::vector<std::string> OverTheScoreFile(const std::string& resultPath) {
    // The last part holds "{folder}", which the test fills in before searching the message.
    return {"GOREV DOSYASINDA SONUC DOSYASI NOT DOSYASININ UZERINE YAZILAMAZ",
            R"(SATIR 22 ")" + resultPath + R"(" VE SATIR 17 "NOTLAR.TXT" AYNI DOSYA)",
            ": {folder}/DELKAMO.TSK"};
}

// The parts of the message about a result path that names the job file.
std::vector<std::string> OverTheJobFile(const std::string& resultPath) {
    return {"GOREV DOSYASINDA SONUC DOSYASI GOREV DOSYASININ UZERINE YAZILAMAZ",
            "SATIR 22 \"" + resultPath + "\" GOREV DOSYASININ KENDISI: {folder}/DELKAMO.TSK"};
}

// Found by argument-dependent lookup, so gtest prints a failing case's name instead of its raw
// bytes.
void PrintTo(const BadInputCase& badInput, std::ostream* out) {
    *out << badInput.name;
}

std::vector<BadInputCase> BadInputCases() {
    const std::string jobFile = JobFileText("NOTLAR.TXT", "SONUC.TXT");
    // The length leaves out only the closing NUL, so the NULs inside the literal are kept.
    const std::string garbage(GarbageBytes, sizeof GarbageBytes - 1);
    // Every name must be unique and usable as a test name, because the instantiation below names
    // each test after its case.
    return {
        {"NoJobFile",
         [](const TempFolder& folder) {
             WriteClass(folder, SevenScoresFile);
             // The class is complete apart from the job file.
             fs::remove(folder.path / "DELKAMO.TSK");
         },
         {"GOREV DOSYASI BULUNAMADI: {folder}/DELKAMO.TSK"}},
        {"JobFileIsAFolder",
         [](const TempFolder& folder) {
             WriteClass(folder, SevenScoresFile);
             fs::remove(folder.path / "DELKAMO.TSK");
             // The job file's name now belongs to an empty folder.
             fs::create_directory(folder.path / "DELKAMO.TSK");
         },
         {"GOREV DOSYASI BIR KLASOR", "{folder}/DELKAMO.TSK"}},
        {"JobFileUnreadable",
         WithScores(SevenScoresFile),
         {"GOREV DOSYASI OKUNAMIYOR", "{folder}/DELKAMO.TSK"},
         {"DELKAMO.TSK"}},
        {"JobFileOf21Lines",
         WithJobFile(jobFile.substr(0, jobFile.rfind("SONUC.TXT"))),
         {"GOREV DOSYASI 22 SATIRDAN KISA", "{folder}/DELKAMO.TSK"}},
        {"EmptyScorePath",
         WithJobFile(JobFileText("   ", "SONUC.TXT")),
         {"NOT DOSYASININ YOLU BOS", "{folder}/DELKAMO.TSK (SATIR 17)"}},
        {"ScorePathWithNul",
         WithJobFile(JobFileText(std::string("NOT\0LAR.TXT", 11), "SONUC.TXT")),
         {"(NUL)", "{folder}/DELKAMO.TSK (SATIR 17)"}},
        {"EmptyResultPath",
         WithJobFile(JobFileText("NOTLAR.TXT", "")),
         {"SONUC DOSYASININ YOLU BOS", "{folder}/DELKAMO.TSK (SATIR 22)"}},
        {"ScoreFileMissing",
         [](const TempFolder& folder) {
             WriteClass(folder, SevenScoresFile);
             // The job file still names NOTLAR.TXT, but that file is gone.
             fs::remove(folder.path / "NOTLAR.TXT");
         },
         {"NOT DOSYASI BULUNAMADI: NOTLAR.TXT"}},
        {"ScoreFileIsAFolder",
         [](const TempFolder& folder) {
             WriteClass(folder, SevenScoresFile);
             fs::remove(folder.path / "NOTLAR.TXT");
             // The score path now names an empty folder.
             fs::create_directory(folder.path / "NOTLAR.TXT");
         },
         {"NOT DOSYASI BIR KLASOR", "NOTLAR.TXT"}},
        {"ScoreFileUnreadable",
         WithScores(SevenScoresFile),
         {"NOT DOSYASI OKUNAMIYOR: NOTLAR.TXT"},
         {"NOTLAR.TXT"}},
        {"BinaryGarbage",
         WithScores(garbage),
         {"SAYI OLMAYAN ALAN", "NOTLAR.TXT (SATIR 1, ALAN 1)"}},
        {"FieldNotANumber",
         WithScores("57\r\n63\r\nyetmis\r\n999\r\n"),
         {"SAYI OLMAYAN ALAN \"yetmis\"", "NOTLAR.TXT (SATIR 3, ALAN 3)"}},
        {"ScoreBeyondAnyDouble",
         WithScores("57\r\n1e400\r\n999\r\n"),
         {"COK BUYUK SAYI \"1e400\"", "NOTLAR.TXT (SATIR 2, ALAN 2)"}},
        {"ScoresWhoseSumOverflows",
         WithScores("1e308,1e308,999\r\n"),
         {"TOPLAMI COK BUYUK", "NOTLAR.TXT (SATIR 1, ALAN 2)"}},
        {"ScoresWhoseSquaresOverflow",
         WithScores("1e200,-1e200,999\r\n"),
         {"HESAPLANAMAYACAK KADAR BUYUK", "NOTLAR.TXT"}},
        {"HundredMegabytesOfDigits",
         WithHugeScoreFile("1234567890", HundredMegabytes),
         {"COK UZUN", "NOTLAR.TXT (SATIR 1, ALAN 1)"}},
        {"HundredMegabytesOfScoresWithoutMarker",
         WithHugeScoreFile("55\r\n", HundredMegabytes),
         {"999'DAN FAZLA NOT VAR", "NOTLAR.TXT (SATIR 1000, ALAN 1000)"}},
        {"ThousandScoresThenMarker",
         WithScores(Repeated(Repeated("55,", 9) + "55\r\n", 100) + "999\r\n"),
         {"999'DAN FAZLA NOT VAR", "NOTLAR.TXT (SATIR 100, ALAN 1000)"}},
        {"MarkerFirst", WithScores("999\r\n57\r\n63\r\n"), {"HIC NOT YOK", "NOTLAR.TXT"}},
        {"EndsBeforeMarker",
         WithScores("57\r\n63\r\n"),
         {"999 BITIS ISARETINDEN ONCE BITTI", "NOTLAR.TXT (SATIR 3)"}},
        {"ResultFolderMissing",
         WithResultPath("YOK/SONUC.TXT", [](const TempFolder&) {}),
         {"SONUC DOSYASI YAZILAMADI: YOK/SONUC.TXT (KLASOR BULUNAMADI)"}},
        {"ResultPathIsAFolder",
         WithResultPath("SONUCLAR",
                        [](const TempFolder& folder) {
                            fs::create_directory(folder.path / "SONUCLAR");
                            // An old result inside the folder, so the snapshot would show anything
                            // the program put there.
                            folder.Write("SONUCLAR/SONUC.TXT", OldResult);
                        }),
         {"SONUC DOSYASI YAZILAMADI: SONUCLAR (BU BIR KLASOR)"}},
        // The file itself may be written, but not in place: it is either replaced
        // whole or left alone.
        {"ResultFolderNotWritable",
         WithResultPath("KILITLI/SONUC.TXT",
                        [](const TempFolder& folder) {
                            fs::create_directory(folder.path / "KILITLI");
                            folder.Write("KILITLI/SONUC.TXT", OldResult);
                            // The file is open to writing by everyone; only the locked folder,
                            // listed below, can stop a write that replaces the file.
                            fs::permissions(folder.path / "KILITLI/SONUC.TXT",
                                            fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read | fs::perms::group_write |
                                                fs::perms::others_read | fs::perms::others_write);
                        }),
         {"SONUC DOSYASI YAZILAMADI: KILITLI/SONUC.TXT (YAZMA IZNI YOK)"},
         {"KILITLI"}},
        {"ResultPathIsTheScoreFile", WithResultPath("NOTLAR.TXT"), OverTheScoreFile("NOTLAR.TXT")},
        {"ResultPathIsTheScoreFileFromHere", WithResultPath("./NOTLAR.TXT"),
         OverTheScoreFile("./NOTLAR.TXT")},
        {"ResultPathIsTheScoreFileByItsFullPath", WithResultPath("{folder}/NOTLAR.TXT"),
         OverTheScoreFile("{folder}/NOTLAR.TXT")},
        {"ResultPathIsTheScoreFileThroughTheParent",
         WithResultPath(
             "ALT/../NOTLAR.TXT",
             [](const TempFolder& folder) { fs::create_directory(folder.path / "ALT"); }),
         OverTheScoreFile("ALT/../NOTLAR.TXT")},
        {"ResultPathIsTheScoreFileThroughAFolderLink",
         WithResultPath("BURASI/NOTLAR.TXT",
                        [](const TempFolder& folder) {
                            // The link points to the folder it sits in, so BURASI/NOTLAR.TXT is
                            // the score file itself.
                            fs::create_directory_symlink(".", folder.path / "BURASI");
                        }),
         OverTheScoreFile("BURASI/NOTLAR.TXT")},
        {"ResultPathIsTheJobFile", WithResultPath("DELKAMO.TSK"), OverTheJobFile("DELKAMO.TSK")},
        {"ResultPathIsTheJobFileFromHere", WithResultPath("./DELKAMO.TSK"),
         OverTheJobFile("./DELKAMO.TSK")},
        {"ResultPathIsTheJobFileByItsFullPath", WithResultPath("{folder}/DELKAMO.TSK"),
         OverTheJobFile("{folder}/DELKAMO.TSK")},
        {"JobFileIsAFifo",
         WithScores(SevenScoresFile),
         {"GOREV DOSYASI BIR ADLI KANAL (FIFO), DOSYA DEGIL: {folder}/DELKAMO.TSK"},
         {},
         SpecialAt{"DELKAMO.TSK", Special::Fifo}},
        {"JobFileIsAFifoWithASilentWriter",
         WithScores(SevenScoresFile),
         {"GOREV DOSYASI BIR ADLI KANAL (FIFO), DOSYA DEGIL: {folder}/DELKAMO.TSK"},
         {},
         SpecialAt{"DELKAMO.TSK", Special::FifoWithSilentWriter}},
        {"JobFileLinksToDevZero",
         WithScores(SevenScoresFile),
         {"GOREV DOSYASI BIR AYGIT, DOSYA DEGIL: {folder}/DELKAMO.TSK"},
         {},
         SpecialAt{"DELKAMO.TSK", Special::LinkToDevZero}},
        {"JobFileOfTenMegabytesWithoutALineEnd",
         WithJobFile(std::string(std::size_t{10'000'000}, '\0')),
         {"GOREV DOSYASINDA SATIR COK UZUN", "{folder}/DELKAMO.TSK (SATIR 1)"}},
        {"ScoreFileIsAFifo",
         WithScores(SevenScoresFile),
         {"NOT DOSYASI BIR ADLI KANAL (FIFO), DOSYA DEGIL: NOTLAR.TXT"},
         {},
         SpecialAt{"NOTLAR.TXT", Special::Fifo}},
        {"ScoreFileIsAFifoWithASilentWriter",
         WithScores(SevenScoresFile),
         {"NOT DOSYASI BIR ADLI KANAL (FIFO), DOSYA DEGIL: NOTLAR.TXT"},
         {},
         SpecialAt{"NOTLAR.TXT", Special::FifoWithSilentWriter}},
        {"ScoreFileLinksToDevZero",
         WithScores(SevenScoresFile),
         {"NOT DOSYASI BIR AYGIT, DOSYA DEGIL: NOTLAR.TXT"},
         {},
         SpecialAt{"NOTLAR.TXT", Special::LinkToDevZero}},
        {"ScoreFileIsASocket",
         WithScores(SevenScoresFile),
         {"NOT DOSYASI BIR SOKET, DOSYA DEGIL: NOTLAR.TXT"},
         {},
         SpecialAt{"NOTLAR.TXT", Special::Socket}},
        {"ResultPathIsADevice",
         WithResultPath("/dev/null"),
         {"SONUC DOSYASI YAZILAMADI: /dev/null (BU BIR AYGIT)"},
         {},
         std::nullopt,
         true},
        {"ResultPathLinksToADevice",
         WithScores(SevenScoresFile),
         {"SONUC DOSYASI YAZILAMADI: SONUC.TXT (BU BIR AYGIT)"},
         {},
         SpecialAt{"SONUC.TXT", Special::LinkToDevNull},
         true},
        {"ResultPathIsAFifo",
         WithScores(SevenScoresFile),
         {"SONUC DOSYASI YAZILAMADI: SONUC.TXT (BU BIR ADLI KANAL (FIFO))"},
         {},
         SpecialAt{"SONUC.TXT", Special::Fifo}},
        {"ResultPathIsASocket",
         WithScores(SevenScoresFile),
         {"SONUC DOSYASI YAZILAMADI: SONUC.TXT (BU BIR SOKET)"},
         {},
         SpecialAt{"SONUC.TXT", Special::Socket}},
        {"ResultFileIsReadOnly",
         Then(WithScores(SevenScoresFile),
              WithMode("SONUC.TXT",
                       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read)),
         {"SONUC DOSYASI YAZILAMADI: SONUC.TXT (DOSYA SALT OKUNUR)"}},
        {.name = "ExportOverTheNumbersFile",
         .prepare = Then(WithScores(SevenScoresFile), WithNumbers),
         .messageParts = {"CIKTI DOSYASI CALISMANIN KENDI DOSYASININ YERINE YAZILAMAZ",
                          "NUMARALAR.TXT (NUMARA DOSYASI"},
         .options = {"--csv", "NUMARALAR.TXT"}},
        {.name = "ExportOverTheScoreFileThroughALink",
         .prepare = Then(WithScores(SevenScoresFile),
                         [](const TempFolder& folder) {
                             // The link's relative target resolves inside the folder, to the score
                             // file.
                             fs::create_symlink("NOTLAR.TXT", folder.path / "baglanti.txt");
                         }),
         .messageParts = {"CIKTI DOSYASI CALISMANIN KENDI DOSYASININ YERINE YAZILAMAZ",
                          "baglanti.txt (NOT DOSYASI NOTLAR.TXT)"},
         .options = {"--summary", "baglanti.txt"}},
        {.name = "TwoExportsToOnePath",
         .prepare = WithScores(SevenScoresFile),
         .messageParts = {"IKI CIKTI AYNI DOSYAYA YAZILAMAZ: ozet.txt VE ./ozet.txt"},
         .options = {"--csv", "ozet.txt", "--summary", "./ozet.txt"}},
    };
}

// Only the window names are compared, so a failure lists which windows were open.
std::vector<std::string> Names(const std::vector<Window>& windows) {
    std::vector<std::string> names;
    for (const Window& window : windows) names.push_back(window.name);
    return names;
}

// Takes read permission from files and write permission from folders for the
// program's run; gives them back when it goes. When the tests run as root the
// program runs as an unprivileged user, for whom the locks hold.
class Locks {
public:
    // Files lose all permissions and folders keep only read-and-search, so the program can neither
    // read the files nor create or replace entries in the folders.
    Locks(const fs::path& folder, const std::vector<std::string>& paths) {
        for (const std::string& name : paths) {
            const fs::path path = folder / name;
            const bool isFolder = fs::is_directory(path);
            // The original permissions are recorded before the change, so the destructor can put
            // them back.
            locked_.emplace_back(path, fs::status(path).permissions());
            fs::permissions(path, isFolder ? ReadAndSearch : fs::perms::none);
            // Only a non-root user is checked here; when the tests run as root, the program runs
            // as the unprivileged user instead, so root's own access says nothing about the lock.
            if (geteuid() != 0 && access(path.c_str(), isFolder ? W_OK : R_OK) == 0) {
                ineffective_ = true;
            }
        }
    }
    ~Locks() {
        // Restores every locked path, including those the check found ineffective.
        for (const auto& [path, permissions] : locked_) fs::permissions(path, permissions);
    }
    // True when this user can read or write a locked path all the same.
    bool Ineffective() const { return ineffective_; }

private:
    std::vector<std::pair<fs::path, fs::perms>> locked_;
    bool ineffective_ = false;
};

// Each instance takes one BadInputCase as its parameter.
class ProgramBadInputTest : public ::testing::TestWithParam<BadInputCase> {};

// A program that waits or spins for ever fails here too: no failure box within the
// wait limit.
TEST_P(ProgramBadInputTest, StopsWithAMessageThatNamesTheFileAndTouchesNoFile) {
    const BadInputCase& badInput = GetParam();
    TempFolder folder;
    // Readable by the unprivileged user too.
    fs::permissions(folder.path, ReadAndSearch | fs::perms::owner_write);
    badInput.prepare(folder);
    // Lives until the test ends, after the program has exited.
    std::optional<SpecialFile> special;
    if (badInput.special) {
        // The prepared file is removed first, because the special file is created at that same
        // path.
        fs::remove(folder.path / badInput.special->name);
        special.emplace(folder.path / badInput.special->name, badInput.special->kind);
    }
    // Taken after the special file is in place and before any lock, so neither shows up as a
    // change.
    const FolderSnapshot before(folder.path);
    // Locked paths force the unprivileged user, because the locks do not stop root.
    const bool unprivileged = badInput.unprivileged || !badInput.lockedPaths.empty();
    if (unprivileged) {
        const std::string why = WhyUnprivilegedUserCannotRunIn(folder.path);
        if (!why.empty()) GTEST_SKIP() << why;
    }
    std::optional<Locks> locks;
    // Always made; with no locked paths it changes nothing and is never ineffective.
    locks.emplace(folder.path, badInput.lockedPaths);
    if (locks->Ineffective()) {
        GTEST_SKIP() << "this user can read or write the locked paths all the same";
    }
    ProgramProcess program(
        folder.path,
        unprivileged ? ProgramProcess::User::Unprivileged : ProgramProcess::User::Current,
        badInput.options);

    // Without a box, the assertion stops the test and reports the program's state.
    const std::optional<Window> failureBox = program.WaitForWindow("^HATA$");
    ASSERT_TRUE(failureBox) << program.Situation();
    EXPECT_EQ(Names(program.VisibleWindows()), std::vector<std::string>{"HATA"})
        << "no other window is open while the failure is shown";
    EXPECT_TRUE(program.Press(*failureBox, "Return"));
    // The program must end on its own, with status 1, once the box is dismissed.
    EXPECT_EQ(program.WaitForEnd(), "exited with status 1");

    const std::vector<std::string> messages = ProgramMessages(program.StandardError());
    // Exactly one message; anything else fails, and the whole error output is shown.
    ASSERT_EQ(messages.size(), 1u) << program.StandardError();
    for (const std::string& part : badInput.messageParts) {
        // Each part is filled in with the folder and only has to appear somewhere in the message;
        // the order of the parts is not checked.
        EXPECT_NE(messages[0].find(WithFolder(part, folder.path)), std::string::npos)
            << "\"" << messages[0] << "\" lacks \"" << part << "\"";
    }
    EXPECT_TRUE(IsPrintable(messages[0])) << messages[0];

    // Lifting the locks restores the original permissions and lets the snapshot read every file,
    // so only the program's own changes can show up.
    locks.reset();
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

// The case table is built once, at registration, and each test is named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramBadInputTest, ::testing::ValuesIn(BadInputCases()),
                         [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace delkamo::testing
