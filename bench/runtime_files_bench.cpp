// Cost of the numbered-file services on the paths a run takes for every recorded point: a result
// row printed to a text table, and a 208-byte point record put and read back. Each has a lean
// anchor: the same row written with std::to_chars into 14-character zones of a stdio stream, the same
// record written and read at its offset with pwrite and pread, the same number written with to_chars.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"

namespace {

std::string TempPath(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

void BM_PrintResultRow(benchmark::State& state) {
    rt::ResetFiles();
    const std::string path = TempPath("lumav-bench-row.xls");
    int f = rt::FreeFile();
    rt::Open(path, rt::OpenMode::Output, f);
    double t = 0;
    for (auto _ : state) {
        t += 60.5;
        rt::Print(f, t, rt::NextZone, 6578137.25 + t, rt::NextZone, 7.784e3, rt::NextZone, 0.00123, rt::NextZone,
                  28.5, rt::NextZone, 1.5e-7, rt::NextZone, " Earth ", 1000.0 - t);
    }
    rt::Close(f);
    rt::Kill(path);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintResultRow);

// The anchor: each value in shortest form after a sign place, padded to the next 14-character zone.
void BM_AnchorResultRowToChars(benchmark::State& state) {
    const std::string path = TempPath("lumav-bench-row-anchor.xls");
    std::FILE* f = std::fopen(path.c_str(), "w");
    char line[256];
    double t = 0;
    for (auto _ : state) {
        t += 60.5;
        const double values[] = {t, 6578137.25 + t, 7.784e3, 0.00123, 28.5, 1.5e-7};
        std::size_t n = 0;
        for (const double v : values) {
            const std::size_t zone = n;
            if (v >= 0) line[n++] = ' ';
            n = static_cast<std::size_t>(std::to_chars(line + n, line + sizeof line, v).ptr - line);
            line[n++] = ' ';
            while (n < zone + 14) line[n++] = ' ';
        }
        for (const char c : std::string_view(" Earth ")) line[n++] = c;
        n = static_cast<std::size_t>(std::to_chars(line + n, line + sizeof line, 1000.0 - t).ptr - line);
        line[n++] = '\n';
        std::fwrite(line, 1, n, f);
    }
    std::fclose(f);
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnchorResultRowToChars);

void BM_PutGetPointRecord(benchmark::State& state) {
    rt::ResetFiles();
    const std::string path = TempPath("lumav-bench-points.dat");
    int f = rt::FreeFile();
    rt::Open(path, rt::OpenMode::Output, f);  // start empty
    rt::Close(f);
    rt::Open(path, rt::OpenMode::Random, f, 208);
    std::vector<std::uint8_t> record(208, 7), back(208);
    long long n = 0;
    for (auto _ : state) {
        ++n;
        rt::Put(f, n, record);
        rt::Get(f, n, back);
        benchmark::DoNotOptimize(back.data());
    }
    rt::Close(f);
    rt::Kill(path);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutGetPointRecord);

void BM_AnchorPwritePreadRecord(benchmark::State& state) {
    const std::string path = TempPath("lumav-bench-points-anchor.dat");
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    std::vector<std::uint8_t> record(208, 7), back(208);
    long long n = 0;
    for (auto _ : state) {
        const off_t at = static_cast<off_t>(n++) * 208;
        benchmark::DoNotOptimize(::pwrite(fd, record.data(), record.size(), at));
        benchmark::DoNotOptimize(::pread(fd, back.data(), back.size(), at));
        benchmark::DoNotOptimize(back.data());
    }
    ::close(fd);
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnchorPwritePreadRecord);

void BM_StrOfDouble(benchmark::State& state) {
    double x = 1.0 / 3;
    for (auto _ : state) {
        x += 1.0001;
        benchmark::DoNotOptimize(rt::Str(x));
    }
}
BENCHMARK(BM_StrOfDouble);

void BM_AnchorToCharsOfDouble(benchmark::State& state) {
    double x = 1.0 / 3;
    for (auto _ : state) {
        x += 1.0001;
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr;
        std::string out(buf, end);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_AnchorToCharsOfDouble);

}  // namespace
