#pragma once

#include <toml++/toml.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace delkamo {

// The line of a TOML node, from 1.
int LineOf(const toml::node& node);

// A key's dotted path: "statistics.lower_limit".
std::string Joined(const std::string& path, std::string_view key);

// The checked reading of the fields of a TOML file that the program reads (a rule file,
// a course record): each fault is a Failure "<what> HATALI: <file>, SATIR <n>, ANAHTAR
// <key>: <problem>", naming the file through the prefix given ("KURAL DOSYASI HATALI:
// NAME").
class TomlFields {
public:
    explicit TomlFields(std::string failurePrefix) : failurePrefix_(std::move(failurePrefix)) {}

    [[noreturn]] void Fail(int line, const std::string& key, const std::string& problem) const;

    // Refuses a key of the table that is not one of known.
    void CheckKeys(const toml::table& table, const std::string& path,
                   std::initializer_list<std::string_view> known) const;
    const toml::node& Required(const toml::table& table, const std::string& path,
                               std::string_view key) const;
    const toml::table& TableAt(const toml::node& node, const std::string& path) const;
    const toml::array& ArrayAt(const toml::node& node, const std::string& path) const;
    bool FlagAt(const toml::node& node, const std::string& path) const;
    // An integer or a floating-point number, finite; with minusInfinity, -inf too.
    double NumberAt(const toml::node& node, const std::string& path,
                    bool minusInfinity = false) const;

private:
    std::string failurePrefix_;
};

}  // namespace delkamo
