/*
 * Gives checked access to toml++ nodes. Each accessor either returns the node in the shape asked
 * for or throws a Failure through Fail, whose message joins the prefix, the line and the key's
 * dotted path. Callers pass the path of the table they are in, and Joined appends the key, so a
 * fault inside a nested table names its full path.
 */
#include "rules/TomlFields.h"

#include <algorithm>
#include <cmath>

#include "Failure.h"
#include "input/ShownText.h"

namespace delkamo {

int LineOf(const toml::node& node) {
    // A source line below 1 is reported as 1, so every message shows a line counted from 1.
    return std::max(1, static_cast<int>(node.source().begin.line));
}

std::string Joined(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

void TomlFields::Fail(int line, const std::string& key, const std::string& problem) const {
    throw Failure(failurePrefix_ + ", SATIR " + std::to_string(line) + ", ANAHTAR " +
                  Printable(key) + ": " + problem);
}

void TomlFields::CheckKeys(const toml::table& table, const std::string& path,
                           std::initializer_list<std::string_view> known) const {
    for (auto&& [key, node] : table) {
        if (std::find(known.begin(), known.end(), key.str()) == known.end()) {
            Fail(LineOf(node), Joined(path, key.str()), "BILINMEYEN ANAHTAR");
        }
    }
}

const toml::node& TomlFields::Required(const toml::table& table, const std::string& path,
                                       std::string_view key) const {
    const toml::node* node = table.get(key);
    // A missing key has no node of its own, so it is reported at the line where its table starts.
    // Fail never returns, so the dereference below never sees a null pointer.
    if (node == nullptr) Fail(LineOf(table), Joined(path, key), "ANAHTAR EKSIK");
    return *node;
}

const toml::table& TomlFields::TableAt(const toml::node& node, const std::string& path) const {
    // Since Fail does not return, the as_table dereference runs only on a table. The same holds
    // for ArrayAt and FlagAt.
    if (!node.is_table()) Fail(LineOf(node), path, "TABLO OLMALI");
    return *node.as_table();
}

const toml::array& TomlFields::ArrayAt(const toml::node& node, const std::string& path) const {
    if (!node.is_array()) Fail(LineOf(node), path, "DIZI OLMALI");
    return *node.as_array();
}

bool TomlFields::FlagAt(const toml::node& node, const std::string& path) const {
    if (!node.is_boolean()) Fail(LineOf(node), path, "true YA DA false OLMALI");
    return node.as_boolean()->get();
}

double TomlFields::NumberAt(const toml::node& node, const std::string& path,
                            bool minusInfinity) const {
    double value = 0;
    // A TOML integer is turned into a double. Integers of magnitude up to 2^53 stay exact.
    if (const auto* integer = node.as_integer()) {
        value = static_cast<double>(integer->get());
    } else if (const auto* floating = node.as_floating_point()) {
        value = floating->get();
    } else {
        Fail(LineOf(node), path, "SAYI OLMALI");
    }
    // -HUGE_VAL is minus infinity, which passes only when the caller allows it. Plus infinity and
    // NaN fail in every case.
    const bool allowedInfinity = minusInfinity && value == -HUGE_VAL;
    if (!std::isfinite(value) && !allowedInfinity) {
        Fail(LineOf(node), path, "SONLU BIR SAYI OLMALI");
    }
    return value;
}

}  // namespace delkamo
