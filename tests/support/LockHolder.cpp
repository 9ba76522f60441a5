// Holds the single-instance guard for the program folder and user folder given
// as arguments until its standard input closes. Prints "held" or "refused".
#include "platform/SingleInstance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    SingleInstance guard(args.value(1), args.value(2));
    const bool held = guard.acquire();
    std::puts(held ? "held" : "refused");
    std::fflush(stdout);
    if (!held)
        return 1;
    char byte = 0;
    while (std::fread(&byte, 1, 1, stdin) == 1) {
    }
    return 0;
}
