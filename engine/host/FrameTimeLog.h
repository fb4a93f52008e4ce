#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace engine {

// Frame costs of a run: the time a frame took to update and draw, without the wait for the
// next frame. Written as CSV lines "frame,ms" when a file is given; the median and the 95th
// percentile are kept for the closing log line.
class FrameTimeLog {
public:
    // An empty path records without writing. False (logged) when the file cannot be opened.
    bool Open(const std::string& path);
    void Add(double milliseconds);
    size_t count() const { return samples_.size(); }
    // The q-quantile (0..1) of the frames so far, skipping the first `warmup` ones; 0 when
    // there are none.
    double Quantile(double q, size_t warmup = 0) const;
    // "frames N, median X ms, p95 Y ms".
    std::string Summary(size_t warmup) const;

private:
    std::ofstream file_;
    std::vector<double> samples_;
};

}  // namespace engine
