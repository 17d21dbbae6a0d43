// The workbook reader on any bytes: as a zip holding an .xlsx or .ods, its first
// sheet read and the class taken from it with the default columns.
//
// Properties: a class has between 1 and 999 finite scores, as many numbers and
// names as scores or none; the bytes inflated stay within the reader's budget; every
// failure is a Failure.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "Failure.h"
#include "Require.h"
#include "sheet/ClassImport.h"
#include "sheet/Workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace delkamo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const ImportedClass imported =
            ImportClass(ReadWorkbookSheet(bytes, "", "book", 1001 + 16), {}, "book");
        fuzz::Require(!imported.scores.empty() && imported.scores.size() <= 999, "1 to 999 scores");
        fuzz::Require(imported.numbers.empty() || imported.numbers.size() == imported.scores.size(),
                      "a number for every score, or none");
        fuzz::Require(imported.names.empty() || imported.names.size() == imported.scores.size(),
                      "a name for every score, or none");
        for (double score : imported.scores) {
            fuzz::Require(std::isfinite(score) && score != 999, "finite scores, never the marker");
        }
    } catch (const Failure&) {
    }
    return 0;
}
