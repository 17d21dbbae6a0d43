#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "program/OutputText.h"
#include "program/ProgramProcess.h"
#include "program/ProgramRun.h"
#include "support/TestFolders.h"

// The printable report and the summary as the real program writes them: the course's
// title, and the statistics a rule set's limits came from.

namespace delkamo::testing {
namespace {

// "Fizik Sınavı" in UTF-8.
const std::string SheetName = "Fizik S\xc4\xb1nav\xc4\xb1";

class ProgramReportTest : public ::testing::Test {
protected:
    ProgramOutcome Run(const std::vector<std::string>& arguments) const {
        return RunProgram(folder.path, arguments, EnvironmentWithoutDisplay());
    }

    std::string PdfText(const std::string& name) const {
        const CommandResult text =
            RunCommand({"pdftotext", "-layout", (folder.path / name).string(), "-"});
        EXPECT_EQ(text.status, 0);
        return text.output;
    }

    TempFolder folder;
};

struct TitleCase {
    const char* name;
    std::vector<std::string> options;
    std::string title;  // empty: no title line
};

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgramReportTitleTest : public ProgramReportTest,
                               public ::testing::WithParamInterface<TitleCase> {};

// A folder imported from a sheet takes the sheet's name for its title unless the
// command line gives one; an empty one gives none.
TEST_P(ProgramReportTitleTest, HeadsThePdfAndTheSummary) {
    const TitleCase& c = GetParam();
    folder.Write(SheetName + ".csv", "No,Not\r\n101,45\r\n102,80\r\n103,62.5\r\n104,71\r\n");
    ASSERT_EQ(Run({"--import", SheetName + ".csv", "--to", "ders"}).end, "exited with status 0");
    std::vector<std::string> arguments{"--accept", "--pdf", "rapor.pdf", "--summary", "ozet.txt"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("ders");
    const ProgramOutcome outcome = Run(arguments);
    ASSERT_EQ(outcome.end, "exited with status 0") << outcome.standardError;

    const std::string pdf = PdfText("rapor.pdf");
    const std::string summary = ReadFileBytes(folder.path / "ozet.txt");
    if (c.title.empty()) {
        EXPECT_FALSE(std::regex_search(pdf, std::regex("DERS: "))) << pdf;
        EXPECT_EQ(summary.find("DERS: "), std::string::npos) << summary;
    } else {
        EXPECT_TRUE(std::regex_search(pdf, std::regex("DERS: +" + c.title + "\\n"))) << pdf;
        EXPECT_NE(summary.find("\r\nDERS: " + c.title + "\r\n"), std::string::npos) << summary;
    }
    EXPECT_TRUE(std::regex_search(pdf, std::regex("DERS KLASORU: +ders\\n"))) << pdf;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramReportTitleTest,
                         ::testing::Values(TitleCase{"TheSheetsName", {}, SheetName},
                                           TitleCase{"Given",
                                                     {"--title", "Matematik \xc4\xb0 - Vize"},
                                                     "Matematik \xc4\xb0 - Vize"},
                                           TitleCase{"GivenEmpty", {"--title", ""}, ""}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Under a rule set that leaves a score out of its statistics, the report shows the
// kept scores' N, mean and deviation beside the whole class's, and says in words what
// was left out.
TEST_F(ProgramReportTest, RuleSetsKeptScoresStandBesideTheWholeClass) {
    std::string scores = "10\r\n";
    for (int i = 0; i < 10; ++i) scores += "40\r\n60\r\n";
    std::filesystem::create_directories(folder.path / "ders");
    folder.Write("ders/DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
    folder.Write("ders/NOTLAR.TXT", scores + "999\r\n");
    const ProgramOutcome outcome =
        Run({"--rules", "btu-2025", "--accept", "--pdf", "rapor.pdf", "ders"});
    ASSERT_EQ(outcome.end, "exited with status 0") << outcome.standardError;

    // Kept: ten 40s and ten 60s, mean 50 and deviation 10; the whole class adds the 10:
    // mean 1010 / 21 = 48.10, deviation sqrt(3523.81 / 21) = 12.95.
    const std::string pdf = PdfText("rapor.pdf");
    for (const char* row :
         {"TUM SINIF +SINIRLARIN HESAPLANDIGI NOTLAR *\\n", R"(NOT SAYISI \(N\) +21 +20 *\n)",
          R"(ORTALAMA +48\.10 +50\.00 *\n)", R"(STANDART SAPMA +12\.95 +10\.00 *\n)",
          "KURAL SETINE GORE ALT SINIR 20\\.00 ALTINDAKI 1 NOT ORTALAMA VE STANDART SAPMA"}) {
        EXPECT_TRUE(std::regex_search(pdf, std::regex(row))) << row << "\n" << pdf;
    }
    EXPECT_EQ(pdf.find("--"), std::string::npos) << "an option's name\n" << pdf;
}

}  // namespace
}  // namespace delkamo::testing
