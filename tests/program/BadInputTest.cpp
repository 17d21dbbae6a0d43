#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>

#include "support/SevenScores.h"
#include "support/TestFolders.h"
#include "program/FolderSnapshot.h"
#include "program/ProgramProcess.h"

namespace delkamo::testing {
namespace {

const std::string OldResult = "an older result\r\n";
constexpr std::size_t HundredMegabytes = 100 * 1000 * 1000;
// The start of an executable, a terminal escape, invalid UTF-8 and NULs.
constexpr char GarbageBytes[] =
    "\x7f"
    "ELF\x02\x01\x01\0\0\0\xff\xfe\x1b[31m\r\x80\x81,\xc3\x28\n\0\x01";

using Prepare = std::function<void(const TempFolder&)>;

// A job file, a score file and an older result file that the program must leave alone.
void WriteClass(const TempFolder& folder, const std::string& scores) {
    folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
    folder.Write("NOTLAR.TXT", scores);
    folder.Write("SONUC.TXT", OldResult);
}

Prepare WithScores(const std::string& scores) {
    return [scores](const TempFolder& folder) { WriteClass(folder, scores); };
}

Prepare WithJobFile(const std::string& jobFile) {
    return [jobFile](const TempFolder& folder) {
        WriteClass(folder, SevenScoresFile);
        folder.Write("DELKAMO.TSK", jobFile);
    };
}

Prepare WithResultPath(const std::string& resultPath, const Prepare& more) {
    return [resultPath, more](const TempFolder& folder) {
        WriteClass(folder, SevenScoresFile);
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", resultPath));
        more(folder);
    };
}

// A score file of the piece repeated up to the size, written a megabyte at a time.
Prepare WithHugeScoreFile(const std::string& piece, std::size_t size) {
    return [piece, size](const TempFolder& folder) {
        WriteClass(folder, "");
        std::string block;
        while (block.size() + piece.size() <= 1000 * 1000) block += piece;
        std::ofstream scores(folder.path / "NOTLAR.TXT", std::ios::binary);
        for (std::size_t written = 0; written < size; written += block.size()) {
            scores.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    };
}

struct BadInputCase {
    std::string name;
    Prepare prepare;
    // Parts of the message; "{folder}" stands for the folder the program runs in.
    std::vector<std::string> messageParts;
    // Files made unreadable and folders made unwritable while the program runs.
    std::vector<std::string> lockedPaths = {};
};

void PrintTo(const BadInputCase& badInput, std::ostream* out) {
    *out << badInput.name;
}

std::vector<BadInputCase> BadInputCases() {
    const std::string jobFile = JobFileText("NOTLAR.TXT", "SONUC.TXT");
    const std::string garbage(GarbageBytes, sizeof GarbageBytes - 1);
    return {
        {"NoJobFile",
         [](const TempFolder& folder) {
             WriteClass(folder, SevenScoresFile);
             fs::remove(folder.path / "DELKAMO.TSK");
         },
         {"GOREV DOSYASI BULUNAMADI: {folder}/DELKAMO.TSK"}},
        {"JobFileIsAFolder",
         [](const TempFolder& folder) {
             WriteClass(folder, SevenScoresFile);
             fs::remove(folder.path / "DELKAMO.TSK");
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
             fs::remove(folder.path / "NOTLAR.TXT");
         },
         {"NOT DOSYASI BULUNAMADI: NOTLAR.TXT"}},
        {"ScoreFileIsAFolder",
         [](const TempFolder& folder) {
             WriteClass(folder, SevenScoresFile);
             fs::remove(folder.path / "NOTLAR.TXT");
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
                            folder.Write("SONUCLAR/SONUC.TXT", OldResult);
                        }),
         {"SONUC DOSYASI YAZILAMADI: SONUCLAR (BU BIR KLASOR)"}},
        {"ResultFolderNotWritable",
         WithResultPath("KILITLI/SONUC.TXT",
                        [](const TempFolder& folder) {
                            fs::create_directory(folder.path / "KILITLI");
                            folder.Write("KILITLI/SONUC.TXT", OldResult);
                        }),
         {"SONUC DOSYASI YAZILAMADI: KILITLI/SONUC.TXT (YAZMA IZNI YOK)"},
         {"KILITLI"}},
    };
}

std::string WithFolder(std::string text, const fs::path& folder) {
    const std::string placeholder = "{folder}";
    if (const auto at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), fs::canonical(folder).string());
    }
    return text;
}

// The lines of the program's standard error that carry its message, without the prefix.
std::vector<std::string> Messages(const std::string& standardError) {
    const std::string prefix = "delkamo: ";
    std::vector<std::string> messages;
    std::istringstream lines(standardError);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(prefix)) messages.push_back(line.substr(prefix.size()));
    }
    return messages;
}

bool IsPrintable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

std::vector<std::string> Names(const std::vector<Window>& windows) {
    std::vector<std::string> names;
    for (const Window& window : windows) names.push_back(window.name);
    return names;
}

constexpr fs::perms ReadAndSearch = fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec;

// Takes read permission from files and write permission from folders for the
// program's run; gives them back when it goes. When the tests run as root the
// program runs as an unprivileged user, for whom the locks hold.
class Locks {
public:
    Locks(const fs::path& folder, const std::vector<std::string>& paths) {
        for (const std::string& name : paths) {
            const fs::path path = folder / name;
            const bool isFolder = fs::is_directory(path);
            fs::permissions(path, isFolder ? ReadAndSearch : fs::perms::none);
            locked_.push_back(path);
            if (geteuid() != 0 && access(path.c_str(), isFolder ? W_OK : R_OK) == 0) {
                ineffective_ = true;
            }
        }
    }
    ~Locks() {
        for (const fs::path& path : locked_) {
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
        }
    }
    // True when this user can read or write a locked path all the same.
    bool Ineffective() const { return ineffective_; }

private:
    std::vector<fs::path> locked_;
    bool ineffective_ = false;
};

class ProgramBadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(ProgramBadInputTest, StopsWithAMessageThatNamesTheFileAndTouchesNoFile) {
    const BadInputCase& badInput = GetParam();
    TempFolder folder;
    // Readable by the unprivileged user too.
    fs::permissions(folder.path, ReadAndSearch | fs::perms::owner_write);
    badInput.prepare(folder);
    const FolderSnapshot before(folder.path);
    std::optional<Locks> locks;
    locks.emplace(folder.path, badInput.lockedPaths);
    if (locks->Ineffective()) {
        GTEST_SKIP() << "this user can read or write the locked paths all the same";
    }
    ProgramProcess program(folder.path, badInput.lockedPaths.empty()
                                            ? ProgramProcess::User::Current
                                            : ProgramProcess::User::Unprivileged);

    const std::optional<Window> failureBox = program.WaitForWindow("^HATA$");
    ASSERT_TRUE(failureBox) << program.Situation();
    EXPECT_EQ(Names(program.VisibleWindows()), std::vector<std::string>{"HATA"})
        << "no other window is open while the failure is shown";
    EXPECT_TRUE(program.Press(*failureBox, "Return"));
    EXPECT_EQ(program.WaitForEnd(), "exited with status 1");

    const std::vector<std::string> messages = Messages(program.StandardError());
    ASSERT_EQ(messages.size(), 1u) << program.StandardError();
    for (const std::string& part : badInput.messageParts) {
        EXPECT_NE(messages[0].find(WithFolder(part, folder.path)), std::string::npos)
            << "\"" << messages[0] << "\" lacks \"" << part << "\"";
    }
    EXPECT_TRUE(IsPrintable(messages[0])) << messages[0];

    locks.reset();
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramBadInputTest, ::testing::ValuesIn(BadInputCases()),
                         [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace delkamo::testing
