/*
 * Gathers CPU time, per-thread context switches and memory figures of one process from its CPU
 * clock and /proc. sample() stores the CPU and thread counters for the accessors to return, so a
 * caller measures an interval by subtracting two samples. memory() stands apart: it reads afresh
 * at each call and needs no sample first.
 */
#include "processstats.h"

#include <ctime>
#include <dirent.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <unistd.h>

namespace {

std::string procPath(pid_t pid, const std::string &rest)
{
    return "/proc/" + std::to_string(pid) + "/" + rest;
}

// A file that cannot be opened gives an empty string, which readTicks then rejects because it
// holds no ')'.
std::string firstLine(const std::string &path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

ProcessStats::ProcessStats(pid_t pid)
    : m_pid(pid)
{ }

// Signal 0 delivers nothing; kill only checks that the process exists and may be signalled.
bool ProcessStats::alive() const
{
    return kill(m_pid, 0) == 0;
}

bool ProcessStats::sample()
{
    clockid_t clock;
    timespec ts {};
    if (clock_getcpuclockid(m_pid, &clock) != 0 || clock_gettime(clock, &ts) != 0)
        return false;
    // Widening the seconds to 64 bits first keeps the product from overflowing where time_t is 32
    // bits.
    m_cpuNs = int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    return readTicks() && readThreads();
}

bool ProcessStats::readTicks()
{
    const std::string stat = firstLine(procPath(m_pid, "stat"));
    // The command name may hold spaces; the fields go on after its ')'.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return false;
    // Skips the ')' and the space after it. In "12 (a b) S 1" the ')' is at index 7, so reading
    // starts at index 9 with "S", field 3.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    // Fields 3.. follow; utime and stime are fields 14 and 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14)
            utime = std::stol(field);
        else if (number == 15)
            stime = std::stol(field);
    }
    // Multiplying before dividing keeps the fractions of a second: at 100 ticks a second, 3 + 2
    // ticks give 5000 / 100 = 50 ms.
    m_tickCpuMs = (utime + stime) * 1000 / sysconf(_SC_CLK_TCK);
    return true;
}

bool ProcessStats::readThreads()
{
    // Without this, threads that ended since an earlier sample would still count in the sums.
    m_threads.clear();
    DIR *dir = opendir(procPath(m_pid, "task").c_str());
    if (!dir)
        return false;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        Thread thread;
        std::ifstream status(procPath(m_pid, std::string("task/") + entry->d_name + "/status"));
        std::string key;
        while (status >> key) {
            if (key == "Name:") {
                // getline takes the whole line, since a thread name may hold spaces. The continue
                // matters: the ignore below would otherwise swallow the line after it.
                std::getline(status >> std::ws, thread.name);
                continue;
            }
            if (key == "voluntary_ctxt_switches:")
                status >> thread.voluntarySwitches;
            else if (key == "nonvoluntary_ctxt_switches:")
                status >> thread.involuntarySwitches;
            status.ignore(1 << 20, '\n');
        }
        m_threads[std::stol(entry->d_name)] = thread;
    }
    closedir(dir);
    return true;
}

long ProcessStats::voluntarySwitches() const
{
    long sum = 0;
    for (const auto &[tid, thread] : m_threads)
        sum += thread.voluntarySwitches;
    return sum;
}

// Values are in kB as the kernel prints them. Private_Clean 100 and Private_Dirty 300 give
// privateKb 400 and privateDirtyKb 300. If the file cannot be read, all stay 0.
ProcessStats::Memory ProcessStats::memory() const
{
    Memory memory;
    std::ifstream rollup(procPath(m_pid, "smaps_rollup"));
    std::string key;
    long value = 0;
    while (rollup >> key) {
        if (key == "Rss:" && rollup >> value)
            memory.rssKb = value;
        else if (key == "Private_Clean:" && rollup >> value)
            memory.privateKb += value;
        else if (key == "Private_Dirty:" && rollup >> value) {
            memory.privateKb += value;
            memory.privateDirtyKb = value;
        }
        rollup.ignore(1 << 20, '\n');
    }
    return memory;
}
