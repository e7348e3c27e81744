// benchprobe: the measuring side of bench/run-benchmarks.
//
//   benchprobe launch REPORT PROGRAM [ARGS...]
//       Starts PROGRAM, waits for its window to be viewable and writes
//       "PID WINDOW STARTUP_MS STARTUP_CPU_MS" to the file REPORT (the CPU
//       time the program had used by then); then stays the program's parent
//       until it exits, and exits with its status.
//   benchprobe memory PID
//       Prints "PRIVATE_KB PRIVATE_DIRTY_KB RSS_KB" (Private_Clean +
//       Private_Dirty, Private_Dirty alone, and Rss, from /proc/PID/smaps_rollup).
//   benchprobe idle PID SECONDS [--threads]
//       Sleeps SECONDS and prints what PID spent meanwhile:
//       "CPU_MS CPU_PERCENT WAKEUPS_PER_SECOND TICK_CPU_MS", wakeups being the
//       voluntary context switches of all its threads. --threads adds one
//       line per thread on stderr.

#include "processstats.h"
#include "startupwatch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <signal.h>
#include <string>
#include <sys/wait.h>

namespace {

int usage()
{
    fprintf(stderr,
            "usage: benchprobe launch REPORT PROGRAM [ARGS...]\n"
            "       benchprobe memory PID\n"
            "       benchprobe idle PID SECONDS [--threads]\n");
    return 2;
}

bool writeReport(const std::string &path, pid_t pid, const StartupWatch &watch)
{
    const std::string partial = path + ".partial";
    FILE *file = fopen(partial.c_str(), "w");
    if (!file)
        return false;
    fprintf(file, "%d 0x%x %.1f %.1f\n", int(pid), unsigned(watch.window()), watch.startupMs(),
            watch.startupCpuMs());
    // The report appears whole or not at all.
    return fclose(file) == 0 && rename(partial.c_str(), path.c_str()) == 0;
}

int launch(const std::string &report, char **argv)
{
    StartupWatch watch;
    if (!watch.connected()) {
        fprintf(stderr, "benchprobe: cannot open the X display\n");
        return 1;
    }
    const pid_t pid = watch.launch(argv);
    if (pid < 0)
        return 1;
    if (!watch.waitViewable(std::chrono::seconds(30)) || !writeReport(report, pid, watch)) {
        fprintf(stderr, "benchprobe: %s showed no window\n", argv[0]);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    watch.disconnect();
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int memory(pid_t pid)
{
    const ProcessStats::Memory memory = ProcessStats(pid).memory();
    if (memory.rssKb == 0)
        return 1;
    printf("%ld %ld %ld\n", memory.privateKb, memory.privateDirtyKb, memory.rssKb);
    return 0;
}

void sleepFor(double seconds)
{
    timespec ts {time_t(seconds), long((seconds - time_t(seconds)) * 1e9)};
    while (nanosleep(&ts, &ts) != 0) { }
}

void printThreads(const ProcessStats &before, const ProcessStats &after, double seconds)
{
    for (const auto &[tid, thread] : after.threads()) {
        const auto old = before.threads().find(tid);
        const long voluntary = thread.voluntarySwitches
            - (old == before.threads().end() ? 0 : old->second.voluntarySwitches);
        fprintf(stderr, "  thread %ld %-16s %.2f wakeups/s\n", tid, thread.name.c_str(),
                double(voluntary) / seconds);
    }
}

int idle(pid_t pid, double seconds, bool perThread)
{
    ProcessStats before(pid);
    if (!before.sample())
        return 1;
    sleepFor(seconds);
    ProcessStats after(pid);
    if (!after.sample())
        return 1;
    const double cpuMs = double(after.cpuNs() - before.cpuNs()) / 1e6;
    const double wakeups = double(after.voluntarySwitches() - before.voluntarySwitches());
    printf("%.2f %.4f %.2f %lld\n", cpuMs, cpuMs / (seconds * 10.0), wakeups / seconds,
           static_cast<long long>(after.tickCpuMs() - before.tickCpuMs()));
    if (perThread)
        printThreads(before, after, seconds);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && strcmp(argv[1], "launch") == 0)
        return launch(argv[2], argv + 3);
    if (argc == 3 && strcmp(argv[1], "memory") == 0)
        return memory(pid_t(atoi(argv[2])));
    if ((argc == 4 || argc == 5) && strcmp(argv[1], "idle") == 0)
        return idle(pid_t(atoi(argv[2])), atof(argv[3]),
                    argc == 5 && strcmp(argv[4], "--threads") == 0);
    return usage();
}
