// SPDX-License-Identifier: MIT
// The calculator's working state: the four registers x, y, z, t of a
// reverse-Polish stack and the root memory behind "ne", with one operation
// per command.
#ifndef CRPN_STACK_REGISTER_STACK_H_
#define CRPN_STACK_REGISTER_STACK_H_

#include <cstdint>

#include "complex/complex.h"

namespace crpn {

struct RegisterStack {
  // x is where numbers enter and commands work; t is the top. The stack
  // always holds exactly four values.
  Complex x, y, z, t;

  // The root family that "ne" steps through. A negative degree stands for
  // the reciprocals of the |degree|-th roots; degree 0 means no family.
  // rootIndex is the branch the next "ne" gives and carries the degree's
  // sign.
  Complex radicand;
  std::int32_t rootDegree = 0;
  std::int32_t rootIndex = 0;

  // Movements. lift loses t and leaves x in place; drop keeps t, so z and t
  // are equal afterwards.
  void lift();
  void drop();
  void swap();

  void opEnter(Complex value);
  void opPi();
  void opPush();
  void opPop();
  void opSwap();

  // Two-operand commands take y as the left operand (y - x, y / x, y^x),
  // drop the stack and leave the result in x.
  void opAdd();
  void opSub();
  void opMul();
  void opDiv();
  void opPow();  // the imaginary part of the exponent x is ignored

  // One-operand commands replace x and move nothing else.
  void opToPolar();
  void opFromPolar();
  void opExp();

  // Root commands: x becomes the principal root and the root memory is set
  // so that each "ne" gives the next root of the same radicand.
  void opSqrt();
  void opCbrt();
  void opRt();  // degree from x (truncated), radicand from y
  void opNe();

  // The same state, registers and root memory, bit for bit: 0 and -0 differ
  // (they show differently), and a NaN is the same as its own bits.
  bool sameBits(const RegisterStack& other) const;

 private:
  // The end of every two-operand command: the result, computed from x and
  // y beforehand, replaces both.
  void dropWithResult(Complex result);
};

}  // namespace crpn

#endif  // CRPN_STACK_REGISTER_STACK_H_
