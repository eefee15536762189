/*
 * Collects one time per benchmark as the library reports runs, and prints the ratios only in
 * Finalize, when the floor and the baselines are known whatever order they ran in.
 */
#include "ratio_reporter.h"

#include <cstdio>

namespace kreslenie::bench {

void TRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates such as means and medians of repetitions are left out.
        if (run.run_type != Run::RT_Iteration) continue;
        const std::string name = run.benchmark_name();
        // The map sorts by name, so order_ keeps the order of arrival; a repeated name is listed
        // once, and its last run's time counts.
        if (!seconds_.count(name)) order_.push_back(name);
        // The time is per iteration in the run's own unit: 5000 ns / 1e9 gives 0.000005 s, printed
        // below as 5.00 µs.
        seconds_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

void TRatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    const auto floor = seconds_.find(floor_);
    const bool compare = !baseline_.empty();
    std::printf("\n%-48s %12s %10s", "benchmark", "time", "÷ floor");
    if (compare) std::printf(" %12s", ("÷ " + baseline_.substr(0, baseline_.size() - 1)).c_str());
    std::printf("\n");
    for (const std::string& name : order_) {
        if (compare && name.rfind(baseline_, 0) == 0) continue;
        const double time = seconds_[name];
        std::printf("%-48s %9.2f µs", name.c_str(), time * 1e6);
        std::printf("%9.2f ", floor != seconds_.end() ? time / floor->second : 0.0);
        // "ours/line/w1" loses its prefix and is looked up as "qpainter/line/w1"; without such a
        // partner the last column stays empty.
        const auto compared = compare && name.rfind(ours_, 0) == 0 ? seconds_.find(baseline_ + name.substr(ours_.size()))
                                                                   : seconds_.end();
        if (compared != seconds_.end()) std::printf("%12.2f", time / compared->second);
        std::printf("\n");
    }
}

}  // namespace kreslenie::bench
