// Writes the benchmark class as sinav.csv and sinav.xlsx into the folder given, for the
// whole-program imports of scripts/bench.

#include <fstream>
#include <iostream>
#include <string>

#include "BenchClass.h"

namespace {

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return out.good();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bench_sheets FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    const auto rows = delkamo::bench::SheetRowsOf999();
    const bool written = WriteFile(folder + "/sinav.csv", delkamo::bench::CsvSheetText(rows)) &&
                         WriteFile(folder + "/sinav.xlsx", delkamo::bench::XlsxSheetBytes(rows));
    return written ? 0 : 1;
}
