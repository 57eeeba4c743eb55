// SPDX-License-Identifier: MIT
// Micro-benchmarks of the per-token costs: the text form of a double and
// of a number (each fast path beside its exact reference in the runtime),
// number entry (the same), whole passes of the command loop over a script
// in memory, and what a line being edited would do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "complex/complex.h"
#include "complex/double_text.h"
#include "console/calculator_at_terminal.h"
#include "console/command_loop.h"
#include "console/number_entry.h"
#include "stack/register_stack.h"
#include "tests/support/memory_io.h"

namespace crpn {

// cppcheck does not see that the loop over `state` changes it, hence the
// suppressions of its advice to make `state` const.
namespace {

// Values as a script's display shows them: entered hundredths, results of
// arithmetic and roots, a tiny residue, an integer.
constexpr double kDoubles[] = {
    -57.31, 0.333333333333,     1.2246467991473532e-16, 1732.0508075688772,
    8.0,    -0.433012701892219, 2.8284271247461903e10,  100000.0};
constexpr std::size_t kDoubleCount = sizeof kDoubles / sizeof kDoubles[0];

// The fast text and its exact reference, std::to_chars, on the same values.
// cppcheck-suppress constParameterCallback
void benchDoubleText(benchmark::State& state, char* (*write)(double, char*)) {
  char out[kDoubleTextRoom];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(write(kDoubles[i++ % kDoubleCount], out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(benchDoubleText, fast, &writeDoubleText);
BENCHMARK_CAPTURE(benchDoubleText, byLibrary, &writeDoubleTextByLibrary);

// cppcheck-suppress constParameterCallback
void benchDoubleTextBySnprintf(benchmark::State& state) {
  char out[32];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::snprintf(out, sizeof out, "%lg", kDoubles[i++ % kDoubleCount]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(benchDoubleTextBySnprintf);

constexpr std::string_view kShortNumbers[] = {
    "12.345+6.78i", "-2.5", "5-3i", "0.001", "-57.31+23.45i", "1e-3+2i"};
// As programs write them: shortest round-trip texts, and long mantissas.
constexpr std::string_view kLongNumbers[] = {
    "2.6317500308555149e+248+9.5998012756364456e-283i",
    "-6.3770390303787749700357e-182",
    "0.77520025819203408850162724898e147",
    "4.6571418974230965e-10-2.3974632447614849e-290i",
    "419.92995097583321-1.0872879382624538e-95i",
    "-3.05671798614556033673e133"};

// Number entry and its exact reference, sscanf, on the same tokens.
// cppcheck-suppress constParameterCallback
template <std::size_t kCount>
void benchScanNumber(benchmark::State& state, Complex (*scan)(std::string_view),
                     const std::string_view (&tokens)[kCount]) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scan(tokens[i++ % kCount]));
  }
}
BENCHMARK_CAPTURE(benchScanNumber, fast, &scanNumber, kShortNumbers);
BENCHMARK_CAPTURE(benchScanNumber, byRuntime, &scanNumberByRuntime,
                  kShortNumbers);
BENCHMARK_CAPTURE(benchScanNumber, fastLong, &scanNumber, kLongNumbers);
BENCHMARK_CAPTURE(benchScanNumber, byRuntimeLong, &scanNumberByRuntime,
                  kLongNumbers);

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

// A line of numbers being edited at its end: a key typed and taken back,
// so that the line stays as long; against working it out afresh.
// cppcheck-suppress constParameterCallback
void benchLookAhead(benchmark::State& state, bool atTheEnd) {
  std::string line;
  while (line.size() < static_cast<std::size_t>(state.range(0))) {
    line += "1.5 ";
  }
  RegisterStack stack;
  CalculatorAtTerminal calculator(stack);
  calculator.lookAhead(line, 0);
  for (auto _ : state) {
    line += '2';
    benchmark::DoNotOptimize(
        calculator.lookAhead(line, atTheEnd ? line.size() - 1 : 0));
    line.pop_back();
    benchmark::DoNotOptimize(
        calculator.lookAhead(line, atTheEnd ? line.size() : 0));
  }
}
BENCHMARK_CAPTURE(benchLookAhead, keyAtTheEnd, true)->Arg(20)->Arg(20000);
BENCHMARK_CAPTURE(benchLookAhead, afresh, false)->Arg(20)->Arg(20000);

}  // namespace

}  // namespace crpn

BENCHMARK_MAIN();
