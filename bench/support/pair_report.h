#pragma once

// Runs the benchmarks of a program and, after the usual table, prints each measured benchmark's
// time per item over its baseline's, so one run gives the ratios. With repetitions the medians are
// compared; otherwise the single runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Pair {
  std::string measured;  // full benchmark name, as in the table ("BM_Frame/5000")
  std::string baseline;
};

class PairReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto items = run.counters.find("items_per_second");
      if (run.error_occurred || items == run.counters.end() || items->second.value <= 0.0) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      Seen& seen = perItem_[name];
      if (median || !seen.median) seen = {1e9 / items->second.value, median};
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios(const std::vector<Pair>& pairs) const {
    std::printf("\n%-72s %12s %12s %8s\n", "measured / baseline", "ns/item", "base ns", "ratio");
    for (const Pair& p : pairs) {
      const auto m = perItem_.find(p.measured);
      const auto b = perItem_.find(p.baseline);
      if (m == perItem_.end() || b == perItem_.end()) continue;  // filtered out of this run
      std::printf("%-72s %12.2f %12.2f %7.2fx\n", (p.measured + " / " + p.baseline).c_str(), m->second.ns,
                  b->second.ns, m->second.ns / b->second.ns);
    }
  }

 private:
  struct Seen {
    double ns = 0.0;
    bool median = false;
  };
  std::map<std::string, Seen> perItem_;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<Pair>& pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PairReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(pairs);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
