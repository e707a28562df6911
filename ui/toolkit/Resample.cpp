#include "ui/toolkit/Resample.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace wingdock {
namespace {

// One new pixel along one axis: the old pixels it is made of and their weights.
struct Footprint {
    int first = 0;
    std::vector<float> weights;  // sum to 1
};

// The footprints of `to` new pixels over `from` old ones.
std::vector<Footprint> Footprints(int from, int to) {
    std::vector<Footprint> footprints(static_cast<size_t>(to));
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        Footprint& footprint = footprints[static_cast<size_t>(i)];
        if (ratio > 1.0) {
            // Smaller: the old pixels under [i, i + 1) scaled back, each by how much of it is covered.
            const double begin = i * ratio;
            const double end = begin + ratio;
            footprint.first = static_cast<int>(std::floor(begin));
            const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
            for (int old = footprint.first; old <= last; ++old) {
                const double covered = std::min<double>(end, old + 1) - std::max<double>(begin, old);
                footprint.weights.push_back(static_cast<float>(covered / ratio));
            }
        } else {
            // Larger, or the same: between the two old pixels nearest the new pixel's middle.
            const double middle = std::clamp((i + 0.5) * ratio - 0.5, 0.0, static_cast<double>(from - 1));
            footprint.first = std::min(static_cast<int>(std::floor(middle)), std::max(from - 2, 0));
            const double towardsNext = middle - footprint.first;
            footprint.weights.push_back(static_cast<float>(1.0 - towardsNext));
            if (from > 1) {
                footprint.weights.push_back(static_cast<float>(towardsNext));
            }
        }
    }
    return footprints;
}

// One axis: `lines` lines of `from` pixels each, `step` apart in `source` (1 along a row,
// the row length down a column), to `to` pixels each, written the same way into `target`.
void ResampleAxis(const std::vector<float>& source, std::vector<float>& target, int lines, int from, int to,
                  int sourceStep, int sourceLineStep, int targetStep, int targetLineStep) {
    const std::vector<Footprint> footprints = Footprints(from, to);
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < to; ++i) {
            const Footprint& footprint = footprints[static_cast<size_t>(i)];
            float sums[4] = {};
            for (size_t k = 0; k < footprint.weights.size(); ++k) {
                const size_t at = (static_cast<size_t>(line) * sourceLineStep +
                                   static_cast<size_t>(footprint.first + static_cast<int>(k)) * sourceStep) *
                                  4;
                for (int channel = 0; channel < 4; ++channel) {
                    sums[channel] += source[at + channel] * footprint.weights[k];
                }
            }
            const size_t out = (static_cast<size_t>(line) * targetLineStep + static_cast<size_t>(i) * targetStep) * 4;
            std::copy(std::begin(sums), std::end(sums), target.begin() + static_cast<std::ptrdiff_t>(out));
        }
    }
}

}  // namespace

std::vector<std::uint32_t> ResamplePixels(std::span<const std::uint32_t> pixels, int width, int height, int newWidth,
                                          int newHeight) {
    if (width < 1 || height < 1 || newWidth < 1 || newHeight < 1 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        throw std::invalid_argument("ResamplePixels: sizes do not match the pixels");
    }
    // Channels as numbers, so rounding happens once, at the end.
    std::vector<float> source(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        for (int channel = 0; channel < 4; ++channel) {
            source[i * 4 + static_cast<size_t>(channel)] = static_cast<float>((pixels[i] >> (8 * channel)) & 0xFF);
        }
    }
    // Rows first (height rows of width to newWidth), then columns (newWidth columns of height to newHeight).
    std::vector<float> across(static_cast<size_t>(newWidth) * static_cast<size_t>(height) * 4);
    ResampleAxis(source, across, height, width, newWidth, 1, width, 1, newWidth);
    std::vector<float> done(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 4);
    ResampleAxis(across, done, newWidth, height, newHeight, newWidth, 1, newWidth, 1);

    std::vector<std::uint32_t> result(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
    for (size_t i = 0; i < result.size(); ++i) {
        std::uint32_t pixel = 0;
        for (int channel = 0; channel < 4; ++channel) {
            const float value = std::clamp(std::round(done[i * 4 + static_cast<size_t>(channel)]), 0.0F, 255.0F);
            pixel |= static_cast<std::uint32_t>(value) << (8 * channel);
        }
        result[i] = pixel;
    }
    return result;
}

}  // namespace wingdock
