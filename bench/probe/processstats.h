#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <sys/types.h>

// What /proc and the process CPU clock say about another process.
class ProcessStats
{
public:
    struct Thread
    {
        std::string name;
        long voluntarySwitches = 0;
        long involuntarySwitches = 0;
    };

    struct Memory
    {
        long privateKb = 0; // Private_Clean + Private_Dirty
        // Private_Clean counts the pages of files that no other process maps
        // at the moment, so it moves with whatever else runs; this part does not.
        long privateDirtyKb = 0;
        long rssKb = 0;
    };

    explicit ProcessStats(pid_t pid);

    // Reads every counter once.
    bool sample();

    bool alive() const;
    // CPU time of all threads, user and system, from the scheduler's own
    // account (the figure /proc/PID/stat's utime+stime are scaled from, but
    // in nanoseconds rather than 10 ms ticks).
    int64_t cpuNs() const { return m_cpuNs; }
    // utime+stime as /proc/PID/stat gives them, in milliseconds.
    int64_t tickCpuMs() const { return m_tickCpuMs; }
    const std::map<long, Thread> &threads() const { return m_threads; }
    long voluntarySwitches() const;

    Memory memory() const;

private:
    bool readThreads();
    bool readTicks();

    pid_t m_pid;
    int64_t m_cpuNs = 0;
    int64_t m_tickCpuMs = 0;
    std::map<long, Thread> m_threads;
};
