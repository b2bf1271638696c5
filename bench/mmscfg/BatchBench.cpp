// `mmscfg batch` on a large fleet beside a baseline that does only the file system's part
// of the same job: a loop that creates each camera's folder and writes 1071 bytes into
// its MMS.CFG. Both run as processes of their own (the baseline is this program started
// again with --baseline), taking turns, each into an empty folder; the figures are each
// process's wall time, processor time (user and system) and peak resident memory, as
// wait4 reports them (SpawnQuietly.h says why they start through fork); on a busy machine
// the processor time says more than the wall. The work happens in a new folder under
// PARENT (/tmp unless given): on a medium that is slow to delete many files, a tmpfs
// keeps the rounds short, and leaves the batch less room to hide its own cost behind the
// medium's.
// Usage: mmscfg_batch_bench [CAMERAS] [ROUNDS] [PARENT]
#include "SpawnQuietly.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kImageSize = 1071;

double NowSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::string CameraName(int index) { return "cam-" + std::to_string(index); }

// A mixed fleet: every third camera on a carrier preset of its own, the others on the
// command's --preset; each with its own phone number, some with an e-mail recipient or a
// position.
std::string FleetTable(int cameras)
{
    std::string table = "name,preset,mms.port,phone1,email1,gps.lat_side,lat_degree\n";
    for (int index = 0; index < cameras; ++index) {
        table += CameraName(index);
        table += index % 3 == 0 ? ",IE/O2," : ",,";
        table += index % 5 == 0 ? "8081," : ",";
        table += "08" + std::to_string(10000000 + index) + ",";
        table += index % 2 == 0 ? "cam" + std::to_string(index) + "@farm.ie," : ",";
        table += index % 4 == 0 ? "S,45\n" : ",\n";
    }
    return table;
}

struct Run {
    double seconds = 0;     // wall time
    double cpuSeconds = 0;  // user and system time: what the process itself costs
    long peakKibibytes = 0;
};

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6; }

bool Spawn(std::vector<std::string> arguments, Run& run)
{
    rusage usage{};
    const double start = NowSeconds();
    const bool succeeded = SpawnQuietly(std::move(arguments), &usage);
    run.seconds = NowSeconds() - start;
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.peakKibibytes = usage.ru_maxrss;
    return succeeded;
}

// The baseline: the folders and files of the batch's output, and nothing else.
int WriteBaseline(const std::string& folder, int cameras)
{
    unsigned char image[kImageSize];
    std::fill(std::begin(image), std::end(image), 0xFF);
    if (mkdir(folder.c_str(), 0777) != 0) return 1;
    for (int index = 0; index < cameras; ++index) {
        const std::string cameraFolder = folder + "/" + CameraName(index);
        if (mkdir(cameraFolder.c_str(), 0777) != 0) return 1;
        const int file = open((cameraFolder + "/MMS.CFG").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (file < 0) return 1;
        const bool written = write(file, image, kImageSize) == static_cast<ssize_t>(kImageSize);
        if (close(file) != 0 || !written) return 1;
    }
    return 0;
}

struct Timed {
    const char* name;
    std::vector<Run> runs;
};

// The least and the median of one figure over the rounds: on a busy machine the least
// is nearest to what the work itself costs.
struct Spread {
    double least = 0;
    double median = 0;
};

Spread SpreadOf(const std::vector<Run>& runs, double Run::*figure)
{
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(run.*figure);
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2]};
}

long LargestPeak(const std::vector<Run>& runs)
{
    long peak = 0;
    for (const Run& run : runs) peak = std::max(peak, run.peakKibibytes);
    return peak;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--baseline") return WriteBaseline(argv[2], std::atoi(argv[3]));
    const int cameras = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::string folderTemplate = std::string(argc > 3 ? argv[3] : "/tmp") + "/mmscfg-batch-bench-XXXXXX";
    if (mkdtemp(folderTemplate.data()) == nullptr) {
        std::perror("mmscfg_batch_bench: cannot create its folder");
        return 1;
    }
    const std::string folder = folderTemplate;
    const std::string table = folder + "/fleet.csv";
    const std::string output = folder + "/cards";
    std::FILE* file = std::fopen(table.c_str(), "wb");
    std::string text = FleetTable(cameras);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    // The table is the file's now; held here, it would count in every run's peak memory.
    const std::size_t tableSize = text.size();
    std::string().swap(text);

    Timed baseline{"baseline: folders and 1071-byte files", {}};
    Timed batch{"mmscfg batch", {}};
    int status = 0;
    for (int round = 0; round < rounds && status == 0; ++round) {
        for (Timed* timed : {&baseline, &batch}) {
            std::filesystem::remove_all(output);
            Run run;
            const bool succeeded =
                timed == &baseline
                    ? Spawn({argv[0], "--baseline", output, std::to_string(cameras)}, run)
                    : Spawn({MMSCFG_PROGRAM, "batch", table, "--preset", "AD/Andorra Telecom (Mobiland)", "-o", output},
                            run);
            if (!succeeded) {
                std::fprintf(stderr, "%s failed\n", timed->name);
                status = 1;
                break;
            }
            timed->runs.push_back(run);
        }
    }
    if (status == 0) {
        std::printf("%d cameras, table %zu bytes, %d rounds\n", cameras, tableSize, rounds);
        std::printf("%-40s %15s  %15s  %s\n", "", "wall least/med", "cpu least/med", "peak memory");
        for (const Timed* timed : {&baseline, &batch}) {
            const Spread wall = SpreadOf(timed->runs, &Run::seconds);
            const Spread cpu = SpreadOf(timed->runs, &Run::cpuSeconds);
            std::printf("%-40s %6.2fs %6.2fs  %6.2fs %6.2fs  %7ld KiB\n", timed->name, wall.least, wall.median, cpu.least,
                        cpu.median, LargestPeak(timed->runs));
        }
        const auto ratio = [&](double Run::*figure, bool least) {
            const Spread made = SpreadOf(batch.runs, figure);
            const Spread base = SpreadOf(baseline.runs, figure);
            return least ? made.least / base.least : made.median / base.median;
        };
        std::printf("ratio least/median: wall %.2f / %.2f, cpu %.2f / %.2f (target 1.5)\n", ratio(&Run::seconds, true),
                    ratio(&Run::seconds, false), ratio(&Run::cpuSeconds, true), ratio(&Run::cpuSeconds, false));
        if (ratio(&Run::seconds, true) > 1.5) status = 1;
    }
    std::filesystem::remove_all(folder);
    return status;
}
