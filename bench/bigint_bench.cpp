// BigInt's display text and ratio against GMP's own decimal conversion of the
// same numbers, 10 to 2,000 digits (the last past the last suffix, as a long
// game's coins are). After the run a table gives each cost as a multiple of
// get_str().
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/data/BigInt.h"

namespace {

const int kDigits[] = {10, 20, 50, 100, 250, 2000};

// A fixed number of `digits` digits, the same on every run.
mpz_class sample(int digits) {
    std::string s;
    unsigned x = 12345;
    for (int i = 0; i < digits; ++i) {
        x = x * 1103515245u + 12345u;
        s += static_cast<char>('0' + (x >> 16) % 10);
    }
    if (s[0] == '0') s[0] = '7';
    return mpz_class(s, 10);
}

// A second number for the ratio, larger and of the same length or one more.
mpz_class larger(const mpz_class& v) { return v + v / 2; }

void BM_GmpGetStr(benchmark::State& state) {
    const mpz_class v = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(v.get_str());
}

void BM_ToString(benchmark::State& state) {
    const BigInt v(sample(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(v.ToString());
}

// A ratio of values just computed, as when a health bar follows a hit: both
// texts are still to be formatted (the copy from mpz is part of the cost).
void BM_RatioFresh(benchmark::State& state) {
    const mpz_class b = sample(static_cast<int>(state.range(0)));
    const mpz_class c = larger(b);
    for (auto _ : state) benchmark::DoNotOptimize(BigInt(b) / BigInt(c));
}

// The same ratio asked again of values whose text is cached.
void BM_RatioCached(benchmark::State& state) {
    const BigInt b(sample(static_cast<int>(state.range(0))));
    const BigInt c(larger(b.Num()));
    benchmark::DoNotOptimize(b / c);
    for (auto _ : state) benchmark::DoNotOptimize(b / c);
}

// An amount scaled by a float factor, as an attack roll or a price rise does: a
// whole factor (a boost of 1 or 3) and a fraction (a price's 1.15).
void BM_TimesWholeFactor(benchmark::State& state) {
    const BigInt v(sample(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(v * 3.0f);
}

void BM_TimesFraction(benchmark::State& state) {
    const BigInt v(sample(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(v * 1.15f);
}

void digitArgs(benchmark::internal::Benchmark* b) {
    for (int d : kDigits) b->Arg(d);
}

BENCHMARK(BM_GmpGetStr)->Apply(digitArgs);
BENCHMARK(BM_ToString)->Apply(digitArgs);
BENCHMARK(BM_RatioFresh)->Apply(digitArgs);
BENCHMARK(BM_RatioCached)->Apply(digitArgs);
BENCHMARK(BM_TimesWholeFactor)->Apply(digitArgs);
BENCHMARK(BM_TimesFraction)->Apply(digitArgs);

// Keeps the time of every run by name ("BM_ToString/250") for the summary.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration) ns[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> ns;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nCost as a multiple of GMP get_str() of the same number (this run)\n");
    std::printf("%7s %12s %10s %12s %13s\n", "digits", "get_str ns", "ToString", "ratio fresh", "ratio cached");
    for (int d : kDigits) {
        auto at = [&](const char* name) {
            auto it = reporter.ns.find(std::string(name) + "/" + std::to_string(d));
            return it == reporter.ns.end() ? 0.0 : it->second;
        };
        const double base = at("BM_GmpGetStr");
        if (base <= 0) continue;
        std::printf("%7d %12.1f %9.2fx %11.2fx %12.2fx\n", d, base, at("BM_ToString") / base,
                    at("BM_RatioFresh") / base, at("BM_RatioCached") / base);
    }
    return 0;
}
