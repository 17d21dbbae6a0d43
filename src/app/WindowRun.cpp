/*
 * Runs one grading with Qt windows. It loads the rule set and checks for a display before creating
 * the QApplication. It then runs the job with its exports and turns the outcome into an exit
 * status. Failures go to stderr, and those raised after Qt starts also go to a message box. A run
 * the user ends returns its own status.
 */
#include "app/WindowRun.h"

#include <QApplication>
#include <optional>

#include "Failure.h"
#include "app/ChooseJobFile.h"
#include "app/DisplayCheck.h"
#include "app/ExitStatus.h"
#include "app/JobArgument.h"
#include "app/Messages.h"
#include "app/RuleChoice.h"
#include "app/RunSteps.h"
#include "qt/FailureMessage.h"
#include "qt/QtToolkit.h"
#include "run/RunGrading.h"

namespace delkamo {

namespace {

// The job file of the run: the one given, the one chosen in a dialog with --choose,
// or none for DELKAMO.TSK of the current folder.
std::filesystem::path JobFile(const CommandLine& commandLine) {
    // Only the first path given names the job file.
    if (!commandLine.paths.empty()) return JobFileOf(commandLine.paths.front());
    if (commandLine.choose) return ChooseJobFile();
    return {};
}

}  // namespace

int RunWithWindows(int argc, char** argv, const CommandLine& commandLine) {
    std::optional<RuleSet> rules;
    try {
        // A rule-set failure is caught before Qt starts, so it is told on stderr only.
        rules = LoadRuleSet(commandLine);
    } catch (const Failure& failure) {
        TellError(failure.what());
        return ExitFailure;
    }
    if (!DisplayAvailable()) {
        TellError(NoDisplayMessage);
        return ExitFailure;
    }
    QApplication application(argc, argv);
    // Stops the application from quitting when a dialog closes partway through the run.
    QApplication::setQuitOnLastWindowClosed(false);
    QtToolkit toolkit;
    try {
        const ExportPlan exports(commandLine.exports);
        const GradingState state =
            RunGrading(toolkit, SettingsFor(commandLine, exports, rules, JobFile(commandLine)));
        AfterTheRun(commandLine, exports, state, TellError);
    } catch (const Failure& failure) {
        TellError(failure.what());
        ShowFailureMessage(failure.what());
        return ExitFailure;
    } catch (const EndedByUser&) {
        return ExitEndedByUser;
    }
    return ExitWritten;
}

}  // namespace delkamo
