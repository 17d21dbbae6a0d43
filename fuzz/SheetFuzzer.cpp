// The import of a sheet on any bytes: the text made UTF-8, split into rows by the
// separator found, and the class taken from it with the default columns.
//
// Properties: the text is valid UTF-8; a class has between 1 and 999 finite scores,
// no score 999, and as many numbers as scores or none; every failure is a Failure.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "Failure.h"
#include "Require.h"
#include "sheet/ClassImport.h"
#include "sheet/TextEncoding.h"

namespace delkamo::fuzz {
namespace {

void CheckClass(const ImportedClass& imported) {
    Require(!imported.scores.empty() && imported.scores.size() <= 999, "1 to 999 scores");
    Require(imported.numbers.empty() || imported.numbers.size() == imported.scores.size(),
            "a number for every score, or none");
    int zeros = 0;
    for (double score : imported.scores) {
        Require(std::isfinite(score) && score != 999, "finite scores, never the end marker");
        zeros += score == 0 ? 1 : 0;
    }
    Require(imported.absentees <= zeros, "every absentee a 0");
}

}  // namespace
}  // namespace delkamo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace delkamo;
    const std::string text =
        SheetTextToUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::Require(IsValidUtf8(text), "the sheet's text is UTF-8");
    try {
        fuzz::CheckClass(ImportClass(ParseSheet(text, "sheet"), {}, "sheet"));
    } catch (const Failure&) {
    }
    return 0;
}
