// SPDX-License-Identifier: MIT
#include "console/program.h"

int main(int argc, char** argv) {
  return crpn::runOnStandardStreams(argc, argv);
}
