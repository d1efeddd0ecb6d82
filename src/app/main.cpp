// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_purgix.h"

int main(int argc, char *argv[])
{
    // The value returned here becomes the exit status of the process.
    return purgix::RunPurgix(argc, argv);
}
