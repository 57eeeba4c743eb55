// SPDX-License-Identifier: MIT
// NaNs that the processor makes, such as 0/0 or inf * 0, and their text.
// Their sign is the processor's choice (x86 sets it, ARM and s390x do not),
// so a test that expects such a NaN makes one by the same operation the
// code does and takes its text from the runtime (printfText). The operands
// are read through volatile: an operation the compiler folds may get a sign
// of the compiler's choosing.
#ifndef CRPN_TESTS_SUPPORT_PROCESSOR_NAN_H_
#define CRPN_TESTS_SUPPORT_PROCESSOR_NAN_H_

#include <string>

#include "tests/support/printf_text.h"

namespace crpn {

// The text of a complex number whose parts are both NaNs: the separator is
// '+', since a NaN is not below zero.
inline std::string nanComplexText(double re, double im) {
  return printfText(re) + "+" + printfText(im) + "i";
}

// `v` read through a volatile, so that an operation on it happens at run
// time, on the processor: atRunTime(0.0) / atRunTime(0.0).
inline double atRunTime(double v) {
  volatile double stored = v;
  return stored;
}

}  // namespace crpn

#endif  // CRPN_TESTS_SUPPORT_PROCESSOR_NAN_H_
