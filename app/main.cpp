/*
 * Hands the command line to RunKolvane and exits with its result.
 */
#include "shell/forms/Program.h"

int main(int argc, char** argv)
{
    return RunKolvane(argc, argv);
}
