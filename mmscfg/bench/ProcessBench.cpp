// mmscfg as a user meets it: each iteration starts the program on one file, lets it work
// and waits for its end, so start-up, reading, writing and exit are all in the figure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char kSettings[] = "cellular_data = off\n[mms]\napn = abc\nport = 80\n[gps]\nlon_side = W\nlon_degree = 113\n"
                         "lon_minute = 15\nlon_second = 20\nlat_side = N\nlat_degree = 22\nlat_minute = 33\n"
                         "lat_second = 44\n";

// Starts a program (mmscfg unless the first argument is a path) with its output thrown
// away and waits for it; true when it succeeded.
bool RunOnce(std::vector<std::string> arguments)
{
    if (arguments.front().front() != '/') arguments.insert(arguments.begin(), MMSCFG_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int status = 0;
    const bool succeeded = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                           waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return succeeded;
}

void RunProgram(benchmark::State& state, const std::vector<std::string>& arguments)
{
    for (auto _ : state) {
        if (!RunOnce(arguments)) {
            state.SkipWithError("mmscfg failed");
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    char folderTemplate[] = "/tmp/mmscfg-bench-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    const std::string settings = folder + "/settings.txt";
    const std::string config = folder + "/MMS.CFG";
    std::FILE* file = std::fopen(settings.c_str(), "wb");
    std::fputs(kSettings, file);
    std::fclose(file);
    if (!RunOnce({"make", settings, "-o", config})) {
        std::fprintf(stderr, "mmscfg make failed on %s\n", settings.c_str());
        return 1;
    }

    // The floor: what starting and ending any program costs on this machine.
    benchmark::RegisterBenchmark("baseline /bin/true", RunProgram, std::vector<std::string>{"/bin/true"})
        ->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("make", RunProgram, std::vector<std::string>{"make", settings, "-o", config})
        ->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("show", RunProgram, std::vector<std::string>{"show", config})
        ->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("check", RunProgram, std::vector<std::string>{"check", config})
        ->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::remove(settings.c_str());
    std::remove(config.c_str());
    rmdir(folder.c_str());
    return 0;
}
