#include "app/WindowRun.h"

#include <QApplication>
#include <iostream>

#include "Failure.h"
#include "app/ChooseJobFile.h"
#include "app/DisplayCheck.h"
#include "app/ExitStatus.h"
#include "app/Exports.h"
#include "app/JobArgument.h"
#include "app/RunNotes.h"
#include "display/qt/FailureMessage.h"
#include "display/qt/QtToolkit.h"
#include "run/RunGrading.h"

namespace delkamo {

namespace {

// The job file of the run: the one given, the one chosen in a dialog with --choose,
// or none for DELKAMO.TSK of the current folder.
std::filesystem::path JobFile(const CommandLine& commandLine) {
    if (!commandLine.paths.empty()) return JobFileOf(commandLine.paths.front());
    if (commandLine.choose) return ChooseJobFile();
    return {};
}

}  // namespace

int RunWithWindows(int argc, char** argv, const CommandLine& commandLine) {
    if (!DisplayAvailable()) {
        std::cerr << "delkamo: " << NoDisplayMessage << '\n';
        return ExitFailure;
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QtToolkit toolkit;
    try {
        CheckExportsWritable(commandLine.exports);
        const RunSettings settings{.jobFile = JobFile(commandLine),
                                   .excludeBelow = commandLine.excludeBelow};
        const GradingState state = RunGrading(toolkit, settings);
        if (settings.excludeBelow) {
            std::cerr << "delkamo: " << LeftOutNote(state, commandLine.excludeBelowText) << '\n';
        }
        WriteExports(commandLine.exports, state, settings.jobFile);
    } catch (const Failure& failure) {
        std::cerr << "delkamo: " << failure.what() << '\n';
        ShowFailureMessage(failure.what());
        return ExitFailure;
    } catch (const EndedByUser&) {
        return ExitEndedByUser;
    }
    return ExitWritten;
}

}  // namespace delkamo
