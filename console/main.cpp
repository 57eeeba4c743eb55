#include "console/program.h"

int main(int argc, char** argv) { return runOnStandardStreams(argc, argv); }
