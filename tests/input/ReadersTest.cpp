/*
 * Checks the input layer against small inputs built in memory or written to temporary folders. It
 * covers FieldReader's rules for fields, quotes, line ends and the byte-order mark, its length
 * limit and its buffer refills, then InputFile, the two path-joining helpers, and ReadJobFile and
 * ReadScoreList with their failure messages. Trace turns a string of one-letter steps into a list
 * of outcomes, so each FieldReader case is one table row, and SkippedLines places a field at a
 * chosen byte offset to reach the edge of a buffer fill. The two streambuf classes feed a reader
 * endless or failing input. JobFileTest writes DELKAMO.TSK into a temporary folder that it makes
 * the current directory, which is where ReadJobFile with no argument looks, and SpecialCases lists
 * the non-regular files that both file readers must refuse.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Failure.h"
#include "input/FieldReader.h"
#include "input/InputFile.h"
#include "input/PathInFolder.h"
#include "input/Readers.h"
#include "support/SpecialFiles.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDirectory;
using testing::HangGuard;
using testing::Repeated;
using testing::Special;
using testing::SpecialFile;
using testing::TempFolder;

// Permission tests skip when the effective user id is 0, because file mode bits do not stop that
// user from reading.
bool IsRoot() {
    return geteuid() == 0;
}

// ---- Field rule and line rule ----

// Runs F (read a field), S (skip a line) and L (note the line number) over the
// input and describes each result.
std::vector<std::string> Trace(const std::string& input, std::string_view steps) {
    std::istringstream stream(input);
    FieldReader reader(stream);
    std::vector<std::string> trace;
    for (char step : steps) {
        if (step == 'L') {
            trace.push_back("L" + std::to_string(reader.Line()));
            continue;
        }
        // Any step other than L or F counts as S. SkipLine yields only an outcome, so it is paired
        // with the text "<skip>" and goes through the same switch as a field.
        const FieldRead field =
            step == 'F' ? reader.ReadField() : FieldRead{reader.SkipLine(), "<skip>"};
        switch (field.outcome) {
            case ReadOutcome::Done:
                trace.push_back(field.text);
                break;
            case ReadOutcome::EndOfInput:
                trace.push_back("<end>");
                break;
            case ReadOutcome::TooLong:
                trace.push_back("<too long>");
                break;
            case ReadOutcome::InputError:
                trace.push_back("<error>");
                break;
        }
    }
    return trace;
}

// One row: the input, the step string for Trace, and the trace it must give, with one entry per
// step.
struct TraceCase {
    std::string input;
    std::string steps;
    std::vector<std::string> expected;
};

TEST(FieldReaderTest, FollowsTheFieldAndLineRules) {
    // The rows show the rules. Leading blanks and tabs are dropped but trailing ones are kept ("a
    // "). Text after a closing quote up to the comma is dropped. A quote inside an unquoted field
    // is kept, and an unclosed quote ends at the line end. LF, CR LF and a lone CR each end a
    // line, so "\r\r" gives an empty field. A line end or comma followed by nothing gives <end>,
    // not an empty field. The byte-order mark is dropped only whole and only at the very start,
    // and a NUL stays in the field.
    const std::vector<TraceCase> cases = {
        {"a,b\r\nc", "FFFL", {"a", "b", "c", "L2"}},
        {"  a  ,\tb\n", "FFL", {"a  ", "b", "L2"}},
        {"\"x, y\",z", "FF", {"x, y", "z"}},
        {"\"q\" junk ,next\n", "FF", {"q", "next"}},
        {"\"q\"\r\nnext", "FLF", {"q", "L2", "next"}},
        {"\"\",5", "FF", {"", "5"}},
        {"ab\"c,d", "FF", {"ab\"c", "d"}},
        {"\"open, still\r\nnext", "FLF", {"open, still", "L2", "next"}},
        {"ab,cd\r\nef\n", "FSLF", {"ab", "<skip>", "L2", "ef"}},
        {"a,b,c\nd", "FFFLF", {"a", "b", "c", "L2", "d"}},
        {"ab\r\ncd", "SLF", {"<skip>", "L2", "cd"}},
        {"a\rb\r\rc", "FFFFL", {"a", "b", "", "c", "L4"}},
        {"\r\n\n\r\n", "FFFF", {"", "", "", "<end>"}},
        {"a\r\n", "FF", {"a", "<end>"}},
        {"a,", "FF", {"a", "<end>"}},
        {"a,  \t", "FF", {"a", "<end>"}},
        {"a\r\n", "SS", {"<skip>", "<end>"}},
        {"tail", "SS", {"<skip>", "<end>"}},
        {"", "FS", {"<end>", "<end>"}},
        {"\xEF\xBB\xBF"
         "a",
         "F",
         {"a"}},
        {"\xEF\xBB\xBF", "F", {"<end>"}},
        {"\xEF\xBB"
         "a",
         "F",
         {"\xEF\xBB"
          "a"}},
        {"a\n\xEF\xBB\xBF", "FF", {"a", "\xEF\xBB\xBF"}},
        {std::string("a\0b,c", 5), "FF", {std::string("a\0b", 3), "c"}},
        // A CR LF split across two fills of the buffer is still one line end.
        {std::string(65534, ' ') + "7\r\n8", "FLF", {"7", "L2", "8"}},
    };
    for (const TraceCase& c : cases) {
        EXPECT_EQ(Trace(c.input, c.steps), c.expected) << "input \"" << c.input << "\"";
    }
}

TEST(FieldReaderTest, RefusesAFieldOrASkippedLineLongerThanTheLimit) {
    // longest is exactly MaxFieldLength bytes, the largest field accepted; each refused row
    // appends one more '9'.
    const std::string longest(FieldReader::MaxFieldLength, '9');
    // The quoted longest is accepted, so the quotes do not count toward the limit. For S the limit
    // counts what is left of the line from the reader's position: after "5," a rest of
    // MaxFieldLength bytes is skipped, and one byte more is refused.
    const std::vector<TraceCase> cases = {
        {longest + "\n5", "FF", {longest, "5"}},
        {"\"" + longest + "\",5", "FF", {longest, "5"}},
        {longest + "9\n5", "F", {"<too long>"}},
        {"\"" + longest + "9\"", "F", {"<too long>"}},
        {longest + "\r\n5", "SF", {"<skip>", "5"}},
        {longest, "SS", {"<skip>", "<end>"}},
        {longest + "9\n5", "S", {"<too long>"}},
        {"5," + longest + "\n6", "FSF", {"5", "<skip>", "6"}},
        {"5," + longest + "9\n6", "FS", {"5", "<too long>"}},
    };
    for (const TraceCase& c : cases) {
        // Only the size is printed, since these inputs run to thousands of bytes.
        EXPECT_EQ(Trace(c.input, c.steps), c.expected) << "input of " << c.input.size() << " bytes";
    }
}

// The reader looks for a field's end a fill of its buffer at a time: a field that
// begins in one fill and ends in the next is read whole, and the limit counts both parts.
TEST(FieldReaderTest, ReadsAFieldAcrossTwoFillsOfTheBuffer) {
    // The loop adds "1," while the size stays below BufferSize minus 5. For an even BufferSize it
    // stops at BufferSize minus 4, so firstPart is 4 and the field under test starts 4 bytes
    // before the first fill ends; an odd BufferSize gives 5.
    std::string leadingFields;
    while (leadingFields.size() + 2 < FieldReader::BufferSize - 3) leadingFields += "1,";
    // Each "1," pair is one leading field, so that many F steps are read before the steps of the
    // row.
    const std::size_t fields = leadingFields.size() / 2;
    const std::size_t firstPart = FieldReader::BufferSize - leadingFields.size();
    const std::string longest(FieldReader::MaxFieldLength, '7');
    const std::vector<TraceCase> cases = {
        {leadingFields + "12345678\n9", std::string(fields, 'F') + "FLF", {"12345678", "L2", "9"}},
        {leadingFields + "\"12,45678\",9", std::string(fields, 'F') + "FF", {"12,45678", "9"}},
        {leadingFields + longest + ",9", std::string(fields, 'F') + "FF", {longest, "9"}},
        {leadingFields + longest + "7,9", std::string(fields, 'F') + "F", {"<too long>"}},
    };
    // These bounds keep the fill boundary inside the 8-byte field of the first two rows, so those
    // rows really cross a fill.
    ASSERT_GT(firstPart, 0u);
    ASSERT_LT(firstPart, 8u);
    for (const TraceCase& c : cases) {
        std::vector<std::string> trace = Trace(c.input, c.steps);
        ASSERT_GE(trace.size(), fields);
        // The leading fields must each read as "1"; they are then cut away so only the steps of
        // the row are compared.
        const auto afterLeading = trace.begin() + static_cast<std::ptrdiff_t>(fields);
        EXPECT_EQ(std::vector<std::string>(trace.begin(), afterLeading),
                  std::vector<std::string>(fields, "1"));
        trace.erase(trace.begin(), afterLeading);
        EXPECT_EQ(trace, c.expected) << "field after " << leadingFields.size() << " bytes";
    }
}

// Lines of x's that take exactly size bytes, each under the limit of a skipped line,
// and how many there are.
std::pair<std::string, int> SkippedLines(std::size_t size) {
    // Each line is at most 4000 bytes counting its LF, and the last takes what remains. For size
    // 9000 that gives lines of 4000, 4000 and 1000 bytes, so 3. A remainder of 1 gives a bare LF,
    // and size 0 gives no lines.
    std::string text;
    int lines = 0;
    while (text.size() < size) {
        const std::size_t length = std::min<std::size_t>(size - text.size(), 4000);
        text.append(length - 1, 'x').push_back('\n');
        ++lines;
    }
    return {text, lines};
}

// A field read without a copy stays whole when the reader fills its buffer again
// while it looks past the field: for the rest of a field, for the LF of a CR LF, or
// for what follows a closing quote.
TEST(FieldReaderTest, KeepsAFieldWholeWhenItsEndLiesInTheNextFill) {
    // Each pair is a field as written and what ReadFieldView must give: text after a closing quote
    // is dropped, a leading blank is dropped while a trailing one is kept, and an empty field
    // stays empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"12345", "12345"}, {"\"12,45\" x", "12,45"}, {" 1234 ", "1234 "}, {"", ""}};
    for (const auto& [field, expected] : cases) {
        const std::size_t fieldEnd = field.size() + 2;  // with its CR LF
        // before runs from BufferSize minus the field and its CR LF up to BufferSize. The fill
        // boundary therefore lands at every position from right after the LF to right before the
        // field's first byte.
        for (std::size_t before = FieldReader::BufferSize - fieldEnd;
             before <= FieldReader::BufferSize; ++before) {
            const auto [lines, lineCount] = SkippedLines(before);
            std::istringstream stream(lines + field + "\r\n9");
            FieldReader reader(stream);
            // Skipping the filler lines moves the reader to the field's offset without reading any
            // field.
            for (int i = 0; i < lineCount; ++i) ASSERT_EQ(reader.SkipLine(), ReadOutcome::Done);
            const FieldView got = reader.ReadFieldView();
            EXPECT_EQ(got.outcome, ReadOutcome::Done);
            EXPECT_EQ(got.text, expected) << "field after " << before << " bytes";
            // The skipped lines leave the reader on line lineCount + 1, and the field's CR LF
            // moves it one further. Reaching lineCount + 2 at every offset shows a split CR and LF
            // still count as one line end.
            EXPECT_EQ(reader.Line(), lineCount + 2);
            // The next field must still come out as 9, so the position after the split line end is
            // right.
            EXPECT_EQ(reader.ReadField().text, "9");
        }
    }
}

// One row for ReadPlainDecimalField followed by ReadField; value is empty where the field must be
// left unread.
struct PlainCase {
    std::string input;
    std::optional<double> value;  // what ReadPlainDecimalField gives
    std::string next;             // what ReadField reads after it
    int line;                     // the line after both reads
};

// A field that is a plain decimal and nothing else, whose end lies in the bytes read,
// is read in one pass; any other field is left whole to ReadField.
TEST(FieldReaderTest, ReadsAPlainDecimalFieldOrLeavesItUnread) {
    const std::vector<PlainCase> cases = {
        {"37.5\r\n9", 37.5, "9", 2},
        {"-12,9", -12.0, "9", 1},
        {"+.5\n9", 0.5, "9", 2},
        {"7.\r9", 7.0, "9", 2},
        {"-0\n9", 0.0, "9", 2},
        {"123456789012345\n9", 123456789012345.0, "9", 2},
        {"\xEF\xBB\xBF"
         "5\n9",
         5.0, "9", 2},
        // A CR that ends the bytes read may be the start of a CR LF.
        {"7\r", std::nullopt, "7", 2},
        {"7", std::nullopt, "7", 1},
        {" 7\n", std::nullopt, "7", 2},
        {"7 \n", std::nullopt, "7 ", 2},
        {"\"7\"\n", std::nullopt, "7", 2},
        {"1e5\n", std::nullopt, "1e5", 2},
        {"1.2.3\n", std::nullopt, "1.2.3", 2},
        {"1234567890123456\n", std::nullopt, "1234567890123456", 2},
        {"-\n", std::nullopt, "-", 2},
        {".\n", std::nullopt, ".", 2},
        {"\n9", std::nullopt, "", 2},
        {",9", std::nullopt, "", 1},
    };
    for (const PlainCase& c : cases) {
        std::istringstream stream(c.input);
        FieldReader reader(stream);
        // Comparing optionals checks presence as well as value, so a nullopt row fails if a number
        // comes back.
        EXPECT_EQ(reader.ReadPlainDecimalField(), c.value) << "input \"" << c.input << "\"";
        EXPECT_EQ(reader.ReadField().text, c.next) << "input \"" << c.input << "\"";
        EXPECT_EQ(reader.Line(), c.line) << "input \"" << c.input << "\"";
    }
}

// Where a plain decimal's end lies past the bytes read, it is left to ReadField, which
// reads on; either way the field, its line end and the next field come out the same.
TEST(FieldReaderTest, ReadsAPlainDecimalNextToAFillAsAnyOtherField) {
    const std::string field = "12.5";
    int readInOnePass = 0;
    // before starts at BufferSize minus the field, its CR LF and one byte more, so the fill
    // boundary crosses the field and its line end at every offset.
    for (std::size_t before = FieldReader::BufferSize - field.size() - 3;
         before <= FieldReader::BufferSize; ++before) {
        const auto [lines, lineCount] = SkippedLines(before);
        std::istringstream stream(lines + field + "\r\n9");
        FieldReader reader(stream);
        for (int i = 0; i < lineCount; ++i) ASSERT_EQ(reader.SkipLine(), ReadOutcome::Done);
        // Both paths must leave the reader at the same place, which Line() and the next field
        // check below.
        if (const auto value = reader.ReadPlainDecimalField()) {
            EXPECT_EQ(*value, 12.5);
            ++readInOnePass;
        } else {
            EXPECT_EQ(reader.ReadField().text, field) << "field after " << before << " bytes";
        }
        EXPECT_EQ(reader.Line(), lineCount + 2) << "field after " << before << " bytes";
        EXPECT_EQ(reader.ReadField().text, "9") << "field after " << before << " bytes";
    }
    // At least one offset must take the one-pass path, so the loop tests it and not only the
    // fallback to ReadField.
    EXPECT_GT(readInOnePass, 0);
}

// A stream whose every read fails, as a disk error would.
class FailingBuffer : public std::streambuf {
protected:
    // std::istream catches an exception thrown here and sets badbit, because its exception mask is
    // left empty. The reader then has to tell this apart from an ordinary end of input.
    int_type underflow() override { throw std::runtime_error("read error"); }
};

TEST(FieldReaderTest, ReportsAFailingStreamAsAnErrorNotAsItsEnd) {
    FailingBuffer buffer;
    std::istream stream(&buffer);
    FieldReader reader(stream);
    // Both the field read and the line skip must report InputError.
    EXPECT_EQ(reader.ReadField().outcome, ReadOutcome::InputError);
    EXPECT_EQ(reader.SkipLine(), ReadOutcome::InputError);
}

// A stream of one byte repeated, as long as asked; it counts what it hands out.
class RepeatingBuffer : public std::streambuf {
public:
    // Holds one chunk of 4096 copies of the byte; left is how many bytes may still go out.
    RepeatingBuffer(char byte, std::size_t length) : chunk(4096, byte), left(length) {}

    std::size_t Delivered() const { return delivered; }

protected:
    // Each refill points the get area at the start of the same chunk with min(left, 4096) bytes.
    // delivered counts bytes handed over, which can be up to one chunk ahead of what the reader
    // has taken.
    int_type underflow() override {
        // Once length bytes have gone out, every further refill reports end of input.
        if (left == 0) return traits_type::eof();
        const std::size_t size = std::min(left, chunk.size());
        left -= size;
        delivered += size;
        setg(chunk.data(), chunk.data(), chunk.data() + size);
        // underflow must return the first byte of the new get area without consuming it.
        return traits_type::to_int_type(chunk[0]);
    }

private:
    std::string chunk;
    std::size_t left;
    std::size_t delivered = 0;
};

TEST(FieldReaderTest, StopsReadingAtAFieldThatIsTooLong) {
    // 64 MiB of digits with no separator: the reader must report TooLong instead of reading it
    // all.
    RepeatingBuffer digits('9', 64 * 1024 * 1024);
    std::istream stream(&digits);
    FieldReader reader(stream);
    EXPECT_EQ(reader.ReadField().outcome, ReadOutcome::TooLong);
    // The bound allows one buffer fill past the limit; reading the whole stream would exceed it
    // many times over.
    EXPECT_LE(digits.Delivered(), FieldReader::MaxFieldLength + FieldReader::BufferSize);
}

TEST(FieldReaderTest, StopsSkippingALineWithoutEnd) {
    // NUL bytes hold no line end, so SkipLine meets the same limit as a field.
    RepeatingBuffer zeros('\0', 64 * 1024 * 1024);
    std::istream stream(&zeros);
    FieldReader reader(stream);
    EXPECT_EQ(reader.SkipLine(), ReadOutcome::TooLong);
    EXPECT_LE(zeros.Delivered(), FieldReader::MaxFieldLength + FieldReader::BufferSize);
}

TEST(InputFileTest, NamesNothingOnlyWhereNoFileIsFound) {
    TempFolder temp;
    const fs::path file = temp.Write("NOTLAR.TXT", "5\r\n");
    fs::create_directory(temp.path / "KLASOR");
    SpecialFile fifo(temp.path / "KANAL", Special::Fifo);
    // NamesNothing is true for a missing file, a missing parent folder, and a path that treats a
    // regular file as a folder. It is false for anything that exists, whatever its kind, and for
    // an empty path or one holding a NUL.
    const std::vector<std::pair<std::string, bool>> cases = {
        {(temp.path / "YOK.TXT").string(), true},
        {(temp.path / "YOK" / "NUMARALAR.TXT").string(), true},
        {(file / "NUMARALAR.TXT").string(), true},
        {file.string(), false},
        {(temp.path / "KLASOR").string(), false},
        {(temp.path / "KANAL").string(), false},
        {"", false},
        {std::string("NOTLAR.TXT\0", 11), false},
    };
    for (const auto& [path, nothing] : cases) {
        EXPECT_EQ(InputFile::NamesNothing(path), nothing) << path;
    }
}

// A read of many bytes goes straight to the reader's memory, after what a read of a
// byte or a line left in the buffer; the bytes come in their order whichever way.
TEST(InputFileTest, HandsTheBytesInOrderToReadsOfAnySize) {
    TempFolder temp;
    std::string bytes;
    // Lines of counting numbers, each ending in CR LF, are written until at least 3 * 64 KiB, so
    // the data runs well past the 100000-byte block read below.
    for (int i = 0; bytes.size() < 3 * 64 * 1024; ++i) bytes += std::to_string(i) + "\r\n";
    const fs::path path = temp.Write("NOTLAR.TXT", bytes);
    InputFile file(path.string(), "NOT DOSYASI", "NOTLAR.TXT");
    std::istream& stream = file.Stream();
    std::string got;
    // getline drops only the LF, so the CR stays in got, and adding '\n' rebuilds the first line
    // exactly.
    std::getline(stream, got);
    got += '\n';
    std::string block(100'000, '\0');
    stream.read(block.data(), static_cast<std::streamsize>(block.size()));
    got += block;
    // Single-byte reads take the rest until end of file.
    for (int c = stream.get(); c != std::istream::traits_type::eof(); c = stream.get()) {
        got += static_cast<char>(c);
    }
    // get at end of file sets eofbit and failbit. Clearing them lets the one-byte read after it
    // fail only because no bytes are left.
    stream.clear();
    EXPECT_EQ(got, bytes);
    EXPECT_FALSE(stream.read(block.data(), 1));
}

TEST(PathInFolderTest, SpellsThePathAsTheFilesystemJoinDoes) {
    // The rows cover an empty folder, a trailing or doubled slash, a parent reference, an absolute
    // path, which std::filesystem lets replace the folder, and an empty path, for which the join
    // leaves a trailing separator: "ders" and "" give "ders/".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "NOTLAR.TXT"},
        {"ders", "NOTLAR.TXT"},
        {"ders/", "NOTLAR.TXT"},
        {"/a/b", "../c/N.TXT"},
        {"/", "NOTLAR.TXT"},
        {"ders", "/abs/NOTLAR.TXT"},
        {"ders/.", "x"},
        {"ders", ""},
        {"ders/", ""},
        {"", ""},
        {"a//", "b"},
        {"ders", "./N.TXT"},
    };
    for (const auto& [folder, path] : cases) {
        EXPECT_EQ(PathInFolder(folder, path), (fs::path(folder) / path).string())
            << folder << " + " << path;
    }
}

// Things other than a regular file, and how the messages name them.
struct SpecialCase {
    // name labels the row, kind is what SpecialFile creates, and shown is the wording the refusal
    // message uses for it.
    std::string name;
    Special kind;
    std::string shown;
};

// Both device links get the same shown text, so a link is named by what it leads to and not as a
// link; the two FIFO kinds likewise share theirs.
const std::vector<SpecialCase> SpecialCases = {
    {"FIFO", Special::Fifo, "BIR ADLI KANAL (FIFO)"},
    {"FIFO with a silent writer", Special::FifoWithSilentWriter, "BIR ADLI KANAL (FIFO)"},
    {"socket", Special::Socket, "BIR SOKET"},
    {"link to /dev/zero", Special::LinkToDevZero, "BIR AYGIT"},
    {"link to /dev/null", Special::LinkToDevNull, "BIR AYGIT"},
};

// ---- The job file ----

// A job file with free text on every line but 17 and 22; the free lines hold
// commas and quotes that must not disturb the line count.
std::string JobText(const std::string& line17, const std::string& line21, const std::string& line22,
                    const std::string& lineEnd) {
    std::string text;
    for (int line = 1; line <= 16; ++line) {
        // The unclosed quote on each free line ends at its line end, so these lines still count
        // one each.
        text += "SERBEST METIN " + std::to_string(line) + ", \"ACIK TIRNAK, VIRGUL" + lineEnd;
    }
    text += line17 + lineEnd;
    text += "SATIR 18" + lineEnd + "SATIR 19, \"X\"" + lineEnd + "SATIR 20" + lineEnd;
    text += line21 + lineEnd + line22;
    return text;
}

// A named job-file row and the two paths ReadJobFile must return for it.
struct JobCase {
    std::string name;
    std::string content;
    std::string scoreFilePath;
    std::string resultFilePath;
};

class JobFileTest : public ::testing::Test {
protected:
    // Writes the job file into the temporary folder, which is also the current directory, and
    // reads it with ReadJobFile's default path.
    JobPaths ReadJob(const std::string& content) {
        folder.Write("DELKAMO.TSK", content);
        return ReadJobFile();
    }

    // The full path that failure messages give for the job file read from the current directory.
    std::string JobPath() const { return (fs::current_path() / "DELKAMO.TSK").string(); }

    // Returns the message of the Failure thrown, or "<no failure>", so a read that succeeds shows
    // up as a plain string mismatch.
    std::string ReadJobFailure() {
        try {
            ReadJobFile();
        } catch (const Failure& failure) {
            return failure.what();
        }
        return "<no failure>";
    }

    // Members are built in declaration order and destroyed in reverse, so the folder exists before
    // inFolder moves into it and outlives inFolder.
    TempFolder folder;
    CurrentDirectory inFolder{folder.path};
};

TEST_F(JobFileTest, TakesThePathsFromLines17And22) {
    const std::string after = "\r\nSATIR 23 \"HIC OKUNMAZ\r\n\x01\xFF";
    const std::vector<JobCase> cases = {
        {"LF", JobText("  notlar.txt  ", "SATIR 21", "\t sonuc.txt \t", "\n"), "notlar.txt",
         "sonuc.txt"},
        {"CR LF, more lines", JobText("notlar.txt", "SATIR 21", "sonuc.txt", "\r\n") + after,
         "notlar.txt", "sonuc.txt"},
        {"lone CR", JobText("notlar.txt", "SATIR 21", "sonuc.txt", "\r"), "notlar.txt",
         "sonuc.txt"},
        {"byte-order mark", "\xEF\xBB\xBF" + JobText("a.txt", "SATIR 21", "b.txt", "\r\n"), "a.txt",
         "b.txt"},
        {"line end after line 22", JobText("a.txt", "SATIR 21", "b.txt", "\r\n") + "\r\n", "a.txt",
         "b.txt"},
        {"quoted paths with commas",
         JobText(R"(  "C:\notlar, 2024\sinav 1.txt"  )", "SATIR 21", "\"sonuc, son.txt\" x",
                 "\r\n"),
         "C:\\notlar, 2024\\sinav 1.txt", "sonuc, son.txt"},
        {"quoted path with blanks inside the quotes",
         JobText("\"  a b.txt \"", "SATIR 21", "b.txt", "\r\n"), "a b.txt", "b.txt"},
        {"unquoted path cut at its comma",
         JobText("notlar.txt, eski.txt", "satir21.txt", "satir22.txt", "\r\n"), "notlar.txt",
         "satir21.txt"},
        {"absolute and relative paths stay as written",
         JobText("/srv/sinav/notlar.txt", "SATIR 21", "../sonuc/sonuc.txt", "\n"),
         "/srv/sinav/notlar.txt", "../sonuc/sonuc.txt"},
        {"only the first field of a line", JobText("a.txt,b.txt", "c.txt,d.txt", "e.txt", "\n"),
         "a.txt", "c.txt"},
    };
    for (const JobCase& c : cases) {
        const JobPaths paths = ReadJob(c.content);
        EXPECT_EQ(paths.scoreFilePath, c.scoreFilePath) << c.name;
        EXPECT_EQ(paths.resultFilePath, c.resultFilePath) << c.name;
    }
}

TEST_F(JobFileTest, NamesTheJobFileInEveryFailure) {
    const std::string valid = JobText("a.txt", "SATIR 21", "b.txt", "\r\n");
    std::string sixteenLines;
    for (int line = 1; line <= 16; ++line) sixteenLines += "X\r\n";
    struct FailureCase {
        std::string name;
        std::string content;
        std::string expectedPrefix;
        std::string expectedSuffix;
    };
    const std::vector<FailureCase> cases = {
        {"empty", "", "GOREV DOSYASI 22 SATIRDAN KISA: ", ""},
        {"16 lines", sixteenLines, "GOREV DOSYASI 22 SATIRDAN KISA: ", ""},
        {"21 lines", valid.substr(0, valid.rfind("\r\n") + 2),
         "GOREV DOSYASI 22 SATIRDAN KISA: ", ""},
        {"long score path", JobText(std::string(5000, 'x'), "SATIR 21", "b.txt", "\r\n"),
         "GOREV DOSYASINDA NOT DOSYASININ YOLU COK UZUN (4096 KARAKTERDEN FAZLA): ", " (SATIR 17)"},
        {"empty score path", JobText("  ", "SATIR 21", "b.txt", "\r\n"),
         "GOREV DOSYASINDA NOT DOSYASININ YOLU BOS: ", " (SATIR 17)"},
        {"blank quoted score path", JobText("\"   \"", "SATIR 21", "b.txt", "\r\n"),
         "GOREV DOSYASINDA NOT DOSYASININ YOLU BOS: ", " (SATIR 17)"},
        {"empty result path", JobText("a.txt", "SATIR 21", " ", "\r\n") + "\r\n",
         "GOREV DOSYASINDA SONUC DOSYASININ YOLU BOS: ", " (SATIR 22)"},
        {"result path from line 21 empty", JobText("a.txt,", "", "b.txt", "\r\n"),
         "GOREV DOSYASINDA SONUC DOSYASININ YOLU BOS: ", " (SATIR 21)"},
        {"NUL in the result path", JobText("a.txt", "SATIR 21", std::string("b\0c", 3), "\r\n"),
         "GOREV DOSYASINDA SONUC DOSYASININ YOLU GECERSIZ BIR KARAKTER (NUL) ICERIYOR: ",
         " (SATIR 22)"},
        {"long free line", "X\r\nX\r\n" + std::string(5000, 'x') + "\r\n" + valid,
         "GOREV DOSYASINDA SATIR COK UZUN (4096 KARAKTERDEN FAZLA): ", " (SATIR 3)"},
        {"long line 21", JobText("a.txt", std::string(5000, 'x'), "b.txt", "\r\n"),
         "GOREV DOSYASINDA SATIR COK UZUN (4096 KARAKTERDEN FAZLA): ", " (SATIR 21)"},
    };
    for (const FailureCase& c : cases) {
        folder.Write("DELKAMO.TSK", c.content);
        // Every message ends with the job file's full path, plus the line where one applies.
        EXPECT_EQ(ReadJobFailure(), c.expectedPrefix + JobPath() + c.expectedSuffix) << c.name;
    }
}

TEST_F(JobFileTest, FailsWhenThereIsNoJobFileToRead) {
    // A missing job file and a folder in its place each get their own message.
    EXPECT_EQ(ReadJobFailure(), "GOREV DOSYASI BULUNAMADI: " + JobPath());
    fs::create_directory(folder.path / "DELKAMO.TSK");
    EXPECT_EQ(ReadJobFailure(), "GOREV DOSYASI BIR KLASOR, DOSYA DEGIL: " + JobPath());
}

TEST_F(JobFileTest, RefusesAJobFileThatIsNoRegularFileWithoutWaiting) {
    // The guard stays alive across every kind, including a FIFO whose writer never writes.
    const HangGuard guard;
    for (const SpecialCase& c : SpecialCases) {
        {
            const SpecialFile special(folder.path / "DELKAMO.TSK", c.kind);
            EXPECT_EQ(ReadJobFailure(), "GOREV DOSYASI " + c.shown + ", DOSYA DEGIL: " + JobPath())
                << c.name;
        }
        fs::remove(folder.path / "DELKAMO.TSK");
    }
}

TEST_F(JobFileTest, RefusesAResultPathThatNamesTheScoreFileOrTheJobFile) {
    folder.Write("NOTLAR.TXT", "50\n999\n");
    // These set up four other names for NOTLAR.TXT: a subfolder followed by .., a symbolic link to
    // the folder itself, a symbolic link to the file, and a hard link. Every row is refused, so
    // the check compares the files themselves, not the spelling of their paths.
    fs::create_directory(folder.path / "ALT");
    fs::create_directory_symlink(".", folder.path / "BURASI");
    fs::create_symlink("NOTLAR.TXT", folder.path / "BAG.TXT");
    fs::create_hard_link(folder.path / "NOTLAR.TXT", folder.path / "KOPYA.TXT");
    const std::string here = fs::current_path().string();
    struct IdentityCase {
        std::string scorePath;
        std::string resultPath;
        bool overJobFile;
    };
    // Rows with overJobFile expect the job-file message even though a score file exists as well;
    // the others expect the message that quotes both lines.
    const std::vector<IdentityCase> cases = {
        {"NOTLAR.TXT", "NOTLAR.TXT", false},
        {"NOTLAR.TXT", "./NOTLAR.TXT", false},
        {"NOTLAR.TXT", here + "/NOTLAR.TXT", false},
        {here + "/NOTLAR.TXT", "ALT/../NOTLAR.TXT", false},
        {"NOTLAR.TXT", "BURASI/NOTLAR.TXT", false},
        {"BURASI/NOTLAR.TXT", "BAG.TXT", false},
        {"NOTLAR.TXT", "KOPYA.TXT", false},
        {"NOTLAR.TXT", "DELKAMO.TSK", true},
        {"NOTLAR.TXT", "./DELKAMO.TSK", true},
        {"NOTLAR.TXT", here + "/DELKAMO.TSK", true},
        {"NOTLAR.TXT", "BURASI/DELKAMO.TSK", true},
    };
    for (const IdentityCase& c : cases) {
        folder.Write("DELKAMO.TSK", JobText(c.scorePath, "SATIR 21", c.resultPath, "\r\n"));
        const std::string line22 = "SATIR 22 \"" + c.resultPath + "\"";
        EXPECT_EQ(
            ReadJobFailure(),
            c.overJobFile
                ? "GOREV DOSYASINDA SONUC DOSYASI GOREV DOSYASININ UZERINE YAZILAMAZ: " + line22 +
                      " GOREV DOSYASININ KENDISI: " + JobPath()
                : "GOREV DOSYASINDA SONUC DOSYASI NOT DOSYASININ UZERINE YAZILAMAZ: " + line22 +
                      " VE SATIR 17 \"" + c.scorePath + "\" AYNI DOSYA: " + JobPath())
            << c.scorePath << " / " << c.resultPath;
    }
}

TEST_F(JobFileTest, ComparesThePathsOfAJobFileElsewhereFromItsOwnFolder) {
    // The job file lives in another folder while the current directory holds an unrelated
    // SINAV.TSK, so resolving from the wrong folder would change the answer.
    const TempFolder elsewhere;
    const fs::path job =
        elsewhere.Write("SINAV.TSK", JobText("NOTLAR.TXT", "x", "./SINAV.TSK", "\n"));
    elsewhere.Write("NOTLAR.TXT", "50\n999\n");
    folder.Write("SINAV.TSK", "a file of the same name in the current directory");
    try {
        // ./SINAV.TSK is refused as the job file itself, and the message names the job file by the
        // path passed in.
        ReadJobFile(job);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "GOREV DOSYASINDA SONUC DOSYASI GOREV DOSYASININ UZERINE YAZILAMAZ: SATIR 22 "
                  "\"./SINAV.TSK\" GOREV DOSYASININ KENDISI: " +
                      job.string());
    }
    elsewhere.Write("SINAV.TSK", JobText("NOTLAR.TXT", "x", "SONUC.TXT", "\n"));
    // A hard link to the score file in the current directory under the result's name must not
    // count, because SONUC.TXT is looked up in the job's folder, where it does not yet exist.
    fs::create_hard_link(elsewhere.path / "NOTLAR.TXT", folder.path / "SONUC.TXT");
    // The result path is returned as written, not joined to the job's folder.
    EXPECT_EQ(ReadJobFile(job).resultFilePath, "SONUC.TXT")
        << "SONUC.TXT of the current directory is not the job's";
    // The same link in the job's folder now makes SONUC.TXT the score file, so the read fails.
    fs::create_hard_link(elsewhere.path / "NOTLAR.TXT", elsewhere.path / "SONUC.TXT");
    EXPECT_THROW(ReadJobFile(job), Failure) << "SONUC.TXT of the job's folder is its score file";
}

TEST_F(JobFileTest, TakesAResultPathThatOnlyLooksLikeAnInput) {
    folder.Write("NOTLAR.TXT", "50\n999\n");
    fs::create_directory(folder.path / "ALT");
    folder.Write("ALT/NOTLAR.TXT", "60\n999\n");
    // Same-named files in other folders are accepted, a job-file name in another folder is
    // accepted, and a missing score file named again as the result is accepted, so equal spelling
    // alone is not refused when no such file exists.
    for (const auto& [scorePath, resultPath] : std::vector<std::pair<std::string, std::string>>{
             {"NOTLAR.TXT", "ALT/NOTLAR.TXT"},
             {"ALT/NOTLAR.TXT", "ALT/DELKAMO.TSK"},
             {"YOK.TXT", "YOK.TXT"},
         }) {
        const JobPaths paths = ReadJob(JobText(scorePath, "SATIR 21", resultPath, "\r\n"));
        EXPECT_EQ(paths.resultFilePath, resultPath);
    }
}

TEST_F(JobFileTest, FailsOnAJobFileItMayNotRead) {
    if (IsRoot()) GTEST_SKIP() << "root may read every file";
    const fs::path job = folder.Write("DELKAMO.TSK", JobText("a.txt", "x", "b.txt", "\r\n"));
    // With every permission bit removed, the open fails with the can't-read message rather than
    // the not-found one.
    fs::permissions(job, fs::perms::none);
    EXPECT_EQ(ReadJobFailure(), "GOREV DOSYASI OKUNAMIYOR: " + JobPath());
}

// ---- The score file ----

struct ScoreCase {
    // The scores read in order, and the sum, lowest and highest that ReadScoreList reports.
    std::string name;
    std::string content;
    std::vector<double> scores;
    double sum;
    double lowest;
    double highest;
};

// Copies read.scores into a vector through indices 1 to N(), so each row compares with one
// EXPECT_EQ.
std::vector<double> ScoresOf(const ScoreRead& read) {
    std::vector<double> scores;
    for (int i = 1; i <= read.scores.N(); ++i) scores.push_back(read.scores.X(i));
    return scores;
}

TEST(ReadScoreListTest, ReadsTheScoresUpToTheEndMarker) {
    // Commas split scores even within a line, and empty fields and empty lines count as 0. Any
    // spelling equal to 999 ends the list, while 999.5 does not, and bytes after the marker are
    // never checked. D works as an exponent letter, so 1D2 gives 100, and "number forms" sums to
    // 75 + 100 - 0.25 + 0.5 + 5 = 180.25. Scores outside 0 to 100 are kept as read.
    const std::vector<ScoreCase> cases = {
        {"CR LF", "70\r\n80.5\r\n999\r\n", {70, 80.5}, 150.5, 70, 80.5},
        {"LF without a last line end", "70\n80\n999", {70, 80}, 150, 70, 80},
        {"lone CR", "70\r80\r999\r", {70, 80}, 150, 70, 80},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "55\r\n999\r\n",
         {55},
         55,
         55,
         55},
        {"two scores on a line", "67,5\r\n999\r\n", {67, 5}, 72, 5, 67},
        {"empty fields are 0", "10,,20\r\n\r\n999\r\n", {10, 0, 20, 0}, 30, 0, 20},
        {"999.0 is the marker", "40\n999.0\n50\n", {40}, 40, 40, 40},
        {"other spellings of the marker", "40\n+9.99E2\n50\n", {40}, 40, 40, 40},
        {"999.5 is a score", "999.5\n999\n", {999.5}, 999.5, 999.5, 999.5},
        {"nothing after the marker is read",
         "40\r\n999\r\nabc,\"open\r\n\x01\xFF" + std::string(10000, '9'),
         {40},
         40,
         40,
         40},
        {"marker mid-line", "40,999,junk\n", {40}, 40, 40, 40},
        {"quoted scores", "\"67.5\",\" 70 \"\r\n\"999\"\r\n", {67.5, 70}, 137.5, 67.5, 70},
        {"blanks around scores", "  70  ,\t80\t\r\n999\r\n", {70, 80}, 150, 70, 80},
        {"number forms",
         "7.5e1\n1D2\n-2.5E-1\n.5\n5.\n999\n",
         {75, 100, -0.25, 0.5, 5},
         180.25,
         -0.25,
         100},
        {"too small for a double is 0", "1e-400\n30\n999\n", {0, 30}, 30, 0, 30},
        {"all above 100", "150\n120\n130\n999\n", {150, 120, 130}, 400, 120, 150},
        {"all below 0", "-5\n-20\n-10\n999\n", {-5, -20, -10}, -35, -20, -5},
    };
    TempFolder folder;
    for (const ScoreCase& c : cases) {
        // Each row rewrites the same file, so no row depends on the one before.
        const ScoreRead read = ReadScoreList(folder.Write("notlar.txt", c.content).string());
        EXPECT_EQ(ScoresOf(read), c.scores) << c.name;
        EXPECT_EQ(read.scoreSum, c.sum) << c.name;
        EXPECT_EQ(read.lowestScore, c.lowest) << c.name;
        EXPECT_EQ(read.highestScore, c.highest) << c.name;
    }
}

TEST(ReadScoreListTest, TakesTheMarkerAsTheThousandthField) {
    TempFolder folder;
    // 998 scores of 60, then 70 as field 999, then the marker as field 1000, for a sum of 998 * 60
    // + 70 = 59950. With one more score the marker would be field 1001, which the "1000 scores"
    // failure row rejects.
    const std::string path =
        folder.Write("notlar.txt", Repeated("60\r\n", 998) + "70\r\n999\r\nabc\r\n").string();
    const ScoreRead read = ReadScoreList(path);
    ASSERT_EQ(read.scores.N(), 999);
    EXPECT_EQ(read.scores.X(1), 60);
    EXPECT_EQ(read.scores.X(999), 70);
    EXPECT_EQ(read.scoreSum, 998 * 60 + 70);
}

TEST(ReadScoreListTest, OpensARelativePathFromTheCurrentDirectory) {
    TempFolder folder;
    fs::create_directory(folder.path / "sinav");
    folder.Write("sinav/notlar.txt", "45\n999\n");
    // The relative path resolves from the current directory set here.
    CurrentDirectory inFolder(folder.path);
    EXPECT_EQ(ScoresOf(ReadScoreList("sinav/notlar.txt")), std::vector<double>{45});
}

// Same pattern as ReadJobFailure, for the score file.
std::string ReadScoreFailure(const std::string& path) {
    try {
        ReadScoreList(path);
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "<no failure>";
}

TEST(ReadScoreListTest, NamesTheFileAndThePlaceOfEveryFailure) {
    struct FailureCase {
        std::string name;
        std::string content;
        std::string expectedPrefix;
        std::string expectedSuffix;
    };
    const std::string ended = "NOT DOSYASI 999 BITIS ISARETINDEN ONCE BITTI: ";
    const std::string notANumber = "NOT DOSYASINDA SAYI OLMAYAN ALAN ";
    const std::string tooLarge = "NOT DOSYASINDA COK BUYUK SAYI ";
    const std::vector<FailureCase> cases = {
        {"empty file", "", ended, " (SATIR 1)"},
        {"no marker", "70\r\n80\r\n", ended, " (SATIR 3)"},
        {"no marker after a comma", "70,80,", ended, " (SATIR 1)"},
        {"word", "70\r\nabc\r\n999\r\n", notANumber + "\"abc\": ", " (SATIR 2, ALAN 2)"},
        {"blank between two scores", "67 5\n999\n",
         notANumber + "\"67 5\": ", " (SATIR 1, ALAN 1)"},
        {"semicolon", "67;5\n999\n", notANumber + "\"67;5\": ", " (SATIR 1, ALAN 1)"},
        {"nan", "1,nan\n999\n", notANumber + "\"nan\": ", " (SATIR 1, ALAN 2)"},
        {"inf", "inf\n999\n", notANumber + "\"inf\": ", " (SATIR 1, ALAN 1)"},
        {"hexadecimal", "0x10\n999\n", notANumber + "\"0x10\": ", " (SATIR 1, ALAN 1)"},
        {"exponent without digits", "1e\n999\n", notANumber + "\"1e\": ", " (SATIR 1, ALAN 1)"},
        {"quoted word", "\"abc\"\n999\n", notANumber + "\"abc\": ", " (SATIR 1, ALAN 1)"},
        {"binary bytes",
         "\x01\xFF"
         "ab\n999\n",
         notANumber + "\"??ab\": ", " (SATIR 1, ALAN 1)"},
        {"long word", std::string(60, 'x') + "\n999\n",
         notANumber + "\"" + std::string(40, 'x') + "...\": ", " (SATIR 1, ALAN 1)"},
        {"first failing field is the one named", "abc\n1e400\n",
         notANumber + "\"abc\": ", " (SATIR 1, ALAN 1)"},
        {"too large", "70,1e400\n999\n", tooLarge + "\"1e400\": ", " (SATIR 1, ALAN 2)"},
        {"too large below zero", "-1e400\n999\n", tooLarge + "\"-1e400\": ", " (SATIR 1, ALAN 1)"},
        {"sum too large", "1e308\n1.5e308\n999\n",
         "NOT DOSYASINDAKI NOTLARIN TOPLAMI COK BUYUK: ", " (SATIR 2, ALAN 2)"},
        {"marker first", "999\n50\n",
         "NOT DOSYASINDA 999 BITIS ISARETINDEN ONCE HIC NOT YOK: ", ""},
        {"1000 scores", Repeated("50\r\n", 1000) + "999\r\n",
         "NOT DOSYASINDA 999'DAN FAZLA NOT VAR, ILK 1000 ALANDA 999 BITIS ISARETI YOK: ",
         " (SATIR 1000, ALAN 1000)"},
        {"field too long", std::string(1'000'000, '9'),
         "NOT DOSYASINDA COK UZUN (4096 KARAKTERDEN FAZLA) ALAN \"" + std::string(40, '9') +
             "...\": ",
         " (SATIR 1, ALAN 1)"},
    };
    TempFolder folder;
    for (const FailureCase& c : cases) {
        const std::string path = folder.Write("notlar.txt", c.content).string();
        // Every message ends with the path as given, plus a place suffix where one applies.
        EXPECT_EQ(ReadScoreFailure(path), c.expectedPrefix + path + c.expectedSuffix) << c.name;
    }
}

TEST(ReadScoreListTest, FailsWhenThereIsNoScoreFileToRead) {
    TempFolder folder;
    const std::string missing = (folder.path / "yok.txt").string();
    EXPECT_EQ(ReadScoreFailure(missing), "NOT DOSYASI BULUNAMADI: " + missing);
    // An empty path gets the not-found message with nothing after the separator.
    EXPECT_EQ(ReadScoreFailure(""), "NOT DOSYASI BULUNAMADI: ");
    const std::string folderPath = folder.path.string();
    EXPECT_EQ(ReadScoreFailure(folderPath), "NOT DOSYASI BIR KLASOR, DOSYA DEGIL: " + folderPath);
    // The name must not be cut at the NUL to open another file.
    const std::string opensOther = folder.Write("a", "50\n999\n").string();
    // The NUL and the newline each print as '?', and the existing file must not be opened through
    // the name cut at the NUL.
    EXPECT_EQ(ReadScoreFailure(opensOther + std::string("\0b\n", 3)),
              "NOT DOSYASI BULUNAMADI: " + opensOther + "?b?");
}

TEST(ReadScoreListTest, RefusesAnythingButARegularFileWithoutWaiting) {
    const HangGuard guard;
    TempFolder folder;
    for (const SpecialCase& c : SpecialCases) {
        const std::string path = (folder.path / "notlar.txt").string();
        {
            const SpecialFile special(path, c.kind);
            EXPECT_EQ(ReadScoreFailure(path), "NOT DOSYASI " + c.shown + ", DOSYA DEGIL: " + path)
                << c.name;
        }
        fs::remove(path);
    }
    // A device named directly, not through a link, is refused the same way.
    EXPECT_EQ(ReadScoreFailure("/dev/zero"), "NOT DOSYASI BIR AYGIT, DOSYA DEGIL: /dev/zero");
}

TEST(ReadScoreListTest, FailsOnAScoreFileItMayNotRead) {
    if (IsRoot()) GTEST_SKIP() << "root may read every file";
    TempFolder folder;
    const fs::path file = folder.Write("notlar.txt", "50\n999\n");
    // As for the job file, no permission bits means the can't-read message.
    fs::permissions(file, fs::perms::none);
    EXPECT_EQ(ReadScoreFailure(file.string()), "NOT DOSYASI OKUNAMIYOR: " + file.string());
}

// A path of the job file leads where the folder's own operator / leads, to the byte.
TEST(InFolderTest, LeadsWhereTheFoldersOperatorLeads) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/tmp/ders", "NOTLAR.TXT"},
        {"/tmp/ders/", "NOTLAR.TXT"},
        {"", "NOTLAR.TXT"},
        {"/tmp/ders", "/mutlak/SONUC.TXT"},
        {"/tmp/ders", "../diger/SONUC.TXT"},
        {"/tmp/ders", ""},
        {"/", "SONUC.TXT"},
        {"ders", "alt/SONUC.TXT"},
        {"/tmp//ders", "x"}};
    for (const auto& [folder, path] : cases) {
        const std::filesystem::path expected = std::filesystem::path(folder) / path;
        // Comparing native() strings requires the returned path to match std::filesystem's join
        // byte for byte, including a doubled slash kept in the folder and the trailing separator
        // left by an empty path.
        EXPECT_EQ(InFolder(folder, path).native(), expected.native()) << folder << " + " << path;
    }
}

}  // namespace
}  // namespace delkamo
