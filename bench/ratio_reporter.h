#pragma once

#include <map>
#include <string>

#include <benchmark/benchmark.h>

namespace kreslenie::bench {

// Prints the usual table, then each benchmark's time as a ratio to a floor and, when a baseline
// prefix is given, to the benchmark it is compared with (by name: "ours/X" against "qpainter/X").
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    TRatioReporter(std::string floor, std::string ours, std::string baseline)
        : floor_(std::move(floor)), ours_(std::move(ours)), baseline_(std::move(baseline)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::string floor_, ours_, baseline_;
    std::map<std::string, double> seconds_;
    std::vector<std::string> order_;
};

}  // namespace kreslenie::bench
