/*
 * The program's entry point passes its arguments to start-up and returns that result.
 */
#include "ui/Startup.h"

int main(int argc, char** argv)
{
    return QorxPowerControlSoftMain(argc, argv);
}
