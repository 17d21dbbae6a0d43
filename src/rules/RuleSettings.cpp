/*
 * Applies NAME=VALUE overrides to a rule set's settings. The work is done on a copy that is
 * written back only after every assignment has passed, so a failure midway leaves the rule set as
 * it was. When the same name is assigned twice, the later value wins. Any text the user typed
 * passes through Shown before it goes into a message.
 */
#include "rules/RuleSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "Failure.h"

namespace delkamo {

namespace {

std::string Shown(std::string_view text) {
    std::string shown;
    // Every byte outside printable ASCII becomes '?', including each byte of a multi-byte UTF-8
    // character, so no message carries control characters.
    for (char c : text) shown += (c >= ' ' && c <= '~') ? c : '?';
    return shown;
}

// A plain decimal number, whatever the machine's locale.
bool ParseValue(std::string_view text, double& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // The fixed format takes "2.5" or "-3" but not "1e3". Because from_chars ignores the locale,
    // "2,5" stops at the comma and fails the stop == end test. The isfinite test refuses infinity
    // or NaN.
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return error == std::errc() && stop == end && std::isfinite(value);
}

std::string RangeText(const RuleSetting& setting) {
    auto number = [](double value) {
        char text[32];
        // to_chars writes the shortest form that reads back to the same value, so 10 prints as
        // "10" and 0.5 as "0.5".
        return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    };
    return number(setting.lowest) + " ILE " + number(setting.highest);
}

}  // namespace

void OverrideSettings(RuleSet& rules, const std::vector<std::string>& assignments) {
    std::vector<RuleSetting> settings = rules.settings;
    for (const std::string& assignment : assignments) {
        // The text is split at the first '=', so a name never contains '='. For "a=b=c" the value
        // is "b=c", which then fails to parse as a number.
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos) {
            throw Failure("KURAL AYARI AD=DEGER BICIMINDE OLMALI: " + Shown(assignment));
        }
        const std::string name = assignment.substr(0, equals);
        const auto setting = std::find_if(settings.begin(), settings.end(),
                                          [&](const RuleSetting& s) { return s.name == name; });
        if (setting == settings.end()) {
            throw Failure("KURAL SETI " + Shown(rules.name) +
                          " ICIN BOYLE BIR AYAR YOK: " + Shown(name));
        }
        double value = 0;
        if (!ParseValue(std::string_view(assignment).substr(equals + 1), value)) {
            throw Failure("KURAL AYARININ DEGERI BIR SAYI OLMALI: " + Shown(assignment));
        }
        // The range includes both of its ends: with lowest 0 and highest 10, both 0 and 10 are
        // accepted.
        if (value < setting->lowest || value > setting->highest) {
            throw Failure("KURAL AYARI ARALIK DISINDA: " + Shown(assignment) + " (" +
                          RangeText(*setting) + " ARASINDA OLMALI)");
        }
        setting->value = value;
        setting->overridden = true;
    }
    rules.settings = settings;
}

}  // namespace delkamo
