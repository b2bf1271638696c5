// Building and decoding the MMS.CFG image, beside the least any writer of the file does:
// fill 1071 bytes with 0xFF and copy 1071 bytes.
#include "ConfigImage.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Turns on the five m_bModify flags and fills the MMS, cellular, mail, GPS and phone/e-mail
// fields, so building and decoding touch each of those parts rather than an empty form.
SetupSettings TypicalForm()
{
    SetupSettings settings;
    settings.m_bModifyMms = settings.m_bModifyCellular = settings.m_bModifyEmail = 1;
    settings.m_bModifyGps = settings.m_bModifySendTo = 1;
    settings.m_strMmsApn = "cmwap";
    settings.m_strMmsc = "http://mmsc.monternet.com";
    settings.m_strMmsProxy = "10.0.0.172";
    settings.m_strMmsPort = "80";
    settings.m_strCellApn = "cmnet";
    settings.m_strSmtpServer = "smtp.example.org";
    settings.m_strSmtpPort = "25";
    settings.m_strOutgoingMail = "camera@example.org";
    settings.m_strMailPassword = "secret";
    settings.m_strLonDegree = "113";
    settings.m_strLonMinute = "15";
    settings.m_strLonSecond = "20";
    settings.m_strLatDegree = "22";
    settings.m_strLatMinute = "33";
    settings.m_strLatSecond = "44";
    settings.m_strPhone1 = "13800000000";
    settings.m_strEmail1 = "owner@example.org";
    return settings;
}

// The floor any writer of the file pays: a 0xFF fill of the whole image, then a whole-image copy.
void Baseline(benchmark::State& state)
{
    ConfigImage source;
    source.fill(0x41);
    ConfigImage target;
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.data());
        benchmark::DoNotOptimize(target.data());
        std::memset(target.data(), 0xFF, target.size());
        // Without this barrier the fill is dead, because the copy overwrites every byte, and the
        // compiler could drop it.
        benchmark::ClobberMemory();
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Baseline);

void BuildImage(benchmark::State& state)
{
    // Made outside the loop, so only BuildConfigImage is timed.
    const SetupSettings settings = TypicalForm();
    for (auto _ : state) {
        ConfigImage image = BuildConfigImage(settings);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BuildImage);

void DecodeImage(benchmark::State& state)
{
    const ConfigImage image = BuildConfigImage(TypicalForm());
    // Reused across iterations: each decode writes into the settings the previous one left.
    SetupSettings settings = TypicalForm();
    for (auto _ : state) {
        benchmark::DoNotOptimize(image.data());
        DecodeOutcome outcome = DecodeConfigImage(image, settings);
        benchmark::DoNotOptimize(outcome);
        // Keeps those writes observable, so the decode cannot be optimised away.
        benchmark::DoNotOptimize(settings);
    }
}
BENCHMARK(DecodeImage);

}  // namespace

BENCHMARK_MAIN();
