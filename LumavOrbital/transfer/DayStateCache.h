#pragma once
// The states of one body by day count for one grid or scan. The cells of a grid share their dates
// (the 7200 cells of a 72 x 100 porkchop have 171 arrival dates), and the ephemerides are costly:
// each day is computed once, and a day asked again gets the very numbers of its first computation,
// so the grid is what it would be without the store.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "shared/Vectors.h"

class DayStateCache {
public:
    explicit DayStateCache(std::size_t expectedDays = 0) { states_.reserve(expectedDays); }

    // R and V of the body at the day count, from compute(day, R, V) the first time. Days are told
    // apart by their bits.
    template <class Compute>
    void Get(double day, Vec3& R, Vec3& V, Compute&& compute) {
        const std::uint64_t key = std::bit_cast<std::uint64_t>(day);
        const auto found = states_.find(key);
        if (found != states_.end()) {
            R = found->second.first;
            V = found->second.second;
            return;
        }
        compute(day, R, V);
        states_.emplace(key, std::make_pair(R, V));
    }

    std::size_t Computed() const { return states_.size(); }

private:
    std::unordered_map<std::uint64_t, std::pair<Vec3, Vec3>> states_;
};
