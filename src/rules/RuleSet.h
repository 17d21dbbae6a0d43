#pragma once

#include <optional>
#include <string>
#include <vector>

namespace delkamo {

// A number of a rule set that is either fixed by its file or taken from one of its
// settings, which the unit or the instructor may change within the setting's range.
struct RuleNumber {
    double fixed = 0;
    std::string setting;  // empty when the number is fixed
};

// A parameter the directive leaves to the unit or the instructor.
struct RuleSetting {
    std::string name;
    std::string text;  // what the setting is, as a report names it
    double defaultValue = 0;
    double lowest = 0;
    double highest = 0;
    double value = 0;  // the default, or the value an override gave
    bool overridden = false;
};

struct RuleLetter {
    std::string name;
    double points = 0;  // its coefficient on the 4.0 scale
};

// The multiplier a score is multiplied by before the absolute table, from the class
// mean M rounded to an integer: 1 when M >= fullAt, else
// 1 + (fullAt - max(M, lowestAt)) / divisor.
struct ScoreMultiplier {
    double fullAt = 0;
    double lowestAt = 0;
    double divisor = 1;
};

struct AbsoluteTable {
    std::optional<RuleNumber> minimumStudents;  // absolute when fewer are kept
    std::optional<RuleNumber> meanAtLeast;      // absolute when the rounded mean reaches it
    std::optional<RuleNumber> deviationAtMost;  // absolute when the rounded SD is at most it
    std::vector<double> limits;                 // lower raw limit per letter but the lowest
    std::optional<ScoreMultiplier> multiplier;
};

// A bound of a class-level row on the class mean; open bounds exclude their value.
struct MeanBound {
    double value = 0;
    bool open = false;
};

struct ClassLevelRow {
    std::string name;
    std::optional<MeanBound> lower;  // none: no lower bound
    std::optional<MeanBound> upper;  // none: no upper bound
    std::vector<double> tLimits;     // lower T limit per letter but the lowest
    int line = 0;                    // where the row starts in its file
};

struct RelativeTable {
    double tOffset = 50;
    std::vector<ClassLevelRow> rows;  // from the highest class mean down
};

// How a raw mark made of weighted components is rounded before it is graded.
enum class RawRounding {
    None,     // kept as the weighted sum gives it
    Cents,    // to two decimals, half up
    Integer,  // to an integer, half up
};

// A university's relative-grading directive as the program applies it.
struct RuleSet {
    std::string name;
    std::string title;
    std::string source;
    std::string effective;
    std::string note;
    std::string path;                      // the file it was read from
    std::string text;                      // the file's text, as it was read
    std::vector<RuleLetter> letters;       // from the top letter down
    RuleNumber lowerLimit;                 // scores below it are left out of the statistics
    std::optional<RuleNumber> upperLimit;  // scores above it are left out and get the top letter
    std::optional<RuleNumber> capPercent;  // the most that may be left out below, in percent
    AbsoluteTable absolute;
    RelativeTable relative;
    std::optional<RuleNumber> floor;  // a raw score below it gets the lowest letter
    bool topForMaximum = false;       // a score of 100 or more gets the top letter
    bool higherOfBoth = false;        // the better of the absolute and the relative letter
    std::vector<RuleSetting> settings;
    RawRounding rawRounding = RawRounding::None;
    // The final exam's component, by its header; empty when the set names none.
    std::string finalComponent;
    // A final strictly under it gives the lowest letter, after every other rule.
    std::optional<RuleNumber> finalFloor;
    // Cell texts that mark a student absent, besides DefaultAbsenceCodes.
    std::vector<std::string> absenceCodes;
    // The letter an absent student gets; empty: the lowest letter. A code that is no
    // letter of the set counts as the lowest letter in the class average.
    std::string absentLetter;

    int LetterCount() const { return static_cast<int>(letters.size()); }
    // The number's value: fixed, or the current value of its setting.
    double Value(const RuleNumber& number) const;
};

}  // namespace delkamo
