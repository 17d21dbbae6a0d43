/*
 * Checks ReadCommandLine through a helper that builds argv. The cases cover accepted lines and the
 * values they keep, help and version, lines refused with ExitFailure, and the exact message a
 * refusal writes on stderr. CapturedStream swaps a stream's buffer for a string buffer while it
 * lives, so messages and help are compared byte for byte. The help text itself is checked for its
 * options, its line width and its characters.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/ExitStatus.h"

namespace delkamo {
namespace {

// Puts the program name first as argv[0] and ends argv with nullptr, which argc does not count;
// the pointers aim into arguments, which lives until the call returns.
CommandLineRead Read(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "delkamo");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return ReadCommandLine(static_cast<int>(arguments.size()), argv.data());
}

TEST(CommandLine, WithoutArgumentsRunsInTheCurrentFolderWithWindows) {
    const CommandLineRead read = Read({});
    // No exit status means the program goes on to run; with no paths the line is no batch, and
    // choose and excludeBelow stay unset.
    EXPECT_FALSE(read.exitStatus);
    EXPECT_TRUE(read.commandLine.paths.empty());
    EXPECT_FALSE(read.commandLine.IsBatch());
    EXPECT_FALSE(read.commandLine.choose);
    EXPECT_FALSE(read.commandLine.excludeBelow);
}

TEST(CommandLine, ReadsTheAnswersOfARunWithoutWindowsAsTyped) {
    const CommandLineRead read =
        Read({"--limits", " 62.5,8.75E1", "--letter-limits=0,85,0,0,65.5,0,55", "-j2",
              "--exclude-below", "0.5", "ders1", "--", "-ders2"});
    ASSERT_FALSE(read.exitStatus);
    const CommandLine& c = read.commandLine;
    EXPECT_TRUE(c.IsBatch());
    // Limits stay text split at commas, with the leading space and the exponent kept, so reading
    // them as numbers happens later.
    EXPECT_EQ(c.batchChoice.limits, (std::vector<std::string>{" 62.5", "8.75E1"}));
    EXPECT_EQ(c.batchChoice.letterLimits,
              (std::vector<std::string>{"0", "85", "0", "0", "65.5", "0", "55"}));
    // "-j2" gives the value in the same argument as the letter.
    EXPECT_EQ(c.jobs, 2);
    // --exclude-below is read as a number and also kept as it was typed.
    EXPECT_EQ(c.excludeBelow, 0.5);
    EXPECT_EQ(c.excludeBelowText, "0.5");
    // "--" makes the following "-ders2" a path, not an option.
    EXPECT_EQ(c.paths, (std::vector<std::string>{"ders1", "-ders2"}));
}

TEST(CommandLine, KeepsEveryByteOfAPath) {
    // Path bytes outside ASCII must come through unchanged.
    const std::string path = "not\xfc\xe7-\xff/s\xc4\xb1n\xc4\xb1\x66";
    const CommandLineRead read = Read({"--accept", path});
    ASSERT_FALSE(read.exitStatus);
    EXPECT_EQ(read.commandLine.paths, std::vector<std::string>{path});
}

TEST(CommandLine, HelpAndVersionEndTheProgramWithStatusZero) {
    // The last line shows that help is still written after a valid option with its value.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"-h"}, {"--help"}, {"-v"}, {"--version"}, {"--limits", "1", "--help"}}) {
        EXPECT_EQ(Read(arguments).exitStatus, std::optional<int>(ExitWritten)) << arguments[0];
    }
}

TEST(CommandLine, TakesTheCoursesTitleAsGivenWithoutControlCharacters) {
    // Without --title the title is absent, not empty.
    EXPECT_FALSE(Read({"--accept", "--pdf", "r.pdf", "d"}).commandLine.exports.title);
    // The kept text is the same as the given one, except that a tab and a newline each become "?";
    // an empty title stays an empty string.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Fizik 1 \xe2\x80\x93 S\xc4\xb1nav \xc4\xb0\xc5\x9f",
         "Fizik 1 \xe2\x80\x93 S\xc4\xb1nav \xc4\xb0\xc5\x9f"},
        {"A\tB\nC", "A?B?C"},
        {"", ""},
    };
    for (const auto& [given, kept] : cases) {
        const CommandLineRead read = Read({"--accept", "--pdf", "r.pdf", "--title", given, "d"});
        ASSERT_FALSE(read.exitStatus) << given;
        EXPECT_EQ(read.commandLine.exports.title, std::optional<std::string>(kept));
    }
}

// name becomes the suffix of each test's name through the lambda that ends the instantiation, so
// it must be unique and a valid identifier.
struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
};

class RefusedCommandLineTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLineTest, EndsWithStatusOne) {
    EXPECT_EQ(Read(GetParam().arguments).exitStatus, std::optional<int>(ExitFailure));
}

// Limits need exactly two values and letter limits seven, as the accepted line above shows;
// --exclude-below refuses a decimal comma, while a component weight accepts one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLineTest,
    ::testing::Values(
        RefusedCase{"UnknownOption", {"--bogus"}},
        RefusedCase{"MissingValue", {"--accept", "--limits"}},
        RefusedCase{"ValueOnASwitch", {"--accept=yes"}},
        RefusedCase{"OneLimit", {"--limits", "50"}},
        RefusedCase{"ThreeLimits", {"--limits", "62,5,90"}},
        RefusedCase{"LimitNotANumber", {"--limits", "elli,90"}},
        RefusedCase{"EmptyLimit", {"--limits", ",90"}},
        RefusedCase{"SixLetterLimits", {"--limits", "50,90", "--letter-limits", "1,2,3,4,5,6"}},
        RefusedCase{"LetterLimitsWithoutLimits", {"--letter-limits", "0,0,0,0,0,0,0"}},
        RefusedCase{"AcceptAndLimits", {"--accept", "--limits", "50,90"}},
        RefusedCase{"NoJobs", {"--accept", "-j", "0"}},
        RefusedCase{"JobsNotANumber", {"--accept", "--jobs", "2x"}},
        RefusedCase{"JobsWithWindows", {"-j", "2"}},
        RefusedCase{"ExcludeBelowNotANumber", {"--exclude-below", "yok"}},
        RefusedCase{"ExcludeBelowWithAComma", {"--exclude-below", "0,5"}},
        RefusedCase{"ChooseWithoutWindows", {"--choose", "--accept"}},
        RefusedCase{"SeveralPathsWithWindows", {"ders1", "ders2"}},
        RefusedCase{"TitleWithoutAReport", {"--accept", "--chart", "c.svg", "--title", "X"}},
        RefusedCase{"TitleWithAnImport", {"--import", "s.csv", "--to", "d", "--title", "X"}},
        RefusedCase{"ImportWithAccept", {"--import", "s.csv", "--to", "d", "--accept"}},
        RefusedCase{"JointWithWindows", {"--joint", "a", "b"}},
        RefusedCase{"JointOfOneFolder", {"--accept", "--joint", "a"}},
        RefusedCase{"LettersFromWithoutCsv", {"--letters-from", "r.toml", "s.csv"}},
        RefusedCase{"LettersFromTwoSheets",
                    {"--letters-from", "r.toml", "--csv", "o.csv", "s.csv", "t.csv"}},
        RefusedCase{"LettersFromInABatch",
                    {"--letters-from", "r.toml", "--csv", "o.csv", "--accept", "s.csv"}},
        RefusedCase{"LettersFromWithAPdf",
                    {"--letters-from", "r.toml", "--csv", "o.csv", "--pdf", "r.pdf", "s.csv"}},
        RefusedCase{"ComponentWithoutImport", {"--component", "VIZE:100"}},
        RefusedCase{
            "ComponentWithTheScoreColumn",
            {"--import", "s.csv", "--to", "d", "--component", "VIZE:100", "--score-column", "NOT"}},
        RefusedCase{"ComponentWithoutWeight",
                    {"--import", "s.csv", "--to", "d", "--component", "VIZE"}},
        RefusedCase{"ComponentWithoutColumn",
                    {"--import", "s.csv", "--to", "d", "--component", ":40"}},
        RefusedCase{"ComponentEmptyWeight",
                    {"--import", "s.csv", "--to", "d", "--component", "VIZE:"}},
        RefusedCase{"ComponentWeightZero",
                    {"--import", "s.csv", "--to", "d", "--component", "VIZE:0"}},
        RefusedCase{"ComponentWeightNegative",
                    {"--import", "s.csv", "--to", "d", "--component", "VIZE:-40"}},
        RefusedCase{"ComponentWeightNoNumber",
                    {"--import", "s.csv", "--to", "d", "--component", "VIZE:40x"}}),
    [](const auto& instance) { return std::string(instance.param.name); });

// What the code under test writes on a stream while the object lives.
class CapturedStream {
public:
    // text_ is declared before saved_, so it is built before its buffer is handed to the stream.
    explicit CapturedStream(std::ostream& stream)
        : stream_(stream), saved_(stream.rdbuf(text_.rdbuf())) {}
    // Puts the first buffer back, so writes to the stream go where they went before.
    ~CapturedStream() { stream_.rdbuf(saved_); }
    std::string Text() const { return text_.str(); }

private:
    std::ostream& stream_;
    std::ostringstream text_;
    std::streambuf* saved_;
};

struct ToldCase {
    std::vector<std::string> arguments;
    // The line on stderr behind "delkamo: ", before the pointer to the help.
    std::string message;
};

// "--accept -vj" expects the general message, while "-j" at the end of a line names the missing
// value.
TEST(CommandLine, TellsWhyALineWasRefused) {
    const std::vector<ToldCase> cases{
        // The first unknown name, a one-letter name with one dash.
        {{"-v", "--bogus", "--acc", "-x"}, "BILINMEYEN SECENEK: --bogus"},
        {{"-ax"}, "BILINMEYEN SECENEK: -a"},
        {{"--x"}, "BILINMEYEN SECENEK: -x"},
        {{"--=1"}, "BILINMEYEN SECENEK: --"},
        {{"--accept", "d", "-accept"}, "BILINMEYEN SECENEK: -a"},
        // A value given to a switch, also to the version's.
        {{"--accept=yes", "d"}, "DEGER ALMAYAN SECENEGE DEGER VERILDI: --accept=yes"},
        {{"--version="}, "DEGER ALMAYAN SECENEGE DEGER VERILDI: --version="},
        {{"-v=1"}, "DEGER ALMAYAN SECENEGE DEGER VERILDI: -v=1"},
        {{"--accept", "--limits"}, "SECENEGIN DEGERI EKSIK: --limits"},
        {{"--accept", "d", "-j"}, "SECENEGIN DEGERI EKSIK: -j"},
        {{"--accept", "-vj"}, "KOMUT SATIRI OKUNAMADI"},
        // The next argument is the value, whatever it looks like.
        {{"--jobs", "--accept", "d"},
         "--jobs SECENEGI 1 YA DA DAHA BUYUK BIR TAM SAYI ISTER: --accept"},
        // The values are checked in the order of the options' table.
        {{"--exclude-below", "y", "--jobs", "x", "--accept"},
         "--jobs SECENEGI 1 YA DA DAHA BUYUK BIR TAM SAYI ISTER: x"},
    };
    // Both streams are captured anew for each case, and stdout must stay empty whatever the fault.
    for (const ToldCase& c : cases) {
        const CapturedStream out(std::cout);
        const CapturedStream error(std::cerr);
        EXPECT_EQ(Read(c.arguments).exitStatus, std::optional<int>(ExitFailure)) << c.message;
        // Every message ends with a pointer to the help and a newline.
        EXPECT_EQ(error.Text(), "delkamo: " + c.message + " (YARDIM: delkamo --help)\n");
        EXPECT_EQ(out.Text(), "");
    }
}

// Help wins over any fault of the line; the version only over none.
TEST(CommandLine, ShowsTheHelpEvenOnARefusedLine) {
    // "--help=1" still shows help despite its value, and "-vh" shows help rather than the version.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--help=1"}, {"--bogus", "-h"}, {"-x=j", "-h"}, {"-hv=1"}, {"-vh"}}) {
        const CapturedStream out(std::cout);
        const CapturedStream error(std::cerr);
        EXPECT_EQ(Read(arguments).exitStatus, std::optional<int>(ExitWritten)) << arguments[0];
        EXPECT_EQ(out.Text(), HelpText()) << arguments[0];
        EXPECT_EQ(error.Text(), "");
    }
    // Only stdout is captured here: on a valid line -v writes a version text that begins with the
    // program's name.
    const CapturedStream out(std::cout);
    EXPECT_EQ(Read({"d", "--accept", "-v"}).exitStatus, std::optional<int>(ExitWritten));
    EXPECT_TRUE(out.Text().starts_with("delkamo ")) << out.Text();
    EXPECT_NE(out.Text().find("\nPROJE ADRESI: "), std::string::npos) << out.Text();
}

TEST(CommandLine, ReadsComponentsInOrderSplitAtTheLastColon) {
    // "Ara: Vize:33,3" splits at its last colon into the column "Ara: Vize" and the weight 33.3,
    // the comma read as a decimal point; "4:66.7" gives a column named "4".
    const CommandLineRead read =
        Read({"--import", "s.csv", "--to", "d", "--component", "Ara: Vize:33,3", "--component",
              "4:66.7", "--rules", "ataturk-2024"});
    ASSERT_FALSE(read.exitStatus);
    const std::vector<ComponentColumn>& components = read.commandLine.import.columns.components;
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0].column, "Ara: Vize");
    EXPECT_EQ(components[0].weight, 33.3);
    EXPECT_EQ(components[1].column, "4");
    EXPECT_EQ(components[1].weight, 66.7);
    // --rules is kept as its text.
    EXPECT_EQ(read.commandLine.rules, "ataturk-2024");
}

TEST(CommandLine, HelpListsEveryOptionAndTheExitStatusesInPlainAscii) {
    const std::string help = HelpText();
    for (const char* option :
         {"-h, --help", "-v, --version", "--accept", "--limits F,AA",
          "--letter-limits AA,BA,BB,CB,CC,DC,DD", "-j, --jobs N", "--exclude-below X", "--choose",
          "--component SUTUN:AGIRLIK", "CIKIS DURUMLARI", "  0  ", "  1  ", "  2  "}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // Each line, measured without its newline, may hold at most 79 characters.
    std::size_t lineStart = 0;
    for (std::size_t end; (end = help.find('\n', lineStart)) != std::string::npos;
         lineStart = end + 1) {
        EXPECT_LE(end - lineStart, 79u) << help.substr(lineStart, end - lineStart);
    }
    // Only printable ASCII and newlines are allowed: no tab, no carriage return, no byte above
    // 126.
    for (char c : help) EXPECT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << int(c);
}

}  // namespace
}  // namespace delkamo
