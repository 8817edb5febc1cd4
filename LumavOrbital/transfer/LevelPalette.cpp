// Colour tables of the contour levels.
#include <cmath>

#include "LumavOrbital/transfer/LevelLines.h"

namespace {

// 255 x fraction, halves to even.
int Channel(double fraction) { return static_cast<int>(std::nearbyint(255 * fraction)); }
std::int32_t Colour(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// Blue through green to red over n = 16 or 256 entries, green rising to the middle and falling back.
void SquareRootRamp(std::vector<std::int32_t>& palette) {
    const int n = static_cast<int>(palette.size());
    const double last = n - 1, half = n / 2 - 1;
    for (int j = 0; j < n; ++j) {
        const double m = j < n / 2 ? j : last - j;
        const double rise = std::sqrt(j) / std::sqrt(last);
        palette[j] = Colour(Channel(rise), Channel(std::sqrt(m) / std::sqrt(half)), Channel(1 - rise));
    }
}

// Bands of 256 steps; each band gives the colour of its step i.
template <class Band>
void Bands(std::vector<std::int32_t>& palette, int count, Band band) {
    for (int b = 0; b < count; ++b) {
        for (int i = 0; i < 256; ++i) {
            int r = 0, g = 0, bl = 0;
            band(b, i, r, g, bl);
            palette[256 * b + i] = Colour(r, g, bl);
        }
    }
}

}  // namespace

void RainbowColor(double value, double low, double high, double& red, double& green, double& blue) {
    if (high == low) high = low + 1;
    if (value >= high) value = 0.99999999 * high;
    if (value <= low) value = 1.00000001 * low;
    const double f = std::fabs((value - low) / (high - low));
    const double s = std::floor(5 * f);
    const double u = 5 * f - s;
    red = green = blue = 0;
    switch (static_cast<int>(s)) {
        case 0: red = 1 - u; blue = 1; break;
        case 1: green = u; blue = 1; break;
        case 2: green = 1; blue = 1 - u; break;
        case 3: red = u; green = 1; break;
        case 4: red = 1; green = 1 - u; break;
        default: break;
    }
}

std::vector<std::int32_t> LevelPalette(long n) {
    std::vector<std::int32_t> palette(n > 0 ? static_cast<std::size_t>(n) : 0, 0);
    switch (n) {
        case 2:
            palette[0] = Colour(255, 255, 255);
            palette[1] = Colour(128, 128, 128);
            break;
        case 16:
        case 256: SquareRootRamp(palette); break;
        case 1280:
            for (long v = 0; v < n; ++v) {
                double r = 0, g = 0, b = 0;
                RainbowColor(static_cast<double>(v), 0, 1279, r, g, b);
                palette[v] = Colour(Channel(r), Channel(g), Channel(b));
            }
            break;
        case 1281:
            Bands(palette, 5, [](int band, int i, int& r, int& g, int& b) {
                const int steps[5][3] = {{255 - i, 0, 255}, {0, i, 255}, {0, 255, 255 - i}, {i, 255, 0},
                                         {255, 255 - i, 0}};
                r = steps[band][0], g = steps[band][1], b = steps[band][2];
            });
            break;
        case 1792:
            Bands(palette, 7, [](int band, int i, int& r, int& g, int& b) {
                const int steps[7][3] = {{255, 255 - i, 255}, {255 - i, 0, 255}, {0, i, 255}, {0, 255, 255 - i},
                                         {i, 255, 0},         {255, 255 - i, 0}, {255 - i, 0, 0}};
                r = steps[band][0], g = steps[band][1], b = steps[band][2];
            });
            break;
        default: break;
    }
    return palette;
}
