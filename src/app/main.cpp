/*
 * Hands the command line to the program and returns its exit code.
 */
#include "app/Program.h"

int main(int argc, char** argv) {
    return Pavro::RunProgram(argc, argv);
}
