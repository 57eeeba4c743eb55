#include <unistd.h>

#include "console/io.h"
#include "console/program.h"

int main(int argc, char** argv) {
  FdInput input(STDIN_FILENO);
  FdOutput output(STDOUT_FILENO);
  return runProgram(argc, argv, input, output);
}
