/*
 * Turns the text of a TOML rule file into a RuleSet and checks its keys and values on the way;
 * faults are reported with the file, the line and the key path. ReadRuleSet reads the file up to a
 * size limit and passes the text to ParseRuleSet, which hands it to a Reader. Reader::Read refuses
 * non-ASCII text, parses the rest with toml++ and fills the RuleSet section by section in ReadTop.
 * The order there matters: settings come before any number that may name one, letters before the
 * tables and absent_letter that refer to them, and final_component before final_floor.
 */
#include "rules/ReadRuleSet.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>

#include "Failure.h"
#include "input/InputFile.h"
#include "input/ShownText.h"
#include "rules/RowCents.h"
#include "rules/TomlFields.h"

namespace delkamo {

namespace {

// ReadLetters enforces these bounds on the number of letters and on each letter's points.
constexpr int FewestLetters = 2;
constexpr int MostLetters = 12;
constexpr double MostPoints = 4;

// A rule set is a page or two; a larger file is no rule set.
constexpr std::size_t LargestRuleFileBytes = 1024 * 1024;

// Upper-cases only ASCII a to z, whatever the locale, so codes compare the same way on every
// system.
std::string AsciiUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return text;
}

constexpr std::size_t LongestAbsentCode = 4;

// One to four ASCII capitals: "GR" qualifies, while "gr", "" and "ABCDE" do not.
bool IsCodeOfItsOwn(const std::string& text) {
    return !text.empty() && text.size() <= LongestAbsentCode &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Holds only the file name. Each step fills the RuleSet passed to it or returns a value, and later
// steps look up what earlier steps have stored in that RuleSet.
class Reader : private TomlFields {
public:
    // The prefix given to TomlFields names the file in printable form.
    explicit Reader(std::string fileName)
        : TomlFields("KURAL DOSYASI HATALI: " + Printable(fileName)),
          fileName_(std::move(fileName)) {}

    RuleSet Read(std::string_view text) {
        RefuseNonAscii(text);
        toml::table root;
        try {
            // The file name is passed so that toml++ can attach it to the sources of the parsed
            // nodes.
            root = toml::parse(text, fileName_);
        } catch (const toml::parse_error& error) {
            throw Failure("KURAL DOSYASI OKUNAMADI: " + Printable(fileName_) + ", SATIR " +
                          std::to_string(std::max(1U, error.source().begin.line)) + ", SUTUN " +
                          std::to_string(error.source().begin.column) + ": TOML YAZIMI HATALI");
        }
        RuleSet rules;
        rules.path = fileName_;
        // The full text is kept in the RuleSet next to the parsed values.
        rules.text = std::string(text);
        ReadTop(root, rules);
        return rules;
    }

private:
    // toml++ 3.3 reaches undefined behaviour on some characters beyond ASCII (its
    // issue 295), and every text of a rule set is ASCII: so a rule file is ASCII only.
    void RefuseNonAscii(std::string_view text) const {
        const auto* const beyond = std::find_if(
            text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
        if (beyond == text.end()) return;
        // The line of the first byte above 0x7F is one more than the number of newlines before it.
        const auto line = 1 + std::count(text.begin(), beyond, '\n');
        throw Failure("KURAL DOSYASI OKUNAMADI: " + Printable(fileName_) + ", SATIR " +
                      std::to_string(line) + ": TURKCE HARFLER ISARETSIZ YAZILMALI (YALNIZ ASCII)");
    }

    std::string TextAt(const toml::node& node, const std::string& path) const {
        if (const auto* date = node.as_date()) {
            // A TOML date becomes zero-padded year-month-day text. The year is taken modulo 10000,
            // so the text has at most 10 characters and fits the buffer.
            char shown[16];
            std::snprintf(shown, sizeof shown, "%04d-%02d-%02d", date->get().year % 10000,
                          date->get().month, date->get().day);
            return shown;
        }
        if (!node.is_string()) Fail(LineOf(node), path, "METIN OLMALI");
        return node.as_string()->get();
    }

    // A number, or the name of one of the rule set's settings.
    RuleNumber RuleNumberAt(const toml::node& node, const std::string& path,
                            const RuleSet& rules) const {
        // A value that is not a string must be a number. A string is kept as a setting name, and
        // it is accepted only if that setting is already in rules.settings, which is why ReadTop
        // reads settings first.
        if (!node.is_string()) return RuleNumber{.fixed = NumberAt(node, path), .setting = {}};
        const std::string name = node.as_string()->get();
        const bool known = std::any_of(rules.settings.begin(), rules.settings.end(),
                                       [&](const RuleSetting& s) { return s.name == name; });
        if (!known) Fail(LineOf(node), path, "TANIMLI OLMAYAN AYAR: " + Printable(name));
        return RuleNumber{.setting = name};
    }

    std::optional<RuleNumber> OptionalRuleNumber(const toml::table& table, const std::string& path,
                                                 std::string_view key, const RuleSet& rules) const {
        const toml::node* node = table.get(key);
        // An absent key gives no number, but a key that is present must hold a valid one.
        if (node == nullptr) return std::nullopt;
        return RuleNumberAt(*node, Joined(path, key), rules);
    }

    // The values a number may take: its own, or either end of its setting's range.
    static std::vector<double> PossibleValues(const RuleNumber& number, const RuleSet& rules) {
        if (number.setting.empty()) return {number.fixed};
        for (const RuleSetting& s : rules.settings) {
            if (s.name == number.setting) return {s.lowest, s.highest};
        }
        // An unknown setting gives no values, and RuleNumberAt has already refused such names.
        return {};
    }

    void CheckRange(const RuleNumber& number, const RuleSet& rules, double lowest, double highest,
                    int line, const std::string& path, const std::string& problem) const {
        // For a setting, both ends of its range are checked against lowest and highest.
        for (double value : PossibleValues(number, rules)) {
            if (value < lowest || value > highest) Fail(line, path, problem);
        }
    }

    void ReadTop(const toml::table& root, RuleSet& rules) const {
        CheckKeys(
            root, "",
            {"name", "title", "source", "effective", "note", "letters", "floor", "top_for_maximum",
             "higher_of_both", "statistics", "absolute", "relative", "settings", "raw_rounding",
             "final_component", "final_floor", "absence_codes", "absent_letter"});
        rules.name = TextAt(Required(root, "", "name"), "name");
        // Required has already found name, so root.get("name") is not null here.
        if (rules.name.empty()) Fail(LineOf(*root.get("name")), "name", "BOS OLAMAZ");
        rules.title = TextAt(Required(root, "", "title"), "title");
        rules.source = TextAt(Required(root, "", "source"), "source");
        rules.effective = TextAt(Required(root, "", "effective"), "effective");
        rules.note = TextAt(Required(root, "", "note"), "note");
        // Settings are read before letters and before every rule number, since RuleNumberAt looks
        // names up in rules.settings.
        if (const toml::node* settings = root.get("settings")) {
            ReadSettings(TableAt(*settings, "settings"), rules);
        }
        // Letters come before the absolute and relative tables, whose limits ReadLetterLimits
        // matches against them, and before absent_letter in ReadCourse.
        ReadLetters(ArrayAt(Required(root, "", "letters"), "letters"), rules);
        if (const toml::node* flag = root.get("top_for_maximum")) {
            rules.topForMaximum = FlagAt(*flag, "top_for_maximum");
        }
        if (const toml::node* flag = root.get("higher_of_both")) {
            rules.higherOfBoth = FlagAt(*flag, "higher_of_both");
        }
        rules.floor = OptionalRuleNumber(root, "", "floor", rules);
        ReadStatistics(TableAt(Required(root, "", "statistics"), "statistics"), rules);
        ReadAbsolute(TableAt(Required(root, "", "absolute"), "absolute"), rules);
        ReadRelative(TableAt(Required(root, "", "relative"), "relative"), rules);
        ReadCourse(root, rules);
    }

    // The keys of a course graded from its components: how the raw mark is rounded, the
    // final exam's floor, and how an absent student is marked and lettered.
    void ReadCourse(const toml::table& root, RuleSet& rules) const {
        if (const toml::node* rounding = root.get("raw_rounding")) {
            rules.rawRounding = RoundingAt(*rounding);
        }
        // final_component is read before final_floor, because ReadFinalFloor refuses a floor
        // without it.
        if (const toml::node* component = root.get("final_component")) {
            rules.finalComponent = TextAt(*component, "final_component");
            if (rules.finalComponent.empty())
                Fail(LineOf(*component), "final_component", "BOS OLAMAZ");
        }
        if (const toml::node* floor = root.get("final_floor")) {
            ReadFinalFloor(*floor, rules);
        }
        if (const toml::node* codes = root.get("absence_codes")) {
            rules.absenceCodes = AbsenceCodesAt(ArrayAt(*codes, "absence_codes"));
        }
        if (const toml::node* letter = root.get("absent_letter")) {
            rules.absentLetter = AbsentLetterAt(*letter, rules);
        }
    }

    RawRounding RoundingAt(const toml::node& node) const {
        const std::string text = TextAt(node, "raw_rounding");
        // Only these three exact lowercase words are accepted.
        if (text == "none") return RawRounding::None;
        if (text == "cents") return RawRounding::Cents;
        if (text == "integer") return RawRounding::Integer;
        Fail(LineOf(node), "raw_rounding", "none, cents YA DA integer OLMALI");
    }

    void ReadFinalFloor(const toml::node& node, RuleSet& rules) const {
        if (rules.finalComponent.empty()) {
            Fail(LineOf(node), "final_floor", "final_component OLMADAN OLAMAZ");
        }
        rules.finalFloor = RuleNumberAt(node, "final_floor", rules);
        // The final floor is a mark between 0 and 100; for a setting, both ends of its range must
        // lie there.
        CheckRange(*rules.finalFloor, rules, 0, 100, LineOf(node), "final_floor",
                   "0 ILE 100 ARASINDA OLMALI");
    }

    std::vector<std::string> AbsenceCodesAt(const toml::array& array) const {
        if (array.empty()) Fail(LineOf(array), "absence_codes", "EN AZ BIR KOD OLMALI");
        std::vector<std::string> codes;
        for (std::size_t i = 0; i < array.size(); ++i) {
            // Paths shown in messages count entries from 1.
            const std::string path = "absence_codes[" + std::to_string(i + 1) + "]";
            const std::string code = TextAt(array[i], path);
            if (code.empty()) Fail(LineOf(array[i]), path, "KOD BOS OLAMAZ");
            // Duplicates are found regardless of ASCII case, so "gr" after "GR" fails; each code
            // is still stored as written.
            if (std::any_of(codes.begin(), codes.end(), [&](const std::string& c) {
                    return AsciiUpper(c) == AsciiUpper(code);
                })) {
                Fail(LineOf(array[i]), path, "KOD TEKRARLANIYOR: " + code);
            }
            codes.push_back(code);
        }
        return codes;
    }

    // A letter of the set, or a code of its own in 1 to 4 ASCII capitals.
    std::string AbsentLetterAt(const toml::node& node, const RuleSet& rules) const {
        std::string letter = TextAt(node, "absent_letter");
        // Letter names match case-sensitively. A text that matches no letter must be a code of 1
        // to 4 capitals of its own.
        const bool ofTheSet = std::any_of(rules.letters.begin(), rules.letters.end(),
                                          [&](const RuleLetter& l) { return l.name == letter; });
        if (!ofTheSet && !IsCodeOfItsOwn(letter)) {
            Fail(LineOf(node), "absent_letter",
                 "SETIN BIR HARFI YA DA 1 ILE 4 ARASI BUYUK HARFTEN BIR KOD OLMALI");
        }
        return letter;
    }

    void ReadSettings(const toml::table& table, RuleSet& rules) const {
        for (auto&& [key, node] : table) {
            const std::string path = Joined("settings", key.str());
            // Each entry under settings is a table named by its key, and that key is the name rule
            // numbers use to refer to it.
            const toml::table& entry = TableAt(node, path);
            CheckKeys(entry, path, {"text", "default", "lowest", "highest"});
            RuleSetting setting{
                .name = std::string(key.str()),
                .text = TextAt(Required(entry, path, "text"), Joined(path, "text")),
                .defaultValue = NumberAt(Required(entry, path, "default"), Joined(path, "default")),
                .lowest = NumberAt(Required(entry, path, "lowest"), Joined(path, "lowest")),
                .highest = NumberAt(Required(entry, path, "highest"), Joined(path, "highest"))};
            // The default must lie within the range: lowest 40, default 50 and highest 60 pass.
            // The setting's current value starts at that default.
            if (setting.lowest > setting.defaultValue || setting.defaultValue > setting.highest) {
                Fail(LineOf(*entry.get("default")), Joined(path, "default"),
                     "VARSAYILAN DEGER lowest ILE highest ARASINDA OLMALI");
            }
            setting.value = setting.defaultValue;
            rules.settings.push_back(setting);
        }
    }

    void ReadLetters(const toml::array& array, RuleSet& rules) const {
        for (std::size_t i = 0; i < array.size(); ++i) {
            const std::string path = "letters[" + std::to_string(i + 1) + "]";
            const toml::table& entry = TableAt(array[i], path);
            CheckKeys(entry, path, {"letter", "points"});
            RuleLetter letter{
                .name = TextAt(Required(entry, path, "letter"), Joined(path, "letter")),
                .points = NumberAt(Required(entry, path, "points"), Joined(path, "points"))};
            // Required has found both keys, so these get calls return nodes.
            const int line = LineOf(*entry.get("letter"));
            if (letter.name.empty()) Fail(line, Joined(path, "letter"), "HARF BOS OLAMAZ");
            if (std::any_of(rules.letters.begin(), rules.letters.end(),
                            [&](const RuleLetter& l) { return l.name == letter.name; })) {
                Fail(line, Joined(path, "letter"), "HARF TEKRARLANIYOR: " + letter.name);
            }
            const int pointsLine = LineOf(*entry.get("points"));
            if (letter.points < 0 || letter.points > MostPoints) {
                Fail(pointsLine, Joined(path, "points"), "KATSAYI 0 ILE 4 ARASINDA OLMALI");
            }
            // Letters run from the top down, so each may have at most the points of the letter
            // above it: 4, 3.5, 3.5 passes, while 3 followed by 3.5 fails.
            if (!rules.letters.empty() && letter.points > rules.letters.back().points) {
                Fail(pointsLine, Joined(path, "points"),
                     "KATSAYI BIR USTTEKI HARFINKINDEN BUYUK OLAMAZ");
            }
            rules.letters.push_back(letter);
        }
        // The count is checked after the loop, so an empty array also fails here.
        if (rules.LetterCount() < FewestLetters || rules.LetterCount() > MostLetters) {
            Fail(LineOf(array), "letters", "HARF SAYISI 2 ILE 12 ARASINDA OLMALI");
        }
    }

    void ReadStatistics(const toml::table& table, RuleSet& rules) const {
        CheckKeys(table, "statistics", {"lower_limit", "upper_limit", "cap_percent"});
        rules.lowerLimit = RuleNumberAt(Required(table, "statistics", "lower_limit"),
                                        "statistics.lower_limit", rules);
        rules.upperLimit = OptionalRuleNumber(table, "statistics", "upper_limit", rules);
        rules.capPercent = OptionalRuleNumber(table, "statistics", "cap_percent", rules);
        if (rules.capPercent) {
            CheckRange(*rules.capPercent, rules, 0, 100, LineOf(*table.get("cap_percent")),
                       "statistics.cap_percent", "ORAN 0 ILE 100 ARASINDA OLMALI");
        }
        if (rules.upperLimit) {
            // Compares the highest possible lower limit with the lowest possible upper limit, so
            // no choice of settings can put the upper limit below the lower. A lower limit of 10
            // with an upper setting ranging from 5 to 50 fails.
            const std::vector<double> lows = PossibleValues(rules.lowerLimit, rules);
            const std::vector<double> highs = PossibleValues(*rules.upperLimit, rules);
            if (*std::max_element(lows.begin(), lows.end()) >
                *std::min_element(highs.begin(), highs.end())) {
                Fail(LineOf(*table.get("upper_limit")), "statistics.upper_limit",
                     "UST SINIR ALT SINIRDAN KUCUK OLAMAZ");
            }
        }
    }

    // A limit per letter but the lowest, in the order of the letters, each below the one
    // above it.
    std::vector<double> ReadLetterLimits(const toml::node& node, const std::string& path,
                                         const RuleSet& rules) const {
        const toml::table& table = TableAt(node, path);
        const int lowest = rules.LetterCount() - 1;
        // The first pass refuses keys that are not letters of the set, and the key of the lowest
        // letter, which has no limit.
        for (auto&& [key, value] : table) {
            const std::string_view name = key.str();
            const auto letter = std::find_if(rules.letters.begin(), rules.letters.end(),
                                             [&](const RuleLetter& l) { return l.name == name; });
            if (letter == rules.letters.end()) {
                Fail(LineOf(value), Joined(path, name), "HARF SETINDE OLMAYAN HARF");
            }
            if (letter - rules.letters.begin() == lowest) {
                Fail(LineOf(value), Joined(path, name), "EN DUSUK HARFIN ALT SINIRI OLMAZ");
            }
        }
        std::vector<double> limits;
        // The second pass walks the letters in order, so limits[i] belongs to letter i, as
        // FirstReached in LetterRule expects. Limits of 90, 80, 70 pass; 90 followed by 90 fails.
        for (int i = 0; i < lowest; ++i) {
            const std::string& letter = rules.letters[i].name;
            const std::string letterPath = Joined(path, letter);
            const toml::node* value = table.get(letter);
            if (value == nullptr) Fail(LineOf(table), letterPath, "HARF EKSIK");
            limits.push_back(NumberAt(*value, letterPath));
            if (i > 0 && limits[i] >= limits[i - 1]) {
                Fail(LineOf(*value), letterPath, "SINIR BIR USTTEKI HARFINKINDEN KUCUK OLMALI");
            }
        }
        return limits;
    }

    void ReadAbsolute(const toml::table& table, RuleSet& rules) const {
        const std::string path = "absolute";
        CheckKeys(
            table, path,
            {"minimum_students", "mean_at_least", "deviation_at_most", "limits", "multiplier"});
        AbsoluteTable& absolute = rules.absolute;
        absolute.minimumStudents = OptionalRuleNumber(table, path, "minimum_students", rules);
        if (absolute.minimumStudents) {
            // Only the lower end of 0 applies; the upper end is the largest double.
            CheckRange(*absolute.minimumStudents, rules, 0, std::numeric_limits<double>::max(),
                       LineOf(*table.get("minimum_students")), "absolute.minimum_students",
                       "0 YA DA DAHA BUYUK OLMALI");
        }
        absolute.meanAtLeast = OptionalRuleNumber(table, path, "mean_at_least", rules);
        absolute.deviationAtMost = OptionalRuleNumber(table, path, "deviation_at_most", rules);
        absolute.limits =
            ReadLetterLimits(Required(table, path, "limits"), "absolute.limits", rules);
        if (const toml::node* multiplier = table.get("multiplier")) {
            absolute.multiplier = ReadMultiplier(TableAt(*multiplier, "absolute.multiplier"));
        }
    }

    ScoreMultiplier ReadMultiplier(const toml::table& table) const {
        const std::string path = "absolute.multiplier";
        CheckKeys(table, path, {"full_at", "lowest_at", "divisor"});
        ScoreMultiplier multiplier{
            .fullAt = NumberAt(Required(table, path, "full_at"), Joined(path, "full_at")),
            .lowestAt = NumberAt(Required(table, path, "lowest_at"), Joined(path, "lowest_at")),
            .divisor = NumberAt(Required(table, path, "divisor"), Joined(path, "divisor"))};
        // lowest_at may equal full_at. divisor must be positive, since MultiplierFor divides by
        // it.
        if (multiplier.lowestAt > multiplier.fullAt) {
            Fail(LineOf(*table.get("lowest_at")), Joined(path, "lowest_at"),
                 "full_at DEGERINDEN BUYUK OLAMAZ");
        }
        if (multiplier.divisor <= 0) {
            Fail(LineOf(*table.get("divisor")), Joined(path, "divisor"), "0'DAN BUYUK OLMALI");
        }
        return multiplier;
    }

    void ReadRelative(const toml::table& table, RuleSet& rules) const {
        CheckKeys(table, "relative", {"t_offset", "rows"});
        // LetterRule subtracts this offset from each T limit of the chosen row.
        rules.relative.tOffset =
            NumberAt(Required(table, "relative", "t_offset"), "relative.t_offset");
        const toml::array& rows = ArrayAt(Required(table, "relative", "rows"), "relative.rows");
        // ChooseTable needs at least one row for a class mean to fall into.
        if (rows.empty()) Fail(LineOf(rows), "relative.rows", "EN AZ BIR SATIR OLMALI");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string path = "relative.rows[" + std::to_string(i + 1) + "]";
            rules.relative.rows.push_back(ReadRow(TableAt(rows[i], path), path, rules));
            // Each row is checked against the row before it as soon as it is read, so the first
            // row out of order is the one reported.
            CheckRowFollows(rules.relative.rows, path);
        }
    }

    std::optional<MeanBound> ReadBound(const toml::table& table, const std::string& path,
                                       std::string_view closedKey, std::string_view openKey) const {
        const toml::node* closed = table.get(closedKey);
        const toml::node* open = table.get(openKey);
        // A bound is either closed (from, to) or open (above, below), never both. An open bound
        // sets open on its MeanBound.
        if (closed != nullptr && open != nullptr) {
            Fail(LineOf(*open), Joined(path, openKey),
                 std::string(closedKey) + " ILE BIRLIKTE OLAMAZ");
        }
        if (closed != nullptr)
            return MeanBound{.value = NumberAt(*closed, Joined(path, closedKey))};
        if (open != nullptr) {
            return MeanBound{.value = NumberAt(*open, Joined(path, openKey)), .open = true};
        }
        return std::nullopt;
    }

    ClassLevelRow ReadRow(const toml::table& table, const std::string& path,
                          const RuleSet& rules) const {
        CheckKeys(table, path, {"name", "from", "above", "to", "below", "limits"});
        // The row keeps the line of its table, so later checks can report it.
        ClassLevelRow row{.name = TextAt(Required(table, path, "name"), Joined(path, "name")),
                          .lower = ReadBound(table, path, "from", "above"),
                          .upper = ReadBound(table, path, "to", "below"),
                          .tLimits = ReadLetterLimits(Required(table, path, "limits"),
                                                      Joined(path, "limits"), rules),
                          .line = LineOf(table)};
        const RowCents cents = CentsOf(row);
        // CentsOf gives the bounds in hundredths. A row whose low is above its high can hold no
        // class mean.
        if (cents.low && cents.high && *cents.low > *cents.high) {
            Fail(row.line, path, "SATIRA HICBIR SINIF ORTALAMASI DUSMUYOR");
        }
        return row;
    }

    // Each row must hold the class means just below those of the row above it.
    void CheckRowFollows(const std::vector<ClassLevelRow>& rows, const std::string& path) const {
        if (rows.size() < 2) return;
        // Rows run from the highest means down, so the row above needs a lower bound and the new
        // row needs an upper one.
        const RowCents above = CentsOf(rows[rows.size() - 2]);
        const RowCents below = CentsOf(rows.back());
        if (!above.low || !below.high) {
            Fail(rows.back().line, path, "SINIF DUZEYI SATIRLARI CAKISIYOR");
        }
        // The new row's top must be exactly one hundredth below the bottom of the row above. With
        // a low of 6250 above, the high below must be 6249: 6250 overlaps, and 6248 leaves a mean
        // of 62.49 in no row.
        if (*below.high >= *above.low)
            Fail(rows.back().line, path, "SINIF DUZEYI SATIRLARI CAKISIYOR");
        if (*below.high + 1 < *above.low) {
            Fail(rows.back().line, path, "SINIF DUZEYI SATIRLARI ARASINDA BOSLUK VAR");
        }
    }

    std::string fileName_;
};

}  // namespace

RuleSet ParseRuleSet(std::string_view text, const std::string& fileName) {
    // Each text gets a new Reader, named by fileName for its messages.
    return Reader(fileName).Read(text);
}

RuleSet ReadRuleSet(const std::filesystem::path& path) {
    const std::string shownName = Printable(path.string());
    InputFile file(path.string(), "KURAL DOSYASI", shownName);
    std::string text;
    // Reading in 64 KiB chunks lets the size check stop a huge file just past 1 MB instead of
    // reading all of it.
    std::array<char, 64 * 1024> chunk{};
    std::istream& stream = file.Stream();
    // The last read fails at end of file but may still have filled part of the chunk, and gcount()
    // keeps that tail.
    while (stream.read(chunk.data(), chunk.size()) || stream.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(stream.gcount()));
        if (text.size() > LargestRuleFileBytes) {
            throw Failure("KURAL DOSYASI COK BUYUK (1 MB'TAN FAZLA): " + shownName);
        }
    }
    // bad() tells a read error apart from the end of file that ends the loop.
    if (stream.bad()) throw Failure("KURAL DOSYASI OKUNAMIYOR: " + shownName);
    // The parser gets the raw path string, and its messages pass it through Printable.
    return ParseRuleSet(text, path.string());
}

}  // namespace delkamo
