/*
 * Checks JobFileOf, which turns a folder or job file argument into an absolute job file path, on a
 * temporary tree made the current folder. It also checks the Failure given for arguments that lead
 * to nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Failure.h"
#include "app/JobArgument.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

// Every spelling of a folder or a job file leads to one absolute job file path,
// written without ".", ".." or doubled slashes; a relative one starts from the current
// folder.
TEST(JobArgumentTest, SpellsTheJobFileOfEachArgumentPlainly) {
    const TempFolder temp;
    fs::create_directory(temp.path / "ders");
    temp.Write("ders/DELKAMO.TSK", "");
    temp.Write("ders/fizik.tsk", "");
    // Relative arguments below are resolved from temp.path while here lives.
    const CurrentDirectory here(temp.path);
    const std::string root = temp.path.string();
    const std::string jobFile = root + "/ders/DELKAMO.TSK";
    struct Case {
        std::string argument;
        std::string jobFile;
    };
    // A folder gives the DELKAMO.TSK inside it even where none was written, as "." and "/" show; a
    // file named directly is kept as it is.
    const std::vector<Case> cases{
        {root + "/ders", jobFile},
        {root + "/ders/", jobFile},
        {root + "//ders", jobFile},
        {root + "/./ders/.", jobFile},
        {root + "/ders/../ders", jobFile},
        {root + "/ders/DELKAMO.TSK", jobFile},
        {root + "/ders/fizik.tsk", root + "/ders/fizik.tsk"},
        {"ders", jobFile},
        {"./ders/../ders/fizik.tsk", root + "/ders/fizik.tsk"},
        {".", root + "/DELKAMO.TSK"},
        {"/", "/DELKAMO.TSK"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JobFileOf(c.argument).string(), c.jobFile) << c.argument;
    }
}

TEST(JobArgumentTest, NamesAnArgumentThatLeadsToNothing) {
    const TempFolder temp;
    temp.Write("NOTLAR.TXT", "");
    const CurrentDirectory here(temp.path);
    const std::string root = temp.path.string();
    // An empty argument, missing names, a path through a file and a file with a trailing slash all
    // fail, and the message repeats the argument as it was given.
    for (const std::string& argument :
         {std::string(), std::string("yok"), root + "/yok", root + "/yok/ders",
          root + "/NOTLAR.TXT/ders", std::string("NOTLAR.TXT/")}) {
        try {
            JobFileOf(argument);
            // ADD_FAILURE lets the loop go on to the remaining arguments.
            ADD_FAILURE() << "no failure for \"" << argument << "\"";
        } catch (const Failure& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      "KLASOR YA DA GOREV DOSYASI BULUNAMADI: " + argument);
        }
    }
}

}  // namespace
}  // namespace delkamo::testing
