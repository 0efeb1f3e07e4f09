// Prints where the running program finds its manual; copied into an installed tree by the
// install test so that it looks from there as the program does.
#include "platform/manualpath.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString index = ManualIndexPath();
    std::printf("%s\n", index.toLocal8Bit().constData());
    return index.isEmpty() ? 1 : 0;
}
