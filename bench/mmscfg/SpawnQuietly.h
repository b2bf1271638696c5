// Starting a program for a benchmark: its output thrown away, waited for.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// True when the program ran and exited with 0; `usage`, when given, receives what it cost.
// A program's peak memory counts the memory of the process it was started from, as the
// kernel keeps the larger of the two at exec: posix_spawn starts it from this whole
// process, fork from a copy of its heap only. So a program whose memory is measured is
// started through fork (from a bench that holds little), the others through posix_spawn.
inline bool SpawnQuietly(std::vector<std::string> arguments, rusage* usage = nullptr)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (usage != nullptr) {
        const pid_t child = fork();
        if (child == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet < 0 || dup2(quiet, STDOUT_FILENO) < 0) _exit(127);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        return child > 0 && wait4(child, &status, 0, usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int status = 0;
    const bool succeeded = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                           wait4(child, &status, 0, usage) == child && WIFEXITED(status) &&
                           WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return succeeded;
}
