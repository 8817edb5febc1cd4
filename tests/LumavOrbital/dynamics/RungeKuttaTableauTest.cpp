// The tableaux against the published coefficients, the order conditions of Butcher's rooted trees
// and the measured convergence slope on a Kepler ellipse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "LumavOrbital/dynamics/RungeKuttaStages.h"
#include "LumavOrbital/dynamics/RungeKuttaTableau.h"
#include "tests/shared/AlertLog.h"

namespace {

// Holds what RungeKuttaTableau fills in: the stage count ns (stored as a double), the matrix A,
// the weights b, the embedded weights b4, and their difference d. The vectors are indexed from 1
// by stage.
struct Tableau {
    double ns = 0;
    RkMatrix A;
    RkVector b, b4, d;
};

// n is the state size passed on to RungeKuttaTableau. It defaults to 8, and the odd-size test
// passes 7.
Tableau Build(double order, double n = 8) {
    Tableau t;
    RungeKuttaTableau(order, t.ns, n, t.b, t.A, t.b4, t.d);
    return t;
}

// Rooted trees up to order 8: each tree is the list of its root's subtrees (indexes of smaller
// trees, non-decreasing), with its order and its density gamma.
struct Tree {
    // Indexes into the same vector, of trees built earlier, so each child's phi is ready before
    // its parent's.
    std::vector<int> children;
    int order;
    // Density: the order times the densities of the children. A root with two leaves gives 3 x 1 x
    // 1 = 3.
    double gamma;
};

// Builds trees one order at a time. For order n, a root takes one vertex, and every multiset of
// smaller trees whose orders sum to n - 1 becomes one new tree. Keeping the indexes non-decreasing
// makes each multiset appear once.
std::vector<Tree> RootedTrees(int maxOrder) {
    std::vector<Tree> trees{{{}, 1, 1.0}};
    for (int n = 2; n <= maxOrder; ++n) {
        // Fixed before any push_back, so the trees being added for order n are never picked as
        // children of one another.
        const std::size_t known = trees.size();
        std::vector<int> pick;
        // Multisets of known trees (non-decreasing indexes) whose orders sum to n - 1.
        std::function<void(int, int)> extend = [&](int from, int left) {
            if (left == 0) {
                double gamma = n;
                for (int c : pick) gamma *= trees[c].gamma;
                trees.push_back({pick, n, gamma});
                return;
            }
            for (std::size_t i = from; i < known; ++i) {
                if (trees[i].order > left) continue;
                pick.push_back(static_cast<int>(i));
                // Passing i rather than i + 1 lets a tree repeat. For example, two leaf children
                // give the order-3 tree with gamma 3.
                extend(static_cast<int>(i), left - trees[i].order);
                pick.pop_back();
            }
        };
        // After the root, n - 1 vertices are left to share among the subtrees.
        extend(0, n - 1);
    }
    return trees;
}

// Largest |b . Phi(t) - 1/gamma(t)| over the trees of order <= p.
double WorstOrderCondition(const Tableau& t, const RkVector& w, int p) {
    const auto trees = RootedTrees(p);
    const long ns = static_cast<long>(t.ns);
    std::vector<std::vector<double>> phi(trees.size());
    double worst = 0;
    for (std::size_t k = 0; k < trees.size(); ++k) {
        // Every stage starts at 1. A tree with no children therefore keeps phi = 1, and its
        // condition becomes sum of weights = 1. Index 0 is not used.
        phi[k].assign(ns + 1, 1.0);
        for (int c : trees[k].children)
            for (long i = 1; i <= ns; ++i) {
                double s = 0;
                // Row i - 1 of A holds stage i, so the first stage has an empty sum and its phi is
                // 0 for every tree that has children.
                for (long j = 1; j < i; ++j) s += t.A(i - 1, j) * phi[c][j];
                phi[k][i] *= s;
            }
        double sum = 0;
        for (long i = 1; i <= ns; ++i) sum += w[i] * phi[k][i];
        // The condition for a tree is sum_i w_i phi_i = 1/gamma.
        worst = std::max(worst, std::fabs(sum - 1.0 / trees[k].gamma));
    }
    return worst;
}

}  // namespace

TEST(RungeKuttaTableau, RootedTreeCountsAreButchers) {
    const auto trees = RootedTrees(8);
    int count[9] = {};
    for (const auto& t : trees) ++count[t.order];
    // Number of rooted trees of each order from 1 to 8.
    const int expected[9] = {0, 1, 1, 2, 4, 9, 20, 48, 115};
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(count[n], expected[n]) << "order " << n;
}

TEST(RungeKuttaTableau, CashKarpIsThePublishedPair) {
    AlertLog alerts;
    const Tableau t = Build(5);
    // Order 5 gives six stages and raises no alert.
    EXPECT_EQ(t.ns, 6);
    EXPECT_TRUE(alerts.texts.empty());
    // Published rows (Cash & Karp 1990, table of coefficients).
    const std::vector<std::vector<double>> rows = {
        {1.0 / 5},
        {3.0 / 40, 9.0 / 40},
        {3.0 / 10, -9.0 / 10, 6.0 / 5},
        {-11.0 / 54, 5.0 / 2, -70.0 / 27, 35.0 / 27},
        {1631.0 / 55296, 175.0 / 512, 575.0 / 13824, 44275.0 / 110592, 253.0 / 4096}};
    const double nodes[] = {1.0 / 5, 3.0 / 10, 3.0 / 5, 1.0, 7.0 / 8};
    // Row r of A is stage r + 1, with entries in columns 1 to r. Each row sum must equal that
    // stage's node.
    for (long r = 1; r <= 5; ++r) {
        double sum = 0;
        for (long c = 1; c <= r; ++c) {
            EXPECT_DOUBLE_EQ(t.A(r, c), rows[r - 1][c - 1]) << r << "," << c;
            sum += t.A(r, c);
        }
        EXPECT_NEAR(sum, nodes[r - 1], 1e-15) << "row " << r;
    }
    const double b5[] = {37.0 / 378, 0, 250.0 / 621, 125.0 / 594, 0, 512.0 / 1771};
    const double b4[] = {2825.0 / 27648, 0, 18575.0 / 48384, 13525.0 / 55296, 277.0 / 14336, 0.25};
    for (long i = 1; i <= 6; ++i) {
        EXPECT_DOUBLE_EQ(t.b[i], b5[i - 1]);
        EXPECT_DOUBLE_EQ(t.b4[i], b4[i - 1]);
        // d is the fifth-order weights minus the embedded ones, which the next two checks confirm
        // at stage 5 (0 - 277/14336) and stage 2 (both zero).
        EXPECT_DOUBLE_EQ(t.d[i], t.b[i] - t.b4[i]);
    }
    EXPECT_DOUBLE_EQ(t.d[5], -277.0 / 14336);
    EXPECT_EQ(t.d[2], 0);
}

TEST(RungeKuttaTableau, OrderConditionsHold) {
    struct Case {
        double order;
        bool embedded;
        int p;
    };
    // The 5-with-b4 case checks the embedded weights against order 4.
    for (const Case c : {Case{4, false, 4}, Case{5, false, 5}, Case{5, true, 4}, Case{8, false, 8}}) {
        const Tableau t = Build(c.order);
        const RkVector& w = c.embedded ? t.b4 : t.b;
        EXPECT_LT(WorstOrderCondition(t, w, c.p), 1e-12) << "order " << c.order << " embedded " << c.embedded;
        // The conditions of the next order do not all hold: the order is exactly p.
        EXPECT_GT(WorstOrderCondition(t, w, c.p + 1), 1e-6) << "order " << c.order << " embedded " << c.embedded;
    }
}

TEST(RungeKuttaTableau, EighthOrderNodesAndEntries) {
    const Tableau t = Build(8);
    EXPECT_EQ(t.ns, 12);
    const double nodes[] = {1.0 / 9, 1.0 / 6, 1.0 / 4, 1.0 / 10, 1.0 / 6, 1.0 / 2,
                            2.0 / 3, 1.0 / 3, 5.0 / 6,  5.0 / 6,  1.0};
    for (long r = 1; r <= 11; ++r) {
        double sum = 0;
        for (long c = 1; c <= r; ++c) sum += t.A(r, c);
        EXPECT_NEAR(sum, nodes[r - 1], 1e-13) << "row " << r;
    }
    EXPECT_DOUBLE_EQ(t.A(4, 4), -3.0 / 125);
    EXPECT_DOUBLE_EQ(t.A(11, 11), 30.0 / 41);
    double sum = 0;
    // Weights summing to 1 is the order-1 condition.
    for (long i = 1; i <= 12; ++i) sum += t.b[i];
    EXPECT_NEAR(sum, 1.0, 1e-15);
}

TEST(RungeKuttaTableau, OtherOrdersWriteOnlyTheirOwnEntries) {
    Tableau t = Build(5);
    const RkVector b4 = t.b4, d = t.d;
    // Order 4 over an order-5 tableau must change ns and b but leave b4 and d as the order-5 call
    // set them.
    RungeKuttaTableau(4, t.ns, 8, t.b, t.A, t.b4, t.d);
    EXPECT_EQ(t.ns, 4);
    EXPECT_DOUBLE_EQ(t.b[2], 1.0 / 3);
    EXPECT_EQ(t.b4, b4);
    EXPECT_EQ(t.d, d);
    const Tableau before = t;
    // Order 6 leaves both the stage count and the weights exactly as they were.
    RungeKuttaTableau(6, t.ns, 8, t.b, t.A, t.b4, t.d);
    EXPECT_EQ(t.ns, 4);
    EXPECT_EQ(t.b, before.b);
}

TEST(RungeKuttaTableau, OddStateSizeIsReportedOnce) {
    AlertLog alerts;  // answers Ignore to the dialog
    // The odd size raises one alert, and the weights are the same as for size 8.
    const Tableau odd = Build(5, 7), even = Build(5, 8);
    ASSERT_EQ(alerts.texts.size(), 1u);
    EXPECT_EQ(alerts.texts[0], "Ldimensions must be even");
    EXPECT_EQ(odd.b, even.b);
}

namespace {

// Planar Kepler problem, mu = 1, state (x, vx, y, vy): one period of an ellipse of eccentricity
// 0.1 from periapsis, in n fixed steps with the given weights; the error is the distance from the
// start, since the exact solution is periodic.
double KeplerPeriodError(const Tableau& t, const RkVector& w, int n) {
    const double e = 0.1, a = 1.0;
    StateN y;
    y[1] = a * (1 - e);
    // With mu = 1 and a = 1, vis-viva at periapsis gives v = sqrt((1 + e)/(1 - e)) =
    // sqrt(1.1/0.9), about 1.1055. The state is indexed 1 to 4 as x, vx, y, vy.
    y[4] = std::sqrt((1 + e) / (a * (1 - e)));
    // a = 1 and mu = 1 give a period of 2 pi, so n steps of this size end exactly one period
    // later.
    const double h = 2 * Pi / n;
    RkStageStore s;
    s.ns = t.ns;
    s.A = t.A;
    s.b = w;
    // The first argument is ignored, since the field depends on position only.
    auto deriv = [](long, const StateN& q, StateN& dq) {
        const double r3 = std::pow(q[1] * q[1] + q[3] * q[3], 1.5);
        dq[1] = q[2];
        dq[2] = -q[1] / r3;
        dq[3] = q[4];
        dq[4] = -q[3] / r3;
    };
    StateN out;
    for (int k = 0; k < n; ++k) {
        RkAttempt(s, 4, h, y, out, deriv);
        y = out;
    }
    // The exact solution comes back to (0.9, 0), so the error is the distance from there.
    return std::hypot(y[1] - a * (1 - e), y[3]);
}

}  // namespace

TEST(RungeKuttaTableau, ConvergenceSlopeMatchesTheOrder) {
    struct Case {
        double order;
        bool embedded;
        int steps;
        double slope;
    };
    for (const Case c : {Case{4, false, 160, 4}, Case{5, false, 80, 5},
                         Case{8, false, 20, 8}}) {
        const Tableau t = Build(c.order);
        const RkVector& w = c.embedded ? t.b4 : t.b;
        // Halving the step divides an error of order p by 2^p, so log2(coarse/fine) should be
        // close to p, within 0.25.
        const double coarse = KeplerPeriodError(t, w, c.steps);
        const double fine = KeplerPeriodError(t, w, 2 * c.steps);
        // Prints the measured errors and slope to the test output on every run, pass or fail.
        std::printf("order %g%s: errors %.3e %.3e slope %.3f\n", c.order, c.embedded ? " embedded" : "",
                    coarse, fine, std::log2(coarse / fine));
        EXPECT_NEAR(std::log2(coarse / fine), c.slope, 0.25)
            << "order " << c.order << " embedded " << c.embedded << " errors " << coarse << " " << fine;
    }
}
