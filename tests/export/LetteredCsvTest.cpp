/*
 * Checks LetteredCsv. It writes a header of the number, an optional name, each weighted component,
 * the raw mark, the T score, the letter and the previous letter, then one line per row. The comma
 * style keeps decimal points. The other style separates fields by semicolons, writes decimal
 * commas and puts three extra bytes before the header. Every line ends in CRLF.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/ResultsCsv.h"

namespace delkamo {
namespace {

// Each weight shows in its column header, as in "(%40)" and "(%60)".
const std::vector<MarkComponent> Components{{.name = "VIZE", .weight = 40},
                                            {.name = "FINAL", .weight = 60}};

// A number that would run as a formula, a name with the separator, a mark with decimals,
// an absent student without a raw mark and a student without a T score.
const std::vector<LetteredRow> Rows{{.number = "=1+1",
                                     .name = "Kaya; Ali",
                                     .cells = {"50", "60.5"},
                                     .rawMark = 56.3,
                                     .tScore = 46.3,
                                     .letter = "CC",
                                     .previousLetter = "DC"},
                                    {.number = "102",
                                     .name = "",
                                     .cells = {"GR", "70"},
                                     .rawMark = std::nullopt,
                                     .tScore = std::nullopt,
                                     .letter = "FF",
                                     .previousLetter = "FF"},
                                    {.number = "103",
                                     .name = "",
                                     .cells = {"80", "80"},
                                     .rawMark = 80,
                                     .tScore = std::nullopt,
                                     .letter = "AA",
                                     .previousLetter = "BA"}};

// The comma separator leaves "Kaya; Ali" unquoted. An absent raw mark gives an empty field and an
// absent T score gives a dash. The raw mark keeps its shortest form (80, 56.3), while T always has
// two decimals.
TEST(LetteredCsvTest, Rfc4180WithNames) {
    EXPECT_EQ(LetteredCsv(Components, true, Rows, CsvStyle::Rfc4180),
              "NUMARA,AD,VIZE (%40),FINAL (%60),HAM NOT,T,HARF,ONCEKI HARF\r\n"
              "'=1+1,Kaya; Ali,50,60.5,56.3,46.30,CC,DC\r\n"
              "102,,GR,70,,-,FF,FF\r\n"
              "103,,80,80,80,-,AA,BA\r\n");
}

TEST(LetteredCsvTest, ExcelTrWithoutNames) {
    // The name column is dropped, so the name holding a semicolon never reaches the
    // semicolon-separated text.
    const std::vector<LetteredRow> first(Rows.begin(), Rows.begin() + 1);
    EXPECT_EQ(LetteredCsv(Components, false, first, CsvStyle::ExcelTr),
              "\xEF\xBB\xBFNUMARA;VIZE (%40);FINAL (%60);HAM NOT;T;HARF;ONCEKI HARF\r\n"
              "'=1+1;50;60,5;56,3;46,30;CC;DC\r\n");
}

}  // namespace
}  // namespace delkamo
