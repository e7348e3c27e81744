/*
 * Hands the arguments and FrmMain to platform::run and returns its result.
 */
#include "mainwindow/frmmain.h"
#include "platform/startup/application.h"

int main(int argc, char **argv)
{
    return platform::run<FrmMain>(argc, argv);
}
