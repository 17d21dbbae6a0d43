/*
 * Checks the component file format. ClassFileText writes a title line, a BILESEN line per
 * component and an OGRENCI line per student, all ending in CRLF, and ReadClassFile reads that text
 * back, escaped fields included, as well as lines ending in LF alone. Bad files are written into a
 * temporary folder. Each one must fail with a message that starts "BILESEN DOSYASI" and names the
 * path and the line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Failure.h"
#include "course/ClassFile.h"
#include "support/TestFolders.h"

namespace delkamo {

// Defined in delkamo so that argument-dependent lookup finds these operators when EXPECT_EQ
// compares vectors of these types.
bool operator==(const MarkComponent& a, const MarkComponent& b) {
    return a.name == b.name && a.weight == b.weight;
}

bool operator==(const ClassFileStudent& a, const ClassFileStudent& b) {
    return a.number == b.number && a.cells == b.cells;
}

namespace {

using testing::TempFolder;

// The weights 33.3 and 66.7 sum to 100; the second student has a cell that is no number, and the
// third has an empty number, an empty cell and a comma in "70,5".
ClassFile TwoExams() {
    return {.components = {{.name = "Vize", .weight = 33.3}, {.name = "Final", .weight = 66.7}},
            .students = {{.number = "101", .cells = {"50", "51"}},
                         {.number = "102", .cells = {"GR", "80"}},
                         {.number = "", .cells = {"", "70,5"}}}};
}

TEST(ClassFileTest, ListsComponentsAndStudentsWithTheirRawMarks) {
    const std::string text = ClassFileText(TwoExams());
    EXPECT_TRUE(text.starts_with("DELKAMO BILESEN DOSYASI\r\n"));
    EXPECT_NE(text.find("\r\nBILESEN\tVize\t33.3\r\nBILESEN\tFinal\t66.7\r\n"), std::string::npos);
    // 33.3 x 50 + 66.7 x 51 = 5066.7, exactly, over 100.
    EXPECT_NE(text.find("\r\nOGRENCI\t101\t50\t51\t50.667\r\n"), std::string::npos);
    // A cell that is no number gives GIRMEDI in place of the mark.
    EXPECT_NE(text.find("\r\nOGRENCI\t102\tGR\t80\tGIRMEDI\r\n"), std::string::npos);
    // An empty cell gives GIRMEDI too, and "70,5" is written back as it was given.
    EXPECT_TRUE(text.ends_with("\r\nOGRENCI\t\t\t70,5\tGIRMEDI\r\n"));
    // Every LF must follow a CR; at - 1 stays in range because the text starts with its title, not
    // with a newline.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        ASSERT_EQ(text[at - 1], '\r') << "a line without CR at byte " << at;
    }
}

TEST(ClassFileTest, ReadsBackWhatItWrote) {
    ClassFile file = TwoExams();
    // Tabs, quotes, semicolons, backslashes and a CRLF inside fields must survive writing and
    // reading unchanged; "01\\t02" holds a backslash and a t, not a tab.
    file.components[0].name = "Vize\t1; \"ara\" \\ sinav";
    file.students[0].number = "01\\t02";
    file.students[1].cells = {"a;b\t\"c\"", "line\r\nend\\"};
    TempFolder folder;
    const ClassFile read = ReadClassFile(folder.Write(ClassFileName, ClassFileText(file)).string());
    EXPECT_EQ(read.components, file.components);
    EXPECT_EQ(read.students, file.students);
}

TEST(ClassFileTest, ReadsLinesEndingInLfAlone) {
    TempFolder folder;
    const ClassFile read = ReadClassFile(
        folder.Write("B.TXT", "DELKAMO BILESEN DOSYASI\nBILESEN\tSINAV\t100\nOGRENCI\t7\t45\t45\n")
            .string());
    // An LF-only file reads the same way; a student line ends in a mark field, so one component
    // leaves one cell.
    ASSERT_EQ(read.components.size(), 1u);
    EXPECT_EQ(read.components[0].weight, 100);
    ASSERT_EQ(read.students.size(), 1u);
    EXPECT_EQ(read.students[0].cells, std::vector<std::string>{"45"});
}

struct BadClassFile {
    const char* name;
    std::string text;
    std::string message;
};

const std::string Title = "DELKAMO BILESEN DOSYASI\r\n";

// %s is replaced by the file's path, and lines count from the title as 1. After the number come
// the cells and a final mark, so "1, 50, 60" under two components holds one cell, and MoreCells
// holds two cells under one component.
const std::vector<BadClassFile> BadFiles{
    {"Empty", "", "BILESEN DOSYASI DEGIL"},
    {"AnotherFile", "DELKAMO GOREV DOSYASI\r\n", "BILESEN DOSYASI DEGIL: %s (SATIR 1)"},
    {"FewerCells", Title + "BILESEN\tV\t40\r\nBILESEN\tF\t60\r\nOGRENCI\t1\t50\t60\r\n",
     "HUCRE SAYISI BILESEN SAYISINA (2) UYMAYAN SATIR VAR: %s (SATIR 4)"},
    {"MoreCells", Title + "BILESEN\tV\t100\r\nOGRENCI\t1\t50\t60\t50\r\n",
     "HUCRE SAYISI BILESEN SAYISINA (1) UYMAYAN SATIR VAR: %s (SATIR 3)"},
    {"WeightNoNumber", Title + "BILESEN\tV\tkirk\r\n",
     "SAYI OLMAYAN AGIRLIK VAR \"kirk\": %s (SATIR 2)"},
    {"ComponentWithoutWeight", Title + "BILESEN\tV\r\n", "AD VE AGIRLIK OLMALI: %s (SATIR 2)"},
    {"UnknownEscape", Title + "BILESEN\tV\\x\t100\r\n", "TERS EGIK CIZGI VAR: %s (SATIR 2)"},
    {"EscapeAtTheEnd", Title + "BILESEN\tV\t100\\\r\n", "TERS EGIK CIZGI VAR: %s (SATIR 2)"},
    {"ComponentAfterStudents", Title + "BILESEN\tV\t100\r\nOGRENCI\t1\t5\t5\r\nBILESEN\tF\t0\r\n",
     "OGRENCILERDEN SONRA BILESEN VAR: %s (SATIR 4)"},
    {"StudentBeforeComponents", Title + "OGRENCI\t1\t5\t5\r\n",
     "BILESENLERDEN ONCE OGRENCI VAR: %s (SATIR 2)"},
    {"NoComponents", Title + "\r\n", "HIC BILESEN YOK"},
    {"LargerThanAnyClass", Title + std::string(8 * 1024 * 1024, 'x'),
     "BILESEN DOSYASI COK BUYUK (8 MB'TAN FAZLA): %s"},
};

class BadClassFileTest : public ::testing::TestWithParam<BadClassFile> {};

TEST_P(BadClassFileTest, IsRefusedWithTheFileAndLine) {
    TempFolder folder;
    const std::string path = folder.Write(ClassFileName, GetParam().text).string();
    std::string expected = GetParam().message;
    // A message without %s, such as the one for an empty file, is matched as it stands.
    if (const std::size_t at = expected.find("%s"); at != std::string::npos) {
        expected.replace(at, 2, path);
    }
    try {
        ReadClassFile(path);
        FAIL() << "read";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find(expected), std::string::npos) << failure.what();
        // The expected text may appear anywhere in the message, but the message itself must start
        // with "BILESEN DOSYASI".
        EXPECT_TRUE(std::string(failure.what()).starts_with("BILESEN DOSYASI")) << failure.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadClassFileTest, ::testing::ValuesIn(BadFiles),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(ClassFileTest, RefusesAFolder) {
    TempFolder folder;
    // A folder's path cannot be read as a component file and must fail with a Failure.
    EXPECT_THROW(ReadClassFile(folder.path.string()), Failure);
}

}  // namespace
}  // namespace delkamo
