// Micro-benchmarks of the per-token costs: the text form of a number,
// number entry, and whole passes of the command loop over a script in
// memory.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "complex/complex.h"
#include "console/command_loop.h"
#include "console/io.h"
#include "stack/register_stack.h"

// cppcheck does not see that the loop over `state` changes it, hence the
// suppressions of its advice to make `state` const.
namespace {

class NullOutput : public OutputSink {
 public:
  bool write(std::string_view) override { return true; }
};

// cppcheck-suppress constParameterCallback
void benchFormatComplex(benchmark::State& state) {
  const Complex values[] = {
      {0, 0}, {12.345, -6.78}, {1.0 / 3, 2e-7}, {-1.22465e-16, 1e300}};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatComplex(values[i++ % 4]));
  }
}
BENCHMARK(benchFormatComplex);

// cppcheck-suppress constParameterCallback
void benchNumberEntry(benchmark::State& state) {
  const char* tokens[] = {"12.345+6.78i", "-2.5", "5-3i", "0.001"};
  RegisterStack stack;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(executeToken(tokens[i++ % 4], stack));
  }
}
BENCHMARK(benchNumberEntry);

// One pass per token: display, prompt, read, classify, carry out.
// cppcheck-suppress constParameterCallback
void benchLoopPass(benchmark::State& state) {
  std::string script;
  const char* cycle[] = {"1.5+2i", "3",      "*", "push", "2",  "sqrt", "ne",
                         "+",      "0.5-1i", "x", "/",    "eu", "ue",   "pop"};
  constexpr int kTokens = 14 * 1000;
  for (int i = 0; i < kTokens; ++i) (script += cycle[i % 14]) += ' ';
  for (auto _ : state) {
    MemoryInput input(script);
    NullOutput output;
    benchmark::DoNotOptimize(runCommandLoop(input, output));
  }
  state.SetItemsProcessed(state.iterations() * kTokens);
}
BENCHMARK(benchLoopPass);

}  // namespace

BENCHMARK_MAIN();
