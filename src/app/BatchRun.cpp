#include "app/BatchRun.h"

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

#include "Failure.h"
#include "app/ExitStatus.h"
#include "app/JobArgument.h"
#include "app/Messages.h"
#include "app/RuleChoice.h"
#include "app/RunSteps.h"
#include "input/PathInFolder.h"
#include "run/BatchAnswers.h"
#include "run/RunGrading.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

// Whole lines to stdout and stderr from several threads, never interleaved.
class Lines {
public:
    void Out(const std::string& line) {
        const std::lock_guard lock(mutex_);
        TellOut(line);
    }
    void Error(const std::string& line) {
        const std::lock_guard lock(mutex_);
        TellError(line);
    }

private:
    std::mutex mutex_;
};

// The signals that ask a batch run to stop. While a batch runs they are held back, so
// that no file is cut off in its writing; a run that finds one waiting takes no
// further path, and the signal ends the program once the files in hand are written.
class StopSignals {
public:
    StopSignals() {
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals_, signal);
        pthread_sigmask(SIG_BLOCK, &signals_, &before_);
    }
    ~StopSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool Arrived() const {
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        const std::initializer_list<int> stops{SIGINT, SIGTERM, SIGHUP};
        return std::ranges::any_of(
            stops, [&pending](int signal) { return sigismember(&pending, signal) == 1; });
    }

private:
    sigset_t signals_{};
    sigset_t before_{};
};

// What a path names, to find two paths of a run that name one file: an existing file's
// device and inode; for a path to no file, that of the file its links lead to, or its
// folder's device and inode and its name when only the folder exists; its full path
// with links resolved otherwise.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string rest;  // "/" and the name in the folder, or the full path; empty for a file

    bool operator<(const FileIdentity& other) const {
        return std::tie(device, inode, rest) < std::tie(other.device, other.inode, other.rest);
    }
    bool operator==(const FileIdentity& other) const = default;
    bool Exists() const { return rest.empty(); }
};

// The identities of the paths of a run. Each path is looked at once, with one lstat
// where it is no link, and each folder of a file that does not exist once.
class FileIdentities {
public:
    FileIdentity Of(const std::string& path) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) return OfMissing(path);
        if (S_ISLNK(status.st_mode)) return OfLink(path);
        return {.device = status.st_dev, .inode = status.st_ino, .rest = {}};
    }

private:
    FileIdentity OfLink(fs::path path) {
        constexpr int MaxLinksFollowed = 40;
        for (int followed = 0; followed < MaxLinksFollowed; ++followed) {
            struct stat status {};
            if (stat(path.c_str(), &status) == 0) {
                return {.device = status.st_dev, .inode = status.st_ino, .rest = {}};
            }
            std::error_code error;
            const fs::path target = fs::read_symlink(path, error);
            if (error) break;
            path = target.is_absolute() ? target : path.parent_path() / target;
        }
        return OfMissing(path.native());
    }

    FileIdentity OfMissing(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        const std::string folder =
            slash == std::string::npos ? "" : path.substr(0, std::max<std::size_t>(slash, 1));
        auto [known, added] = folders_.try_emplace(folder);
        if (added) {
            struct stat status {};
            if (stat(folder.c_str(), &status) == 0) {
                known->second =
                    FileIdentity{.device = status.st_dev, .inode = status.st_ino, .rest = {}};
            }
        }
        if (known->second) {
            return {.device = known->second->device,
                    .inode = known->second->inode,
                    .rest = path.substr(slash == std::string::npos ? 0 : slash)};
        }
        std::error_code ignored;
        return {.rest = fs::weakly_canonical(fs::absolute(path, ignored), ignored).string()};
    }

    std::map<std::string, std::optional<FileIdentity>> folders_;
};

// Who reads or writes a file in a run of several paths: the path's number and what
// the file is to it.
struct FileUse {
    std::size_t path = 0;
    std::string role;
};

std::string ResultRole(const JobPaths& job) {
    return "SATIR 22 \"" + job.resultFilePath + "\"";
}

// The identities of the files a job's run reads and of its result file.
struct JobFiles {
    std::vector<RunInput> inputs;
    std::vector<FileIdentity> inputIdentities;
    FileIdentity result;

    // The result file exists and is one of the inputs, which the job's own run refuses.
    bool ResultIsAnInput() const {
        return result.Exists() &&
               std::ranges::find(inputIdentities, result) != inputIdentities.end();
    }
};

JobFiles FilesOfJob(const JobPaths& job, FileIdentities& identities) {
    JobFiles files{.inputs = FilesTheRunReads(job), .inputIdentities = {}, .result = {}};
    files.inputIdentities.reserve(files.inputs.size());
    for (const RunInput& input : files.inputs) {
        files.inputIdentities.push_back(identities.Of(input.path));
    }
    files.result = identities.Of(PathInFolder(job.folder.native(), job.resultFilePath));
    return files;
}

// Refuses, before anything is graded, a result file of one path that names a file
// another path of the run reads or writes. Paths whose job file cannot be read, or
// whose result file is one of their own inputs, are left to fail in their own run;
// the files of each path are looked at once for both checks.
std::vector<std::optional<JobPaths>> ReadJobsAndRefuseCrossings(
    const std::vector<std::string>& paths) {
    std::vector<std::optional<JobPaths>> jobs(paths.size());
    std::vector<FileIdentity> results(paths.size());
    std::multimap<FileIdentity, FileUse> uses;
    FileIdentities identities;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        try {
            jobs[i] = ReadJobFileUnchecked(JobFileOf(paths[i]));
        } catch (const Failure&) {
            continue;
        }
        JobFiles files = FilesOfJob(*jobs[i], identities);
        if (files.ResultIsAnInput()) {
            jobs[i].reset();
            continue;
        }
        for (std::size_t k = 0; k < files.inputs.size(); ++k) {
            uses.emplace(files.inputIdentities[k], FileUse{i, std::move(files.inputs[k].title)});
        }
        results[i] = files.result;
        uses.emplace(results[i], FileUse{.path = i, .role = {}});
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!jobs[i]) continue;
        const auto [first, end] = uses.equal_range(results[i]);
        const auto other =
            std::find_if(first, end, [i](const auto& use) { return use.second.path != i; });
        if (other == end) continue;
        const FileUse& use = other->second;
        const std::string role = use.role.empty() ? ResultRole(*jobs[use.path]) : use.role;
        throw Failure("SONUC DOSYASI BASKA BIR KLASORUN DOSYASININ YERINE YAZILAMAZ: " + paths[i] +
                      " (" + ResultRole(*jobs[i]) + ") VE " + paths[use.path] + " (" + role +
                      ") AYNI DOSYA");
    }
    return jobs;
}

// The job file of a path, none for the current folder. A job read at start-up names
// its job file, so that the path is not looked at again.
fs::path JobFileFor(const std::optional<std::string>& path, const std::optional<JobPaths>& job) {
    if (job) return job->jobFilePath;
    return path ? JobFileOf(*path) : fs::path();
}

class Batch {
public:
    Batch(const CommandLine& commandLine, const ExportPlan& exports,
          const std::optional<RuleSet>& rules)
        : commandLine_(commandLine),
          exports_(exports),
          rules_(rules),
          answers_(DialogueAnswers(commandLine.batchChoice)) {}

    // Grades the path and says how it went; nothing: the current folder.
    bool Grade(const std::optional<std::string>& path, std::optional<JobPaths> job = {}) {
        const std::string prefix = path ? *path + ": " : "";
        try {
            BatchAnswers answers(answers_);
            fs::path jobFile = JobFileFor(path, job);
            const GradingState state = RunGrading(
                answers,
                SettingsFor(commandLine_, exports_, rules_, std::move(jobFile), std::move(job)));
            written_++;
            lines_.Out("SONUC DOSYASI YAZILDI: " +
                       PathInFolder(state.paths.folder.native(), state.paths.resultFilePath));
            AfterTheRun(commandLine_, exports_, state,
                        [&](const std::string& line) { lines_.Error(prefix + line); });
            return true;
        } catch (const Failure& failure) {
            lines_.Error(prefix + failure.what());
            return false;
        }
    }

    void Error(const std::string& line) { lines_.Error(line); }
    int Written() const { return written_; }

private:
    const CommandLine& commandLine_;
    const ExportPlan& exports_;
    const std::optional<RuleSet>& rules_;
    const std::vector<std::string> answers_;
    Lines lines_;
    std::atomic<int> written_ = 0;
};

int JobCount(const CommandLine& commandLine, std::size_t pathCount) {
    const int wanted = commandLine.jobs > 0 ? commandLine.jobs : DefaultBatchJobs();
    return std::min(wanted, static_cast<int>(pathCount));
}

// Grades every path, several at once, until all are done or a stop signal arrives;
// returns whether all that were taken succeeded and how many were not taken.
std::pair<bool, std::size_t> GradeAll(Batch& batch, const CommandLine& commandLine,
                                      const std::vector<std::optional<JobPaths>>& jobs,
                                      const StopSignals& stop) {
    const std::vector<std::string>& paths = commandLine.paths;
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> skipped = 0;
    std::atomic<bool> anyFailed = false;
    auto gradeInTurn = [&] {
        for (std::size_t i; (i = next++) < paths.size();) {
            if (stop.Arrived()) {
                ++skipped;
            } else if (!batch.Grade(paths[i], jobs[i])) {
                anyFailed = true;
            }
        }
    };
    std::vector<std::jthread> workers;
    for (int worker = 1; worker < JobCount(commandLine, paths.size()); ++worker) {
        workers.emplace_back(gradeInTurn);
    }
    gradeInTurn();
    workers.clear();
    return {!anyFailed, skipped};
}

// The exports of one section graded jointly: each relative path in the section's own
// folder. An absolute path would have every section write the same file.
ExportRequest SectionExports(const ExportRequest& request, const fs::path& folder) {
    ExportRequest section = request;
    for (std::string* path : {&section.csv, &section.summary, &section.chart, &section.chartInitial,
                              &section.pdf, &section.xlsx, &section.ods}) {
        if (path->empty()) continue;
        if (fs::path(*path).is_absolute()) {
            throw Failure(
                "--joint ILE CIKTI YOLLARI GORELI OLMALI, HER SUBENIN KLASORUNE "
                "YAZILIR: " +
                *path);
        }
        *path = (folder / *path).string();
    }
    return section;
}

// Grades the paths as sections of one class: one line on stdout per result file, the
// sections' own lines on stderr with their path.
int GradeJointly(const CommandLine& commandLine) {
    const std::vector<std::string>& paths = commandLine.paths;
    const std::optional<RuleSet> rules = LoadRuleSet(commandLine);
    const std::vector<std::optional<JobPaths>> read = ReadJobsAndRefuseCrossings(paths);
    std::vector<JobPaths> jobs;
    std::vector<ExportPlan> plans;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        // A job file that could not be read is read again for its failure.
        jobs.push_back(read[k] ? *read[k] : ReadJobFile(JobFileOf(paths[k])));
        plans.emplace_back(SectionExports(commandLine.exports, jobs.back().folder));
    }
    const PaintingForExports painting(commandLine.exports);
    std::vector<RunSettings> sections;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        sections.push_back(SettingsFor(commandLine, plans[k], rules, JobFileOf(paths[k]), jobs[k]));
    }
    BatchAnswers answers(DialogueAnswers(commandLine.batchChoice));
    const std::vector<GradingState> states = RunJointGrading(answers, sections);
    for (std::size_t k = 0; k < states.size(); ++k) {
        TellOut("SONUC DOSYASI YAZILDI: " +
                InFolder(states[k].paths.folder, states[k].paths.resultFilePath).string());
        AfterTheRun(commandLine, plans[k], states[k],
                    [&](const std::string& line) { TellError(paths[k] + ": " + line); });
    }
    return ExitWritten;
}

}  // namespace

int DefaultBatchJobs() {
    // Measured on a faculty of 1000 courses on two cores: the wall time falls up to 16
    // workers per core, where the disk has enough fsyncs in flight, and rises beyond.
    constexpr int WorkersPerCore = 16;
    return WorkersPerCore * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int RunBatch(const CommandLine& commandLine) {
    const StopSignals stop;
    if (commandLine.joint) {
        try {
            return GradeJointly(commandLine);
        } catch (const Failure& failure) {
            TellError(failure.what());
            return ExitFailure;
        }
    }
    std::optional<ExportPlan> exports;
    std::optional<RuleSet> rules;
    std::vector<std::optional<JobPaths>> jobs;
    std::optional<PaintingForExports> painting;
    try {
        rules = LoadRuleSet(commandLine);
        exports.emplace(commandLine.exports);
        jobs = ReadJobsAndRefuseCrossings(commandLine.paths);
        painting.emplace(commandLine.exports);
    } catch (const Failure& failure) {
        TellError(failure.what());
        return ExitFailure;
    }
    Batch batch(commandLine, *exports, rules);
    if (commandLine.paths.empty()) return batch.Grade(std::nullopt) ? ExitWritten : ExitFailure;
    const auto [allWritten, skipped] = GradeAll(batch, commandLine, jobs, stop);
    if (stop.Arrived()) {
        batch.Error("DURDURMA SINYALI ALINDI: " + std::to_string(batch.Written()) +
                    " SONUC DOSYASI YAZILDI, " + std::to_string(skipped) + " KLASOR ISLENMEDI");
    }
    return allWritten ? ExitWritten : ExitFailure;
}

}  // namespace delkamo
