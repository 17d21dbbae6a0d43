#include <gtest/gtest.h>

#include "rules/Absence.h"

namespace delkamo {
namespace {

struct AbsenceCase {
    const char* cell;
    bool withOwnCodes;
    bool absent;
};

TEST(AbsenceTest, CodesInAnyCaseMarkAStudentAbsent) {
    RuleSet rules;
    rules.absenceCodes = {"MZR"};
    const AbsenceCase cases[] = {
        {"GR", false, true},
        {" gr ", false, true},
        {"girmedi", false, true},  // ASCII capitals
        {"Girmedi", false, true},
        {"G\xC4\xB0RMED\xC4\xB0", false, true},  // Turkish capitals
        {"g\xC4\xB1rmed\xC4\xB1", false, true},  // dotless i: GIRMEDI in Turkish capitals
        {"GIRMED", false, false},
        {"f1", false, true},
        {"mzr", false, false},  // the set's own code, without the set
        {"mzr", true, true},
        {"", true, false},
        {"0", true, false},
        {"GRR", true, false},
        {"G R", true, false},
    };
    for (const AbsenceCase& c : cases) {
        EXPECT_EQ(IsAbsenceCode(c.cell, c.withOwnCodes ? &rules : nullptr), c.absent) << c.cell;
    }
}

}  // namespace
}  // namespace delkamo
