// Outside the report pass a step of a run allocates nothing once the run is under way: the adaptive
// step with its status text, and the equations of motion with thrust, the third bodies of every
// selection, J2 and J22; drag and solar pressure allocate only for their status line, once every
// thousand evaluations.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "tests/LumavOrbital/dynamics/ForceModelFixture.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counts every heap allocation of this test program, the C++ library's and Qt's alike, by taking
// the C library's allocation entry points over. Under AddressSanitizer the sanitizer owns them, and
// its allocation hook counts instead (GCC says so with __SANITIZE_ADDRESS__, clang through
// __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define LUMAV_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMAV_ADDRESS_SANITIZED 1
#endif
#endif
#if defined(LUMAV_ADDRESS_SANITIZED)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {

void CountAllocation(const volatile void*, std::size_t) { g_allocations.fetch_add(1, std::memory_order_relaxed); }
void IgnoreFree(const volatile void*) {}
// The sanitizer takes the hooks only as a pair.
const int g_hooksInstalled = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree);

}  // namespace
#else
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);

void* malloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
}
#endif

// The counter itself counts: a zero below must not come from a count that never moves.
TEST(AllocationCounter, CountsAnAllocation) {
    const long before = g_allocations.load();
    void* p = std::malloc(64);
    asm volatile("" : : "r"(p) : "memory");
    std::free(p);
    EXPECT_GT(g_allocations.load(), before);
}

TEST_F(ForceModel, StepsOutsideTheReportPassAllocateNothing) {
    struct Case {
        const char* what;
        const char* body1;
        double analytic;  // "Data Vorlane"
    };
    const Case cases[] = {
        {"named Moon and Sun", "MOON", 0},
        {"named bodies from the ephemerides", "MOON", 1},
        {"named body on its own orbit", "JUPITER", 0},
        {"named body as the settings list writes it", "Jupiter ", 0},
        {"named planet from the ephemerides", "Mars", 1},
        {"group of all bodies", "ALL", 0},
        {"inner group", "INNER", 0},
    };
    for (const Case& c : cases) {
        ResetAll();
        DPU.PerturbSwitch = "AVECPERTURB";
        DPU.J2Flag = 1;
        DPU.J22Flag = 1;
        DPU.PerturbBodies[1] = c.body1;
        DPU.PerturbBodies[2] = "SUN";
        PerturbBodySlot1.Name = c.body1;
        PerturbBodySlot1.PeriodDay = 28;
        PerturbBody1Flag = 1;
        PerturbBodySlot2.Name = "SUN";
        PerturbBody2Flag = 1;
        AnalyticEphemerisFlag = c.analytic;
        DPU.DataVorlane = c.analytic;  // the "Data Vorlane" box, as the main window reads it with no Pulses form
        DCO.InThrustFactor = 0.5;
        StartDayCount = 45000;
        RungeKuttaOrder = 5;
        ReportPassFlag = 0;
        State8 y = Cartesian(6378137.0 + 20000e3, 0, 0, 0, 3000, 3000, 1000, 0), out;
        const Vec3 thrust{{0, 0.05, 0}};
        double h = 30;
        long allocations = 0;
        long steps = 0;
        for (; steps < 2000; ++steps) {
            if (steps == 50) allocations = g_allocations.load();
            RungeOrder(RungeKuttaOrder, h, y, thrust, 0.05, 3000.0, out, 0.05);
            y = out;
        }
        allocations = g_allocations.load() - allocations;
        EXPECT_EQ(allocations, 0) << c.what;
        // The run did move: thousands of different status texts were shown.
        EXPECT_GT(y[8], 1e5) << c.what;
        EXPECT_EQ(FrmDessin().Texte5.Text().rfind("dt:", 0), 0u) << c.what;
    }
}

TEST_F(ForceModel, DragAndPressureAllocateOnlyForTheirStatusLine) {
    DPU.AeroFlag = 1;
    DPU.AeroModel = 1;
    DPU.AeroArea = 10;
    DPU.SunPressureFlag = 1;
    DPU.SunPressureArea = 10;
    DPU.PerturbSwitch = "AVECPERTURB";
    StartDayCount = 45000;
    State8 y = Cartesian(6378137.0 + 400e3, 0, 0, 0, 7670, 0, 1000, 0), dy;
    fRunge(y, Vec3{}, 0, 3000, dy, 1.0);  // loads the atmosphere table, sets the Sun up
    while (DragEvalCount != 0) fRunge(y, Vec3{}, 0, 3000, dy, 1.0);
    const long before = g_allocations.load();
    for (int k = 0; k < 999; ++k) {
        y[8] += 1;
        fRunge(y, Vec3{}, 0, 3000, dy, 1.0);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(DragEvalCount, 999);
}
