// mmscfg as a user meets it: each run starts the program on one file, lets it work and
// waits for its end, so start-up, reading, writing and exit are all in the figure. The
// commands take turns round after round, beside /bin/true as the floor of any process,
// so that a busy machine slows them all alike; minimum and median say more than a mean.
// Usage: mmscfg_process_bench [ROUNDS]
#include "SpawnQuietly.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

const char kSettings[] = "cellular_data = off\n[mms]\napn = abc\nport = 80\n[gps]\nlon_side = W\nlon_degree = 113\n"
                         "lon_minute = 15\nlon_second = 20\nlat_side = N\nlat_degree = 22\nlat_minute = 33\n"
                         "lat_second = 44\n";

double NowMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Timed {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<double> milliseconds;
};

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    char folderTemplate[] = "/tmp/mmscfg-bench-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    const std::string settings = folder + "/settings.txt";
    const std::string config = folder + "/MMS.CFG";
    std::FILE* file = std::fopen(settings.c_str(), "wb");
    std::fputs(kSettings, file);
    std::fclose(file);

    std::vector<Timed> commands = {
        {"/bin/true", {"/bin/true"}, {}},
        {"make", {MMSCFG_PROGRAM, "make", settings, "-o", config}, {}},
        {"show", {MMSCFG_PROGRAM, "show", config}, {}},
        {"check", {MMSCFG_PROGRAM, "check", config}, {}},
    };
    int status = 0;
    for (int round = 0; round < rounds && status == 0; ++round) {
        for (Timed& command : commands) {
            const double start = NowMilliseconds();
            if (!SpawnQuietly(command.arguments)) {
                std::fprintf(stderr, "%s failed\n", command.name);
                status = 1;
                break;
            }
            command.milliseconds.push_back(NowMilliseconds() - start);
        }
    }
    if (status == 0) {
        std::printf("whole process, %d rounds   min    median   p90  (ms)\n", rounds);
        for (Timed& command : commands) {
            std::vector<double>& times = command.milliseconds;
            std::sort(times.begin(), times.end());
            std::printf("%-26s %6.2f  %6.2f  %6.2f\n", command.name, times.front(), times[times.size() / 2],
                        times[times.size() * 9 / 10]);
        }
    }
    std::remove(settings.c_str());
    std::remove(config.c_str());
    rmdir(folder.c_str());
    return status;
}
