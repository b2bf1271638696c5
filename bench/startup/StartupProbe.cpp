// Starts two programs in turn, many times, and reports for each the time from
// CreateProcess to its first visible top-level window and its peak working set, as
// medians with the ratios of the first program to the second.
// Runs alternate in pairs, the order flipping every pair (ABBA), so that neither program
// profits from always coming second into a warm cache.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Sample {
    double visibleMilliseconds;
    double peakKibibytes;
};

struct Search {
    DWORD processId;
    HWND window;
};

BOOL CALLBACK FindVisibleWindowOf(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
    search->window = window;
    return FALSE;
}

double Elapsed(LARGE_INTEGER since)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * double(now.QuadPart - since.QuadPart) / double(frequency.QuadPart);
}

// One start: a visible window within 30 s, then the peak once the program is idle,
// then a close as the user would (Esc's path), ending it by force only if it lingers.
bool MeasureOnce(const std::wstring& program, Sample& sample)
{
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fwprintf(stderr, L"cannot start %ls: error %lu\n", program.c_str(), GetLastError());
        return false;
    }
    Search search = {process.dwProcessId, nullptr};
    while (EnumWindows(FindVisibleWindowOf, reinterpret_cast<LPARAM>(&search)), !search.window) {
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0 || Elapsed(start) > 30000) break;
    }
    sample.visibleMilliseconds = Elapsed(start);
    bool shown = search.window != nullptr;
    if (shown) {
        WaitForInputIdle(process.hProcess, 5000);
        PROCESS_MEMORY_COUNTERS memory = {};
        memory.cb = sizeof memory;
        shown = GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory) != FALSE;
        sample.peakKibibytes = double(memory.PeakWorkingSetSize) / 1024.0;
        PostMessageW(search.window, WM_CLOSE, 0, 0);
    } else {
        std::fwprintf(stderr, L"%ls showed no window\n", program.c_str());
    }
    if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return shown;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double FileKibibytes(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return double((ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow) / 1024.0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4 || std::wcstol(argv[1], nullptr, 10) < 1) {
        std::fwprintf(stderr, L"usage: %ls RUNS PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    const int runs = int(std::wcstol(argv[1], nullptr, 10));
    const std::wstring programs[2] = {argv[2], argv[3]};

    Sample sample;
    for (const std::wstring& program : programs)  // one untimed start each warms the caches
        if (!MeasureOnce(program, sample)) return 2;

    std::vector<double> visible[2], peak[2];
    for (int pair = 0; pair < runs; ++pair) {
        for (int turn = 0; turn < 2; ++turn) {
            int which = pair % 2 ? 1 - turn : turn;
            if (!MeasureOnce(programs[which], sample)) return 2;
            visible[which].push_back(sample.visibleMilliseconds);
            peak[which].push_back(sample.peakKibibytes);
            std::wprintf(L"run %2d  %-8ls  visible %7.1f ms  peak %8.0f KiB\n", pair + 1,
                         which == 0 ? L"program" : L"baseline", sample.visibleMilliseconds, sample.peakKibibytes);
        }
    }

    const double visibleRatio = Median(visible[0]) / Median(visible[1]);
    const double peakRatio = Median(peak[0]) / Median(peak[1]);
    const double sizeRatio = FileKibibytes(programs[0]) / FileKibibytes(programs[1]);
    std::wprintf(L"\nmedians of %d runs each          program   baseline   ratio  target\n", runs);
    std::wprintf(L"start to visible window (ms)  %9.1f  %9.1f  %6.2f  <= 1.20\n", Median(visible[0]),
                 Median(visible[1]), visibleRatio);
    std::wprintf(L"peak working set (KiB)        %9.0f  %9.0f  %6.2f  <= 1.20\n", Median(peak[0]), Median(peak[1]),
                 peakRatio);
    std::wprintf(L"file size (KiB)               %9.1f  %9.1f  %6.2f  <= 1.50\n", FileKibibytes(programs[0]),
                 FileKibibytes(programs[1]), sizeRatio);
    const bool met = visibleRatio <= 1.2 && peakRatio <= 1.2 && sizeRatio <= 1.5;
    std::wprintf(L"%ls\n", met ? L"all targets met" : L"TARGET MISSED");
    return met ? 0 : 1;
}
