/*
 * Keeps each frame's duration in memory for quantiles and, given a path, also writes it as a CSV
 * row as it arrives.
 */
#include "engine/host/FrameTimeLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

bool FrameTimeLog::Open(const std::string& path) {
    // No path means no file is wanted, which counts as success.
    if (path.empty()) return true;
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_) {
        Log::Error(fmt::format("[Host] cannot write the frame log \"{0}\"", path));
        return false;
    }
    file_ << "frame,ms\n";
    return true;
}

void FrameTimeLog::Add(double milliseconds) {
    samples_.push_back(milliseconds);
    // Flushed per frame: scripts read the frames of a stretch of the run while it goes on.
    if (file_)
        file_ << fmt::format("{0},{1:.3f}\n", samples_.size() - 1, milliseconds) << std::flush;
}

double FrameTimeLog::Quantile(double q, size_t warmup) const {
    if (samples_.size() <= warmup) return 0;
    std::vector<double> s(samples_.begin() + static_cast<std::ptrdiff_t>(warmup), samples_.end());
    std::sort(s.begin(), s.end());
    // Nearest rank, no interpolation: for 10 samples, q 0.95 gives 0.95 * 9 = 8.55, so index 9,
    // the largest. The early return above guarantees at least one sample, so size() - 1 cannot
    // wrap.
    size_t i = static_cast<size_t>(std::lround(std::clamp(q, 0.0, 1.0) * (s.size() - 1)));
    return s[i];
}

std::string FrameTimeLog::Summary(size_t warmup) const {
    size_t n = samples_.size() > warmup ? samples_.size() - warmup : 0;
    return fmt::format("frames {0}, median {1:.2f} ms, p95 {2:.2f} ms", n, Quantile(0.5, warmup),
                       Quantile(0.95, warmup));
}

}  // namespace engine
