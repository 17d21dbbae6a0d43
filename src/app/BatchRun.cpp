#include "app/BatchRun.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

#include "Failure.h"
#include "app/ExitStatus.h"
#include "app/Exports.h"
#include "app/JobArgument.h"
#include "app/RunNotes.h"
#include "run/BatchToolkit.h"
#include "run/RunGrading.h"

namespace delkamo {

namespace {

// Whole lines to stdout and stderr from several threads, never interleaved.
class Lines {
public:
    void Out(const std::string& line) { Write(std::cout, line); }
    void Error(const std::string& line) { Write(std::cerr, line); }

private:
    void Write(std::ostream& stream, const std::string& line) {
        const std::lock_guard lock(mutex_);
        stream << line << '\n' << std::flush;
    }

    std::mutex mutex_;
};

class Batch {
public:
    explicit Batch(const CommandLine& commandLine)
        : commandLine_(commandLine), answers_(DialogueAnswers(commandLine.batchAnswers)) {}

    // Grades the path and says how it went; nothing: the current folder.
    bool Grade(const std::optional<std::string>& path) {
        const std::string prefix = "delkamo: " + (path ? *path + ": " : "");
        try {
            const RunSettings settings{.jobFile = path ? JobFileOf(*path) : "",
                                       .excludeBelow = commandLine_.excludeBelow};
            BatchToolkit toolkit(answers_);
            const GradingState state = RunGrading(toolkit, settings);
            lines_.Out("SONUC DOSYASI YAZILDI: " +
                       InFolder(state.paths.folder, state.paths.resultFilePath).string());
            if (settings.excludeBelow) {
                lines_.Error(prefix + LeftOutNote(state, commandLine_.excludeBelowText));
            }
            WriteExports(commandLine_.exports, state, settings.jobFile);
            return true;
        } catch (const Failure& failure) {
            lines_.Error(prefix + failure.what());
            return false;
        }
    }

private:
    const CommandLine& commandLine_;
    const std::vector<std::string> answers_;
    Lines lines_;
};

int JobCount(const CommandLine& commandLine, std::size_t pathCount) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int wanted = commandLine.jobs > 0 ? commandLine.jobs : cores;
    return std::min(wanted, static_cast<int>(pathCount));
}

}  // namespace

int RunBatch(const CommandLine& commandLine) {
    try {
        CheckExportsWritable(commandLine.exports);
    } catch (const Failure& failure) {
        std::cerr << "delkamo: " << failure.what() << '\n';
        return ExitFailure;
    }
    const PaintingForExports painting(commandLine.exports);
    Batch batch(commandLine);
    if (commandLine.paths.empty()) return batch.Grade(std::nullopt) ? ExitWritten : ExitFailure;

    const std::vector<std::string>& paths = commandLine.paths;
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> anyFailed = false;
    auto gradeInTurn = [&] {
        for (std::size_t i; (i = next++) < paths.size();) {
            if (!batch.Grade(paths[i])) anyFailed = true;
        }
    };
    std::vector<std::jthread> workers;
    for (int worker = 1; worker < JobCount(commandLine, paths.size()); ++worker) {
        workers.emplace_back(gradeInTurn);
    }
    gradeInTurn();
    workers.clear();
    return anyFailed ? ExitFailure : ExitWritten;
}

}  // namespace delkamo
