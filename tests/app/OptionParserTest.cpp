#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/OptionParser.h"

namespace delkamo {
namespace {

// Two switches with a letter, one without, an option with a value and a letter, and
// one without a letter: every kind the program's table has.
const std::vector<OptionSyntax> Table{
    {.names = {"h", "help"}, .takesValue = false}, {.names = {"v", "version"}, .takesValue = false},
    {.names = {"accept"}, .takesValue = false},    {.names = {"j", "jobs"}, .takesValue = true},
    {.names = {"limits"}, .takesValue = true},
};

std::string Listed(const std::vector<std::string>& texts) {
    std::string listed;
    for (const std::string& text : texts) listed += "<" + text + ">";
    return listed;
}

// The options given by their long names, each with its values in <>, then the
// positional arguments, the unknown names and whether the line failed.
std::string Described(const ParsedArguments& parsed) {
    std::vector<std::string> parts;
    for (std::size_t option = 0; option < Table.size(); ++option) {
        if (parsed.given[option]) {
            parts.push_back(Table[option].names.back() + Listed(parsed.values[option]));
        }
    }
    if (!parsed.positional.empty()) parts.push_back("paths" + Listed(parsed.positional));
    if (!parsed.unknownNames.empty()) parts.push_back("unknown" + Listed(parsed.unknownNames));
    if (parsed.failed) parts.push_back("FAILED");
    std::string described;
    for (const std::string& part : parts) described += (described.empty() ? "" : " ") + part;
    return described;
}

struct GrammarCase {
    std::vector<std::string> arguments;
    std::string described;
};

TEST(OptionParser, ReadsTheGrammarOfTheCommandLine) {
    const std::vector<GrammarCase> cases{
        {{}, ""},
        {{"--accept", "ders"}, "accept paths<ders>"},
        {{"a", "--accept", "b", "-j", "2", "c"}, "accept jobs<2> paths<a><b><c>"},
        // A value after "=", maybe empty, or the next argument whatever it looks like.
        {{"--jobs=4"}, "jobs<4>"},
        {{"--jobs="}, "jobs<>"},
        {{"--jobs=a=b"}, "jobs<a=b>"},
        {{"--jobs", ""}, "jobs<>"},
        {{"--jobs", "--accept"}, "jobs<--accept>"},
        {{"--limits", "--", "x"}, "limits<--> paths<x>"},
        {{"-j", "-h"}, "jobs<-h>"},
        // Either form takes either kind of name.
        {{"--j", "4", "--h"}, "help jobs<4>"},
        // Letters clustered: the first that takes a value takes the rest.
        {{"-hv"}, "help version"},
        {{"-j4"}, "jobs<4>"},
        {{"-j=4"}, "jobs<4>"},
        {{"-j==4"}, "jobs<=4>"},
        {{"-j="}, "jobs<>"},
        {{"-jv"}, "jobs<v>"},
        {{"-vj4h"}, "version jobs<4h>"},
        {{"-vj", "4"}, "version jobs<4>"},
        {{"-j-"}, "jobs<->"},
        // Repeated: every value in order; a switch is just given.
        {{"--jobs", "1", "-j2", "--j=3", "--accept", "--accept"}, "accept jobs<1><2><3>"},
        // "--" makes the rest positional; "-" alone is positional.
        {{"--", "--accept", "-", "--"}, "paths<--accept><-><-->"},
        {{"-", "--accept"}, "accept paths<->"},
        // Bytes stay as they are.
        {{"d\x80\xff\xe7"}, "paths<d\x80\xff\xe7>"},
        // Unknown names fail the line, and the reading goes on.
        {{"--acc", "--accept"}, "accept unknown<acc> FAILED"},
        {{"--bogus=1", "x"}, "paths<x> unknown<bogus> FAILED"},
        {{"-accept"}, "unknown<a><c><c><e><p><t> FAILED"},
        {{"-xhy"}, "help unknown<x><y> FAILED"},
        {{"--=x"}, "unknown<> FAILED"},
        {{"---"}, "unknown<-> FAILED"},
        {{"-\xe7"}, "unknown<\xe7> FAILED"},
        // After unknown letters, a value option at the end takes what follows the
        // argument's first "=", and leaves the next argument.
        {{"-x=j", "-h"}, "help jobs<j> unknown<x><=> FAILED"},
        {{"-x=j", "4"}, "jobs<j> paths<4> unknown<x><=> FAILED"},
        // A value on a switch, and a value missing at the end.
        {{"--accept=yes"}, "accept FAILED"},
        {{"--accept="}, "accept FAILED"},
        {{"-v=x"}, "version FAILED"},
        {{"-hv="}, "help version FAILED"},
        {{"--accept", "--jobs"}, "accept jobs FAILED"},
        {{"-vj"}, "version jobs FAILED"},
        {{"--jobs", "1", "-j"}, "jobs<1> FAILED"},
    };
    for (const GrammarCase& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) shown += " " + argument;
        EXPECT_EQ(Described(ParseArguments(Table, c.arguments)), c.described) << shown;
    }
}

}  // namespace
}  // namespace delkamo
